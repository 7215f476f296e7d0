/* Public records and result codes of the HX-R communication library.
 *
 * Every record is packed (byte alignment), little-endian and pointer-free, so it can be copied
 * byte for byte into shared memory, onto the wire and back. Text fields are fixed arrays; the
 * library copies at most the array size minus one and always terminates them.
 *
 * This header is plain C and can be included alone. */
#ifndef HXCOMM_H
#define HXCOMM_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Result of almost every library operation: 0 on success, a distinct negative number otherwise. */
typedef int32_t HXCOMM_RESULT;
enum {
    HXCOMM_OK = 0,
    HXCOMM_NOTFOUNDDRIVE = -303, /* drive or root folder of the destination missing */
    HXCOMM_NOTCREATEFOLDER = -304, /* destination folder missing, creation not allowed */
    HXCOMM_NOTOVERWRITE = -305,    /* destination exists, overwriting not allowed */
    HXCOMM_OTHER = -306,           /* any other failure */
    /* -307 is not used */
    HXCOMM_INCOMPLETE = -308,    /* transfer not completed, or an invalid argument */
    HXCOMM_FILENOTFOUND = -309,  /* the named file or folder does not exist */
    HXCOMM_BIGDATA = -310,       /* not enough free space, or a size that cannot be handled */
    HXCOMM_NETDOWN = -311,       /* the link went down */
    HXCOMM_TIMEOUT = -312,       /* no answer in time */
    HXCOMM_CANCELED = -313,      /* cancelled by the caller */
    HXCOMM_REFUSED = -314,       /* the peer refused */
    HXCOMM_NOTFOUND = -315,      /* port or transport not found */
    HXCOMM_WOULDBLOCK = -316,    /* accepted; the end is reported later */
    HXCOMM_NOTCONNECT = -317,    /* no connection */
    HXCOMM_INUSE = -318,         /* port or session busy */
    HXCOMM_NOTINITIALISED = -319 /* no such handle, or the transport could not be made */
};

/* Transport kinds (cradle_type of HXCOMM_HTInfo). */
enum {
    HXCOMM_CRADLE_USB = 1,
    HXCOMM_CRADLE_COM = 2,
    HXCOMM_CRADLE_LAN = 3,
    HXCOMM_CRADLE_SOCKSV = 4,
    HXCOMM_CRADLE_SOCK = 5,
    HXCOMM_CRADLE_MODEM = 6,
    HXCOMM_CRADLE_TEST = 7,
    HXCOMM_CRADLE_MEMORY = 8,
    HXCOMM_CRADLE_IRDA = 9,
    HXCOMM_CRADLE_RF = 10,
    HXCOMM_CRADLE_RFSV = 11,
    HXCOMM_CRADLE_MODEM115K = 12
};

#define HXCOMM_MAX_PATH 260
#define HXCOMM_MAX_LISTING 1000

/* Window id of the platform's message windows (0 = none). */
typedef uint32_t HXCOMM_HWND;

#pragma pack(push, 1)

/* One terminal connection point; 86 bytes. */
typedef struct HXCOMM_HTInfo {
    uint16_t cradle_type; /* transport kind, 1 ... 12 */
    uint16_t port_no;     /* COM number, or TCP port for the socket kinds */
    char ip_address[16];  /* dotted IPv4 address (socket kinds only) */
    char term_name[64];   /* terminal name, filled in when a connected handle is read back */
    int16_t reserved;     /* carried unchanged */
} HXCOMM_HTInfo;

/* What the caller wants done around a connection; 536 bytes. */
typedef struct HXCOMM_Param {
    HXCOMM_HWND hwnd;                   /* window for completion and progress messages, or 0 */
    uint32_t message;                   /* message number of those notifications */
    char send_folder[HXCOMM_MAX_PATH];  /* default local folder of files sent */
    char recv_folder[HXCOMM_MAX_PATH];  /* default local folder of files received */
    int32_t show_dialog;                /* non-zero: show the progress window */
    int32_t time_set;                   /* non-zero: set the terminal's clock when connecting */
} HXCOMM_Param;

/* One directory entry; 288 bytes. Also the wire form of a listing entry. */
typedef struct HXCOMM_FileInfo {
    int32_t attribute; /* 1 directory, 2 file */
    uint32_t reserved; /* 0 */
    uint64_t filesize;
    char filename[HXCOMM_MAX_PATH];
    uint16_t year; /* last-write time, local */
    uint8_t month;
    uint8_t day;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint8_t pad[5];
} HXCOMM_FileInfo;

/* One progress report of a file transfer; 280 bytes. */
typedef struct HXCOMM_TransProgress {
    int32_t status; /* 0 sending, 1 receiving, 2 saving, anything else finished */
    char filename[HXCOMM_MAX_PATH];
    uint64_t filesize;
    uint64_t trans_size;
} HXCOMM_TransProgress;

