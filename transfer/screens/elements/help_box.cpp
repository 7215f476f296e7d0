#include "transfer/screens/elements/help_box.h"

#include "transfer/core/texts.h"
#include "transfer/screens/elements/color_label.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/screen_fonts.h"

namespace hxr::transfer {

HelpBox::HelpBox(QWidget* parent) : QPlainTextEdit(parent) {
    SetControlId(this, kControlId);
    setReadOnly(true);
    setFrameStyle(QFrame::NoFrame);
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, FromColorRef(kWhite));
        p.setColor(group, QPalette::Text, FromColorRef(kBlack));
    }
    setPalette(p);
    setBackgroundVisible(false);
}

HelpBox* AddHelpSection(QWidget* screen, const QString& caption, const QRect& caption_at,
                        const QRect& frame_at, const QString& text) {
    constexpr int kCaptionId = 1042;
    constexpr int kFrameId = 1049;
    constexpr int kCaptionSizeText = 1302;
    auto* label = new ColorLabel(screen);
    SetControlId(label, kCaptionId, caption);
    label->SetFaceName(Text(kFixedFaceText));
    label->SetPointSize(ScreenPointSize(kCaptionSizeText));
    label->SetBold(true);
    label->SetTextColor(kBlack);
    label->SetBackgroundColor(kScreenBackground);
    label->setText(caption);
    label->setGeometry(caption_at);
    auto* frame = new ColorLabel(screen);
    SetControlId(frame, kFrameId, caption);
    frame->SetFrame(ColorLabel::kRectangle);
    frame->SetBackgroundColor(kWhite);
    frame->setGeometry(frame_at);
    auto* help = new HelpBox(screen);
    help->setGeometry(frame_at.adjusted(2, 2, -2, -2));
    help->setPlainText(text);
    return help;
}

}  // namespace hxr::transfer
