// A message that goes back to the factory when its handle goes out of scope, so no exit path of
// a session can keep a slot held or give one back twice. Passing the message on to another
// owner is a move. Slot messages belong to the thread that took them (see MessageFactory): a
// handle is ended on that thread.
#pragma once

#include <cstdint>
#include <memory>

#include "linkengine/session/message.h"
#include "linkengine/session/message_factory.h"

struct MessageGiveBack {
    void operator()(CMessage* m) const noexcept { MessageFactory::ReleaseMessage(m); }
};

using MessageHandle = std::unique_ptr<CMessage, MessageGiveBack>;

// A default-built message of the class of `type`; empty for an unknown code or a held slot.
inline MessageHandle MakeMessage(uint16_t type) {
    return MessageHandle(MessageFactory::CreateMessage(type));
}
