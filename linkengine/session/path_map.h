// The mapping of request paths onto local paths lives in the platform layer (platform/path_map.h);
// the session's code and its tests name them here.
#pragma once

#include "platform/path_map.h"
