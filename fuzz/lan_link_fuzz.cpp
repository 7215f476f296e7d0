// The whole LAN link (set-up, receives, answers, checks for data, cancels, the close) driven by
// arbitrary bytes through a scripted port and a fake clock. One input feeds both sides, front to
// back: the transport's operations take a byte each (and their arguments), and every time the
// link asks the network something (a call, a read, a write) the answer is the next byte. The
// clock moves on every wait and pause, and a used-up input reads as the peer's close, so every
// loop ends. Checked: results are lengths that fit or transport codes; what went out is whole
// packets, in the order they were sent, with at most the last one cut short; nothing is left open.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "linkengine/transport/lan_link.h"
#include "linkengine/transport/middle_layer.h"
#include "linkengine/transport/ml_lan.h"
#include "linkengine/transport/ml_lan_packet.h"

namespace {

class FuzzNet final : public LanSocketPort, public LanClock {
  public:
    explicit FuzzNet(FuzzInput& in) : in_(in) {}
    MiddleLayer* ml = nullptr;  // cancelled by the peer's bytes
    std::string sent;
    std::set<int> open;

    int64_t NowMs() override { return now_; }
    void SleepMs(int ms) override { Pass(ms); }

    int OpenStream() override { return Open(); }
    int OpenDatagram() override { return Open(); }
    void SendDatagram(int s, const LanEndpoint&, std::span<const char> bytes) override {
        if (!open.count(s) || bytes.size() != 8) std::abort();
    }
    Dial Connect(int s, const LanEndpoint&, int wait_ms) override {
        if (!open.count(s)) std::abort();
        switch (in_.Byte() & 3) {
            case 0:
                peer_ = s;
                return Dial::Connected;
            case 1:
                Pass(wait_ms);
                return Dial::NotYet;
            case 2:
                return Dial::Refused;
        }
        return Dial::Failed;
    }
    int Listen(const LanEndpoint&) override { return in_.Byte() == 0xFF ? -1 : Open(); }
    int Accept(int listener) override {
        if (!open.count(listener)) std::abort();
        if (peer_ >= 0 || (in_.Byte() & 1)) return -1;
        peer_ = Open();
        return peer_;
    }
    void Prepare(int s) override {
        if (!open.count(s)) std::abort();
    }
    Ready WaitReadable(int s, int ms) override {
        if (!open.count(s)) return Ready::Failed;
        Pass(ms);
        return Ready::Yes;  // the read that follows asks the input
    }
    Ready WaitWritable(int s, int ms) override {
        if (!open.count(s)) return Ready::Failed;
        Pass(ms);
        return (in_.Byte() & 1) ? Ready::No : Ready::Yes;
    }
    long Read(int s, std::span<char> into) override {
        if (into.empty()) std::abort();
        if (s != peer_ || closed_) return kEnded;
        if (pending_.empty()) Arrive();
        if (closed_) return kEnded;
        if (pending_.empty()) return kNothing;
        const size_t n = std::min(into.size(), pending_.size());
        std::memcpy(into.data(), pending_.data(), n);
        pending_.erase(0, n);
        return static_cast<long>(n);
    }
    long Peek(int s) override {
        if (s != peer_ || closed_) return kEnded;
        return pending_.empty() ? kNothing : 1;
    }
    long Write(int s, std::span<const char> bytes) override {
        if (bytes.empty()) std::abort();
        if (s != peer_ || closed_) return kFailed;
        const uint8_t b = in_.Byte();
        if (b == 0xFF) return kFailed;
        if (b == 0 && !in_.empty()) return kBusy;
        const size_t n = b == 0 ? bytes.size() : std::min<size_t>(bytes.size(), b * 64u);
        sent.append(bytes.data(), n);
        return static_cast<long>(n);
    }
    void ShutdownSend(int s) override {
        if (!open.count(s)) std::abort();
    }
    void Close(int s) override { Closed(s); }
    void ShutdownAndClose(int s) override { Closed(s); }
    void CloseLingering(int s, int seconds) override {
        if (seconds < 0) std::abort();
        Closed(s);
    }

