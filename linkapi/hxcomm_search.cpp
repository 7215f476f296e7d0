// The exported searches: communication units attached now, and the terminals sitting in them.
#include <hxcomm.h>

#include "linkapi/terminal_search.h"
#include "linkapi/unit_list.h"

extern "C" {

HXCOMM_RESULT hxcommSearchCradle(int type, int* count) {
    if (type != SEARCH_CRADLE_VCOM || !count) return HXCOMM_INCOMPLETE;
    *count = hxapi::UnitList::Instance().Rebuild();
    return HXCOMM_OK;
}

int hxcommGetCradleNext(HXCOMM_HTInfo* out) {
    return hxapi::UnitList::Instance().Next(out);
}

HXCOMM_RESULT hxcommSearchHT(HXCOMM_HWND notify, uint32_t message, int type, int* count) {
    return hxapi::TerminalSearch::Instance().Start(notify, message, type, count);
}

int hxcommGetHTNext(HXCOMM_HTInfo* out) {
    return hxapi::TerminalSearch::Instance().Next(out);
}

}  // extern "C"
