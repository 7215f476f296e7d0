// The service as systemd runs it: a process beside the application, reporting through
// NOTIFY_SOCKET, stopped by SIGTERM.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>

#include "service_fixture.h"

namespace {

using servicetest::Lines;
using servicetest::ReadFile;
using servicetest::ServiceRun;

const std::string kStandIn = std::string(HXR_BIN_DIR) + "/hxr_standin_app";
constexpr int kLong = 20000;  // generous bound for anything that should happen at once

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Reads notifications until one holding `part` arrives; all of them go into `seen`.
bool NotifyUntil(ServiceRun& run, const std::string& part, std::string* seen = nullptr) {
    // The kLong limit starts afresh for each message, so it bounds the silence between messages
    // and not the whole wait.
    for (;;) {
        std::optional<std::string> n = run.NextNotify(kLong);
        if (!n) return false;
        if (seen) *seen += *n + "\n";
        if (Has(*n, part)) return true;
    }
}

// Returns what follows the prefix on each matching line, in file order: "fd 0" with prefix "fd "
// gives "0". A line equal to the prefix gives an empty string, so a bare "end" is checked by the
// size of the result.
std::vector<std::string> RecordedWith(const ServiceRun& run, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : Lines(ReadFile(run.Record()))) {
        if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
    }
    return out;
}

TEST(ServiceProcess, StartsTheApplicationAndClosesItOnSigterm) {
    ServiceRun run(kStandIn);
    // Which windows get WM_CLOSE: the titled ones, whatever their class, but no tooltip or list.
    run.SetEnv("STANDIN_WINDOWS",
               "HxrTransferFrame|HX-Rシリーズ データ転送ソフト;"
               "tooltips_class32|HX-Rシリーズ データ転送ソフト;"
               "ComboLBox|HX-R Series Data Transfer Software;"
               "Modal|HX-R系列 数据传送软件;"
               "HxrTransferFrame|Other title");
    run.SetEnv("HXR_TEST_MARKER", "kept");
    int pipe_fds[2];
    ASSERT_EQ(pipe2(pipe_fds, 0), 0);  // not close-on-exec: a descriptor the starter leaked
    ASSERT_TRUE(run.Start({}, pipe_fds[0]));
    close(pipe_fds[0]);
    close(pipe_fds[1]);

    std::string seen;
    ASSERT_TRUE(NotifyUntil(run, "READY=1", &seen)) << seen;
    EXPECT_TRUE(Has(seen, "STATUS=")) << seen;
    EXPECT_TRUE(Has(seen, "EXTEND_TIMEOUT_USEC=20000000")) << seen;
    // find gives npos, the largest value, when the text is missing, so a missing timeout extension
    // fails here too.
    EXPECT_LT(seen.find("EXTEND_TIMEOUT_USEC"), seen.find("READY=1")) << seen;
    ASSERT_TRUE(run.WaitRecord("ready", kLong));

    EXPECT_EQ(RecordedWith(run, "argv "),
              (std::vector<std::string>{(run.Dir() / "HxrTransfer").string(), "-d"}));
    const std::vector<std::string> env = RecordedWith(run, "env ");
    EXPECT_TRUE(std::find(env.begin(), env.end(), "HXR_TEST_MARKER=kept") != env.end());
    // rfind with position 0 returns 0 only for an entry that starts with the name; the application
    // must not inherit the service's notify socket.
    for (const std::string& e : env) EXPECT_NE(e.rfind("NOTIFY_SOCKET=", 0), 0u) << e;
    EXPECT_EQ(RecordedWith(run, "fd "), (std::vector<std::string>{"0", "1", "2"}));

    ASSERT_TRUE(run.Signal(SIGTERM));
    // Start-up already sent a timeout extension; clearing the text makes the next check depend on
    // one sent while stopping.
    seen.clear();
    ASSERT_TRUE(NotifyUntil(run, "STOPPING=1", &seen)) << seen;
    EXPECT_TRUE(Has(seen, "EXTEND_TIMEOUT_USEC=20000000")) << seen;
    EXPECT_EQ(run.WaitExit(kLong), 0) << run.Err();
    std::vector<std::string> closed = RecordedWith(run, "close ");
    // The two windows may record their close in either order. Indexes 0 and 3 are the titled frame
    // and "Modal"; 1 is a tooltip, 2 a list and 4 has another title.
    std::sort(closed.begin(), closed.end());
    EXPECT_EQ(closed, (std::vector<std::string>{"0", "3"}));
    // "end" is written after the message loop returns, so it shows that the application finished
    // by itself and was not killed.
    EXPECT_EQ(RecordedWith(run, "end").size(), 1u);
}

TEST(ServiceProcess, KillsAnApplicationThatIgnoresTheCloseAfterTenSeconds) {
    ServiceRun run(kStandIn);
    run.SetEnv("STANDIN_MODE", "ignore");
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(NotifyUntil(run, "READY=1"));
    ASSERT_TRUE(run.WaitRecord("ready", kLong));
    // Taken before the signal, so the measured time cannot come out shorter than the service's own
    // wait.
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(10000 + kLong), 0) << run.Err();
    // Half a second below the ten seconds, to allow for timing differences; the upper bound above
    // is 30000 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(9500));
    EXPECT_EQ(RecordedWith(run, "close "), (std::vector<std::string>{"0"}));
    EXPECT_TRUE(Has(run.Err(), "killed")) << run.Err();
    EXPECT_TRUE(RecordedWith(run, "end").empty());
}

