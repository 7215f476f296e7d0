/*
 * Lays out the schedule page at fixed positions and ties each control to the model. The
 * constructor creates the controls, lends the model a date dialog runner, connects the model's
 * signals and fills the page once. User input goes to the model's setters, and its changed signal
 * brings the result back through Refresh, which writes values, the date button's text and the
 * enabled states. Controls are also found by their number, kept as object name, both for enabling
 * and for moving the focus.
 */
#include "transfer/screens/auto/schedule_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "transfer/core/texts.h"
#include "transfer/screens/dialogs/date_dialog.h"
#include "transfer/screens/elements/buddy_spin.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"

namespace hxr::transfer {
namespace {

using M = CAutoScheduleModel;

constexpr int kEditWidth = 50;
constexpr int kSpinWidth = 16;
constexpr int kRowHeight = 22;

QString ControlText(int control) {
    return DialogText(M::kDialogId, control);
}

// The text serves twice: handed to MakeControl along with the number, and set as the visible
// caption.
QLabel* MakeLabel(QWidget* parent, int id, QRect at) {
    const QString text = ControlText(id);
    auto* label = MakeControl<QLabel>(parent, id, at, text);
    label->setText(text);
    return label;
}

// Where each number edit sits, with the label that names it for screen readers.
struct EditPlace {
    ScheduleEdit edit;
    QPoint at;
    int label;
};

// Each row names its edit, so the order is free, but every edit needs a row: Refresh uses all
// kScheduleEditCount entries of edits_, and one left out would be a null pointer.
constexpr EditPlace kEditPlaces[] = {
    {kEditGapDays, {150, 68}, M::kGapDaysLabel},  {kEditDay, {150, 180}, M::kDayLabel},
    {kEditHour, {150, 222}, M::kHourLabel},       {kEditMinute, {290, 222}, M::kMinuteLabel},
    {kEditListenPort, {540, 250}, M::kPortLabel},
};

// Top of each cycle's radio button, indexed by the cycle number 0 to 3.
constexpr int kCycleY[] = {40, 68, 112, 180};

}  // namespace

CAutoScheduleDlg::CAutoScheduleDlg(CAutoScheduleModel& model, QWidget* parent)
    : ColoringScreen(parent), model_(model), date_runner_(new QtDateDialogRunner(this)) {
    setObjectName(QString::number(M::kDialogId));
    SetBackgroundColor(kScreenBackground);
    resize(kWidth, kHeight);

    enable_ = MakeControl<QCheckBox>(this, M::kEnableBox, {16, 10, 400, kRowHeight});
    enable_->setText(ControlText(M::kEnableBox));
    FitToText(enable_);
    connect(enable_, &QCheckBox::clicked, this, [this](bool on) { model_.SetEnable(on); });

    BuildCycles();
    BuildEdits();

    remote_start_ = MakeControl<QCheckBox>(this, M::kRemoteStartBox, {16, 250, 400, kRowHeight});
    remote_start_->setText(ControlText(M::kRemoteStartBox));
    connect(remote_start_, &QCheckBox::clicked, this,
            [this](bool on) { model_.SetRemoteStart(on); });
    // The external start is the remote control's business: kept, loaded and saved, not shown.
    remote_start_->hide();
    // MakeLabel's result is not stored, so the label is looked up by its number. BuildEdits must
    // have run by now, or there would be no label, edit or spin to hide.
    findChild<QLabel*>(QString::number(M::kPortLabel))->hide();
    edits_[kEditListenPort]->hide();
    spins_[kEditListenPort]->hide();

    // The model gets a plain pointer while the page keeps ownership, so the destructor has to take
    // it back.
    model_.SetDateDialogRunner(date_runner_.get());
    connect(&model_, &CAutoScheduleModel::changed, this, &CAutoScheduleDlg::Refresh);
    connect(&model_, &CAutoScheduleModel::focusControl, this, &CAutoScheduleDlg::Focus);
    Refresh();
}

// The model outlives the page, but the runner is destroyed with it; clearing the pointer keeps the
// model from calling a dead runner.
CAutoScheduleDlg::~CAutoScheduleDlg() {
    model_.SetDateDialogRunner(nullptr);
}

// The button group makes the four radios exclusive, so checking one in Refresh unchecks the
// previous one.
void CAutoScheduleDlg::BuildCycles() {
    auto* group = new QButtonGroup(this);
    for (int cycle = 0; cycle < 4; ++cycle) {
        const int id = M::kFirstCycleRadio + cycle;
        auto* radio = MakeControl<QRadioButton>(this, id, {32, kCycleY[cycle], 116, kRowHeight});
        radio->setText(ControlText(id));
        FitToText(radio);
        group->addButton(radio, cycle);
        cycles_[static_cast<size_t>(cycle)] = radio;
        // The cycle is captured by value, as the loop variable is gone when the click comes.
        connect(radio, &QRadioButton::clicked, this, [this, cycle] { model_.SetCycle(cycle); });
    }

    const QString week_text = ControlText(M::kWeekGroup);
    auto* week = MakeControl<QGroupBox>(this, M::kWeekGroup, {150, 96, 410, 54}, week_text);
    week->setTitle(week_text);
    for (int day = 0; day < 7; ++day) {
        const int id = M::kFirstWeekdayBox + day;
        // Positions count from the group box, the parent. Day 6 starts at 10 + 6 * 56 = 346 and
        // ends at 400, inside the group's width of 410.
        auto* box = MakeControl<QCheckBox>(week, id, {10 + day * 56, 22, 54, kRowHeight});
        box->setText(ControlText(id));
        FitToText(box);
        weekdays_[static_cast<size_t>(day)] = box;
        connect(box, &QCheckBox::clicked, this,
                [this, day](bool on) { model_.SetWeekday(day, on); });
    }

    // Created without a caption; Refresh sets it from the model, since it changes with the model's
    // state.
    date_ = MakeControl<QPushButton>(this, M::kDateButton, {480, 66, 220, 26});
    connect(date_, &QPushButton::clicked, this, [this] { model_.OnDateButton(); });
}

// Makes an edit, its spin and its label from each row of kEditPlaces, with the control numbers
// taken from kScheduleEdits. Both pointers are stored under the edit's own index, the one Refresh
// and the accessors use.
void CAutoScheduleDlg::BuildEdits() {
    MakeLabel(this, M::kTimeCaption, {16, 224, 130, 20});
    for (const EditPlace& place : kEditPlaces) {
        const ScheduleEditInfo& info = kScheduleEdits[place.edit];
        const QString name = ControlText(place.label);
        auto* edit = MakeControl<QLineEdit>(
            this, info.edit_id, {place.at.x(), place.at.y(), kEditWidth, kRowHeight}, name);
        edit->setMaxLength(CAutoScheduleModel::kMaxEditChars);
        edit->setAlignment(Qt::AlignRight);
        // Reports typing only, not the setText in Refresh. The edit's index is copied into the
        // handler, so one piece of code serves all the edits.
        connect(
            edit, &QLineEdit::textEdited, this,
            [this, which = place.edit](const QString& text) { model_.SetEditText(which, text); });
        auto* spin = new BuddySpin(edit, this);
        SetControlId(spin, info.spin_id, name);
        spin->setGeometry(place.at.x() + kEditWidth, place.at.y(), kSpinWidth, kRowHeight);
        connect(spin, &BuddySpin::stepped, this,
                [this, which = place.edit](int delta) { model_.Step(which, delta); });
        // The label follows edit and spin with a gap of 6: for an edit at x = 150 that is 150 + 50
        // + 16 + 6 = 222.
        const int label_x = place.at.x() + kEditWidth + kSpinWidth + 6;
        const int label_width = place.edit == kEditGapDays ? 250 : 120;
        MakeLabel(this, place.label, {label_x, place.at.y() + 1, label_width, 20});
        edits_[place.edit] = edit;
        spins_[place.edit] = spin;
    }
}

// Copies the model's whole state to the controls. The flag makes a nested call return at once,
// should setting a control lead back here.
void CAutoScheduleDlg::Refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    const ScheduleFields& f = model_.fields();
    enable_->setChecked(f.enable);
    // The cycle is used as an index without a check, so the model must keep it within 0 to 3.
    cycles_[static_cast<size_t>(f.cycle)]->setChecked(true);
    for (int day = 0; day < 7; ++day) {
        // Bit n of week stands for weekday box n: a value of 5, binary 101, checks boxes 0 and 2.
        weekdays_[static_cast<size_t>(day)]->setChecked((f.week >> day & 1) != 0);
    }
    for (int e = 0; e < kScheduleEditCount; ++e) {
        QLineEdit* edit = edits_[static_cast<size_t>(e)];
        const QString& text = f.edits[static_cast<size_t>(e)];
        // Equal text is left alone, because setText would move the cursor to the end while the
        // user is typing. The blocker keeps a real change from emitting textChanged.
        if (edit->text() != text) {
            const QSignalBlocker block(edit);
            edit->setText(text);
        }
    }
    remote_start_->setChecked(f.remote_start);
    date_->setText(model_.DateButtonText());
    // Every control by its id follows the model's enabling table.
    for (QWidget* w : findChildren<QWidget*>()) {
        // The search goes through all levels, so the weekday boxes inside their group are reached
        // as well. Children whose name is not a number are left as they are.
        bool ok = false;
        const int id = w->objectName().toInt(&ok);
        if (ok) w->setEnabled(model_.IsEnabled(id));
    }
    refreshing_ = false;
}

// Does nothing for a number without a control. In an edit the whole text is selected, so the next
// key typed replaces it.
void CAutoScheduleDlg::Focus(int control_id) {
    auto* w = findChild<QWidget*>(QString::number(control_id));
    if (w == nullptr) return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
}

}  // namespace hxr::transfer
