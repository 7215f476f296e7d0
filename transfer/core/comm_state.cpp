/*
 * Reduces the states of several workers to one value by an ordered series of tests, and finds the
 * message text of a library result in a table. CommErrorText goes through CommErrorTextNumber, so
 * a result without a row gives an empty text.
 */
#include "transfer/core/comm_state.h"

#include <algorithm>

#include "transfer/core/file_trans_thread.h"
#include "transfer/core/texts.h"

namespace hxr::transfer {

// The order of the tests settles mixed states: one connected and one stopping worker give
// connected, while one listening and one without a handle match no rule and end as idle.
int CommStateValue(const std::vector<int>& states) {
    const auto any = [&](int s) { return std::ranges::find(states, s) != states.end(); };
    const auto all = [&](int s) {
        return std::ranges::all_of(states, [s](int v) { return v == s; });
    };
    if (all(kStateNoHandle)) return kCommValueIdle;  // also with no workers
    if (any(kStateConnected)) return kCommValueConnected;
    if (any(kStateHandle)) return kCommValueHandle;
    if (any(kStateStopping)) return kCommValueStopping;
    if (all(kStateListening)) return kCommValueListening;
    return kCommValueIdle;
}

int CommErrorTextNumber(int result) {
    struct Row {
        int result;
        int text;
    };
    // -320 has no name in the interface; it is kept for results of older libraries.
    static constexpr Row kRows[] = {
        {HXCOMM_INUSE, 9301},          {HXCOMM_NOTFOUND, 9302},     {HXCOMM_REFUSED, 9303},
        {HXCOMM_CANCELED, 9304},       {HXCOMM_TIMEOUT, 9305},      {HXCOMM_NETDOWN, 9306},
        {HXCOMM_BIGDATA, 9307},        {HXCOMM_FILENOTFOUND, 9308}, {HXCOMM_INCOMPLETE, 9309},
        {HXCOMM_NOTINITIALISED, 9310}, {HXCOMM_NOTCONNECT, 9311},   {-320, 9313},
        {HXCOMM_OTHER, 9313},
    };
    for (const Row& row : kRows) {
        if (row.result == result) return row.text;
    }
    return 0;
}

QString CommErrorText(int result) {
    const int number = CommErrorTextNumber(result);
    if (number == 0) return {};
    // Two rows share this text, so the code put into it tells them apart, for example -320.
    if (number == 9313) return Text(number).arg(result);
    return Text(number);
}

}  // namespace hxr::transfer
