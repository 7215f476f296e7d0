/*
 * Checks questions put to the user through MessageBoxService, which hands them to whichever face
 * is installed. A scripted face gives prepared answers and records what was asked; the Qt face
 * shows a real box, which a WhenModal action armed before the blocking call answers. In service
 * mode neither face is asked and the caller's default answer comes back. Faces and the mode are
 * set by scoped objects, so they must outlive the calls made under them.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "transfer/core/scripted_message_box.h"
#include "transfer/core/service_mode.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/qt_message_box_service.h"
#include "transfer_screens_elements/element_test_support.h"

namespace hxr::transfer {
namespace {

using test::WhenModal;

// A box nobody expected fails the test that raised it.
struct ScriptedBoxes {
    ScriptedBoxes() : installed(&face) {}
    ~ScriptedBoxes() {
        // Runs before the members go, so the face can still be read. Both directions are checked:
        // boxes nobody expected, and expected boxes that never came.
        EXPECT_TRUE(face.Unexpected().isEmpty()) << face.Unexpected().join(u'|').toStdString();
        EXPECT_EQ(face.Pending(), 0);
    }
    // Declared before the installer, so it is destroyed after the installer and is never left
    // installed while already gone.
    ScriptedMessageBoxFace face;
    ScopedMessageBoxFace installed;
};

class ServiceModeGuard {
  public:
    // Remembers the mode found on entry, so a test that fails or returns early does not leave
    // service mode on for the next one.
    explicit ServiceModeGuard(bool on) : before_(IsServiceMode()) { SetServiceMode(on); }
    ~ServiceModeGuard() { SetServiceMode(before_); }

  private:
    bool before_;
};

// Escape means Cancel where there is one, otherwise No, and OK on a box with nothing else.
TEST(MessageBoxLayoutTest, ButtonsInOrderAndWhatEscapeMeans) {
    struct Row {
        int buttons;
        QList<int> answers;
        int escape;
    } rows[] = {{kMbOk, {kIdOk}, kIdOk},
                {kMbOkCancel, {kIdOk, kIdCancel}, kIdCancel},
                {kMbYesNo, {kIdYes, kIdNo}, kIdNo},
                {kMbYesNoCancel, {kIdYes, kIdNo, kIdCancel}, kIdCancel}};
    for (const Row& r : rows) {
        const MessageBoxLayout layout = MessageBoxLayoutFor(r.buttons);
        EXPECT_EQ(layout.answers, r.answers) << r.buttons;
        EXPECT_EQ(layout.escape_answer, r.escape) << r.buttons;
    }
}

TEST(ScriptedMessageBoxTest, AnswersInOrderAndRecordsWhatWasAsked) {
    ScriptedBoxes boxes;
    // The text is a fragment that the question has to contain. The next expectation gives none and
    // so takes any question.
    boxes.face.Expect(kIdNo, QStringLiteral("cut"));
    boxes.face.Expect(kIdCancel);
    EXPECT_EQ(MessageBoxService(QStringLiteral("cut the line?"), kMbYesNo, kIdYes), kIdNo);
    EXPECT_EQ(MessageBoxService(QStringLiteral("save?"), kMbYesNoCancel, kIdNo), kIdCancel);
    ASSERT_EQ(boxes.face.Shown().size(), 2u);
    EXPECT_EQ(boxes.face.Shown()[0].buttons, kMbYesNo);
    EXPECT_EQ(boxes.face.Shown()[1].default_answer, kIdNo);
}

TEST(ScriptedMessageBoxTest, AnUnexpectedBoxIsRecorded) {
    // Used directly and not through ScriptedBoxes, whose destructor would fail the test for the
    // very boxes provoked here.
    ScriptedMessageBoxFace face;
    ScopedMessageBoxFace installed(&face);
    // With nothing expected the answer is what Escape would give, No, and not the default of Yes.
    EXPECT_EQ(MessageBoxService(QStringLiteral("surprise"), kMbYesNo, kIdYes), kIdNo);
    face.Expect(kIdYes, QStringLiteral("other"));
    // An expectation is waiting, but "other" does not occur in this question, so it counts as
    // unexpected and gets Cancel.
    EXPECT_EQ(MessageBoxService(QStringLiteral("surprise again"), kMbOkCancel, kIdOk), kIdCancel);
    EXPECT_EQ(face.Unexpected(),
              (QStringList{QStringLiteral("surprise"), QStringLiteral("surprise again")}));
}

TEST(ScriptedMessageBoxTest, ServiceModeAsksNobodyAndTakesTheDefault) {
    ScriptedBoxes boxes;  // no box expected
    ServiceModeGuard service(true);
    EXPECT_EQ(MessageBoxService(QStringLiteral("cut?"), kMbYesNo, kIdYes), kIdYes);
    // No is neither the first button nor the Escape answer of this box, so it can only have come
    // from the default argument.
    EXPECT_EQ(MessageBoxService(QStringLiteral("save?"), kMbYesNoCancel, kIdNo), kIdNo);
    EXPECT_TRUE(boxes.face.Shown().empty());
}

struct SeenBox {
    QString title, text;
    QStringList buttons;
    QString default_button;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Copies what is needed, as the box is gone once the blocking call returns. Another kind of widget
// gives an empty result.
SeenBox Look(QWidget* w) {
    SeenBox seen;
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) return seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* b : box->buttons()) seen.buttons.append(b->text());
    if (box->defaultButton()) seen.default_button = box->defaultButton()->text();
    return seen;
}

TEST(QtMessageBoxTest, ShowsTheTextUnderTheTitleWithTheFirstButtonAsDefault) {
    QtMessageBoxService face;
    ScopedMessageBoxFace installed(&face);
    SeenBox seen;
    WhenModal act([&](QWidget* w) {
        seen = Look(w);
        auto* box = qobject_cast<QMessageBox*>(w);
        // No is clicked although Yes is the default button, so the answer must follow the click.
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MessageBoxService(QStringLiteral("cut the line?"), kMbYesNo, kIdYes), kIdNo);
    ASSERT_TRUE(act.Acted());
    EXPECT_EQ(seen.title, ApplicationTitle());
    EXPECT_EQ(seen.text, QStringLiteral("cut the line?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons.size(), 2);
    EXPECT_EQ(seen.default_button, QString::fromUtf8("はい(&Y)"));
    EXPECT_TRUE(seen.buttons.contains(QString::fromUtf8("いいえ(&N)")));
}

TEST(QtMessageBoxTest, EscapeAnswersNoOrCancel) {
    QtMessageBoxService face;
    ScopedMessageBoxFace installed(&face);
    const struct {
        int buttons, answer;
    } rows[] = {
        {kMbYesNo, kIdNo}, {kMbYesNoCancel, kIdCancel}, {kMbOkCancel, kIdCancel}, {kMbOk, kIdOk}};
    for (const auto& r : rows) {
        WhenModal act([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        // The default answer is Yes each time, even for boxes without a Yes button, so an answer
        // taken from it would fail the row.
        EXPECT_EQ(MessageBoxService(QStringLiteral("question"), r.buttons, kIdYes), r.answer)
            << r.buttons;
        EXPECT_TRUE(act.Acted());
    }
}

TEST(QtMessageBoxTest, EnterTakesTheFirstButton) {
    QtMessageBoxService face;
    ScopedMessageBoxFace installed(&face);
    WhenModal act([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    // The default answer is for unattended runs only; the user's box still offers Yes first.
    EXPECT_EQ(MessageBoxService(QStringLiteral("save?"), kMbYesNoCancel, kIdNo), kIdYes);
}

TEST(QtMessageBoxTest, ServiceModeShowsNoBox) {
    QtMessageBoxService face;
    ScopedMessageBoxFace installed(&face);
    ServiceModeGuard service(true);
    // If a box does come up, rejecting it lets the test fail instead of waiting for a user.
    WhenModal act([](QWidget* w) {
        ADD_FAILURE() << "a box was shown";
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(MessageBoxService(QStringLiteral("cut?"), kMbYesNo, kIdYes), kIdYes);
    // Gives an action still queued the chance to run before its absence is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(act.Acted());
}

}  // namespace
}  // namespace hxr::transfer
