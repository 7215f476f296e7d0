/*
 * Drives ComPort against a pseudo-terminal: the fixture links its slave side as COM3 in a
 * temporary port folder, and the test plays the remote terminal on the master side. Output is
 * queued with PutByte and must all have reached the master after Flush; input is awaited by
 * polling InputPoll until it returns 0, then counted or read. Later tests check the dump file, run
 * the frame codec over the port and let two threads compete for it.
 */
#include "linkengine/transport/com_port.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "linkengine/transport/phyctrl.h"
#include "platform/serial_port.h"
#include "platform/sys_error.h"
#include "pty_fixture.h"

namespace {

using serial_test::Bytes;
using serial_test::Pty;
using serial_test::ScopedCwd;

class ComPortTest : public serial_test::PortFolderTest {
  protected:
    void SetUp() override {
        PortFolderTest::SetUp();
        ASSERT_TRUE(pty.ok());
        Link(pty, 3);
        // The folder is named but not created, so a test runs without a trace unless it makes
        // dump_dir before the first traffic.
        dump_dir = root_ / "_dump";
        port = std::make_unique<ComPort>((dump_dir / "dump.txt").string());
    }
    Pty pty;
    serial_test::fs::path dump_dir;
    std::unique_ptr<ComPort> port;
};

TEST_F(ComPortTest, OpensAtBaudCodeFiveAndCloses) {
    ASSERT_EQ(port->Open(3, 115200), 0);
    EXPECT_TRUE(port->IsOpen());
    EXPECT_EQ(port->baud_code(), 5);
    EXPECT_EQ(port->LineSpeed(), 115200u);
    port->Close();
    EXPECT_FALSE(port->IsOpen());
    // InputPoll reports state by value in these tests: -1 for a closed port, -2 while a write is
    // in progress, -3 when nothing is waiting and 0 when input is ready.
    EXPECT_EQ(port->InputPoll(), -1);
    // A closed port can be opened again.
    EXPECT_EQ(port->Open(3, 9600), 0);
    EXPECT_EQ(port->baud_code(), 1);
    EXPECT_EQ(port->LineSpeed(), 9600u);
}

TEST_F(ComPortTest, AnySpeedOtherThan9600OpensAt115200) {
    ASSERT_EQ(port->Open(3, 57600), 0);
    EXPECT_EQ(port->opening_speed(), 115200u);
    EXPECT_EQ(port->baud_code(), 5);
}

TEST_F(ComPortTest, SecondOpenIsBusy) {
    ASSERT_EQ(port->Open(3, 115200), 0);
    ComPort other;
    EXPECT_EQ(other.Open(3, 115200), plat::kErrAccessDenied);
    plat::serial::Port raw;
    // Opening the device by its path, with no ComPort involved, is refused too, so the claim on
    // the port reaches beyond ComPort objects.
    EXPECT_EQ(raw.Open(plat::serial::PortDevicePath(3)), plat::kErrAccessDenied);
    port->Close();
    EXPECT_EQ(other.Open(3, 115200), 0);
}

TEST_F(ComPortTest, MissingOrDanglingPortIsNotFound) {
    EXPECT_EQ(port->Open(7, 115200), plat::kErrFileNotFound);
    serial_test::fs::create_symlink(root_ / "no-such-tty", ports_ / "COM8");
    EXPECT_EQ(port->Open(8, 115200), plat::kErrFileNotFound);
    EXPECT_FALSE(port->IsOpen());
}

TEST_F(ComPortTest, ComNumbersAboveNineAndTheModemFormUseTheLowByte) {
    Pty second;
    ASSERT_TRUE(second.ok());
    Link(second, 12);
    // 0x0400 | 12 is 0x040C: the low byte, 0x0C, picks COM12, while port_value keeps the whole
    // number. The byte arriving at the second pty proves which link was followed.
    ASSERT_EQ(port->Open(0x0400 | 12, 115200), 0);
    EXPECT_EQ(port->port_value(), 0x040C);
    port->PutByte(0x42);
    ASSERT_TRUE(port->Flush());
    EXPECT_EQ(second.Read(1), Bytes{0x42});
}

TEST_F(ComPortTest, ReadReturnsZeroWhenNothingIsWaiting) {
    ASSERT_EQ(port->Open(3, 115200), 0);
    uint8_t buf[16];
    EXPECT_EQ(port->Read(buf, sizeof buf), 0);
    EXPECT_EQ(port->InputPoll(), -3);
    EXPECT_EQ(port->BytesWaiting(), 0);
}

TEST_F(ComPortTest, BytesPassBothWaysAtEveryBaudCode) {
    ASSERT_EQ(port->Open(3, 115200), 0);
    // Open leaves the port at code 5, so putting 5 last makes every step a real change of speed.
    for (int code : {0, 1, 2, 3, 4, 6, 7, 8, 9, 5}) {
        SCOPED_TRACE(code);
        port->SetSpeed(code);
        EXPECT_EQ(port->baud_code(), code);
        EXPECT_EQ(port->LineSpeed(), BaudCodeSpeed(code));

        // 0xC0 and 0xC1 open and close a codec frame, yet the port itself must pass them
        // unchanged. The code in the data ties it to this round, so bytes left over from another
        // speed would not compare equal.
        const Bytes out = {0xC0, 0x00, 0x7D, static_cast<uint8_t>(code), 0xC1};
        for (uint8_t b : out) port->PutByte(b);
        EXPECT_EQ(port->InputPoll(), -2);  // a write is in progress
        ASSERT_TRUE(port->Flush());
        EXPECT_FALSE(port->write_in_progress());
        EXPECT_EQ(pty.Read(out.size()), out);

        const Bytes in = {0x11, 0x00, 0xFF, static_cast<uint8_t>(code)};
        ASSERT_TRUE(pty.Write(in));
        Bytes got(in.size());
        for (int i = 0; i < 100 && port->InputPoll() != 0; ++i) usleep(1000);
        EXPECT_EQ(port->BytesWaiting(), static_cast<int>(in.size()));
        EXPECT_EQ(port->Read(got.data(), got.size()), static_cast<long>(in.size()));
        EXPECT_EQ(got, in);
    }
}

TEST_F(ComPortTest, UnknownBaudCodeIsIgnored) {
    ASSERT_EQ(port->Open(3, 115200), 0);
    port->SetSpeed(10);
    port->SetSpeed(-1);
    EXPECT_EQ(port->baud_code(), 5);
    EXPECT_EQ(port->LineSpeed(), 115200u);
}

TEST_F(ComPortTest, SettingTheCurrentCodeAgainDoesNotPurge) {
    ASSERT_EQ(port->Open(3, 115200), 0);
    ASSERT_TRUE(pty.Write({1, 2, 3}));
    // The three bytes must have arrived before SetSpeed; if they came later, a count of 3 could
    // not show that nothing was purged.
    for (int i = 0; i < 100 && port->InputPoll() != 0; ++i) usleep(1000);
    port->SetSpeed(5);
    EXPECT_EQ(port->BytesWaiting(), 3);
    port->SetSpeed(7);  // a real change discards pending input
    EXPECT_EQ(port->BytesWaiting(), 0);
}

TEST_F(ComPortTest, MoreThanTheOutputBufferIsWrittenOutInPieces) {
    ASSERT_EQ(port->Open(3, 115200), 0);
    Bytes out(5000);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(i * 7);
    for (uint8_t b : out) port->PutByte(b);
    ASSERT_TRUE(port->Flush());
    EXPECT_EQ(pty.Read(out.size()), out);
}

TEST_F(ComPortTest, PortResetReopensOnlyAtHighSpeeds) {
    ASSERT_EQ(port->Open(3, 115200), 0);
    EXPECT_EQ(port->PortReset(), 0);  // code 5: nothing to do
    ASSERT_TRUE(pty.Write({9}));
    for (int i = 0; i < 100 && port->InputPoll() != 0; ++i) usleep(1000);
    EXPECT_EQ(port->BytesWaiting(), 1);
    port->SetSpeed(7);
    EXPECT_EQ(port->PortReset(), 0);
    EXPECT_TRUE(port->IsOpen());
    // The reset at code 7 must keep the current speed, not fall back to the 115200 the port was
    // first opened with.
    EXPECT_EQ(port->baud_code(), 7);
    EXPECT_EQ(port->LineSpeed(), 921600u);
}

TEST_F(ComPortTest, WriteToAClosedPortFails) {
    for (uint8_t b : std::initializer_list<uint8_t>{1, 2, 3}) port->PutByte(b);
    EXPECT_FALSE(port->Flush());
    // A failed Flush still ends the write, so the three bytes do not leave the port marked as
    // writing.
    EXPECT_FALSE(port->write_in_progress());
}

TEST_F(ComPortTest, NoDumpFolderMeansNoTraceAndNoLaterAttempt) {
    ScopedCwd cwd(root_);
    ASSERT_EQ(port->Open(3, 115200), 0);
    port->PutByte(0x55);
    ASSERT_TRUE(port->Flush());
    EXPECT_EQ(port->dump().state(), ComDump::State::kUnavailable);
    serial_test::fs::create_directory(dump_dir);  // too late: tracing stays off
    port->PutByte(0x56);
    ASSERT_TRUE(port->Flush());
    EXPECT_FALSE(serial_test::fs::exists(dump_dir / "dump.txt"));
}

TEST_F(ComPortTest, DumpFolderGetsATraceOfWritesAndReads) {
    serial_test::fs::create_directory(dump_dir);
    ASSERT_EQ(port->Open(3, 115200), 0);
    for (uint8_t b : std::initializer_list<uint8_t>{0xC0, 0x01, 0x37}) port->PutByte(b);
    ASSERT_TRUE(port->Flush());
    ASSERT_TRUE(pty.Write({0xAB, 0x0C}));
    for (int i = 0; i < 100 && port->InputPoll() != 0; ++i) usleep(1000);
    uint8_t buf[8];
    ASSERT_EQ(port->Read(buf, sizeof buf), 2);
    port.reset();

    std::ifstream in(dump_dir / "dump.txt");
    std::stringstream text;
    text << in.rdbuf();
    // regex_match must cover the whole file, so an extra line fails. A write line has a four-digit
    // field that a read line lacks, and each data byte is followed by a space.
    const std::regex expected(
        "\n\n\\*{40}\n\n"
        "\\[\\d{10}\\]\\[\\d{4}\\]SendLen:3 data=c0 01 37 \\[\\d{10}\\]\n"
        "\\[\\d{10}\\]ReadLen:2 data=ab 0c \\[\\d{10}\\]\n");
    EXPECT_TRUE(std::regex_match(text.str(), expected)) << text.str();
}

TEST_F(ComPortTest, DumpPathIsRelativeToTheWorkingFolder) {
    serial_test::fs::create_directory(root_ / "_dump");
    ScopedCwd cwd(root_);
    ComPort defaults;  // "./_dump/dump.txt"
    ASSERT_EQ(defaults.Open(3, 115200), 0);
    defaults.PutByte(1);
    ASSERT_TRUE(defaults.Flush());
    EXPECT_EQ(defaults.dump().state(), ComDump::State::kOpen);
    EXPECT_TRUE(serial_test::fs::exists(root_ / "_dump" / "dump.txt"));
}

// The codec over the real port: what one side sends, the other side's decoder gets.
TEST_F(ComPortTest, FramesCrossThePortThroughTheCodec) {
    ASSERT_EQ(port->Open(3, 115200), 0);
    phyctrl codec;
    std::vector<Bytes> seen;
    codec.Open(
        *port,
        [&](int, int error, long length, const uint8_t* data) {
            if (error == 0) seen.emplace_back(data, data + length);
        },
        5);
    const Bytes ua = {0x01, 0x37};
    ASSERT_EQ(codec.Send(ua), 0);
    // Five 0xFF bytes lead in, then come 0xC0, the two bytes of ua, two bytes added by the codec
    // and the closing 0xC1: 11 in all.
    const Bytes expected = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xC0, 0x01, 0x37, 0xA3, 0x53, 0xC1};
    EXPECT_EQ(pty.Read(expected.size()), expected);

