// The library calls a transfer worker makes, behind an interface so that tests can script the
// results. RealLinkLibrary forwards to the C interface unchanged.
#pragma once

#include <functional>

#include "hxcomm.h"

namespace hxr::transfer {

// Every method is pure virtual, so a call added here must also be written in RealLinkLibrary and
// in each test double before they compile. Scripted results should use the real HXCOMM codes,
// because the retry rule branches on them: a refusal or cancel ends the loop, while a timeout is
// tried again.
class ILinkLibrary {
  public:
    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~ILinkLibrary() = default;

    // The handle returned here is the first argument of all the other calls. No destructor in
    // these classes closes it, so it must be released with CloseHTHandle.
    virtual HXCOMM_HANDLE CreateHTHandle(HXCOMM_HTInfo* ht, HXCOMM_Param* param) = 0;
    virtual int CloseHTHandle(HXCOMM_HANDLE handle) = 0;
    virtual HXCOMM_RESULT GetHTInfo(HXCOMM_HANDLE handle, HXCOMM_HTInfo* ht,
                                    HXCOMM_Param* param) = 0;
    // The worker's reconnect calls Disconnect and then Connect on the same handle, without
    // creating a new one. It gives Connect five times the operation timeout, clamped again to the
    // library's maximum.
    virtual HXCOMM_RESULT Connect(HXCOMM_HANDLE handle, int timeout) = 0;
    // Timeouts are in seconds throughout this interface, unlike the milliseconds of Sleeper.
    virtual HXCOMM_RESULT Disconnect(HXCOMM_HANDLE handle, int timeout) = 0;
    // Returns a plain int, not an HXCOMM_RESULT, so it should not be compared with the result
    // codes.
    virtual int IsConnect(HXCOMM_HANDLE handle) = 0;
    virtual HXCOMM_RESULT Listen(HXCOMM_HANDLE handle) = 0;
    virtual HXCOMM_RESULT StopListening(HXCOMM_HANDLE handle) = 0;
    virtual HXCOMM_RESULT Cancel(HXCOMM_HANDLE handle) = 0;
    virtual HXCOMM_RESULT PutFile(HXCOMM_HANDLE handle, const char* local, const char* remote,
                                  int timeout, int overwrite, int createfolder) = 0;
    virtual HXCOMM_RESULT GetFile(HXCOMM_HANDLE handle, const char* remote, const char* local,
                                  int timeout) = 0;
    virtual HXCOMM_RESULT FindFile(HXCOMM_HANDLE handle, const char* pattern, int* count,
                                   int timeout) = 0;
    // Takes no pattern and no timeout: it continues the search that FindFile began on the same
    // handle.
    virtual HXCOMM_RESULT FindFileNext(HXCOMM_HANDLE handle, HXCOMM_FileInfo* info) = 0;
    virtual HXCOMM_RESULT RenameFile(HXCOMM_HANDLE handle, const char* existfilename,
                                     const char* newfilename, int timeout) = 0;
    virtual HXCOMM_RESULT RemoveFile(HXCOMM_HANDLE handle, const char* name, int timeout) = 0;
    virtual HXCOMM_RESULT StopRemoteServer(HXCOMM_HANDLE handle, HXCOMM_RESULT code,
                                           int timeout) = 0;
};

// Has no data members, which is why one object can serve all workers. The override marks make the
// compiler reject a signature that drifts from the interface.
class RealLinkLibrary final : public ILinkLibrary {
  public:
    HXCOMM_HANDLE CreateHTHandle(HXCOMM_HTInfo* ht, HXCOMM_Param* param) override;
    int CloseHTHandle(HXCOMM_HANDLE handle) override;
    HXCOMM_RESULT GetHTInfo(HXCOMM_HANDLE handle, HXCOMM_HTInfo* ht, HXCOMM_Param* param) override;
    HXCOMM_RESULT Connect(HXCOMM_HANDLE handle, int timeout) override;
    HXCOMM_RESULT Disconnect(HXCOMM_HANDLE handle, int timeout) override;
    int IsConnect(HXCOMM_HANDLE handle) override;
    HXCOMM_RESULT Listen(HXCOMM_HANDLE handle) override;
    HXCOMM_RESULT StopListening(HXCOMM_HANDLE handle) override;
    HXCOMM_RESULT Cancel(HXCOMM_HANDLE handle) override;
    HXCOMM_RESULT PutFile(HXCOMM_HANDLE handle, const char* local, const char* remote, int timeout,
                          int overwrite, int createfolder) override;
    HXCOMM_RESULT GetFile(HXCOMM_HANDLE handle, const char* remote, const char* local,
                          int timeout) override;
    HXCOMM_RESULT FindFile(HXCOMM_HANDLE handle, const char* pattern, int* count,
                           int timeout) override;
    HXCOMM_RESULT FindFileNext(HXCOMM_HANDLE handle, HXCOMM_FileInfo* info) override;
    HXCOMM_RESULT RenameFile(HXCOMM_HANDLE handle, const char* existfilename,
                             const char* newfilename, int timeout) override;
    HXCOMM_RESULT RemoveFile(HXCOMM_HANDLE handle, const char* name, int timeout) override;
    HXCOMM_RESULT StopRemoteServer(HXCOMM_HANDLE handle, HXCOMM_RESULT code, int timeout) override;
};

// The process's one RealLinkLibrary (stateless; shared by every worker).
ILinkLibrary& DefaultLinkLibrary();

// Sleeps ms milliseconds; injected so that tests record the random waits instead of taking them.
using Sleeper = std::function<void(int ms)>;
// The thread sleep.
Sleeper RealSleeper();

}  // namespace hxr::transfer
