// The progress dialog's widget: state, file name, byte counts and bar, the "always on top" box,
// the port label and the red warning, laid out in dialog units of its font. It hides when
// closed (also by Escape) and reports the user's actions; it knows nothing of the engine.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;

namespace hxrqt {

class ProgressWindow : public QDialog {
  public:
    struct Reports {
        std::function<void()> closed;  // hidden already
        std::function<void()> minimized;
        std::function<void()> restored;
        std::function<void(bool)> top_most;  // the user ticked or cleared the box
    };

    // dialog_id: the dialog's number in its language (its object name).
    ProgressWindow(int dialog_id, int language_offset, const QString& caption, Reports reports);

    void SetState(const QString& text);
    void SetFileName(const QString& text);
    void SetByteCount(const QString& text);
    void SetBar(int percent);
    void SetPortLabel(const QString& text);
    void ShowPortLabel(bool shown);
    // Ticks the box and makes the window top-most (or not), keeping it shown or hidden.
    void SetTopMost(bool on);
    bool TopMost() const;
    void Minimize();
    void BringToFront();

    // What the window shows, one "key=value" line each (the dump of scripted checks).
    QString Describe() const;

  protected:
    void reject() override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void ApplyTopMostHint(bool on);

    Reports reports_;
    QLabel* state_;
    QLabel* file_name_;
    QLabel* byte_count_;
    QProgressBar* bar_;
    QCheckBox* top_most_;
    QLabel* port_;
    QLabel* warning_;
    int times_shown_ = 0;
};

}  // namespace hxrqt
