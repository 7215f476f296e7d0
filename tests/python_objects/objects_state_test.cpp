// Properties, persistence, threads, closing and the event queue, without a terminal.
#include <hxcomm.h>
#include <poll.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <thread>

#include "objects_fixture.h"
#include "platform/msg_api.h"

namespace objtest {
namespace {

using hxrcomm::Client;
using hxrcomm::Outcome;
using hxrcomm::PropertyBag;
using hxrcomm::Server;
using hxrcomm::Status;

// Reads a new client and server before any setter runs, so these are the values a caller gets
// without configuring anything. Connect and Listen read false rather than failing, and an unset
// TermName is an empty text.
TEST(ObjectsState, Defaults) {
    Client c;
    EXPECT_EQ(c.CradleType().value, 1);
    EXPECT_EQ(c.SendFolder().value, "./");
    EXPECT_EQ(c.RecvFolder().value, "./");
    EXPECT_EQ(c.TimeOut().value, 10);
    EXPECT_FALSE(c.ShowDialog().value);
    EXPECT_TRUE(c.TimeSet().value);
    EXPECT_FALSE(c.Connect().value);
    EXPECT_EQ(c.TermName().value, "");
    EXPECT_TRUE(c.File_num().ok());
    Server s;
    EXPECT_FALSE(s.Listen().value);
    EXPECT_EQ(s.TermName().value, "") << "no handle yet";
}

// Values the records cannot hold whole are refused and change nothing.
TEST(ObjectsState, BadValuesAreRefusedAndKeepTheOldValue) {
    Client c;
    ASSERT_TRUE(c.SetIPAddress("127.0.0.1").ok());
    ASSERT_TRUE(c.SetPortNo(5000).ok());
    ASSERT_TRUE(c.SetSendFolder("/tmp/").ok());
    // 259 bytes is the longest path text the records take. The folder case below adds "/" and the
    // PutFile case adds "x", so both reach 260 and miss by one byte.
    const std::string p259(259, 'a');
    // Wraps each call in a lambda, so one loop can run setters and transfer calls alike and name
    // the failing one through `what`.
    struct Case {
        const char* what;
        std::function<Outcome()> put;
    };
    // Cases sit just outside a limit where there is one: TimeOut 0 and 51, CradleType 0 and 13.
    // Texts with a NUL need the std::string constructor that takes a length, because a plain
    // literal would end at the NUL and pass as a shorter valid text. 1LL << 32 has 32 zero low
    // bits, so cutting it to 32 bits would turn it into a harmless-looking 0.
    const Case cases[] = {
        {"IPAddress of 16 characters", [&] { return c.SetIPAddress("127.000.000.0001"); }},
        {"IPAddress with NUL", [&] { return c.SetIPAddress(std::string("1.2\0.3", 6)); }},
        {"PortNo 70000", [&] { return c.SetPortNo(70000); }},
        {"PortNo -1", [&] { return c.SetPortNo(-1); }},
        {"CradleType 0", [&] { return c.SetCradleType(0); }},
        {"CradleType 13", [&] { return c.SetCradleType(13); }},
        {"TimeOut 0", [&] { return c.SetTimeOut(0); }},
        {"TimeOut 51", [&] { return c.SetTimeOut(51); }},
        {"SendFolder of 260 bytes", [&] { return c.SetSendFolder(p259 + "/"); }},
        {"RecvFolder with NUL", [&] { return c.SetRecvFolder(std::string("a\0b", 3)); }},
        {"PutFile local of 260 bytes", [&] { return c.PutFile(p259 + "x", "\\a", 1, 1); }},
        {"GetFile remote with NUL", [&] { return c.GetFile(std::string("\\a\0", 3), {}); }},
        {"PutFile overwrite beyond 32 bits", [&] { return c.PutFile("a", "\\a", 1LL << 32, 1); }},
    };
    // All cases share the one client, so a refused call that still stored something shows up in
    // the reads after the loop.
    for (const Case& k : cases) {
        const Outcome o = k.put();
        EXPECT_EQ(o.status, Status::kBadValue) << k.what;
        EXPECT_FALSE(o.message.empty()) << k.what;
    }
    EXPECT_EQ(c.IPAddress().value, "127.0.0.1");
    EXPECT_EQ(c.PortNo().value, 5000);
    EXPECT_EQ(c.SendFolder().value, "/tmp/");
    EXPECT_EQ(c.RecvFolder().value, "./");
    EXPECT_EQ(hxrcomm::events::Pending(), 0u) << "a refused call raises nothing";
    // The longest texts that fit are stored whole.
    EXPECT_TRUE(c.SetIPAddress("255.255.255.255").ok());
    // One byte below the refused length. Reading the text back shows that it was not shortened on
    // the way in.
    EXPECT_TRUE(c.SetRecvFolder(p259).ok());
    EXPECT_EQ(c.RecvFolder().value, p259);
    EXPECT_TRUE(c.SetPortNo(65535).ok());
}

// Saves from a client and loads into a server, so the bag has to be common to both kinds. Each
// refused load is then followed by a look at what the server still holds.
TEST(ObjectsState, SaveLoadRoundTripAndAllOrNothing) {
    Client a;
    ASSERT_TRUE(a.SetPortNo(4321).ok());
    ASSERT_TRUE(a.SetCradleType(5).ok());
    ASSERT_TRUE(a.SetIPAddress("10.0.0.7").ok());
    ASSERT_TRUE(a.SetShowDialog(true).ok());
    ASSERT_TRUE(a.SetTimeOut(33).ok());
    const PropertyBag saved = a.Save().value;
    // Five properties were set above but eight are saved, so untouched defaults are written out
    // too.
    EXPECT_EQ(saved.size(), 8u);
    Server b;
    ASSERT_TRUE(b.Load(saved).ok());
    EXPECT_EQ(b.Save().value, saved);

    // Every other entry is valid here; the one added key is enough to refuse the load. Connect is
    // a client property but not a saved one.
    PropertyBag unknown = saved;
    unknown["Connect"] = true;
    EXPECT_EQ(b.Load(unknown).status, Status::kBadValue);
    PropertyBag wrong_type{{"TimeOut", std::string("5")}, {"PortNo", int64_t{1}}};
    EXPECT_EQ(b.Load(wrong_type).status, Status::kBadType);
    // PortNo 1 is acceptable by itself and TimeOut 99 is not. PortNo still being 4321 afterwards
    // shows that the whole bag is checked before any of it is stored.
    PropertyBag bad_value{{"PortNo", int64_t{1}}, {"TimeOut", int64_t{99}}};
    EXPECT_EQ(b.Load(bad_value).status, Status::kBadValue);
    EXPECT_EQ(b.PortNo().value, 4321) << "nothing of a refused load is stored";
    ASSERT_TRUE(b.Load({{"PortNo", int64_t{7}}}).ok());
    EXPECT_EQ(b.PortNo().value, 7);
    EXPECT_EQ(b.TimeOut().value, 33) << "missing keys keep their values";
}

// An object answers only the thread it belongs to. Getters, setters, requests, Save and Close are
// each tried from a second thread, and the owner then finds the port and the open state unchanged.
TEST(ObjectsState, AnotherThreadIsRefused) {
    Client c;
    ASSERT_TRUE(c.SetPortNo(10).ok());
    // The join at the end must come before the owner uses the client again, as the lambda holds it
    // by reference.
    std::thread([&] {
        EXPECT_EQ(c.PortNo().outcome.status, Status::kWrongThread);
        EXPECT_EQ(c.SetPortNo(11).status, Status::kWrongThread);
        EXPECT_EQ(c.SetConnect(true).status, Status::kWrongThread);
        EXPECT_EQ(c.FindFileNext().outcome.status, Status::kWrongThread);
        EXPECT_EQ(c.Save().outcome.status, Status::kWrongThread);
        EXPECT_EQ(c.Close().status, Status::kWrongThread);
    }).join();
    EXPECT_EQ(c.PortNo().value, 10);
    EXPECT_FALSE(c.closed());
}

// Cancel comes first so that there is an event thread to shut down. Without it the closing window
// check would pass even if Close cleaned up nothing.
TEST(ObjectsState, AfterCloseEverythingIsRefused) {
    Client c;
    ASSERT_TRUE(c.Cancel().ok()) << "starts the event thread";
    ASSERT_TRUE(c.Close().ok());
    EXPECT_TRUE(c.Close().ok()) << "closing twice is fine";
    EXPECT_EQ(c.PortNo().outcome.status, Status::kClosed);
    EXPECT_EQ(c.SetPortNo(1).status, Status::kClosed);
    EXPECT_EQ(c.SetConnect(true).status, Status::kClosed);
    EXPECT_EQ(c.RemoveFile("\\x").status, Status::kClosed);
    EXPECT_EQ(c.Load({}).status, Status::kClosed);
    EXPECT_TRUE(plat::msg::EnumWindows(::getpid(), "AxDmyWindow").empty()) << "window gone";
}

// A call the library refuses at once raises its event, but only on the next pump.
TEST(ObjectsState, AtOnceFailureArrivesOnTheNextPump) {
    // PutFile returns ok although there is no connection: ok means the call was taken, and the
    // library's own refusal travels as an event. Nothing reaches the recorder until something
    // pumps, hence one pending event and an empty list.
    Recorder rec;
    Client c;
    ASSERT_TRUE(c.PutFile("/nowhere", "\\x", 1, 1).ok());
    EXPECT_TRUE(rec.seen().empty());
    EXPECT_EQ(hxrcomm::events::Pending(), 1u);
    const auto done = rec.WaitFor(c.ObjectId(), "OnProcedureCompleted", 5s);
    EXPECT_EQ(Result(done), HXCOMM_NOTINITIALISED) << "no handle without a connection";
    // Having no found file is not an error: the call succeeds, `result` is false and the other
    // fields hold fixed values.
    const auto next = c.FindFileNext();
    ASSERT_TRUE(next.ok());
    EXPECT_FALSE(next.value.result);
    EXPECT_EQ(next.value.attribute, 2);
    EXPECT_EQ(next.value.filesize, 0u);
}

// The hidden window of this process's only object.
plat::msg::HWND HiddenWindow() {
    // Gives 0 when there is no window, so callers must check. The window belongs to the event
    // thread, so a call such as Cancel has to start that first.
    const auto windows = plat::msg::EnumWindowInfos(::getpid(), "AxDmyWindow");
    return windows.empty() ? 0 : windows.back().hwnd;
}

// Zeroes the whole record before filling it. snprintf cuts a name that is too long and still ends
// it with a NUL.
HXCOMM_TransProgress Progress(int status, const char* name, uint64_t done, uint64_t size) {
    HXCOMM_TransProgress p{};
    p.status = status;
    std::snprintf(p.filename, sizeof p.filename, "%s", name);
    p.trans_size = done;
    p.filesize = size;
    return p;
}

// Progress the agent hands over is copied at once; undelivered reports of one status and file
// merge into the newest; sizes keep all 64 bits.
TEST(ObjectsState, ProgressMergesAndKeepsLargeSizes) {
    Recorder rec;
    Client c;
    ASSERT_TRUE(c.Cancel().ok()) << "starts the event thread and its window";
    const plat::msg::HWND w = HiddenWindow();
    ASSERT_NE(w, 0u);
    EXPECT_EQ(plat::msg::GetWindowText(w), "HX-700");
    // Sizes above 4 GiB expose a 32-bit cut: 6 GiB would come out as 2 GiB, and 5 GiB + 1 as 1 GiB
    // + 1.
    constexpr uint64_t kGiB = 1ULL << 30;
    // Five reports make three pairs of status and name: 0 with \big.bin three times, 1 with
    // \big.bin, and 0 with \other.
    const HXCOMM_TransProgress reports[] = {
        Progress(0, "\\big.bin", 1, 6 * kGiB), Progress(0, "\\big.bin", 2, 6 * kGiB),
        Progress(1, "\\big.bin", 3, 6 * kGiB), Progress(0, "\\other", 4, 6 * kGiB),
        Progress(0, "\\big.bin", 5 * kGiB + 1, 6 * kGiB)};
    for (const auto& p : reports) {
        // The message carries the record's address as an integer, so the record must stay alive
        // during the call.
        plat::msg::SendMessage(w, 34002, HXCOMM_EV_PROGRESS, reinterpret_cast<int64_t>(&p));
    }
    // Pumping waits until all five are sent; a pump in between would deliver early reports and
    // leave nothing to merge.
    rec.PumpNow();
    ASSERT_EQ(rec.seen().size(), 3u);
    // The merged report takes the place of its newest part, not its first. The order is therefore
    // status 1, then \other, then status 0 for \big.bin with the sizes of the fifth report.
    const auto& last = rec.seen()[2];
    EXPECT_EQ(last.name, "OnFileTransProgress");
    EXPECT_EQ(Int(last.args[0]), 0);
    EXPECT_EQ(Text(last.args[1]), "\\big.bin");
    EXPECT_EQ(Size(last.args[2]), 5 * kGiB + 1);
    EXPECT_EQ(Size(last.args[3]), 6 * kGiB);
    EXPECT_EQ(Int(rec.seen()[0].args[0]), 1);
    EXPECT_EQ(Text(rec.seen()[1].args[1]), "\\other");
}

// A handler that stops leaves the rest queued, and the descriptor readable for it.
TEST(ObjectsState, StoppingHandlerKeepsTheRestQueued) {
    Client c;
    // With no connection each call fails at once and queues one event, which gives three events
    // without a peer.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(c.RemoveFile("\\x").ok());
    int ran = 0;
    // Returning false stops the pump. The first call makes `ran` 1, and 1 < 1 is false, so one
    // event is used up and two remain.
    const auto r = hxrcomm::events::Pump(0, [&](const hxrcomm::Event&) { return ++ran < 1; });
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.ran, 1);
    EXPECT_EQ(hxrcomm::events::Pending(), 2u);
    pollfd p{hxrcomm::events::EventFd(), POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 0), 1);
    // An empty handler stops nothing, so the remaining two events are drained and the descriptor
    // falls quiet.
    EXPECT_EQ(hxrcomm::events::Pump(0, {}).ran, 2);
    EXPECT_EQ(::poll(&p, 1, 0), 0) << "not readable once empty";
}

}  // namespace
}  // namespace objtest
