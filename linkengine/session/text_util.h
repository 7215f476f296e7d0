// The bounded text copies live with the records (linkengine/records/text_util.h); the session's
// code and its tests name them here.
#pragma once

#include "linkengine/records/text_util.h"
