// The system settings screen's widgets in the whole shell: its controls as placed, the version
// box, the hidden echo controls carried through load and save, Register and Details.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "support/when_modal.h"
#include "transfer/screens/elements/color_label.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/elements/screen_fonts.h"
#include "transfer/screens/model/sys_param_model.h"
#include "transfer/screens/settings/detail_dialog.h"
#include "transfer/screens/settings/sys_param_screen.h"
#include "transfer_shell/shell_fixture.h"

namespace hxr::transfer::test {
namespace {

// Works the settings screen by clicks in the whole shell and checks that widgets, model and
// settings file agree. Open builds the shell from edited settings and enters the screen through
// its launcher button; Sys then finds controls by number. Edits travel from a widget through the
// model to the document and reach the file only when Top is answered with Yes, which Stored()
// confirms. Answers and modal handlers have to be in place before the click that needs them, as
// that click does not return until the dialog has closed.
class SysScreenTest : public ShellTest {
  protected:
    // ASSERT macros need a void function, and a failure here ends Open, not the test that called
    // it.
    void Open(const SettingsEdit& edit = {}) {
        MakeShell(true, edit);
        Click(Control(kScreenLauncher, 1003));
        ASSERT_EQ(view().ScreenIndex(), kScreenSystemSettings);
    }
    // The default type is enough for a click or a visibility check; a test that reads a control's
    // own properties names its class.
    template <typename T = QWidget>
    T* Sys(int id) {
        return Control<T>(kScreenSystemSettings, id);
    }
    CSysParamModel& model() {
        return static_cast<CSysParamModel&>(*view().Screen(kScreenSystemSettings));
    }
    CSystemParam Stored() const { return StoredSettings().system_param; }
};

TEST_F(SysScreenTest, ControlsAsPlacedAndTheVersionBox) {
    Open();
    QWidget* screen = frame().ScreenWidget(kScreenSystemSettings);
    ASSERT_NE(dynamic_cast<CSysParamDlg*>(screen), nullptr);
    EXPECT_EQ(screen->objectName(), "131");
    auto* group = Sys<QGroupBox>(CSysParamDlg::kUnitGroup);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), TextId("D131.1026"));
    for (const auto& [id, text] : {std::pair{CSysParamDlg::kRegisterButton, "D131.1051"},
                                   {CSysParamDlg::kDetailButton, "D131.1138"}}) {
        auto* b = Sys<QPushButton>(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_EQ(b->parentWidget(), group);
        EXPECT_EQ(b->text(), TextId(text));
        EXPECT_TRUE(b->isVisible());
    }
    auto* version = Sys<ColorLabel>(CSysParamDlg::kVersionLabel);
    ASSERT_NE(version, nullptr);
    // The label breaks lines with a plain newline where the model uses CR LF. The replacement
    // works on a returned copy, so the model's text is unaffected.
    EXPECT_EQ(version->text(), model().VersionText().replace(QStringLiteral("\r\n"), "\n"));
    EXPECT_EQ(version->BackgroundColor(), kVersionBoxBlue);
    EXPECT_EQ(version->TextColor(), kBlack);
    EXPECT_EQ(version->font().family(), Text(kFixedFaceText));
    // Text 1303 holds the point size as digits, hence the conversion.
    EXPECT_EQ(version->font().pointSize(), Text(1303).toInt());
    auto* top = Sys<ImageButton>(CSysParamDlg::kTopButton);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->geometry(), QRect(690, 3, 85, 27));
    EXPECT_EQ(top->FrameSize(), QSize(85, 27));
    // These controls must exist although they are not visible: the echo settings pass through such
    // hidden controls on load and save.
    for (int id : {1044, 1045, 1046, 1047}) {
        QWidget* w = Sys(id);
        ASSERT_NE(w, nullptr) << id;
        EXPECT_FALSE(w->isVisible()) << id;
    }
    // The help names every way into the automatic screens and the log view.
    auto* help = screen->findChild<QPlainTextEdit*>(QStringLiteral("1043"));
    ASSERT_NE(help, nullptr);
    for (const char* part : {"Ctrl+1", "Ctrl+2", "Ctrl+L", "--screen auto1|auto2|log"}) {
        EXPECT_TRUE(help->toPlainText().contains(QLatin1String(part))) << part;
    }
    // Nothing was changed, so Top leaves without a question and no answer is queued; its log line
    // is still written.
    Click(top);
    EXPECT_EQ(view().ScreenIndex(), kScreenLauncher);
    EXPECT_EQ(Logged(9057), 1);
}

// The hidden echo controls show the stored values and a change reaches the file on Top + Yes.
TEST_F(SysScreenTest, HiddenEchoControlsAreLoadedAndSaved) {
    Open([](CParamData& d) {
        d.system_param.echo_log = 1;
        d.system_param.echo_log_port = 5000;
    });
    auto* box = Sys<QCheckBox>(CSysParamDlg::kEchoLogBox);
    auto* spin = Sys<QSpinBox>(CSysParamDlg::kEchoPortSpin);
    ASSERT_TRUE(box && spin);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(spin->value(), 5000);
    // Filling the controls with stored values must not count as an edit, or Top would ask about
    // saving on an untouched screen.
    EXPECT_FALSE(doc().IsModified());
    spin->setValue(6000);
    // click() works on a hidden but enabled box and emits the clicked signal, which setChecked()
    // would not. The box was checked, so this turns the echo log off.
    box->click();
    EXPECT_TRUE(doc().IsModified());
    boxes().Expect(kIdYes, Text(7001));
    Click(Sys(CSysParamDlg::kTopButton));
    EXPECT_EQ(view().ScreenIndex(), kScreenLauncher);
    EXPECT_EQ(Stored().echo_log, 0);
    EXPECT_EQ(Stored().echo_log_port, 6000);
}

// Register runs the registration in USB mode; Details opens dialog 189 modally.
TEST_F(SysScreenTest, RegisterAndDetailsOpenTheirDialogs) {
    Open();
    std::vector<int> modes;
    // The hook takes the place of the real registration dialog, so the click returns without a
    // modal window.
    view().SetUnitRegistration([&](int mode) {
        modes.push_back(mode);
        return false;
    });
    Click(Sys(CSysParamDlg::kRegisterButton));
    EXPECT_EQ(modes, std::vector<int>{0});

    QString seen;
    int popups = -1;
    // Set up before the click, because the Details dialog runs its own event loop inside it.
    WhenModal answer([&](QWidget* modal) {
        seen = modal->objectName();
        popups = doc().PopupCount();
        // Rejecting ends that loop; otherwise the click would never return.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    Click(Sys(CSysParamDlg::kDetailButton));
    EXPECT_EQ(seen, "189");
    EXPECT_EQ(popups, 1);
    // The popup count must fall back to 0 once the dialog has closed.
    EXPECT_EQ(doc().PopupCount(), 0);
    EXPECT_EQ(view().ScreenIndex(), kScreenSystemSettings);
}

}  // namespace
}  // namespace hxr::transfer::test
