// The serial link's state machine fed with arbitrary frames. The input is read front to back:
// byte 0 picks the side (even: Connect, odd: Sniff); then each operation takes two bytes (which
// operation, its argument) and each receive turn takes a header byte (low two bits: frames in
// this turn; 0x40: cancel; 0xFF: the unit is gone) followed by frames (a length byte, then the
// bytes). The clock moves 100 ms per turn, so every loop ends; once the input is used up no
// further operation starts. The discovery reader gets the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_input.h"
#include "linkengine/transport/middle_layer.h"
#include "linkengine/transport/sio_discovery.h"
#include "linkengine/transport/sio_low_layer.h"
#include "linkengine/transport/sio_state.h"

namespace {

class FuzzPort final : public SioLinkPort {
  public:
    explicit FuzzPort(FuzzInput& in) : in_(in) {}
    ML_SioState* state = nullptr;

    bool SendFrame(std::span<const uint8_t> frame) override {
        if (frame.size() < 2 || frame.size() > sio::kMaxData + sio::kDataHeader) std::abort();
        return true;
    }
    void ReceiveTurn() override {
        now_ += 100;
        if (in_.empty()) return;
        const uint8_t header = in_.Byte();
        if (header == 0xFF) {
            present_ = false;
            return;
        }
        if (header & 0x40) state->Cancel();
        for (int i = 0; i < (header & 3) && !in_.empty(); ++i) {
            const auto bytes = in_.Bytes(in_.Byte());
            const std::vector<uint8_t> frame(bytes.begin(), bytes.end());
            state->OnFrame(frame);
        }
    }
    void ClosePort() override {}
    void SetBaudCode(int code) override {
        if (code < 0 || code > 9) std::abort();
        baud_ = code;
    }
    int BaudCode() override { return baud_; }
    void PortReset() override {}
    bool UnitPresent() override { return present_; }
    uint32_t NowMs() override { return now_; }

  private:
    FuzzInput& in_;
    uint32_t now_ = 0;
    int baud_ = 5;
    bool present_ = true;
};

bool IsLinkResult(long r) {
    return r == 0 || (r <= ML_FAILURE && r >= ML_INUSE);
}

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckState(ML_SioState& s) {
    const int st = static_cast<int>(s.state());
    Check(st >= 1 && st <= 9);
    Check(s.sequence() >= 1 && s.sequence() <= 15);
    Check(std::strlen(s.GetInternalError()) < ML_SioState::kErrorTextSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sio::DiscoveryReader reader;
    for (size_t i = 0; i < size; ++i) {
        if (reader.Feed(data[i])) {
            const long r = sio::DiscoveryResult(reader.packet());
            Check(r == 0 || r == ML_REFUSED || r == ML_TIMEOUT);
            reader.Reset();
        }
    }

    FuzzInput in(data, size);
    FuzzPort port(in);
    LowLayer low(port);
    ML_SioState state(low);
    port.state = &state;

    const long opened = in.Byte() % 2 == 0 ? state.Connect(1) : state.Sniff(1);
    Check(IsLinkResult(opened));
    CheckState(state);

    std::vector<char> out(4096, 'x');
    for (int ops = 0; ops < 64 && !in.empty(); ++ops) {
        const uint8_t op = in.Byte();
        const uint8_t arg = in.Byte();
        const long timeout = arg & 1;
        long r = 0;
        switch (op % 7) {
            case 0: {
                // A buffer of exactly the asked size, so reading past it is caught.
                std::vector<char> buf(1 + arg);
                r = state.Recv(buf.data(), static_cast<long>(buf.size()), timeout);
                Check(r <= static_cast<long>(buf.size()));
                break;
            }
            case 1:
                r = state.Send(out.data(), 1 + arg * 16, timeout);
                Check(r <= 1 + arg * 16);
                break;
            case 2:
                r = state.Disconnect(timeout);
                break;
            case 3:
                state.Rotate();
                break;
            case 4:
                r = state.RequestBaudChange(arg % 12, timeout);
                break;
            case 5:
                r = (arg & 2) ? state.Sniff(timeout) : state.Connect(timeout);
                break;
            default:
                state.Cancel();
                break;
        }
        Check(r >= 0 || IsLinkResult(r));
        CheckState(state);
        Check(state.GetMaxSendSize() == 256 || state.GetMaxSendSize() == 32752);
    }
    return 0;
}
