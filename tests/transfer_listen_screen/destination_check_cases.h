// The checks of the destination part (list, receive and send folder), shared by the screens that
// show it: each case with the one message it gives, in the order the checks run.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "transfer/core/trans_destination.h"
#include "transfer_shell/shell_fixture.h"

namespace hxr::transfer::test {

struct DestinationCheckCase {
    const char* what;
    std::vector<TransDestination> rows;
    QString recv;
    QString send;
    int message;  // 0: passes
};

// `folder` names a folder below the test's own; "recv" and "send" exist, "dev/CON" exists and
// bears a device name, "nope" and "gone" do not exist.
inline std::vector<DestinationCheckCase> DestinationCheckCases(
    const std::function<QString(const char*)>& folder) {
    const QString recv = folder("recv");
    const QString send = folder("send");
    const TransDestination on = Destination(QStringLiteral("COM1"), kCradleCom, 1, 1);
    return {
        {"no rows", {}, "", "", 7033},
        {"none checked", {Destination(QStringLiteral("COM1"), kCradleCom, 0, 1)}, recv, send, 7033},
        {"receive empty", {on}, "", "", 7004},
        {"receive missing", {on}, folder("nope"), "", 7029},
        {"receive device name", {on}, folder("dev/CON"), send, 7029},
        {"send empty", {on}, recv, "", 7031},
        {"send missing", {on}, recv, folder("gone"), 7030},
        {"send device name", {on}, recv, folder("dev/CON"), 7030},
        {"fine", {on}, recv, send, 0},
    };
}

}  // namespace hxr::transfer::test
