// A screen's help text (control 1043): read-only, frameless, on white.
#pragma once

#include <QPlainTextEdit>
#include <QRect>
#include <QString>

namespace hxr::transfer {

class HelpBox : public QPlainTextEdit {
    Q_OBJECT

  public:
    static constexpr int kControlId = 1043;

    explicit HelpBox(QWidget* parent = nullptr);
};

// The help section of a mode screen: caption 1042 (the fixed-pitch face, bold, black on the
// screen's grey), frame 1049 (a rectangle on white) and the help text inside the frame.
HelpBox* AddHelpSection(QWidget* screen, const QString& caption, const QRect& caption_at,
                        const QRect& frame_at, const QString& text);

}  // namespace hxr::transfer
