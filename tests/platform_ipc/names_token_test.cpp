/*
 * Checks how names of shared objects are built and how a named token admits one holder at a time.
 * A session name contains the namespace, read from HXR_IPC_NS on each call, while a global name
 * does not; the tests change that variable midway to act as another session. The token tests then
 * show that holding follows the resulting name and ends with the holder's process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/ipc_named_token.h"
#include "platform/ipc_names.h"
#include "platform_ipc/ipc_test_support.h"

namespace {

using plat::ipc::NamedToken;
using plat::ipc::ObjectName;
using plat::ipc::Scope;

TEST(IpcNames, NamespaceDefaultsToTheUserId) {
    ipc_test::FreshNamespace fresh;
    unsetenv("HXR_IPC_NS");
    EXPECT_EQ(plat::ipc::Namespace(), "u" + std::to_string(getuid()));
    // An empty value counts as unset; otherwise names would have an empty part between their dots.
    setenv("HXR_IPC_NS", "", 1);
    EXPECT_EQ(plat::ipc::Namespace(), "u" + std::to_string(getuid()));
}

TEST(IpcNames, SessionNamesCarryTheNamespaceGlobalNamesDoNot) {
    ipc_test::FreshNamespace fresh;
    EXPECT_EQ(ObjectName("CHXCOM3", ".blk"), "hxr." + fresh.ns() + ".CHXCOM3.blk");
    EXPECT_EQ(ObjectName("HxrTransfer", ".tok", Scope::kGlobal), "hxr.global.HxrTransfer.tok");
}

TEST(IpcNames, UnusableNamesGiveNothing) {
    ipc_test::FreshNamespace fresh;
    // The explicit length 6 keeps the NUL inside the string. The last entry is one character over
    // the limit, and the check after the loop shows that the limit itself is still accepted.
    const std::string cases[] = {"", "a/b", "/lead", std::string("nul\0in", 6),
                                 std::string(plat::ipc::kMaxObjectName + 1, 'x')};
    for (const std::string& name : cases) {
        EXPECT_EQ(ObjectName(name, ".blk"), "") << name;
    }
    EXPECT_NE(ObjectName(std::string(plat::ipc::kMaxObjectName, 'x'), ".blk"), "");
    // The slash rule covers the namespace as well, so a good object name does not rescue a bad
    // namespace.
    setenv("HXR_IPC_NS", "bad/ns", 1);
    EXPECT_EQ(ObjectName("CHXCOM3", ".blk"), "");
}

TEST(NamedToken, OneHolderAtATime) {
    ipc_test::FreshNamespace fresh;
    NamedToken first;
    NamedToken second;
    ASSERT_TRUE(first.Acquire("single"));
    EXPECT_TRUE(NamedToken::IsHeld("single"));
    EXPECT_FALSE(second.Acquire("single"));
    EXPECT_FALSE(second.Held());
    first.Release();
    EXPECT_FALSE(NamedToken::IsHeld("single"));
    EXPECT_TRUE(second.Acquire("single"));
}

TEST(NamedToken, ScopesAndNamespacesAreSeparate) {
    ipc_test::FreshNamespace fresh;
    NamedToken session;
    NamedToken global;
    ASSERT_TRUE(session.Acquire("scoped"));
    // A global token of the same name is another object ...
    std::string global_name = "scoped" + fresh.ns();
    // Global names are shared by all namespaces, so the private namespace is made part of the name
    // to keep parallel test runs apart.
    EXPECT_TRUE(global.Acquire(global_name, Scope::kGlobal));
    // ... and another namespace does not see the session token.
    setenv("HXR_IPC_NS", (fresh.ns() + "other").c_str(), 1);
    EXPECT_FALSE(NamedToken::IsHeld("scoped"));
    EXPECT_TRUE(NamedToken::IsHeld(global_name, Scope::kGlobal));
    setenv("HXR_IPC_NS", fresh.ns().c_str(), 1);
    EXPECT_TRUE(NamedToken::IsHeld("scoped"));
}

TEST(NamedToken, KilledHolderFreesIt) {
    ipc_test::FreshNamespace fresh;
    ipc_test::Pipe ready;
    pid_t child = ipc_test::Fork([&] {
        NamedToken token;
        if (!token.Acquire("crashy")) return 1;
        ready.Notify();
        pause();
        return 0;
    });
    ASSERT_TRUE(ready.Wait());
    NamedToken mine;
    // A refused Acquire leaves the object reusable: the same `mine` succeeds below.
    EXPECT_FALSE(mine.Acquire("crashy"));
    ipc_test::KillAndReap(child);
    // KillAndReap has waited for the child, so the process is gone by now and no retry is needed.
    EXPECT_TRUE(mine.Acquire("crashy"));
}

}  // namespace
