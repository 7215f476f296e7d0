// The path text helpers live in the platform layer (platform/path_text.h); the session's code and
// its tests name them here.
#pragma once

#include "platform/path_text.h"
