/*
 * Turns the cradle type of a connection record into a transport and takes that transport back. The
 * two serial kinds share one ML_Sio built in place under lock_, while the LAN and memory kinds are
 * allocated with new, and the LAN ones are all given the same g_lan. Release tells the two sorts
 * apart by address, so a pointer from Create must go back through Release and not be deleted
 * directly.
 */
#include "linkengine/transport/ml_factory.h"

#include <cstring>
#include <new>

#include "linkengine/transport/ml_lan.h"
#include "linkengine/transport/ml_memory.h"
#include "linkengine/transport/posix_lan_socket.h"

std::optional<ML_Sio> ML_Factory::ml_buff;
int ML_Factory::m_used = 0;
std::mutex ML_Factory::lock_;

MiddleLayer* ML_Factory::Create(HXCOMM_HTInfo* info) {
    if (info == nullptr) return nullptr;
    switch (info->cradle_type) {
        case HXCOMM_CRADLE_USB:
        case HXCOMM_CRADLE_COM: {
            // m_used is tested and set under one hold of the lock, so two threads asking at once
            // cannot both build the serial link.
            std::lock_guard<std::mutex> hold(lock_);
            if (m_used) return nullptr;  // one serial link per process
            ml_buff.emplace(info->port_no, info->cradle_type);
            m_used = 1;
            return &*ml_buff;
        }
        case HXCOMM_CRADLE_SOCKSV:
            return new (std::nothrow) ML_FastLanSv(ProcessLan(), info->ip_address, info->port_no);
        case HXCOMM_CRADLE_SOCK:
            return new (std::nothrow) ML_FastLan(ProcessLan(), info->ip_address, info->port_no);
        case HXCOMM_CRADLE_IRDA:
            return new (std::nothrow) ML_IrDA(ProcessLan(), info->ip_address, info->port_no);
        case HXCOMM_CRADLE_RF:
            return new (std::nothrow) ML_FastLanCl(ProcessLan(), info->ip_address, info->port_no);
        case HXCOMM_CRADLE_RFSV:
            return new (std::nothrow) ML_FastLanSv2(ProcessLan(), info->ip_address, info->port_no);
        case HXCOMM_CRADLE_MEMORY: {
            // The block's name follows the record (HXCOMM_HTInfoMemory); it may lack its NUL.
            const auto* memory = reinterpret_cast<const HXCOMM_HTInfoMemory*>(info);
            // One byte longer than the field and zero-filled, so the text ends in a NUL even when
            // the field is full.
            char name[sizeof(memory->memory_name) + 1] = {};
            std::memcpy(name, memory->memory_name, sizeof(memory->memory_name));
            return new (std::nothrow) ML_Memory(name);
        }
        default:
            // LAN (3), modem (6, 12) and test (7) links have no transport.
            return nullptr;
    }
}

void ML_Factory::Release(MiddleLayer* ml) {
    if (ml == nullptr) return;
    // Runs before the lock is taken, while m_used is still 1, so no new serial link can be built
    // until this one has let go of its port.
    ml->Finalizer();
    std::lock_guard<std::mutex> hold(lock_);
    if (ml_buff && ml == &*ml_buff) {
        ml_buff.reset();
        m_used = 0;
        return;
    }
    delete ml;
}

namespace {

// Constant-initialised, so the link outlives every user that is itself destroyed at exit.
constinit PosixLanSocket g_lan_port;
constinit SteadyLanClock g_lan_clock;
constinit LanLink g_lan(g_lan_port, g_lan_clock);

}  // namespace

LanLink& ML_Factory::ProcessLan() {
    return g_lan;
}
