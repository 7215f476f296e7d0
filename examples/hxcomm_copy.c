/* hxcomm_copy: connects to a handheld terminal through the hxcomm C interface, lists a folder of
 * it, and copies a file to or from it.
 *
 *   hxcomm_copy PORT ls REMOTE_FOLDER
 *   hxcomm_copy PORT put LOCAL_FILE REMOTE_PATH
 *   hxcomm_copy PORT get REMOTE_PATH LOCAL_FILE
 *
 * PORT is HOST:PORT for a terminal on a TCP socket, or com:N / usb:N for a serial line or a USB
 * communication unit. Local files are taken from and stored in the current folder unless their
 * paths are absolute. Exit status 0 on success, 1 when the library reports a failure, 2 for bad
 * arguments. */
#define _POSIX_C_SOURCE 200809L

#include <hxcomm.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define TIMEOUT_SECONDS 30

static int usage(void) {
    fprintf(stderr,
            "usage: hxcomm_copy PORT ls REMOTE_FOLDER\n"
            "       hxcomm_copy PORT put LOCAL_FILE REMOTE_PATH\n"
            "       hxcomm_copy PORT get REMOTE_PATH LOCAL_FILE\n"
            "PORT: HOST:PORT, com:N or usb:N\n");
    return 2;
}

/* Fills ht from a port text; 0 when it is not one. */
static int parse_port(const char* text, HXCOMM_HTInfo* ht) {
    char* end = NULL;
    long number;
    const char* colon;
    memset(ht, 0, sizeof *ht);
    if (strncmp(text, "com:", 4) == 0 || strncmp(text, "usb:", 4) == 0) {
        number = strtol(text + 4, &end, 10);
        if (end == text + 4 || *end != '\0' || number < 1 || number > 65535) return 0;
        ht->cradle_type = text[0] == 'c' ? HXCOMM_CRADLE_COM : HXCOMM_CRADLE_USB;
        ht->port_no = (uint16_t)number;
        return 1;
    }
    colon = strrchr(text, ':');
    if (colon == NULL || colon == text || (size_t)(colon - text) >= sizeof ht->ip_address) {
        return 0;
    }
    number = strtol(colon + 1, &end, 10);
    if (end == colon + 1 || *end != '\0' || number < 1 || number > 65535) return 0;
    ht->cradle_type = HXCOMM_CRADLE_SOCK;
    ht->port_no = (uint16_t)number;
    memcpy(ht->ip_address, text, (size_t)(colon - text));
    return 1;
}

static int failed(const char* what, HXCOMM_RESULT r) {
    fprintf(stderr, "hxcomm_copy: %s failed (%d)\n", what, (int)r);
    return 1;
}

static int list(HXCOMM_HANDLE h, const char* folder) {
    HXCOMM_FileInfo entry;
    int count = 0;
    HXCOMM_RESULT r = hxcommFindFile(h, folder, &count, TIMEOUT_SECONDS);
    if (r != HXCOMM_OK) return failed("listing", r);
    while (hxcommFindFileNext(h, &entry) == HXCOMM_OK) {
        printf("%s %12llu %04u-%02u-%02u %02u:%02u:%02u %s\n",
               entry.attribute == 1 ? "dir " : "file", (unsigned long long)entry.filesize,
               (unsigned)entry.year, (unsigned)entry.month, (unsigned)entry.day,
               (unsigned)entry.hour, (unsigned)entry.minute, (unsigned)entry.second,
               entry.filename);
    }
    return 0;
}

int main(int argc, char** argv) {
    HXCOMM_HTInfo ht;
    HXCOMM_Param param;
    HXCOMM_HANDLE h;
    HXCOMM_RESULT r;
    int status = 0;
    const char* verb;

    if (argc < 4 || !parse_port(argv[1], &ht)) return usage();
    verb = argv[2];
    if (!(strcmp(verb, "ls") == 0 && argc == 4) && !(strcmp(verb, "put") == 0 && argc == 5) &&
        !(strcmp(verb, "get") == 0 && argc == 5)) {
        return usage();
    }

    /* Synchronous use: no notification window; local files relative to the current folder. */
    memset(&param, 0, sizeof param);
    if (getcwd(param.send_folder, sizeof param.send_folder) == NULL) return failed("getcwd", 0);
    memcpy(param.recv_folder, param.send_folder, sizeof param.recv_folder);

    h = hxcommCreateHTHandle(&ht, &param);
    if (h == 0) return failed("making a handle", HXCOMM_NOTINITIALISED);
    r = hxcommConnect(h, TIMEOUT_SECONDS);
    if (r != HXCOMM_OK) {
        hxcommCloseHTHandle(h);
        return failed("connecting", r);
    }
    if (hxcommGetHTInfo(h, &ht, NULL) == HXCOMM_OK) {
        fprintf(stderr, "connected to %s (library %s)\n", ht.term_name, hxcommGetVersion());
    }

    if (strcmp(verb, "ls") == 0) {
        status = list(h, argv[3]);
    } else if (strcmp(verb, "put") == 0) {
        r = hxcommPutFile(h, argv[3], argv[4], TIMEOUT_SECONDS, 1, 1);
        if (r != HXCOMM_OK) status = failed("sending", r);
    } else {
        r = hxcommGetFile(h, argv[3], argv[4], TIMEOUT_SECONDS);
        if (r != HXCOMM_OK) status = failed("receiving", r);
    }

    r = hxcommDisconnect(h, TIMEOUT_SECONDS);
    if (r != HXCOMM_OK && status == 0) status = failed("disconnecting", r);
    hxcommCloseHTHandle(h);
    return status;
}
