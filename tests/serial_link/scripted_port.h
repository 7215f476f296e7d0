// A scripted port beneath the link state machine: it records every frame sent, delivers queued
// frames in the next receive turn, lets a test react in each turn, and keeps a fake clock that
// moves 100 ms per turn. Nothing here touches a device.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "linkengine/transport/sio_low_layer.h"
#include "linkengine/transport/sio_state.h"

namespace sio_test {

using Bytes = std::vector<uint8_t>;

inline Bytes Ctl(uint8_t address, uint8_t control) {
    return {address, control};
}
inline Bytes Num(uint8_t address, uint8_t kind, uint8_t n) {
    return {address, sio::NumberedControl(kind, n)};
}
inline Bytes DataFrame(uint8_t address, uint8_t n, const Bytes& data) {
    Bytes f = {address, sio::NumberedControl(sio::kI0, n), static_cast<uint8_t>(data.size() >> 8),
               static_cast<uint8_t>(data.size() & 0xFF)};
    f.insert(f.end(), data.begin(), data.end());
    return f;
}

class ScriptedPort final : public SioLinkPort {
  public:
    // Called at the start of every turn, before the queued frames are delivered.
    std::function<void(ScriptedPort&)> on_turn;

    bool SendFrame(std::span<const uint8_t> frame) override {
        sent.emplace_back(frame.begin(), frame.end());
        return true;
    }
    void ReceiveTurn() override {
        ++turns;
        now += 100;
        if (on_turn) on_turn(*this);
        std::deque<Bytes> batch;
        batch.swap(incoming);
        for (const Bytes& f : batch) state->OnFrame(f);
    }
    void ClosePort() override { ++closes; }
    void SetBaudCode(int code) override {
        baud = code;
        baud_set.push_back(code);
    }
    int BaudCode() override { return baud; }
    void PortReset() override { ++resets; }
    bool UnitPresent() override { return present; }
    uint32_t NowMs() override { return now; }

    void Queue(const Bytes& f) { incoming.push_back(f); }
    // Frames sent since `from` whose control byte is `control`.
    int CountSent(uint8_t control, size_t from = 0) const {
        int n = 0;
        for (size_t i = from; i < sent.size(); ++i)
            n += sent[i].size() >= 2 && sent[i][1] == control;
        return n;
    }
    const Bytes& Last() const { return sent.back(); }

    ML_SioState* state = nullptr;
    std::vector<Bytes> sent;
    std::deque<Bytes> incoming;
    std::vector<int> baud_set;
    bool present = true;
    int baud = 5;
    int resets = 0;
    int closes = 0;
    int turns = 0;
    uint32_t now = 1000;
};

// A state machine over a scripted port.
struct ScriptedLink {
    ScriptedLink() { port.state = &state; }
    ScriptedPort port;
    LowLayer low{port};
    ML_SioState state{low};

    // Brings the link up as the caller (number 1, holding the turn).
    void OpenAsCaller() {
        port.Queue(Ctl(sio::kWaiterAddress, sio::kUa));
        state.Connect(1);
    }
    // Brings the link up as the waiting side (number 1, the peer holds the turn).
    void OpenAsWaiter() {
        port.Queue(Ctl(sio::kCallerAddress, sio::kSnrm));
        state.Sniff(1);
    }
};

}  // namespace sio_test
