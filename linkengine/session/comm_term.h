// One session with one terminal over one transport.
#pragma once

#include "linkengine/session/debug_log.h"
#include "linkengine/session/message.h"

class CommTerm {
public:
    CommTerm() = default;
    virtual ~CommTerm() = default;

    DebugLog& Log() { return log_; }

protected:
    DebugLog log_;
};
