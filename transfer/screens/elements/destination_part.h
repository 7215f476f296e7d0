// The controls of the destination part (list 1067 with its menu and tooltip, the receive and
// send folders with their browse buttons and subfolder boxes, the same-file radios), made on a
// screen or page at a given origin. They show what the part's model holds and hand it every
// user input; the owner calls Refresh when the model changed.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <array>

class QCheckBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTreeWidget;
class QWidget;

namespace hxr::transfer {

class CDestinationPartModel;
class CursorToolTip;

class DestinationPart : public QObject {
    Q_OBJECT

  public:
    static constexpr int kMenuId = 182;
    static constexpr int kListCaption = 1066;
    static constexpr int kList = 1067;
    static constexpr int kRecvCaption = 1068;
    static constexpr int kRecvEdit = 1069;
    static constexpr int kRecvBrowse = 1070;
    static constexpr int kRecvSubfolderBox = 1071;
    static constexpr int kSameFileCaption = 1072;
    static constexpr int kAppendRadio = 1073;
    static constexpr int kRenameRadio = 1074;
    static constexpr int kOverwriteRadio = 1075;
    static constexpr int kSendCaption = 1076;
    static constexpr int kSendEdit = 1077;
    static constexpr int kSendBrowse = 1078;
    static constexpr int kSendSubfolderBox = 1079;
    static constexpr int kNameColumnWidth = 120;
    static constexpr int kToolTipPopMs = 10000;
    // Room the controls take from the origin (with the send subfolder box).
    static constexpr int kWidth = 755;
    static constexpr int kHeight = 206;

    // Makes the controls on `owner` with their top left at `origin`; captions are the texts
    // "D<dialog>.<control>". `send_subfolder` adds box 1079 under the send folder. The model
    // outlives the controls.
    DestinationPart(CDestinationPartModel& model, QWidget* owner, int dialog, QPoint origin,
                    bool send_subfolder);

    // Shows the model's values and rows.
    void Refresh();

    // Menu 182 as it opens on the list (the caller owns it).
    QMenu* MakeListMenu(QWidget* parent);
    // The tooltip's text for the row under `pos` (list viewport coordinates): the full name
    // when it does not fit column 0, else empty.
    QString ToolTipTextAt(QPoint pos) const;

    QTreeWidget& list() { return *list_; }
    CursorToolTip& tooltip() { return *tooltip_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString ControlText(int control) const;
    void BuildList(QPoint origin);
    void BuildFolders(QPoint origin, bool send_subfolder);
    void OpenListMenu(QPoint at);
    void RefreshRows();

    CDestinationPartModel& model_;
    QWidget* owner_;
    int dialog_;
    QTreeWidget* list_ = nullptr;
    QLineEdit* recv_edit_ = nullptr;
    QLineEdit* send_edit_ = nullptr;
    QCheckBox* recv_subfolder_ = nullptr;
    QCheckBox* send_subfolder_ = nullptr;
    std::array<QRadioButton*, 3> same_file_{};
    CursorToolTip* tooltip_ = nullptr;
    int tip_row_ = -1;
};

}  // namespace hxr::transfer
