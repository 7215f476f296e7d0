// The name patterns live in the platform layer (platform/wildcard.h); the session's code and its
// tests name them here.
#pragma once

#include "platform/wildcard.h"
