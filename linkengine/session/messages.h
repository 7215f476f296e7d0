// Every request and response class of the protocol.
#pragma once

#include "linkengine/session/message_codes.h"
#include "linkengine/session/messages_common.h"
#include "linkengine/session/messages_connect.h"
#include "linkengine/session/messages_file.h"
#include "linkengine/session/size_code.h"
