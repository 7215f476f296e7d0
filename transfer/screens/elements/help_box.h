// A screen's help text (control 1043): read-only, frameless, on white.
#pragma once

#include <QPlainTextEdit>

namespace hxr::transfer {

class HelpBox : public QPlainTextEdit {
    Q_OBJECT

  public:
    static constexpr int kControlId = 1043;

    explicit HelpBox(QWidget* parent = nullptr);
};

}  // namespace hxr::transfer
