// Makes the transport for a connection record and takes it back.
#pragma once

#include <hxcomm_records.h>

#include <mutex>
#include <optional>

#include "linkengine/transport/middle_layer.h"
#include "linkengine/transport/ml_memory_info.h"
#include "linkengine/transport/ml_sio.h"

class LanLink;

class ML_Factory {
  public:
    ML_Factory() = delete;

    // The transport for info->cradle_type, or null when the kind has none, the serial transport
    // is already taken, or info is null. For kind 8 info must point at a HXCOMM_HTInfoMemory.
    static MiddleLayer* Create(HXCOMM_HTInfo* info);
    // Finalizes ml and gives it back; null is ignored.
    static void Release(MiddleLayer* ml);
    // The process's one LAN link, on the operating system's sockets: every LAN transport of the
    // process shares it, so the process holds at most one socket connection.
    static LanLink& ProcessLan();

  private:
    // The one serial transport of the process, built in place on demand.
    static std::optional<ML_Sio> ml_buff;
    static int m_used;
    static std::mutex lock_;
};
