// The retry rule of the worker's library calls, and the reconnect inside command lists.
#include <algorithm>
#include <random>

#include "transfer/core/comm_log.h"
#include "transfer/core/file_trans_thread.h"
#include "transfer/core/file_trans_thread_internal.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {

namespace {
constexpr int kMaxRandomSleepMs = 500;
}

bool IsRetryableResult(int result) {
    switch (result) {
        case HXCOMM_INUSE:
        case HXCOMM_NOTFOUND:
        case HXCOMM_TIMEOUT:
        case HXCOMM_INCOMPLETE:
        case HXCOMM_OTHER:
            return true;
        default:
            return false;
    }
}

int CFileTransThread::ClampedTimeout(int seconds) const {
    return std::clamp(seconds, kMinLibraryTimeout, kMaxLibraryTimeout);
}

int CFileTransThread::OperationTimeout() const {
    return ClampedTimeout(operation_timeout_);
}

void CFileTransThread::RandomSleep() {
    std::uniform_int_distribution<int> wait(0, kMaxRandomSleepMs);
    sleeper_(wait(random_));
}

// At most retry count + 1 calls. A refusal or cancel (-314, -313) ends the loop and marks the
// connection refused or the list aborted; a dropped link inside a list reconnects first.
int CFileTransThread::Retried(RetryScope scope, bool sleep_first,
                              const std::function<int()>& call) {
    int attempt = -1;
    int result = 0;
    for (;;) {
        if (sleep_first) RandomSleep();
        result = call();
        ++attempt;
        if (result == HXCOMM_OK) break;
        if (result == HXCOMM_REFUSED || result == HXCOMM_CANCELED) {
            if (scope == RetryScope::kCommand) {
                abort_ = true;
            } else {
                refused_ = true;
            }
            break;
        }
        if (attempt >= retry_count_ || refused_.load()) break;
        if (scope == RetryScope::kCommand &&
            (result == HXCOMM_NETDOWN || result == HXCOMM_NOTCONNECT)) {
            if (!abort_) Reconnect();
            continue;
        }
        if (!IsRetryableResult(result)) break;
    }
    return result;
}

bool CFileTransThread::Reconnect() {
    if (retry_count_ == 0 || abort_) return false;
    const TransDestination dest = Destination();
    const int type = dest.ht.cradle_type;
    const bool has_address =
        type == kCradleLan || type == kCradleWireless || type == kCradleWirelessPassive;
    LogWrite(kLogDetail, log_id_,
             WorkerText(9114, {dest.name, has_address ? AddressText() : QString()}));
    const HXCOMM_HANDLE handle = handle_.load();
    library_.Disconnect(handle, OperationTimeout());
    // A reconnect may take longer than one operation; the library caps it at its maximum.
    return library_.Connect(handle, ClampedTimeout(OperationTimeout() * 5)) == HXCOMM_OK;
}

}  // namespace hxr::transfer
