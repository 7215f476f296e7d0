// Serial links and the searches through the C interface: pseudo-terminals linked as COMn into a
// port folder, a fake sysfs tree that makes some of them USB communication units, and the
// terminal simulator serving behind one of them.
#include <gtest/gtest.h>
#include <hxcomm.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "capi_fixture.h"

namespace capitest {
namespace {

using namespace std::chrono_literals;
using agenttest::EventWindow;
using agenttest::Process;
using agenttest::ReadFile;
using agenttest::WriteFile;

constexpr uint32_t kSearchDone = plat::msg::WM_USER + 77;

// A unit with the terminal simulator behind it: COM `pc` is the PC's end of a line whose other
// end, COM `term`, the simulator serves.
class CapiSerialTest : public CapiTest {
  protected:
    void SetUp() override {
        CapiTest::SetUp();
        bench_ = std::make_unique<PortBench>(dir_.path());
    }
    void TearDown() override {
        for (auto& relay : relays_) relay->Stop();
        serve_.clear();
    }

    // Joins COM pc and COM term and starts the simulator on term; the PC's pty.
    sio_test::RawPty* Line(int pc, int term, const std::string& name) {
        sio_test::RawPty* a = bench_->AddPort(pc);
        sio_test::RawPty* b = bench_->AddPort(term);
        if (!a || !b) return nullptr;
        relays_.push_back(std::make_unique<sio_test::PtyRelay>(*a, *b));
        relays_.back()->Start();
        serve_.push_back(std::make_unique<Process>(
            "hxrterm",
            std::vector<std::string>{"serve", "com:" + std::to_string(term), "--root",
                                     root_.string(), "--name", name},
            dir_.path(), "serve-" + name));
        return a;
    }

    std::vector<HXCOMM_HTInfo> Cradles() {
        int count = -1;
        EXPECT_EQ(hxcommSearchCradle(SEARCH_CRADLE_VCOM, &count), HXCOMM_OK);
        std::vector<HXCOMM_HTInfo> units;
        HXCOMM_HTInfo u{};
        while (hxcommGetCradleNext(&u) == 1) units.push_back(u);
        EXPECT_EQ(static_cast<size_t>(count), units.size());
        return units;
    }

    std::vector<HXCOMM_HTInfo> Found() {
        std::vector<HXCOMM_HTInfo> found;
        HXCOMM_HTInfo u{};
        while (hxcommGetHTNext(&u) == 1) found.push_back(u);
        return found;
    }

