/*
 * Turns typed edit text into numbers and back. WholeNumber does the parsing that the range check
 * and the arrow step rely on, so both reject the same texts.
 */
#include "transfer/screens/model/number_text.h"

#include <algorithm>
#include <cstdint>

namespace hxr::transfer {
namespace {

// Nine digits always fit an int.
constexpr int kMaxDigits = 9;

}  // namespace

QString NumberEditText(const QString& typed) {
    return typed.left(kNumberEditChars);
}

std::optional<int> WholeNumber(const QString& text) {
    int digits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (i == 0 && (c == u'-' || c == u'+')) continue;
        if (c < u'0' || c > u'9') return std::nullopt;
        ++digits;
    }
    // A lone sign has no digits and fails here; leading zeros count towards the nine.
    if (digits == 0 || digits > kMaxDigits) return std::nullopt;
    return text.toInt();
}

bool WholeNumberIn(const QString& text, int low, int high) {
    const std::optional<int> n = WholeNumber(text);
    return n && *n >= low && *n <= high;
}

QString StepNumberText(const QString& text, int delta, int low, int high) {
    const std::optional<int> n = WholeNumber(text);
    // Widened before adding so the sum cannot overflow; 99 plus 1 with high 99 gives 100, clamped
    // to 99.
    const int64_t next = n ? int64_t{*n} + delta : low;
    return QString::number(std::clamp<int64_t>(next, low, high));
}

}  // namespace hxr::transfer
