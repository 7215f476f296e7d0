// The screens' two font faces (texts 121 proportional, 122 fixed pitch) and point sizes (texts
// 1300-1304) come from the catalogue; the faces named there are mapped onto installed fonts.
#pragma once

#include <QFont>

namespace hxr::transfer {

enum class ScreenLanguage { kJapanese, kChinese, kEnglish };

constexpr int kProportionalFaceText = 121;
constexpr int kFixedFaceText = 122;

// Maps the catalogue's faces (and the Japanese ones, which a translated catalogue may keep) onto
// fonts with the language's glyphs first, DejaVu last. Call once the catalogue is chosen.
void InstallFontSubstitutions(ScreenLanguage language);

// The point size of text `size_text` read as a decimal number; `fallback` when it is not one.
int ScreenPointSize(int size_text, int fallback = 9);

// The face of text `face_text` at the point size of text `size_text`.
QFont ScreenFont(int face_text, int size_text, bool bold = false);

}  // namespace hxr::transfer