  private:
    // The peer's next move: 0xFF cancels, 0xFE closes, 0x80 and up is a pause, anything else
    // is that many bytes arriving.
    void Arrive() {
        if (in_.empty()) {
            closed_ = true;
            return;
        }
        const uint8_t b = in_.Byte();
        if (b == 0xFF) {
            if (ml != nullptr) ml->Cancel();
        } else if (b == 0xFE) {
            closed_ = true;
        } else if (b < 0x80) {
            {
                const auto bytes = in_.Bytes(b);
                pending_.append(bytes.begin(), bytes.end());
            }
        }
    }
    void Pass(int ms) { now_ += ms > 0 ? ms : 1; }
    int Open() {
        open.insert(next_);
        return next_++;
    }
    void Closed(int s) {
        if (open.erase(s) != 1) std::abort();  // closed twice, or never made
        if (s == peer_) peer_ = -1;
    }

    FuzzInput& in_;
    int64_t now_ = 0;
    std::string pending_;
    bool closed_ = false;
    int next_ = 3;
    int peer_ = -1;
};

std::string Framed(const std::string& packet) {
    unsigned char h[kLanHeaderSize];
    EncodeLanHeader(static_cast<uint32_t>(packet.size()), h);
    return std::string(reinterpret_cast<char*>(h), sizeof h) + packet;
}

// What went out is the offered packets in order, each whole or not at all, except that the last
// one to go out may be cut short.
void CheckStream(const std::string& sent, const std::vector<std::string>& offered) {
    size_t pos = 0;
    for (const std::string& p : offered) {
        const std::string f = Framed(p);
        if (sent.compare(pos, f.size(), f) == 0) {
            pos += f.size();
        } else if (pos < sent.size() && sent.size() - pos < f.size() &&
                   f.compare(0, sent.size() - pos, sent, pos) == 0) {
            pos = sent.size();
        }
    }
    if (pos != sent.size()) std::abort();
}

bool IsResult(long r, long capacity) {
    if (r >= 0) return r <= capacity;
    return r == ML_NOTCONNECT || r == ML_TIMEOUT || r == ML_CANCELED || r == ML_LINKDOWN ||
           r == ML_FAILURE;
}

std::unique_ptr<ML_IrDA> Make(uint8_t kind, LanLink& link) {
    switch (kind % 4) {
        case 0:
            return std::make_unique<ML_FastLan>(link, "127.0.0.1", 9000);
        case 1:
            return std::make_unique<ML_FastLanCl>(link, "127.0.0.1", 9000);
        case 2:
            return std::make_unique<ML_FastLanSv>(link, "127.0.0.1", 9000);
    }
    return std::make_unique<ML_IrDA>(link, "127.0.0.1", 9000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzNet net(in);
    std::vector<std::string> offered;
    {
        LanLink link(net, net);
        const uint8_t setup = in.Byte();
        std::unique_ptr<ML_IrDA> ml = Make(setup, link);
        net.ml = ml.get();
        const long timeout = (setup >> 2) & 3;
        const long r = (setup & 0x10) ? ml->Sniff(timeout) : ml->Connect(timeout);
        if (r != 0 && r != ML_NOTFOUND && r != ML_TIMEOUT && r != ML_CANCELED && r != ML_FAILURE &&
            r != ML_INUSE) {
            std::abort();
        }
        if ((r == 0) != (ml->IsConnect() == 1)) std::abort();

        std::string last = "answer";
        while (!in.empty()) {
            const uint8_t op = in.Byte();
            const long t = op >> 5;  // 0 ... 7 s
            switch (op % 5) {
                case 0: {
                    std::vector<char> buf(in.Byte() * 9u);  // exact, so an overrun trips ASan
                    const long cap = static_cast<long>(buf.size());
                    const long n = ml->Recv(buf.data(), cap, t);
                    if (!IsResult(n, cap)) std::abort();
                    if (n > 0) last.assign(buf.data(), static_cast<size_t>(n));
                    break;
                }
                case 1: {
                    // An answer, or a data block (type 3), which may be held.
                    std::string p = last;
                    if (in.Byte() & 1) p = std::string("\x03\x00", 2) + p;
                    if (p.size() > 2048) p.resize(2048);
                    offered.push_back(p);
                    const long n = ml->Send(p.data(), static_cast<long>(p.size()), t);
                    if (!IsResult(n, 2048) || (n >= 0 && n != static_cast<long>(p.size())))
                        std::abort();
                    break;
                }
                case 2:
                    ml->HasRecvData();
                    break;
                case 3:
                    ml->Cancel();
                    break;
                case 4:
                    ml->Disconnect(t);
                    if (ml->IsConnect()) std::abort();
                    break;
            }
        }
        ml->Finalizer();
        if (ml->IsConnect() || link.AnySocketOpen()) std::abort();
    }
    if (!net.open.empty()) std::abort();
    CheckStream(net.sent, offered);
    return 0;
}
