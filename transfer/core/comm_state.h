// The two tables of a mode controller that are pure data: the overall communication state its
// workers add up to, and the message text of a failed library result.
#pragma once

#include <QString>
#include <vector>

namespace hxr::transfer {

// The communication-state message to the main view (WM_USER + 1000); wParam is a CommValue.
inline constexpr int kMsgCommState = 0x400 + 1000;  // 2024

enum CommValue : int {
    kCommValueIdle = 0,           // no workers, or all without a handle
    kCommValueConnected = 0x101,  // some worker is connected
    kCommValueHandle = 1,         // some worker has only a handle
    kCommValueStopping = 2,       // some worker is disconnecting or stopping
    kCommValueListening = 0x41,   // every worker listens
};

// The value of the workers' progress states (TransState), in the order of the rules: all
// without a handle -> idle; any connected; any with only a handle; any stopping; all listening;
// else idle.
int CommStateValue(const std::vector<int>& worker_states);

// The text number of a failed result's message box, 0 when the result shows none.
int CommErrorTextNumber(int result);
// The message box text of a result ("" when none); 9313 carries the decimal code.
QString CommErrorText(int result);

}  // namespace hxr::transfer
