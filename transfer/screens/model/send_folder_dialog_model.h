// The send-to-folder dialog (183): the user names a terminal folder (below the current one)
// that the chosen files are sent into. The model holds the edit's text and decides; the widget
// shows it and closes when Finished comes.
#pragma once

#include <QObject>
#include <QString>

namespace hxr::transfer {

// The message that closes an open dialog as if cancelled (the connection was cut).
inline constexpr int kMsgCloseSendFolderDialog = 5749;

class CSelectDirDlgModel : public QObject {
    Q_OBJECT

  public:
    enum Result : int { kOpen = 0, kSend = 1, kCancel = 2 };

    explicit CSelectDirDlgModel(QObject* parent = nullptr);

    // Edit 1119.
    void SetText(const QString& text);
    const QString& text() const { return text_; }

    // The "送信" button: accepts an empty text (the current terminal folder) or a folder name
    // that passes (NormalizeSendFolderName); shows 7107 and stays open otherwise. True when
    // the dialog finished.
    bool Send();
    void Cancel();
    // A message sent to the dialog; kMsgCloseSendFolderDialog finishes it as cancelled.
    void OnMessage(int message);

    int result() const { return result_; }
    // After kSend: the folder without trailing "\" and with "\" separators; empty for the
    // current terminal folder.
    const QString& folder() const { return folder_; }

  signals:
    // Once, with kSend or kCancel.
    void Finished(int result);

  private:
    void Finish(int result);

    QString text_;
    QString folder_;
    int result_ = kOpen;
};

// How a screen model opens the dialog. The widgets run it modally over the model; tests answer
// with a stand-in. The screen keeps the model's address while Run lasts, to send it
// kMsgCloseSendFolderDialog.
class ISendFolderDialogRunner {
  public:
    virtual ~ISendFolderDialogRunner() = default;
    // Shows the dialog for `model` and returns when it finished: kSend or kCancel.
    virtual int Run(CSelectDirDlgModel& model) = 0;
};

}  // namespace hxr::transfer
