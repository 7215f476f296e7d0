// The side that answers: waits for a terminal, then serves its requests until it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <thread>

#include "linkengine/session/comm_term.h"

class CommServer : public CommTerm {
  public:
    static constexpr int kDefaultRecvLevel = 3;
    // What Listen gives when the terminal's first packet is not a well-formed connect (or
    // discovery) request.
    static constexpr HXCOMM_RESULT kBadFirstPacket = HXCOMM_INCOMPLETE;

    CommServer(MiddleLayer* ml, const char* log_path);
    CommServer();

    virtual void SetML(MiddleLayer* ml, const char* log_path);

    HXCOMM_RESULT Listen(uint32_t timeout);
    HXCOMM_RESULT Accept(uint32_t timeout);
    // Waits for one request and executes it; returns the wait's result.
    HXCOMM_RESULT WaitRequest(uint32_t timeout);
    void Stop(HXCOMM_RESULT r);
    void Stop();
    void StopForce();
    HXCOMM_RESULT PreListen();
    void StartLanSv(uint32_t socket);
    void NotifyDiscovery() { Stop(HXCOMM_REFUSED); }
    void SetRecvLevel(int level) { recv_level_ = level; }
    int GetRecvLevel() const { return recv_level_; }
    bool ConfinePaths() const override { return true; }
    HXCOMM_RESULT ServingResult() const { return serving_result_.load(); }

    // Told of each file request of the terminal that this side refused (its path in local text
    // and the result it was answered with), and of each file about to be sent (HXCOMM_OK with
    // its size), so that a listener can say what it served.
    using ServedHook = std::function<void(const char* path, uint64_t size, HXCOMM_RESULT r)>;
    void OnServed(ServedHook hook) { served_hook_ = std::move(hook); }
    void Served(const std::string& path, uint64_t size, HXCOMM_RESULT r) const {
        if (served_hook_) served_hook_(path.c_str(), size, r);
    }

  private:
    // The terminal's first request: only a connect or a discovery is executed.
    HXCOMM_RESULT WaitFirstRequest(uint32_t timeout);
    // The end of a wait: a failure becomes the serving result, a request is executed.
    HXCOMM_RESULT Serve(HXCOMM_RESULT waited, MessageHandle m);

    std::atomic<HXCOMM_RESULT> serving_result_{HXCOMM_PENDING};
    int recv_level_ = kDefaultRecvLevel;
    ServedHook served_hook_;
    // Set by Stop: the wait it ends early must not replace the result Stop gave (docs/engine.md,
    // "Cancelling").
    std::atomic<bool> stop_requested_{false};
    // The thread serving the terminal; Stop from any other thread leaves the transport alone.
    std::atomic<std::thread::id> serving_thread_{};
};
