// The unit and terminal searches through a client, on the fake unit bench of the C interface
// tests, and the stamps of listing entries.
#include <hxcomm.h>

#include <memory>
#include <string>
#include <vector>

#include "capi/capi_fixture.h"
#include "file_stamp.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

using hxrcomm::Client;

// Searches for units and terminals through a client, with pseudo-terminal ports standing in for
// the hardware. SearchCradle returns its count at once, while SearchHT delivers it in an
// OnSearched event; the matching Next call then copies a find into the client's own connection
// settings. One test goes on to connect with just those settings. The last test needs no client
// and checks which dates of a listing entry become a stamp.
class ObjectsSearchTest : public ObjectsTest {
  protected:
    // The base creates the folders first, since the bench is built on the test's folder.
    void SetUp() override {
        ObjectsTest::SetUp();
        bench_ = std::make_unique<capitest::PortBench>(dir_.path());
    }
    void TearDown() override {
        // Stops the relay while both ports still exist, before the terminal at its far end goes.
        // Tests without units never create one.
        if (relay_) relay_->Stop();
        serve_.reset();
    }

    // Declared before relay_ so that it is destroyed after it: members go in reverse order, and
    // the relay works on ports the bench handed out.
    std::unique_ptr<capitest::PortBench> bench_;
    std::unique_ptr<sio_test::PtyRelay> relay_;
    std::unique_ptr<agenttest::Process> serve_;
};

TEST_F(ObjectsSearchTest, NoUnitsFindsNothing) {
    Client c;
    const auto units = c.SearchCradle(1);
    ASSERT_TRUE(units.ok());
    EXPECT_EQ(units.value, 0);
    EXPECT_FALSE(c.GetCradleNext().value);
    ASSERT_TRUE(c.SearchHT(1).ok());
    // Finding nothing is a count of 0, not an error.
    EXPECT_EQ(Result(events_.WaitFor(c.ObjectId(), "OnSearched")), 0);
    EXPECT_FALSE(c.GetHTNext().value);
    // A kind the library does not know is its own result, as the event.
    ASSERT_TRUE(c.SearchHT(2).ok());
    EXPECT_EQ(Result(events_.WaitFor(c.ObjectId(), "OnSearched")), HXCOMM_INCOMPLETE);
}

// A found terminal's unit becomes the client's connection point.
TEST_F(ObjectsSearchTest, FoundTerminalIsConnectedTo) {
    sio_test::RawPty* pc = bench_->AddPort(3);
    sio_test::RawPty* term = bench_->AddPort(4);
    ASSERT_TRUE(pc && term);
    // The relay joins the two ports like a cable: the client uses port 3 and the terminal program
    // serves on port 4.
    relay_ = std::make_unique<sio_test::PtyRelay>(*pc, *term);
    relay_->Start();
    serve_ = std::make_unique<agenttest::Process>(
        "hxrterm",
        std::vector<std::string>{"serve", "com:4", "--root", root_.string(), "--name", "TERMUSB"},
        dir_.path(), "serve");
    // Marks only the client's port as a unit, so the searches find one and not two.
    bench_->MakeUnit(*pc);

    Client c;
    // 99 is neither port, so the 3 read below can only have come from GetCradleNext.
    ASSERT_TRUE(c.SetPortNo(99).ok());
    EXPECT_EQ(c.SearchCradle(1).value, 1);
    ASSERT_TRUE(c.GetCradleNext().value);
    EXPECT_EQ(c.PortNo().value, 3);
    // Set back to 99 so that GetHTNext has to write the port again by itself.
    ASSERT_TRUE(c.SetPortNo(99).ok());

    ASSERT_TRUE(c.SearchHT(1).ok());
    ASSERT_EQ(Result(events_.WaitFor(c.ObjectId(), "OnSearched")), 1);
    ASSERT_TRUE(c.GetHTNext().value);
    // The transport kind is taken over along with the port; the test never sets it.
    EXPECT_EQ(c.CradleType().value, HXCOMM_CRADLE_USB);
    EXPECT_EQ(c.PortNo().value, 3);
    EXPECT_FALSE(c.GetHTNext().value);

    // Aim does this in other tests, but it would also overwrite the connection point just found.
    ASSERT_TRUE(c.SetTimeSet(false).ok());
    ASSERT_TRUE(c.SetConnect(true).ok());
    ASSERT_EQ(Result(events_.WaitFor(c.ObjectId(), "OnConnected")), HXCOMM_OK);
    EXPECT_EQ(c.TermName().value, "TERMUSB");
    ASSERT_TRUE(c.SetConnect(false).ok());
    EXPECT_EQ(Result(events_.WaitFor(c.ObjectId(), "OnDisconnected")), HXCOMM_OK);
}

TEST(ObjectsFileStamp, OnlyRealDatesGiveAStamp) {
    struct Case {
        int year, month, day, hour, minute, second;
        bool valid;
    };
    // Leap years count: 29 February passes in 2024 and fails in 2023. Years 1 and 9999 are the
    // accepted ends, while 0 and 65535, the largest value the field holds, are refused. Hour 24,
    // minute 60 and second 60 are each one too far.
    const Case cases[] = {
        {2024, 2, 29, 23, 59, 59, true}, {2023, 2, 29, 0, 0, 0, false},
        {2024, 13, 1, 0, 0, 0, false},   {2024, 0, 1, 0, 0, 0, false},
        {2024, 4, 31, 0, 0, 0, false},   {2024, 1, 0, 0, 0, 0, false},
        {2024, 1, 1, 24, 0, 0, false},   {2024, 1, 1, 0, 60, 0, false},
        {2024, 1, 1, 0, 0, 60, false},   {0, 1, 1, 0, 0, 0, false},
        {1, 1, 1, 0, 0, 0, true},        {9999, 12, 31, 0, 0, 0, true},
        {65535, 1, 1, 0, 0, 0, false},
    };
    for (const Case& k : cases) {
        HXCOMM_FileInfo e{};
        e.year = static_cast<uint16_t>(k.year);
        e.month = static_cast<uint8_t>(k.month);
        e.day = static_cast<uint8_t>(k.day);
        e.hour = static_cast<uint8_t>(k.hour);
        e.minute = static_cast<uint8_t>(k.minute);
        e.second = static_cast<uint8_t>(k.second);
        const auto stamp = hxrcomm::detail::StampOf(e);
        EXPECT_EQ(stamp.has_value(), k.valid) << k.year << "-" << k.month << "-" << k.day << " "
                                              << k.hour << ":" << k.minute << ":" << k.second;
        // Refused dates have no stamp to look into, so the day is compared only for accepted ones.
        if (stamp) {
            EXPECT_EQ(stamp->day, k.day);
        }
    }
}

}  // namespace
}  // namespace objtest
