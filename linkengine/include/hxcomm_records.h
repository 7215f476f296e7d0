/* Records, result codes and event codes of the HX-R communication library, shared by the C
 * interface (hxcomm.h) and the engine beneath it.
 *
 * Every record is packed (byte alignment), little-endian and pointer-free, so it can be copied
 * byte for byte into shared memory, onto the wire and back. Text fields are fixed arrays; the
 * library copies at most the array size minus one and always terminates them.
 *
 * This header is plain C and can be included alone. */
#ifndef HXCOMM_RECORDS_H
#define HXCOMM_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Result of almost every library operation: 0 on success, a distinct negative number otherwise. */
typedef int32_t HXCOMM_RESULT;
enum {
    HXCOMM_OK = 0,
    HXCOMM_NOTFOUNDDRIVE = -303,   /* drive or root folder of the destination missing */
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
    HXCOMM_HWND hwnd;                  /* window for completion and progress messages, or 0 */
    uint32_t message;                  /* message number of those notifications */
    char send_folder[HXCOMM_MAX_PATH]; /* default local folder of files sent */
    char recv_folder[HXCOMM_MAX_PATH]; /* default local folder of files received */
    int32_t show_dialog;               /* non-zero: show the progress window */
    int32_t time_set;                  /* non-zero: set the terminal's clock when connecting */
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
typedef enum discovery_flg_t {
    HXCOMM_DISCOVER_CONNECT = 67,
    HXCOMM_DISCOVER_ONLY = 68
} discovery_flg_t;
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

/* A handle of the C interface: a non-zero 32-bit id, never an address (0 means "no handle"). */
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

#ifdef __cplusplus
}
#endif

#endif /* HXCOMM_RECORDS_H */
