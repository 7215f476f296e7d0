// The command page (138): the command list, retries and the failure and ZIP options, without
// widgets. The page shows what the model holds, hands it the user's input and refreshes on
// `changed`. New and edited commands go through the command editor, which the model opens
// through a replaceable function (the widget runs the real dialog, tests a script).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "transfer/core/file_cmd.h"
#include "transfer/core/name_checks.h"
#include "transfer/screens/model/auto_page_model.h"
#include "transfer/screens/model/command_editor_model.h"
#include "transfer/screens/model/number_text.h"

namespace hxr::transfer {

class CHxrTransferDoc;
class CHxrTransferView;

class CAutoSelFileModel : public QObject, public IAutoPageModel {
    Q_OBJECT

  public:
    static constexpr int kMaxCommands = 32;
    static constexpr int kRetryMin = 0;
    static constexpr int kRetryMax = 10;
    static constexpr int kRetryChars = kNumberEditChars;
    // Texts: column headers 8000-8002, type texts 8100 + type, the ZIP question and the
    // messages of the range check and of a drop outside both folders.
    static constexpr int kTextColumnFirst = 8000;
    static constexpr int kTextTypeFirst = 8100;
    static constexpr int kTextZipQuestion = 119;
    static constexpr int kMsgRange = kMsgOutOfRange;
    static constexpr int kMsgNotInFolders = 7100;
    static constexpr int kColumnCount = 3;

    // Opens the editor modally on `editor`; true when the user left it with OK.
    using EditorRunner = std::function<bool(CInputFileNameDlgModel& editor)>;

    CAutoSelFileModel(CHxrTransferDoc& doc, CHxrTransferView& view, int index);
    ~CAutoSelFileModel() override;

    void SetEditorRunner(EditorRunner run) { editor_ = std::move(run); }

    // IAutoPageModel.
    void Load(const CAutoCommParam& setting) override;
    bool Validate() override;
    void Collect(CAutoCommParam& setting) override;

    // The list's cell texts of a command: the type text, the terminal name ("old ↓ new" for a
    // rename) and the PC file name (empty for a rename or delete, which have none).
    static QString CellText(const CFileCmd& command, int column);
    static QString ColumnTitle(int column);

    const std::vector<CFileCmd>& commands() const { return commands_; }
    int selected() const { return selected_; }
    void Select(int row);  // -1 or a row outside the list: no selection

    // Retries 1113 with its spin 1114: typing is free up to kRetryChars characters, only the
    // arrows clamp (to kRetryMin-kRetryMax), so Validate can still refuse what was typed.
    const QString& retry_text() const { return retry_text_; }
    void SetRetryText(const QString& text);
    void StepRetry(int delta);

    bool stop_on_err() const { return stop_on_err_; }
    void SetStopOnErr(bool on);  // 1116
    bool compressed() const { return compressed_; }
    // 1146: checking it asks 119; No leaves it unchecked.
    void SetCompressed(bool on);

    // Buttons and the list's double-click.
    bool CanAdd() const { return commands_.size() < size_t(kMaxCommands); }
    void Add();       // 1028
    void Edit();      // 1118 or a double-click on the selected row
    void Delete();    // 1119
    void MoveUp();    // 1120
    void MoveDown();  // 1121
    // Files dropped on the page (local paths).
    void Drop(const QStringList& paths);

  signals:
    // Values, rows or the selection changed: the page shows them again.
    void changed();

  private:
    CInputFileNameDlgModel::Folders EditorFolders() const;
    // Runs the editor on `command`; true (and `command` updated) on OK.
    bool RunEditor(CFileCmd& command);
    void Append(const CFileCmd& command);
    void Swap(int row, int other);
    void MarkModified();

    CHxrTransferDoc& doc_;
    CHxrTransferView& view_;
    int index_;
    EditorRunner editor_;
    std::vector<CFileCmd> commands_;
    int selected_ = -1;
    QString retry_text_;
    bool stop_on_err_ = false;
    bool compressed_ = false;
};

}  // namespace hxr::transfer
