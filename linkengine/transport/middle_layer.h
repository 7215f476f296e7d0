// The abstract transport beneath a session: moves whole packets between the PC and one terminal.
#pragma once

#include <hxcomm_records.h>

#include <atomic>
#include <cstdint>

// Negative results of the transports. A non-negative result is a byte count, or 0 for success.
constexpr long ML_FAILURE = -2;          // generic failure
constexpr long ML_REFUSED = -3;          // refused by the peer
constexpr long ML_CANCELED = -4;         // ended early by Cancel
constexpr long ML_TIMEOUT = -5;          // countdown ran out
constexpr long ML_LINKDOWN = -6;         // the link went down
constexpr long ML_NOTCONNECT = -7;       // no link is up
constexpr long ML_NOTFOUND = -8;         // port or peer not found
constexpr long ML_INUSE = -9;            // port busy or already open
constexpr long ML_NOTINITIALIZED = -10;  // not initialised

// Every timeout is in whole seconds. Every operation except Cancel runs on the session's thread;
// Cancel may come from any thread and only sets flags the running loops poll, so implementations
// must keep those flags atomic.
//
// The order of the virtual operations is part of the design; keep it.
class MiddleLayer {
  public:
    MiddleLayer() = default;
    MiddleLayer(const MiddleLayer&) = delete;
    MiddleLayer& operator=(const MiddleLayer&) = delete;

    /* 0 */ virtual ~MiddleLayer() = default;
    // Release the port or socket for good (ML_Factory::Release calls it).
    /* 1 */ virtual void Finalizer() = 0;
    // Return to the unconnected state.
    /* 2 */ virtual void Reset() = 0;
    // Open the link as the side that calls.
    /* 3 */ virtual long Connect(long timeout) = 0;
    // Open the link as the side that waits for a call.
    /* 4 */ virtual long Sniff(long timeout) = 0;
    // Non-zero while a link is up.
    /* 5 */ virtual int IsConnect() = 0;
    // Close the link in an orderly way.
    /* 6 */ virtual long Disconnect(long timeout) = 0;
    // Receive one packet of at most size bytes; returns its length.
    /* 7 */ virtual long Recv(char* buf, long size, long timeout) = 0;
    // Send one packet; returns the bytes accepted.
    /* 8 */ virtual long Send(const char* buf, long size, long timeout) = 0;
    // Non-zero when received data is waiting.
    /* 9 */ virtual int HasRecvData() = 0;
    // Make the call in progress on another thread end early with ML_CANCELED.
    /* 10 */ virtual void Cancel() = 0;
    // Largest packet this transport carries.
    /* 11 */ virtual uint16_t GetMaxSendSize() = 0;
    // Last internal error text, or null.
    /* 12 */ virtual const char* GetInternalError() { return nullptr; }
    /* 13 */ virtual void ClearInternalError() {}
    // Baud code of the link; 15 where no baud rate applies.
    /* 14 */ virtual uint16_t GetExpectedBaudRate() = 0;
    // Discovery before a connection.
    /* 15 */ virtual long PreConnect(uint16_t* value, _HTVersionInfo& version, discovery_flg_t flag,
                                     uint32_t param) = 0;
    // The same with a boolean flag: non-zero asks for discovery only.
    /* 16 */ virtual long PreConnect(uint16_t* value, int discovery_request, uint32_t param) = 0;
    // Answer a discovery before waiting for a call.
    /* 17 */ virtual long PreSniff() = 0;
    // Let the receiver run once (used while idle).
    /* 18 */ virtual void Rotate() {}
    /* 19 */ virtual void ForceClose(int) {}
    // Hand an already accepted socket to the transport.
    /* 20 */ virtual void StartLanSv(uint32_t /*socket*/) {}
    // Wait for such a socket.
    /* 21 */ virtual long WaitLanSv(long /*timeout*/) { return 0; }

    // Drops a cancel that no operation of the transport has seen yet. The session calls it when
    // it drops its own left-over cancel before the next request, so a cancel that came as the
    // last request ended cannot end the next one. Not one of the virtual operations: a
    // transport registers the flag its Cancel sets and its loops poll.
    void ClearCancel() {
        if (cancel_flag_ != nullptr) cancel_flag_->store(false);
    }

  protected:
    void RegisterCancelFlag(std::atomic<bool>& flag) { cancel_flag_ = &flag; }

  private:
    std::atomic<bool>* cancel_flag_ = nullptr;
};