    std::unique_ptr<PortBench> bench_;
    std::vector<std::unique_ptr<sio_test::PtyRelay>> relays_;
    std::vector<std::unique_ptr<Process>> serve_;
};

std::vector<int> Ports(const std::vector<HXCOMM_HTInfo>& units) {
    std::vector<int> ports;
    for (const HXCOMM_HTInfo& u : units) {
        EXPECT_EQ(u.cradle_type, HXCOMM_CRADLE_USB);
        EXPECT_STREQ(u.ip_address, "");
        ports.push_back(u.port_no);
    }
    return ports;
}

TEST_F(CapiSerialTest, FilesBothWaysOverASerialLine) {
    ASSERT_TRUE(Line(1, 2, "TERMCOM"));
    WriteFile(send_ / "up.txt", "over the line");
    WriteFile(root_ / "down.txt", "back again");
    HXCOMM_HTInfo ht = ComPort(HXCOMM_CRADLE_COM, 1);
    HXCOMM_Param param = Param();
    const HXCOMM_HANDLE h = hxcommCreateHTHandle(&ht, &param);
    ASSERT_EQ(hxcommConnect(h, 10), HXCOMM_OK) << serve_.back()->Err();
    HXCOMM_HTInfo info{};
    ASSERT_EQ(hxcommGetHTInfo(h, &info, nullptr), HXCOMM_OK);
    EXPECT_STREQ(info.term_name, "TERMCOM");
    EXPECT_EQ(hxcommPutFile(h, (send_ / "up.txt").c_str(), "\\up.txt", 10, 1, 1), HXCOMM_OK);
    EXPECT_EQ(ReadFile(root_ / "up.txt"), "over the line");
    EXPECT_EQ(hxcommGetFile(h, "\\down.txt", nullptr, 10), HXCOMM_OK);
    EXPECT_EQ(ReadFile(recv_ / "down.txt"), "back again");
    EXPECT_EQ(hxcommDisconnect(h, 5), HXCOMM_OK);
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
}

TEST_F(CapiSerialTest, UnitListHoldsOnlyPluggedUnitsWithTheConfiguredIds) {
    struct Port {
        int com;
        enum { kUnit, kUnbound, kOtherIds, kPlainTty } kind;
    };
    const std::vector<Port> ports = {
        {12, Port::kUnit},    {3, Port::kUnit},     {4, Port::kUnbound},
        {5, Port::kOtherIds}, {6, Port::kPlainTty}, {100, Port::kUnit},
    };
    for (const Port& p : ports) {
        sio_test::RawPty* pty = bench_->AddPort(p.com);
        ASSERT_TRUE(pty);
        if (p.kind == Port::kUnit) bench_->MakeUnit(*pty);
        if (p.kind == Port::kUnbound) bench_->MakeUnit(*pty, false);
        if (p.kind == Port::kOtherIds) bench_->MakeUnit(*pty, true, "0403", "6001");
    }
    // Names that are no COM port, and a link whose device is gone.
    WriteFile(bench_->ports() / "COM", "");
    WriteFile(bench_->ports() / "COM07", "");
    WriteFile(bench_->ports() / "COMx", "");
    WriteFile(bench_->ports() / "COM99999", "");
    fs::create_symlink(dir_.path() / "gone", bench_->ports() / "COM8");

    EXPECT_EQ(Ports(Cradles()), (std::vector<int>{3, 12, 100}));
    // The list is read again at each search.
    fs::remove(bench_->ports() / "COM12");
    EXPECT_EQ(Ports(Cradles()), (std::vector<int>{3, 100}));
    {
        // Any vendor's unit when the setting asks for all of them.
        ScopedEnv all("HXR_USB_IDS", std::string("*:*"));
        EXPECT_EQ(Ports(Cradles()), (std::vector<int>{3, 5, 100}));
    }
    HXCOMM_HTInfo u{};
    EXPECT_EQ(hxcommGetCradleNext(&u), 0) << "read to the end already";
}

// A window of the test thread that keeps the search's completion messages.
class DoneWindow {
  public:
    DoneWindow() {
        hwnd_ = plat::msg::CreateWindow(
            "CapiSearchDone", "", [this](plat::msg::HWND h, uint32_t m, uint64_t wp, int64_t lp) {
                if (m == kSearchDone) done_.emplace_back(wp, lp);
                return plat::msg::DefWindowProc(h, m, wp, lp);
            });
    }
    ~DoneWindow() { plat::msg::DestroyWindow(hwnd_); }
    HXCOMM_HWND hwnd() const { return hwnd_; }
    const std::vector<std::pair<uint64_t, int64_t>>& done() const { return done_; }

