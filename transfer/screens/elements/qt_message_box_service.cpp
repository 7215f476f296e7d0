/*
 * Builds a QMessageBox from a button set and turns the click back into an answer id.
 * MessageBoxLayoutFor supplies the answers in order and the one Escape stands for. Show adds a
 * button per answer, keeps the pairs, blocks in exec() and then looks up the clicked button among
 * them.
 */
#include "transfer/screens/elements/qt_message_box_service.h"

#include <QAbstractButton>
#include <QPushButton>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/control_id.h"

namespace hxr::transfer {
namespace {

// Unknown ids fall to No here and in ButtonText, so face and words agree.
QMessageBox::StandardButton ToStandard(int answer) {
    switch (answer) {
        case kIdOk:
            return QMessageBox::Ok;
        case kIdCancel:
            return QMessageBox::Cancel;
        case kIdYes:
            return QMessageBox::Yes;
        case kIdNo:
        default:
            return QMessageBox::No;
    }
}

// The buttons' words come from the catalogue, so they follow the application's language.
int ButtonText(int answer) {
    switch (answer) {
        case kIdOk:
            return 63090;
        case kIdCancel:
            return 63091;
        case kIdYes:
            return 63092;
        case kIdNo:
        default:
            return 63093;
    }
}

}  // namespace

int QtMessageBoxService::Show(const QString& text, int buttons, int) {
    const MessageBoxLayout layout = MessageBoxLayoutFor(buttons);
    QMessageBox box(owner_);
    box.setWindowTitle(ApplicationTitle());
    box.setText(text);
    // Questions carry a question sign; a box with OK alone tells something.
    box.setIcon(layout.answers.size() > 1 ? QMessageBox::Question : QMessageBox::Information);
    QList<std::pair<QAbstractButton*, int>> made;
    for (int answer : layout.answers) {
        QAbstractButton* button = box.addButton(ToStandard(answer));
        const QString words = CatalogueText(QByteArray::number(ButtonText(answer)).constData());
        // With no catalogue text the standard button keeps Qt's own wording.
        if (!words.isEmpty()) button->setText(words);
        made.append({button, answer});
    }
    // The first answer is the default whatever the caller passed; front() needs at least one
    // answer.
    box.setDefaultButton(qobject_cast<QPushButton*>(made.front().first));
    for (const auto& [button, answer] : made) {
        if (answer == layout.escape_answer) box.setEscapeButton(button);
    }
    box.exec();
    for (const auto& [button, answer] : made) {
        if (box.clickedButton() == button) return answer;
    }
    // Reached when the clicked button is none of those recorded.
    return layout.escape_answer;
}

}  // namespace hxr::transfer
