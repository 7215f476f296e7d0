/*
 * Connects the worker's interface to the C link library and supplies the two production defaults,
 * the shared library object and the real sleep. Each method passes its arguments on in the same
 * order and returns the C function's result untouched. Retries, timeout limits and reconnects
 * therefore belong to the caller, which compares these results with the HXCOMM codes. The object
 * keeps no handle, so whoever creates one must pass it to every later call and close it.
 */
#include "transfer/core/link_library.h"

#include <chrono>
#include <thread>

namespace hxr::transfer {

HXCOMM_HANDLE RealLinkLibrary::CreateHTHandle(HXCOMM_HTInfo* ht, HXCOMM_Param* param) {
    return hxcommCreateHTHandle(ht, param);
}
int RealLinkLibrary::CloseHTHandle(HXCOMM_HANDLE handle) {
    return hxcommCloseHTHandle(handle);
}
HXCOMM_RESULT RealLinkLibrary::GetHTInfo(HXCOMM_HANDLE handle, HXCOMM_HTInfo* ht,
                                         HXCOMM_Param* param) {
    return hxcommGetHTInfo(handle, ht, param);
}
HXCOMM_RESULT RealLinkLibrary::Connect(HXCOMM_HANDLE handle, int timeout) {
    // The timeout goes through as given; the worker clamps it to the library's limits before it
    // calls.
    return hxcommConnect(handle, timeout);
}
HXCOMM_RESULT RealLinkLibrary::Disconnect(HXCOMM_HANDLE handle, int timeout) {
    return hxcommDisconnect(handle, timeout);
}
int RealLinkLibrary::IsConnect(HXCOMM_HANDLE handle) {
    return hxcommIsConnect(handle);
}
HXCOMM_RESULT RealLinkLibrary::Listen(HXCOMM_HANDLE handle) {
    return hxcommListen(handle);
}
HXCOMM_RESULT RealLinkLibrary::StopListening(HXCOMM_HANDLE handle) {
    return hxcommStopListening(handle);
}
HXCOMM_RESULT RealLinkLibrary::Cancel(HXCOMM_HANDLE handle) {
    return hxcommCancel(handle);
}
HXCOMM_RESULT RealLinkLibrary::PutFile(HXCOMM_HANDLE handle, const char* local, const char* remote,
                                       int timeout, int overwrite, int createfolder) {
    return hxcommPutFile(handle, local, remote, timeout, overwrite, createfolder);
}
HXCOMM_RESULT RealLinkLibrary::GetFile(HXCOMM_HANDLE handle, const char* remote, const char* local,
                                       int timeout) {
    return hxcommGetFile(handle, remote, local, timeout);
}
HXCOMM_RESULT RealLinkLibrary::FindFile(HXCOMM_HANDLE handle, const char* pattern, int* count,
                                        int timeout) {
    return hxcommFindFile(handle, pattern, count, timeout);
}
HXCOMM_RESULT RealLinkLibrary::FindFileNext(HXCOMM_HANDLE handle, HXCOMM_FileInfo* info) {
    return hxcommFindFileNext(handle, info);
}
HXCOMM_RESULT RealLinkLibrary::RenameFile(HXCOMM_HANDLE handle, const char* existfilename,
                                          const char* newfilename, int timeout) {
    return hxcommRenameFile(handle, existfilename, newfilename, timeout);
}
HXCOMM_RESULT RealLinkLibrary::RemoveFile(HXCOMM_HANDLE handle, const char* name, int timeout) {
    return hxcommRemoveFile(handle, name, timeout);
}
HXCOMM_RESULT RealLinkLibrary::StopRemoteServer(HXCOMM_HANDLE handle, HXCOMM_RESULT code,
                                                int timeout) {
    return hxcommStopRemoteServer(handle, code, timeout);
}

ILinkLibrary& DefaultLinkLibrary() {
    // Built on the first call, and the language guarantees one construction even when several
    // threads arrive together. Callers hold a reference and must not delete it.
    static RealLinkLibrary library;
    return library;
}

Sleeper RealSleeper() {
    return [](int ms) {
        // The random wait before a retry can be 0 ms; zero and negative values return at once
        // without giving up the thread's time slice.
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    };
}

}  // namespace hxr::transfer
