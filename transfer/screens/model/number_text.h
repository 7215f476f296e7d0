// Number edits whose text the model holds as typed: typing is free up to kNumberEditChars
// characters and only the arrows clamp, so a text outside its range or no whole number at all
// reaches the page's check and fails there.
#pragma once

#include <QString>
#include <optional>

namespace hxr::transfer {

inline constexpr int kNumberEditChars = 5;

// Typed text as the edit keeps it: cut to kNumberEditChars characters.
QString NumberEditText(const QString& typed);

// The number of a text that is an optional sign and 1 to 9 decimal digits, nothing else (no
// spaces, no full-width digits); nullopt for any other text.
std::optional<int> WholeNumber(const QString& text);

// Whether `text` is a whole number within low ... high.
bool WholeNumberIn(const QString& text, int low, int high);

// One arrow step (`delta` +1 or -1): the number moved and clamped into low ... high; a text that
// is no whole number becomes `low`.
QString StepNumberText(const QString& text, int delta, int low, int high);

}  // namespace hxr::transfer