struct EndCase {
    const char* mode;
    const char* line;
};

TEST(ServiceProcess, AnApplicationThatEndsOnItsOwnEndsTheServiceWithAFailure) {
    const EndCase cases[] = {{"crash", "signal 6"}, {"exit:7", "exit status 7"}};
    for (const EndCase& c : cases) {
        ServiceRun run(kStandIn);
        run.SetEnv("STANDIN_MODE", c.mode);
        ASSERT_TRUE(run.Start());
        // An empty optional never equals 5, so a service that is still running after the wait
        // fails the check as well.
        const std::optional<int> status = run.WaitExit(kLong);
        EXPECT_EQ(status, 5) << c.mode << ": " << run.Err();
        EXPECT_TRUE(Has(run.Err(), c.line)) << run.Err();
        EXPECT_EQ(Lines(run.Err()).size(), 2u) << run.Err();  // started, ended
    }
}

TEST(ServiceProcess, IgnoresHangupAndUserSignals) {
    ServiceRun run(kStandIn);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(NotifyUntil(run, "READY=1"));
    ASSERT_TRUE(run.WaitRecord("ready", kLong));
    // Each of these signals ends a process by default, so staying alive shows that the service
    // deals with them itself.
    for (int sig : {SIGHUP, SIGUSR1, SIGUSR2}) ASSERT_TRUE(run.Signal(sig));
    EXPECT_FALSE(run.NextNotify(500));
    EXPECT_FALSE(run.WaitExit(300));
    EXPECT_TRUE(RecordedWith(run, "close ").empty());
    ASSERT_TRUE(run.Signal(SIGINT));  // a run by hand stops like systemd's stop
    EXPECT_EQ(run.WaitExit(kLong), 0) << run.Err();
    EXPECT_EQ(RecordedWith(run, "close "), (std::vector<std::string>{"0"}));
}

struct StartFailure {
    bool present;
    const char* code;
    const char* errno_line;
};

TEST(ServiceProcess, AMissingOrUnrunnableApplicationEndsWithClassThree) {
    const StartFailure cases[] = {{false, "300002", "ERRNO=2"}, {true, "300005", "ERRNO=5"}};
    for (const StartFailure& c : cases) {
        ServiceRun run(c.present ? kStandIn : "");
        // Without any execute bit even root cannot run the file, so this case holds whichever user
        // runs the suite.
        if (c.present) {
            servicetest::fs::permissions(
                run.Dir() / "HxrTransfer",
                servicetest::fs::perms::owner_read | servicetest::fs::perms::owner_write);
        }
        ASSERT_TRUE(run.Start());
        EXPECT_EQ(run.WaitExit(kLong), 3) << run.Err();
        const std::vector<std::string> lines = Lines(run.Err());
        // One line only: unlike an application that ends later, this one gets no line about having
        // started.
        ASSERT_EQ(lines.size(), 1u) << run.Err();
        EXPECT_TRUE(Has(lines[0], c.code)) << lines[0];
        std::string seen;
        // The process is already gone here; the messages it sent are still waiting to be read.
        EXPECT_TRUE(NotifyUntil(run, c.errno_line, &seen)) << seen;
        EXPECT_TRUE(Has(seen, c.code)) << seen;
    }
}

TEST(ServiceProcess, RunsWithoutOrWithARefusingNotifySocket) {
    for (bool refusing : {false, true}) {
        ServiceRun run(kStandIn);
        // Either no socket at all, or a path in the run's folder where nothing listens.
        run.SetEnv(
            "NOTIFY_SOCKET",
            refusing ? std::optional<std::string>((run.Dir() / "nobody").string()) : std::nullopt);
        ASSERT_TRUE(run.Start());
        ASSERT_TRUE(run.WaitRecord("ready", kLong));
        EXPECT_FALSE(run.WaitExit(200));
        ASSERT_TRUE(run.Signal(SIGTERM));
        EXPECT_EQ(run.WaitExit(kLong), 0) << run.Err();
        const std::string err = run.Err();
        const std::vector<std::string> lines = Lines(err);
        // The service has several states to report in one run, yet it must complain about the
        // refusing socket just once.
        const size_t complaints = std::count_if(
            lines.begin(), lines.end(),
            [](const std::string& l) { return Has(l, "cannot report the state to systemd"); });
        EXPECT_EQ(complaints, refusing ? 1u : 0u) << err;
    }
}

TEST(ServiceProcess, AnyArgumentIsAUsageError) {
    ServiceRun run(kStandIn);
    ASSERT_TRUE(run.Start({"-d"}));
    EXPECT_EQ(run.WaitExit(kLong), 2);
    EXPECT_TRUE(Has(run.Err(), "usage")) << run.Err();
    EXPECT_FALSE(servicetest::fs::exists(run.Record()));
}

}  // namespace