    // The 0xC1 in this data equals the closing byte of a frame, so it comes back intact only if
    // coding and decoding keep the two apart.
    const Bytes data = {0x02, 0x01, 0x00, 0x02, 0x7D, 0xC1};
    ASSERT_TRUE(pty.Write(frame::EncodeFrame(data, 5)));
    for (int turn = 0; turn < 10 && seen.empty(); ++turn) codec.ReceiveTurn();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], data);
    codec.Close();
    EXPECT_FALSE(port->IsOpen());
}

// A call that finds the port taken by another thread serves pending messages while it waits.
TEST_F(ComPortTest, CallWaitingForTheBusyPortPumpsMessages) {
    ASSERT_EQ(port->Open(3, 115200), 0);
    std::atomic<bool> pumped{false};
    port->SetMessagePump([&] { pumped = true; });
    struct SlowPresence : plat::serial::Presence {
        std::atomic<bool>* pumped = nullptr;
        mutable std::atomic<bool> entered{false};
        // Keeps the holder thread inside the port's call until the pump has run, for about two
        // seconds at most, so that a missing pump fails the test instead of hanging it.
        bool IsUnitPresent(int) const override {
            entered = true;
            for (int i = 0; i < 2000 && !*pumped; ++i) usleep(1000);
            return true;
        }
    };
    auto presence = std::make_shared<SlowPresence>();
    presence->pumped = &pumped;
    port->SetPresence(presence);
    std::thread holder([&] { EXPECT_TRUE(port->IsUsbUnitPresent(3)); });
    // InputPoll may start only once the other thread is inside the presence check; sooner, it
    // could find the port free and would have no reason to pump.
    for (int i = 0; i < 2000 && !presence->entered; ++i) usleep(1000);
    EXPECT_EQ(port->InputPoll(), -3);
    holder.join();
    EXPECT_TRUE(pumped);
    EXPECT_FALSE(port->busy());
}

}  // namespace
