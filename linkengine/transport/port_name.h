// The transport of a port-name text (the texts themselves: linkengine/records/port_name_text.h).
#pragma once

#include "linkengine/records/port_name_text.h"
#include "linkengine/transport/middle_layer.h"

// Parses port_name and asks ML_Factory for its transport; null when either fails.
MiddleLayer* CreateML(const char* port_name);
