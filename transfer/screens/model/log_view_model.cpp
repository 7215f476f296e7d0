/*
 * Fills the log table through the writer and then appends entries as they arrive, both through the
 * same mode filter. A mode choice reloads, because detailed entries left out in the simple mode
 * are not kept.
 */
#include "transfer/screens/model/log_view_model.h"

#include <algorithm>

#include "transfer/core/comm_log.h"
#include "transfer/core/comm_log_writer.h"
#include "transfer/core/texts.h"
#include "transfer/core/view_state.h"
#include "transfer/screens/model/transfer_view.h"

namespace hxr::transfer {
namespace {

constexpr int kTextTopPressed = 9057;

}  // namespace

CLogViewModel::CLogViewModel(CHxrTransferView& view) : view_(view) {}

CLogViewModel::~CLogViewModel() = default;

void CLogViewModel::OnModeRadio(int mode) {
    // Any value other than kDetailed falls back to the simple mode.
    mode_ = mode == kDetailed ? kDetailed : kSimple;
    Reload();
}

bool CLogViewModel::Shows(const CommLogEntry& entry) const {
    return mode_ == kDetailed || entry.level != kLogDetail;
}

void CLogViewModel::Reload() {
    if (wait_cursor_) wait_cursor_(true);
    QList<CommLogEntry> entries;
    // Without a writer the list stays empty, and the reload shows an empty table.
    if (CommLogWriter* writer = view_.log_writer()) (void)writer->ReloadLogView(this, entries);
    rows_.clear();
    rows_.reserve(entries.size());
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(rows_),
                 [this](const CommLogEntry& entry) { return Shows(entry); });
    emit reloaded();
    if (wait_cursor_) wait_cursor_(false);
}

void CLogViewModel::OnTopButton() {
    view_.ShowScreen(kScreenLauncher);
    LogWrite(kLogDetail, 0, Text(kTextTopPressed));
}

void CLogViewModel::OnLogEntry(const CommLogEntry& entry) {
    if (!Shows(entry)) return;
    rows_.append(entry);
    // Entry 301 pushes out the first row. At most one row goes per entry, so a longer reloaded
    // table would keep its length.
    const bool drop_first = rows_.size() > kMaxLiveRows;
    if (drop_first) rows_.removeFirst();
    emit appended(entry, drop_first);
}

}  // namespace hxr::transfer