  private:
    plat::msg::HWND hwnd_ = 0;
    std::vector<std::pair<uint64_t, int64_t>> done_;
};

using Done = std::vector<std::pair<uint64_t, int64_t>>;

TEST_F(CapiSerialTest, NoUnitSearchEndsAtOnce) {
    int count = -1;
    EXPECT_EQ(hxcommSearchHT(0, 0, SEARCH_CRADLE_VCOM, &count), HXCOMM_OK);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(Found().empty());

    DoneWindow w;
    ASSERT_NE(w.hwnd(), 0u);
    EXPECT_EQ(hxcommSearchHT(w.hwnd(), kSearchDone, SEARCH_CRADLE_VCOM, nullptr),
              HXCOMM_WOULDBLOCK);
    ASSERT_TRUE(agenttest::PumpUntil([&] { return !w.done().empty(); }, 5s));
    EXPECT_EQ(w.done(), (Done{{0, 0}}));
}

// A thread that started a search and ended without running its message loop took the search
// window with it; that search is over, not running for ever.
TEST_F(CapiSerialTest, SearchOfAThreadThatEndedIsOver) {
    std::thread starter([] {
        DoneWindow w;
        EXPECT_EQ(hxcommSearchHT(w.hwnd(), kSearchDone, SEARCH_CRADLE_VCOM, nullptr),
                  HXCOMM_WOULDBLOCK);
    });
    starter.join();
    int count = -1;
    EXPECT_EQ(hxcommSearchHT(0, 0, SEARCH_CRADLE_VCOM, &count), HXCOMM_OK);
    EXPECT_EQ(count, 0);
}

TEST_F(CapiSerialTest, SearchFindsTheTerminalInItsUnit) {
    // COM1: a unit with a terminal; COM3: a unit nobody answers in; COM5: a line with a
    // terminal that is no unit, so it is not asked.
    sio_test::RawPty* with_terminal = Line(1, 2, "TERMUSB");
    ASSERT_TRUE(with_terminal);
    bench_->MakeUnit(*with_terminal);
    sio_test::RawPty* silent = bench_->AddPort(3);
    ASSERT_TRUE(silent);
    bench_->MakeUnit(*silent);
    ASSERT_TRUE(Line(5, 6, "NOTAUNIT"));
    ASSERT_EQ(Ports(Cradles()), (std::vector<int>{1, 3}));

    int count = -1;
    ASSERT_EQ(hxcommSearchHT(0, 0, SEARCH_CRADLE_VCOM, &count), HXCOMM_OK);
    EXPECT_EQ(count, 1);
    const std::vector<HXCOMM_HTInfo> found = Found();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].cradle_type, HXCOMM_CRADLE_USB);
    EXPECT_EQ(found[0].port_no, 1);
    EXPECT_STREQ(found[0].term_name, "TERMUSB");
    HXCOMM_HTInfo u{};
    EXPECT_EQ(hxcommGetHTNext(&u), 0);

    // The terminal is free again: the unit's own handle reaches it.
    HXCOMM_HTInfo ht = found[0];
    HXCOMM_Param param = Param();
    const HXCOMM_HANDLE h = hxcommCreateHTHandle(&ht, &param);
    EXPECT_EQ(hxcommConnect(h, 10), HXCOMM_OK);
    EXPECT_EQ(hxcommDisconnect(h, 5), HXCOMM_OK);
    EXPECT_EQ(hxcommCloseHTHandle(h), 1);
}

TEST_F(CapiSerialTest, AsynchronousSearchReportsToTheCallersWindow) {
    sio_test::RawPty* with_terminal = Line(7, 8, "TERMASYNC");
    ASSERT_TRUE(with_terminal);
    bench_->MakeUnit(*with_terminal);

    DoneWindow done;
    const HXCOMM_HWND w = done.hwnd();
    ASSERT_NE(w, 0u);
    int count = -1;
    ASSERT_EQ(hxcommSearchHT(w, kSearchDone, SEARCH_CRADLE_VCOM, &count), HXCOMM_WOULDBLOCK);
    // One search at a time; results are not readable while it runs.
    EXPECT_EQ(hxcommSearchHT(w, kSearchDone, SEARCH_CRADLE_VCOM, &count), HXCOMM_INUSE);
    EXPECT_EQ(hxcommSearchHT(0, 0, SEARCH_CRADLE_VCOM, &count), HXCOMM_INUSE);
    HXCOMM_HTInfo u{};
    EXPECT_EQ(hxcommGetHTNext(&u), 0);

    ASSERT_TRUE(agenttest::PumpUntil([&] { return !done.done().empty(); }, 15s));
    EXPECT_EQ(done.done(), (Done{{0, 1}}));
    const std::vector<HXCOMM_HTInfo> found = Found();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].port_no, 7);
    EXPECT_STREQ(found[0].term_name, "TERMASYNC");
}

}  // namespace
}  // namespace capitest
