// Pieces shared by the worker's source files.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>

#include "transfer/core/trans_destination.h"

namespace hxr::transfer {

inline constexpr int kMaxRetryCount = 10;
// The library accepts time-outs of 1...50 seconds only.
inline constexpr int kMinLibraryTimeout = 1;
inline constexpr int kMaxLibraryTimeout = 50;
// Time-out of listings.
inline constexpr int kListingTimeout = 50;
// Deepest folder nesting a recursive delete follows.
inline constexpr int kMaxDeleteDepth = 64;

// Copies text (UTF-8) into a fixed field, cut at a character boundary, always terminated.
void CopyText(char* field, size_t size, const QString& text);

// Text n with its arguments: "%1" "%2" texts filled positionally in one pass, "%s" "%d" ones in
// order.
QString WorkerText(int number, const QStringList& args);

// Results after which another attempt follows.
bool IsRetryableResult(int result);

// A wireless destination whose display name is not a dotted IPv4 address.
bool IsNamedWirelessDestination(const TransDestination& destination);

// The next temp receive folder name below base: "get", then process id, thread id, tick count
// and a process-wide counter in hexadecimal, then "/". Names are never handed out twice.
QString NextTempReceiveFolder(const QString& base, long thread_id);

}  // namespace hxr::transfer
