// Terminal paths are checked where the terminal applies its limits: in the bytes of the wire
// code page (CP932 here), not in their UTF-8 form. Without an agent a path that passes ends
// with HXCOMM_NOTCONNECT, a refused one with HXCOMM_INCOMPLETE.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "linkengine/session/comm_proxy.h"
#include "platform/codepage.h"
#include "support/scoped_env.h"

namespace {

constexpr HXCOMM_RESULT kPasses = HXCOMM_NOTCONNECT;
constexpr HXCOMM_RESULT kRefused = HXCOMM_INCOMPLETE;

std::string Times(size_t n, const std::string& piece) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += piece;
    return s;
}

const std::string kA = "\xe3\x81\x82";          // "あ": 3 bytes in UTF-8, 2 in CP932
const std::string kHalfKa = "\xef\xbd\xb1";     // half-width "ｱ": 3 bytes in UTF-8, 1 in CP932
const std::string kPo = "\xe3\x83\x9d";         // "ポ": 83 7C in CP932, a "|" as its second byte
const std::string kSmile = "\xf0\x9f\x98\x80";  // not in CP932

class WirePathTest : public ::testing::Test {
  protected:
    void SetUp() override { plat::cp::SetWireCp(""); }
    sio_test::ScopedEnv wire_{"HXR_WIRE_CP", std::nullopt};
};

TEST_F(WirePathTest, LimitCountsWireBytes) {
    const struct {
        const char* what;
        std::string path;
        HXCOMM_RESULT expected;
    } cases[] = {
        {"100 x a-kana: 201 wire bytes, 301 in UTF-8", "\\" + Times(100, kA), kPasses},
        {"129 x a-kana: 259 wire bytes", "\\" + Times(129, kA), kPasses},
        {"130 x a-kana: 261 wire bytes", "\\" + Times(130, kA), kRefused},
        {"258 x half-width ka: 259 wire bytes, 775 in UTF-8", "\\" + Times(258, kHalfKa), kPasses},
        {"259 x half-width ka", "\\" + Times(259, kHalfKa), kRefused},
        {"259 ASCII bytes", "\\" + std::string(258, 'a'), kPasses},
        {"260 ASCII bytes", "\\" + std::string(259, 'a'), kRefused},
        {"second byte like a bar", "\\" + kPo + ".txt", kPasses},
        {"wildcard after a double-byte character", "\\" + kPo + "*", kRefused},
        {"character the wire code page has not", "\\" + kSmile + ".txt", kRefused},
        {"not UTF-8", "\\\xff.txt", kRefused},
        {"empty", "", kRefused},
    };
    CommProxy proxy(nullptr, nullptr, nullptr);
    for (const auto& c : cases) {
        EXPECT_EQ(proxy.FindFile(c.path.c_str(), nullptr, 5), c.expected) << c.what;
    }
}

TEST_F(WirePathTest, EveryTerminalPathOfEveryRequest) {
    const std::string fits = "\\" + Times(100, kA);
    const std::string too_long = "\\" + Times(130, kA);
    CommProxy proxy(nullptr, nullptr, nullptr);
    const struct {
        const char* what;
        std::function<HXCOMM_RESULT(const char*)> call;
    } calls[] = {
        {"put", [&](const char* p) { return proxy.PutFile("local.txt", p, 5, 1, 1); }},
        {"put folder", [&](const char* p) { return proxy.PutFile("dir/", p, 5, 1, 1); }},
        {"get", [&](const char* p) { return proxy.GetFile(p, "local.txt", 5); }},
        {"find", [&](const char* p) { return proxy.FindFile(p, nullptr, 5); }},
        {"rename from", [&](const char* p) { return proxy.RenameFile(p, "\\b.txt", 5); }},
        {"rename to", [&](const char* p) { return proxy.RenameFile("\\b.txt", p, 5); }},
        {"remove", [&](const char* p) { return proxy.RemoveFile(p, 5); }},
    };
    for (const auto& c : calls) {
        EXPECT_EQ(c.call(fits.c_str()), kPasses) << c.what;
        EXPECT_EQ(c.call(too_long.c_str()), kRefused) << c.what;
    }
}

// A get without a local name takes the name of the remote path, in local text.
TEST_F(WirePathTest, LocalNameFromALongRemoteNameIsCheckedLocally) {
    CommProxy proxy(nullptr, nullptr, nullptr);
    // 86 characters: 258 bytes in UTF-8 as a local name, 172 on the wire.
    const std::string remote = "\\dir\\" + Times(86, kA);
    EXPECT_EQ(proxy.GetFile(remote.c_str(), nullptr, 5), kPasses);
    const std::string longer = "\\dir\\" + Times(87, kA);  // 261 local bytes
    EXPECT_EQ(proxy.GetFile(longer.c_str(), nullptr, 5), kRefused);
}

}  // namespace
