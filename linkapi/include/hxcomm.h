/* The C interface of the HX-R communication library (libHxrLinkApi): the hxcomm* functions.
 * The records, result codes and event codes they use are in hxcomm_records.h, included here.
 *
 * This header is plain C and can be included alone. */
#ifndef HXCOMM_H
#define HXCOMM_H

#include <hxcomm_records.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The C interface of libHxrLinkApi ----
 *
 * A handle is a non-zero 32-bit id made by hxcommCreateHTHandle (0 means "no handle"); it is
 * never an address. Time-outs are whole seconds, 1 ... 50; a value outside gives
 * HXCOMM_INCOMPLETE before anything else is looked at. An unknown handle gives
 * HXCOMM_NOTINITIALISED. Paths are at most 259 characters and may not hold ':' (except as the
 * second character), '<', '>', '?', '*', '|' or '"'.
 *
 * When the handle's HXCOMM_Param.hwnd names a window, hxcommConnect, hxcommDisconnect,
 * hxcommPutFile, hxcommGetFile, hxcommFindFile, hxcommRenameFile, hxcommRemoveFile and
 * hxcommStopRemoteServer return HXCOMM_WOULDBLOCK once the request is queued, and the agent
 * later posts HXCOMM_Param.message to that window with wParam = one of the HXCOMM_EV_ codes
 * (hxcomm_records.h) and lParam = the value named there. */

#if defined(__GNUC__)
#define HXCOMM_API __attribute__((visibility("default")))
#else
#define HXCOMM_API
#endif

/* Handles. Create copies both records; 0 when one is null or param->hwnd is set but no window. */
HXCOMM_API HXCOMM_HANDLE hxcommCreateHTHandle(HXCOMM_HTInfo* ht, HXCOMM_Param* param);
/* Stops the handle's agent; 1, or 0 for an unknown handle. */
HXCOMM_API int hxcommCloseHTHandle(HXCOMM_HANDLE handle);
/* The records the handle was made with; term_name holds the terminal of the last connection. */
HXCOMM_API HXCOMM_RESULT hxcommGetHTInfo(HXCOMM_HANDLE handle, HXCOMM_HTInfo* ht,
                                         HXCOMM_Param* param);

/* Connections. IsConnect: 0 none, 1 connected to a terminal, 2 the listener serves one (or
 * HXCOMM_NOTINITIALISED for an unknown handle, HXCOMM_NETDOWN when the handle's agent process
 * ended by itself; the next Connect or Listen starts a new one). */
HXCOMM_API HXCOMM_RESULT hxcommConnect(HXCOMM_HANDLE handle, int timeout);
HXCOMM_API HXCOMM_RESULT hxcommDisconnect(HXCOMM_HANDLE handle, int timeout);
HXCOMM_API int hxcommIsConnect(HXCOMM_HANDLE handle);
HXCOMM_API HXCOMM_RESULT hxcommListen(HXCOMM_HANDLE handle);
HXCOMM_API HXCOMM_RESULT hxcommStopListening(HXCOMM_HANDLE handle);
/* Ends the running request of the handle (meant to be called from another thread). */
HXCOMM_API HXCOMM_RESULT hxcommCancel(HXCOMM_HANDLE handle);

/* Files on the terminal. A local path ending in '/' or '\' sends a folder. A null local name
 * of GetFile takes the file name of the remote path. */
HXCOMM_API HXCOMM_RESULT hxcommPutFile(HXCOMM_HANDLE handle, const char* local, const char* remote,
                                       int timeout, int overwrite, int createfolder);
HXCOMM_API HXCOMM_RESULT hxcommGetFile(HXCOMM_HANDLE handle, const char* remote, const char* local,
                                       int timeout);
/* Lists pattern on the terminal; the entries are then read one by one with FindFileNext, which
 * gives HXCOMM_FILENOTFOUND after the last. An empty pattern lists "\Windows\kernel.dll\". */
HXCOMM_API HXCOMM_RESULT hxcommFindFile(HXCOMM_HANDLE handle, const char* pattern, int* count,
                                        int timeout);
HXCOMM_API HXCOMM_RESULT hxcommFindFileNext(HXCOMM_HANDLE handle, HXCOMM_FileInfo* info);
HXCOMM_API HXCOMM_RESULT hxcommRenameFile(HXCOMM_HANDLE handle, const char* existfilename,
                                          const char* newfilename, int timeout);
HXCOMM_API HXCOMM_RESULT hxcommRemoveFile(HXCOMM_HANDLE handle, const char* name, int timeout);
/* Asks a terminal that serves the PC to end its server with code. */
HXCOMM_API HXCOMM_RESULT hxcommStopRemoteServer(HXCOMM_HANDLE handle, HXCOMM_RESULT code,
                                                int timeout);

/* "1.3.2.0" */
HXCOMM_API const char* hxcommGetVersion(void);

/* The USB communication units attached now (type SEARCH_CRADLE_VCOM); read them one by one with
 * GetCradleNext (1 per unit, 0 at the end). */
HXCOMM_API HXCOMM_RESULT hxcommSearchCradle(int type, int* count);
HXCOMM_API int hxcommGetCradleNext(HXCOMM_HTInfo* out);
/* Asks every unit in parallel whether a terminal sits in it (at most 8 s). notify 0: waits and
 * gives the number found in *count. Otherwise HXCOMM_WOULDBLOCK, and message is posted to notify
 * at the end with wParam 0 and lParam = the number found (the calling thread must run its
 * message loop). GetHTNext then gives each unit with a terminal, its name in term_name. */
HXCOMM_API HXCOMM_RESULT hxcommSearchHT(HXCOMM_HWND notify, uint32_t message, int type, int* count);
HXCOMM_API int hxcommGetHTNext(HXCOMM_HTInfo* out);

#ifdef __cplusplus
}
#endif

#endif /* HXCOMM_H */
