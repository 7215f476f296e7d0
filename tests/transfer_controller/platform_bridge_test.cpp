// The bridge serves the platform messages of the test thread from Qt's event loop: posted ones in
// order, sent ones with their result, timers, and a posted quit as a signal.
#include "transfer/core/platform_bridge.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/msg_api.h"

namespace hxr::transfer {
namespace {

namespace msg = plat::msg;

// Runs Qt's loop (not the platform's) until done(), at most 30 s.
bool SpinQt(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    check.start(2);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    if (!done()) loop.exec();
    return done();
}

TEST(PlatformBridgeTest, PostedSentAndTimerMessagesArriveThroughQt) {
    PlatformBridge bridge;
    ASSERT_TRUE(bridge.ok());
    std::vector<uint64_t> posted;
    int timers = 0;
    const msg::HWND hwnd = msg::CreateWindow(
        "BridgeTest", "bridge", [&](msg::HWND h, uint32_t m, uint64_t w, int64_t l) -> int64_t {
            if (m == msg::WM_USER + 1) posted.push_back(w);
            if (m == msg::WM_USER + 2) return l * 2;
            if (m == msg::WM_TIMER && w == 7) {
                ++timers;
                msg::KillTimer(h, 7);
            }
            return 0;
        });
    ASSERT_NE(hwnd, 0u);
    std::atomic<int64_t> answer{0};
    std::thread other([&] {
        for (uint64_t i = 0; i < 500; ++i) msg::PostMessage(hwnd, msg::WM_USER + 1, i, 0);
        answer = msg::SendMessage(hwnd, msg::WM_USER + 2, 0, 21);
    });
    msg::SetTimer(hwnd, 7, 10);
    ASSERT_TRUE(SpinQt([&] { return answer.load() == 42 && posted.size() == 500 && timers == 1; }));
    other.join();
    for (uint64_t i = 0; i < posted.size(); ++i) ASSERT_EQ(posted[i], i);
    msg::DestroyWindow(hwnd);
}

TEST(PlatformBridgeTest, APostedQuitBecomesASignal) {
    PlatformBridge bridge;
    int code = -1;
    QObject::connect(&bridge, &PlatformBridge::quitPosted, [&](int c) { code = c; });
    msg::PostQuitMessage(3);
    ASSERT_TRUE(SpinQt([&] { return code == 3; }));
}

}  // namespace
}  // namespace hxr::transfer
