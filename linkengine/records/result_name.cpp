#include "linkengine/records/result_name.h"

const char* HxcommResultName(HXCOMM_RESULT r) {
    switch (r) {
        case HXCOMM_OK:
            return "HXCOMM_OK";
        case HXCOMM_NOTFOUNDDRIVE:
            return "HXCOMM_NOTFOUNDDRIVE";
        case HXCOMM_NOTCREATEFOLDER:
            return "HXCOMM_NOTCREATEFOLDER";
        case HXCOMM_NOTOVERWRITE:
            return "HXCOMM_NOTOVERWRITE";
        case HXCOMM_OTHER:
            return "HXCOMM_OTHER";
        case HXCOMM_INCOMPLETE:
            return "HXCOMM_INCOMPLETE";
        case HXCOMM_FILENOTFOUND:
            return "HXCOMM_FILENOTFOUND";
        case HXCOMM_BIGDATA:
            return "HXCOMM_BIGDATA";
        case HXCOMM_NETDOWN:
            return "HXCOMM_NETDOWN";
        case HXCOMM_TIMEOUT:
            return "HXCOMM_TIMEOUT";
        case HXCOMM_CANCELED:
            return "HXCOMM_CANCELED";
        case HXCOMM_REFUSED:
            return "HXCOMM_REFUSED";
        case HXCOMM_NOTFOUND:
            return "HXCOMM_NOTFOUND";
        case HXCOMM_WOULDBLOCK:
            return "HXCOMM_WOULDBLOCK";
        case HXCOMM_NOTCONNECT:
            return "HXCOMM_NOTCONNECT";
        case HXCOMM_INUSE:
            return "HXCOMM_INUSE";
        case HXCOMM_NOTINITIALISED:
            return "HXCOMM_NOTINITIALISED";
        default:
            return nullptr;
    }
}
