// Whole listening sessions from arbitrary terminal bytes: the PC's server side runs through the
// listener's loop over an in-memory transport. The input is a row of connections, each a
// little-endian u16 length and that many bytes of the terminal's TCP stream ("MLSC", length,
// packet; the last connection takes whatever is left). A connection ends when its bytes are
// used up, as if the terminal had closed it; once none is left, the wait for a terminal ends in
// a time-out at once and the run ends. Nothing waits: the transport answers every call
// immediately and the loop's pauses are skipped.
//
// Checked: nothing a terminal sends ends listening; no packet handed to the session is larger
// than it asked for; files stay inside the session's folders (the sanitizers and the folder
// check below catch the rest).
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "agents/listener/listen_cycle.h"
#include "linkengine/session/comm_server.h"
#include "linkengine/transport/middle_layer.h"
#include "linkengine/transport/ml_lan_packet.h"

namespace {

namespace fs = std::filesystem;

class FuzzTransport final : public MiddleLayer {
  public:
    FuzzTransport(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Exhausted() const { return exhausted_; }

    void Finalizer() override {}
    void Reset() override { Disconnect(0); }
    long Connect(long) override { return ML_NOTFOUND; }
    long Sniff(long) override {
        if (connected_) return ML_INUSE;
        if (pos_ >= size_) {
            exhausted_ = true;
            return ML_TIMEOUT;
        }
        size_t len = size_ - pos_;
        if (len >= 2) {
            const size_t announced = data_[pos_] | (static_cast<size_t>(data_[pos_ + 1]) << 8);
            pos_ += 2;
            len = std::min(announced, size_ - pos_);
        } else {
            pos_ += len;
            len = 0;
        }
        stream_ = data_ + pos_;
        left_ = len;
        pos_ += len;
        connected_ = true;
        return 0;
    }
    int IsConnect() override { return connected_ ? 1 : 0; }
    long Disconnect(long) override {
        if (!connected_) return ML_NOTCONNECT;
        connected_ = false;
        left_ = 0;
        return 0;
    }
    long Recv(char* buf, long size, long) override {
        if (!connected_) return ML_NOTCONNECT;
        if (cancel_) {
            cancel_ = false;
            return ML_CANCELED;
        }
        LanPacketReader reader(buf, static_cast<size_t>(size));
        while (left_ > 0) {
            const size_t n = std::min(reader.Wanted(), left_);
            std::memcpy(reader.Target(), stream_, n);
            stream_ += n;
            left_ -= n;
            switch (reader.Commit(n)) {
                case LanPacketReader::Status::TooLarge:
                    return ML_LINKDOWN;
                case LanPacketReader::Status::Complete:
                    if (reader.Length() > static_cast<size_t>(size)) std::abort();
                    return static_cast<long>(reader.Length());
                case LanPacketReader::Status::NeedMore:
                    break;
            }
        }
        // The terminal closed the connection.
        return ML_LINKDOWN;
    }
    long Send(const char* buf, long size, long) override {
        if (!connected_) return ML_NOTCONNECT;
        if (size < 0 || (size > 0 && buf == nullptr)) std::abort();
        return size;
    }
    // The stream holds what the terminal says in its turns; it never talks while the PC does.
    int HasRecvData() override { return 0; }
    void Cancel() override { cancel_ = true; }
    uint16_t GetMaxSendSize() override { return 2048; }
    uint16_t GetExpectedBaudRate() override { return 15; }
    long PreConnect(uint16_t*, _HTVersionInfo&, discovery_flg_t, uint32_t) override {
        return ML_TIMEOUT;
    }
    long PreConnect(uint16_t*, int, uint32_t) override { return ML_TIMEOUT; }
    long PreSniff() override { return ML_TIMEOUT; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    const uint8_t* stream_ = nullptr;
    size_t left_ = 0;
    bool connected_ = false;
    bool exhausted_ = false;
    bool cancel_ = false;
};

class QuietHooks final : public agents::ListenHooks {
  public:
    void Text(const char*) override {}
    void Listening() override {}
    void Accepted(const char*) override {}
    void Served() override {}
    void Pause(int) override {}
};

// The session's folders, made once; the receive folder is emptied and the send folder's file
// put back before every input.
struct Folders {
    Folders() {
        char tmpl[] = "/tmp/hxr-listen-fuzz-XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        if (made == nullptr) std::abort();
        root = made;
        send = (root / "send").string();
        recv = (root / "recv").string();
        fs::create_directories(send);
    }
    ~Folders() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Refresh() const {
        std::error_code ec;
        fs::remove_all(recv, ec);
        fs::create_directories(recv, ec);
        fs::create_directories(send, ec);
        std::ofstream(fs::path(send) / "a.txt", std::ios::trunc) << "terminal data";
        // Nothing may appear beside the two folders.
        for (const auto& e : fs::directory_iterator(root, ec)) {
            if (e.path() != send && e.path() != recv) std::abort();
        }
    }
    fs::path root;
    std::string send, recv;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Folders folders;
    folders.Refresh();
    FuzzTransport ml(data, size);
    CommServer server(&ml, nullptr);
    server.NotifyDefaultPath(folders.send.c_str(), folders.recv.c_str());
    server.SetRecvLevel(1);
    QuietHooks hooks;
    agents::ListenCycle cycle(server, hooks);
    // One cycle per connection, and the one that finds none left.
    for (size_t cycles = 0; !ml.Exhausted(); ++cycles) {
        if (cycles > size + 1) std::abort();
        bool stop = false;
        cycle.Run(&stop);
        if (stop) std::abort();
    }
    return 0;
}