/* Version information of a remote terminal; 80 bytes. */
typedef struct _HTVersionInfo {
    char text1[32];
    char text2[16];
    char text3[16];
    char text4[16];
} _HTVersionInfo;

#pragma pack(pop)

/* Discovery flag of PreConnect: 'C' discovery then connection, 'D' discovery only. */
typedef enum discovery_flg_t { HXCOMM_DISCOVER_CONNECT = 67, HXCOMM_DISCOVER_ONLY = 68 } discovery_flg_t;
typedef int discovery_request_t;

#if defined(__cplusplus)
#define HXCOMM_STATIC_ASSERT static_assert
#else
#define HXCOMM_STATIC_ASSERT _Static_assert
#endif
HXCOMM_STATIC_ASSERT(sizeof(HXCOMM_HTInfo) == 86, "HXCOMM_HTInfo is 86 bytes");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_HTInfo, port_no) == 2, "port_no");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_HTInfo, ip_address) == 4, "ip_address");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_HTInfo, term_name) == 20, "term_name");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_HTInfo, reserved) == 84, "reserved");
HXCOMM_STATIC_ASSERT(sizeof(HXCOMM_Param) == 536, "HXCOMM_Param is 536 bytes");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_Param, message) == 4, "message");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_Param, send_folder) == 8, "send_folder");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_Param, recv_folder) == 268, "recv_folder");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_Param, show_dialog) == 528, "show_dialog");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_Param, time_set) == 532, "time_set");
HXCOMM_STATIC_ASSERT(sizeof(HXCOMM_FileInfo) == 288, "HXCOMM_FileInfo is 288 bytes");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_FileInfo, reserved) == 4, "reserved");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_FileInfo, filesize) == 8, "filesize");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_FileInfo, filename) == 16, "filename");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_FileInfo, year) == 276, "year");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_FileInfo, month) == 278, "month");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_FileInfo, second) == 282, "second");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_FileInfo, pad) == 283, "pad");
HXCOMM_STATIC_ASSERT(sizeof(HXCOMM_TransProgress) == 280, "HXCOMM_TransProgress is 280 bytes");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_TransProgress, filename) == 4, "filename");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_TransProgress, filesize) == 264, "filesize");
HXCOMM_STATIC_ASSERT(offsetof(HXCOMM_TransProgress, trans_size) == 272, "trans_size");
HXCOMM_STATIC_ASSERT(sizeof(_HTVersionInfo) == 80, "_HTVersionInfo is 80 bytes");
HXCOMM_STATIC_ASSERT(offsetof(_HTVersionInfo, text2) == 32, "text2");
HXCOMM_STATIC_ASSERT(offsetof(_HTVersionInfo, text3) == 48, "text3");
HXCOMM_STATIC_ASSERT(offsetof(_HTVersionInfo, text4) == 64, "text4");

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
 * below and lParam = the value named there. */

#if defined(__GNUC__)
#define HXCOMM_API __attribute__((visibility("default")))
#else
#define HXCOMM_API
#endif

typedef uint32_t HXCOMM_HANDLE;

/* Event codes (wParam) of the window notifications. */
enum {
    HXCOMM_EV_LISTEN_STARTED = 1, /* listener waits for a terminal; lParam 0 */
    HXCOMM_EV_ACCEPTED = 2,       /* a terminal was accepted; lParam 0 */
    HXCOMM_EV_LISTEN_ENDED = 3,   /* listening ended, or the agent was closed; lParam result */
    HXCOMM_EV_CONNECT = 4,        /* connect (or discovery) finished; lParam result */
    HXCOMM_EV_DISCONNECT = 5,     /* disconnect finished; lParam result */
    HXCOMM_EV_REQUEST = 6,        /* another request finished; lParam result */
    HXCOMM_EV_LISTING = 7,        /* find-file finished; lParam entry count, or the result */
    HXCOMM_EV_PROGRESS = 9        /* lParam: address of an HXCOMM_TransProgress */
};

/* Set in HXCOMM_Param.message: no HXCOMM_EV_PROGRESS notifications at all; every other event
 * comes with the message number without this bit. Progress events come at most every 50 ms,
 * besides the first and the last figure of each file and its end. */
#define HXCOMM_MSG_NO_PROGRESS 0x80000000u

/* Kind of the communication-unit and terminal searches: USB units seen as serial ports. */
#define SEARCH_CRADLE_VCOM 1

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
HXCOMM_API HXCOMM_RESULT hxcommSearchHT(HXCOMM_HWND notify, uint32_t message, int type,
                                        int* count);
HXCOMM_API int hxcommGetHTNext(HXCOMM_HTInfo* out);

#ifdef __cplusplus
}
#endif

#endif /* HXCOMM_H */
