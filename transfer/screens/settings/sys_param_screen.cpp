/*
 * Lays out the system settings screen at fixed positions and ties it to its model in both
 * directions. User input is handed to the model, and the model's changed signal brings the values
 * back through Refresh, which also runs whenever the view shows this screen. The detail dialog is
 * started by way of a runner that the screen lends to the model for its own lifetime. The
 * refreshing_ flag keeps values written into the widgets from returning as input.
 */
#include "transfer/screens/settings/sys_param_screen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/color_label.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/help_box.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/elements/screen_fonts.h"
#include "transfer/screens/model/sys_param_model.h"
#include "transfer/screens/model/transfer_view.h"
#include "transfer/screens/settings/detail_dialog.h"

namespace hxr::transfer {
namespace {

constexpr int kBackgroundArt = 150;
constexpr int kProductTitleText = 1306;
constexpr int kTopArt = 163;
constexpr int kHelpText = 4003;
constexpr int kButtonSizeText = 1300;
constexpr int kVersionSizeText = 1303;

QString ControlText(int control) {
    return DialogText(CSysParamDlg::kDialogId, control);
}

}  // namespace

// Blocks until the dialog is closed. The result of exec is dropped, so Run itself does not tell
// its caller whether Save or Cancel ended it.
void QtDetailDialogRunner::Run(CDetailDialogModel& model) {
    CDetailDialog dialog(model, owner_);
    dialog.exec();
}

// BuildEchoControls has to run before the first Refresh, which uses echo_log_ and echo_port_
// without a null test.
CSysParamDlg::CSysParamDlg(CSysParamModel& model, CHxrTransferView& view, QWidget* parent)
    : BitmapScreen(parent), model_(model), detail_runner_(this), version_(new ColorLabel(this)) {
    setObjectName(QString::number(kDialogId));
    SetFillColor(kScreenBackground);
    SetBackgroundBitmap(kBackgroundArt);
    BuildUnitGroup();

    SetControlId(version_, kVersionLabel, Text(kProductTitleText));
    version_->setGeometry(400, 60, 375, 150);
    version_->SetFaceName(Text(kFixedFaceText));
    // The size is stored as text; toInt gives 0 if that text is not a number.
    version_->SetPointSize(Text(kVersionSizeText).toInt());
    version_->SetTextColor(kBlack);
    version_->SetBackgroundColor(kVersionBoxBlue);
    version_->SetDrawFlags(ColorLabel::kCenter | ColorLabel::kVCenter | ColorLabel::kWordBreak);
    // Line breaks as the screen draws them.
    version_->setText(model_.VersionText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    BuildEchoControls();

    const QString top_caption = ControlText(kTopButton);
    auto* top = MakeControl<ImageButton>(this, kTopButton, {690, 3, 85, 27}, top_caption);
    top->SetBitmap(kTopArt, true);
    top->SetCaption(top_caption);
    top->setFont(ScreenFont(kProportionalFaceText, kButtonSizeText, true));
    connect(top, &ImageButton::clicked, this, [this] { model_.OnTopButton(); });

    AddHelpSection(this, ControlText(kHelpCaption), QRect(20, 340, 200, 18),
                   QRect(20, 360, 755, 180), Text(kHelpText));

    model_.SetDetailRunner(&detail_runner_);
    connect(&model_, &CSysParamModel::changed, this, &CSysParamDlg::Refresh);
    connect(&view, &CHxrTransferView::screenShown, this, [this](int index) {
        if (index == kScreenSystemSettings) Refresh();
    });
    // The signals connected above report later changes only, so the first values are fetched here.
    Refresh();
}

// The model outlives the screen and would otherwise keep a pointer to the destroyed member
// detail_runner_.
CSysParamDlg::~CSysParamDlg() {
    model_.SetDetailRunner(nullptr);
}

// Button positions count from the group's corner, not the screen's: Register at (20, 36) in the
// group at (20, 60) appears at (40, 96).
void CSysParamDlg::BuildUnitGroup() {
    const QString caption = ControlText(kUnitGroup);
    auto* group = MakeControl<QGroupBox>(this, kUnitGroup, {20, 60, 360, 90}, caption);
    group->setTitle(caption);
    const auto button = [this, group](int id, QRect at) {
        const QString text = ControlText(id);
        auto* b = MakeControl<QPushButton>(group, id, at, text);
        b->setText(text);
        return b;
    };
    connect(button(kRegisterButton, {20, 36, 150, 32}), &QPushButton::clicked, this,
            [this] { model_.OnRegisterButton(); });
    connect(button(kDetailButton, {190, 36, 150, 32}), &QPushButton::clicked, this,
            [this] { model_.OnDetailButton(); });
}

void CSysParamDlg::BuildEchoControls() {
    // Never shown; they carry EchoLog and EchoLogPort through the screen's load and save.
    echo_log_ = MakeControl<QCheckBox>(this, kEchoLogBox, {20, 230, 300, 22});
    echo_log_->setText(ControlText(kEchoLogBox));
    auto* caption = MakeControl<QLabel>(this, kEchoPortCaption, {20, 258, 90, 22});
    caption->setText(ControlText(kEchoPortCaption));
    auto* spin = MakeControl<QSpinBox>(this, kEchoPortSpin, {110, 258, 90, 24}, caption->text());
    // Set before valueChanged is connected: a minimum above the spin's initial 0 moves the value
    // at once, and that must not reach the model as input.
    spin->setRange(CSysParamModel::kEchoLogPortMin, CSysParamModel::kEchoLogPortMax);
    // The spin's own edit stands for the buddy edit 1046.
    SetControlId(spin->findChild<QLineEdit*>(), kEchoPortEdit, caption->text());
    echo_port_ = spin;
    for (QWidget* w : {static_cast<QWidget*>(echo_log_), static_cast<QWidget*>(caption),
                       static_cast<QWidget*>(spin)}) {
        w->setVisible(false);
    }
    connect(echo_log_, &QCheckBox::clicked, this, [this](bool on) { model_.SetEchoLog(on); });
    // Unlike clicked on the check box, valueChanged also fires for values set by code, hence the
    // test of refreshing_.
    connect(spin, &QSpinBox::valueChanged, this, [this](int port) {
        if (!refreshing_) model_.SetEchoLogPort(port);
    });
}

void CSysParamDlg::Refresh() {
    // A changed signal that arrives while the widgets are being filled ends here instead of
    // starting a nested pass.
    if (refreshing_) return;
    refreshing_ = true;
    const SysParamFields& f = model_.fields();
    echo_log_->setChecked(f.echo_log);
    {
        // Silences the spin box until the closing brace. setValue clamps, so a port outside the
        // range is shown as the nearest limit without the model being told.
        const QSignalBlocker block(echo_port_);
        echo_port_->setValue(f.echo_log_port);
    }
    refreshing_ = false;
    update();
}

}  // namespace hxr::transfer
