// Shows the common screen elements and the artwork together, so they can be looked at as a user
// sees them. With "--grab <folder>" it writes one PNG per sheet and exits.
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <vector>

#include "transfer/core/texts.h"
#include "transfer/screens/elements/artwork.h"
#include "transfer/screens/elements/bitmap_screen.h"
#include "transfer/screens/elements/color_label.h"
#include "transfer/screens/elements/coloring_screen.h"
#include "transfer/screens/elements/colorref.h"
#include "transfer/screens/elements/control_id.h"
#include "transfer/screens/elements/cursor_tooltip.h"
#include "transfer/screens/elements/file_list_box.h"
#include "transfer/screens/elements/help_box.h"
#include "transfer/screens/elements/image_button.h"
#include "transfer/screens/elements/in_place_edit.h"
#include "transfer/screens/elements/qt_message_box_service.h"
#include "transfer/screens/elements/screen_fonts.h"
#include "transfer/screens/elements/transfer_error_notice.h"
#include "transfer/screens/elements/wait_window.h"

namespace hxr::transfer {
namespace {

QString U(const char* s) {
    return QString::fromUtf8(s);
}

// Asks for the strip with a hover frame each time, so that Hover() has a fourth frame to bring up.
// The parent owns the button, and the caller may go on to change its state.
ImageButton* Button(QWidget* parent, int id, int art, const QString& caption, QRect at) {
    auto* b = new ImageButton(parent);
    SetControlId(b, id, caption);
    b->SetBitmap(art, true);
    b->SetCaption(caption);
    b->setGeometry(at);
    return b;
}

// Makes a widget believe the mouse came in, without a real pointer. No leave event follows, so the
// hover look stays for the grab. sendEvent delivers at once, which lets the event live on the
// stack.
void Hover(QWidget* w) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(w, &enter);
}

// The top screen's arrangement on the shared background.
QWidget* LauncherSheet() {
    // Has no parent: GrabAll deletes the sheet itself, while in main the tab widget takes it over.
    auto* screen = new BitmapScreen;
    screen->SetBackgroundBitmap(196);
    // Fixed at the picture's own size, because the children below are placed by absolute
    // coordinates on it.
    screen->setFixedSize(ArtSize(196));
    auto* title = new QLabel(screen);
    title->setPixmap(ArtPixmap(178));
    title->setGeometry(510, 0, 273, 32);
    auto* caption = new ColorLabel(screen);
    caption->SetFaceName(Text(kProportionalFaceText));
    caption->SetPointSize(ScreenPointSize(1300));
    caption->SetBold(true);
    caption->SetTextColor(kBlack);
    caption->SetBackgroundColor(kLauncherBackground);
    caption->setText(U("現在の状況"));
    caption->setGeometry(200, 87, 184, 18);
    auto* status = new ColorLabel(screen);
    status->SetFaceName(Text(kProportionalFaceText));
    status->SetPointSize(ScreenPointSize(1304));
    status->SetBold(true);
    status->SetTextColor(kBlack);
    status->SetBackgroundColor(kListeningGreen);
    status->SetFrame(ColorLabel::kRectangle);
    status->setText(U("待ち受け中"));
    status->setGeometry(200, 108, 418, 108);
    Button(screen, 1000, 156, U("待ち受け"), {548, 222, 70, 33});
    // Shown hovered, so the launcher sheet has one button in that state beside the normal ones.
    Hover(Button(screen, 1003, 157, U("システム設定"), {660, 108, 109, 66}));
    Button(screen, 1011, 159, U("手動通信"), {660, 292, 109, 66});
    Button(screen, 1014, 160, U("終了"), {660, 402, 109, 30});
    return screen;
}

// Every button face in its four states, and the top button at both of its sizes.
QWidget* ButtonSheet() {
    auto* sheet = new ColoringScreen;
    sheet->SetBackgroundColor(kScreenBackground);
    struct Face {
        int art;
        const char* caption;
        QSize size;
    };
    const Face faces[] = {{156, "待ち受け", {70, 33}},  {157, "システム設定", {109, 66}},
                          {159, "手動通信", {109, 66}}, {160, "終了", {109, 30}},
                          {163, "トップへ", {85, 27}},  {163, "トップへ", {85, 32}}};
    const char* states[] = {"通常", "押下", "無効", "ホバー"};
    int y = 10;
    for (int s = 0; s < 4; ++s) {
        auto* l = new QLabel(U(states[s]), sheet);
        // Columns are 130 apart. Labels start at 30, 160, 290 and 420, ten to the right of the
        // buttons beneath them.
        l->setGeometry(10 + 130 * s + 20, y, 100, 16);
    }
    y += 22;
    // One row per face, each as tall as its button plus a gap of 12. Rows start at y 32, 77, 155,
    // 233, 275 and 314, and y ends at 358, which becomes the sheet's height.
    for (const Face& face : faces) {
        for (int s = 0; s < 4; ++s) {
            auto* b = Button(sheet, face.art, face.art, U(face.caption),
                             {10 + 130 * s + 10, y, face.size.width(), face.size.height()});
            // The tests follow the order of the states array: column 0 stays normal, 1 is held
            // down, 2 is disabled and 3 is hovered. A change to that array has to be matched here.
            if (s == 1) b->setDown(true);
            if (s == 2) b->setEnabled(false);
            if (s == 3) Hover(b);
        }
        y += face.size.height() + 12;
    }
    // The last column starts at 410 and the widest face is 109, so 540 leaves a margin of 21.
    sheet->setFixedSize(540, y);
    return sheet;
}

// Widgets made here without a parent go into `keep`; the caller deletes those, since deleting the
// sheet does not reach them.
QWidget* ElementSheet(std::vector<QWidget*>& keep) {
    auto* sheet = new ColoringScreen;
    sheet->SetBackgroundColor(kScreenBackground);
    sheet->setFixedSize(640, 360);
    const struct {
        int frame;
        std::uint32_t back;
        const char* text;
    } labels[] = {{ColorLabel::kNoFrame, kLauncherBackground, "枠なし"},
                  {ColorLabel::kBottomLine, kWhite, "下線"},
                  {ColorLabel::kRectangle, kVersionBoxBlue, "Ver 1.32"},
                  {ColorLabel::kRectangle, kListeningGreen, "待ち受け中"}};
    int y = 12;
    for (const auto& l : labels) {
        auto* label = new ColorLabel(sheet);
        label->SetFrame(l.frame);
        label->SetBackgroundColor(l.back);
        label->SetTextColor(kBlack);
        label->setText(U(l.text));
        label->setGeometry(12, y, 190, 24);
        // Labels are 24 high on a pitch of 32, at y 12, 44, 76 and 108.
        y += 32;
    }
    auto* list = new FileListBox(sheet);
    SetControlId(list, 1052);
    list->addItems({U("受信データ_0412.csv"), QStringLiteral("MASTER.DAT"), U("商品マスタ.txt"),
                    QStringLiteral("report-2024-04.log"), QStringLiteral("config.ini")});
    list->setGeometry(220, 12, 200, 150);
    list->item(1)->setSelected(true);
    list->setCurrentRow(1);
    auto* rename = new InPlaceEdit(sheet);
    // Rows count from 0, so the box covers the third name. It has to come after the list's
    // setGeometry and addItems, because the box takes the item's rectangle once and does not
    // follow later changes.
    rename->OpenOver(*list, 2);
    auto* help = new HelpBox(sheet);
    help->setPlainText(
        U("PCのファイルを選び、矢印ボタンで端末へ送信します。\n"
          "F2キーで名前を変更できます。"));
    help->setGeometry(220, 176, 400, 60);
    // Made without a parent, so it would be missing from a grab of the sheet. Its own picture is
    // taken and put into a label instead.
    auto* tip = new CursorToolTip;
    keep.push_back(tip);
    tip->setText(U("受信データ_0412_長い名前.csv"));
    // The tip is never shown, so it is sized to its text by hand before the grab.
    tip->adjustSize();
    auto* tip_shot = new QLabel(sheet);
    tip_shot->setPixmap(tip->grab());
    tip_shot->move(430, 60);
    auto* icons = new QWidget(sheet);
    auto* row = new QHBoxLayout(icons);
    for (int side : {16, 24, 32, 48, 64, 128}) {
        auto* icon = new QLabel(icons);
        // One picture asked for at six sizes, aligned at the bottom so they can be compared.
        icon->setPixmap(ArtIcon(128).pixmap(side, side));
        row->addWidget(icon, 0, Qt::AlignBottom);
    }
    icons->setGeometry(12, 210, 360, 150);
    return sheet;
}

// Returns the process's exit status: 0 when no counted save failed, else 1. It needs no user,
// since it closes or deletes by itself what it opens.
int GrabAll(const QString& folder) {
    QDir().mkpath(folder);
    std::vector<QWidget*> keep;
    const std::pair<const char*, QWidget*> sheets[] = {{"launcher", LauncherSheet()},
                                                       {"buttons", ButtonSheet()},
                                                       {"elements", ElementSheet(keep)}};
    int failures = 0;
    for (const auto& [name, widget] : sheets) {
        widget->show();
        // Lets the show, layout and paint events run before the picture is taken.
        QApplication::processEvents();
        if (!widget->grab().save(folder + QStringLiteral("/%1.png").arg(QString::fromUtf8(name))))
            ++failures;
    }
    // The notice frees itself on close, so it goes into neither `sheets` nor `keep`, whose widgets
    // are deleted below.
    auto* notice = TransferErrorNotice::Open(nullptr, U("端末 HX-R01 への送信に失敗しました。\n"
                                                        "ファイル：MASTER.DAT\n結果：-313"));
    // Held by a unique_ptr, so the wait window stays up until this function returns.
    auto wait = WaitWindow::Open(nullptr, U("通信を終了しています。しばらくお待ちください。"));
    QApplication::processEvents();
    if (!notice->grab().save(folder + QStringLiteral("/notice.png"))) ++failures;
    if (!wait->grab().save(folder + QStringLiteral("/wait.png"))) ++failures;
    ArtPixmap(196).save(folder + QStringLiteral("/art_196.png"));
    for (int n : {156, 157, 159, 160, 163, 178}) {
        ArtPixmap(n).save(folder + QStringLiteral("/art_%1.png").arg(n));
    }
    ArtPixmap(128, {256, 256}).save(folder + QStringLiteral("/art_128.png"));
    // A question as the message-box routine shows it: grabbed once up, then answered.
    QtMessageBoxService face;
    // Declared after `face` and so destroyed before it; the installed pointer does not outlive its
    // target.
    ScopedMessageBoxFace installed(&face);
    QTimer look;
    look.setInterval(20);
    // MessageBoxService blocks while the box is up, but the box's own event loop still fires
    // timers. This one looks every 20 ms for a modal widget and stops itself before the grab, so
    // the box is taken once. Closing the box lets the blocked call return.
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            look.stop();
            if (!box->grab().save(folder + QStringLiteral("/message_box.png"))) ++failures;
            box->close();
        }
    });
    // Must be started before the call below, which does not return until the box is closed.
    look.start();
    MessageBoxService(U("継続するには通信を切断する必要があります。通信を切断してよろしいですか？"),
                      kMbYesNo, kIdYes);
    notice->close();
    for (const auto& sheet : sheets) delete sheet.second;
    for (QWidget* w : keep) delete w;
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace hxr::transfer

// Without arguments it opens the sheets as tabs, and with a folder it grabs them and exits. Wrong
// usage returns 2, to tell it from a failed grab, which returns 1.
int main(int argc, char** argv) {
    using namespace hxr::transfer;
    QApplication app(argc, argv);
    // Comes before the first ScreenFont, so the face named there already has its substitutes.
    InstallFontSubstitutions(ScreenLanguage::kJapanese);
    QApplication::setFont(ScreenFont(kProportionalFaceText, 1300));
    const QStringList args = QApplication::arguments();
    // The count includes the program's name: "--grab out" makes 3, while "--grab" alone makes 2
    // and ends in the usage text.
    if (args.size() == 3 && args[1] == QStringLiteral("--grab")) return GrabAll(args[2]);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: hxr_elements_gallery [--grab <folder>]\n");
        return 2;
    }
    // Declared after `app`, so the tabs and the sheets they own are destroyed while the
    // application object still exists.
    QTabWidget tabs;
    std::vector<QWidget*> keep;
    tabs.addTab(LauncherSheet(), QStringLiteral("launcher"));
    tabs.addTab(ButtonSheet(), QStringLiteral("buttons"));
    tabs.addTab(ElementSheet(keep), QStringLiteral("elements"));
    tabs.setWindowTitle(ApplicationTitle());
    tabs.setWindowIcon(ArtIcon(128));
    tabs.show();
    const int status = app.exec();
    for (QWidget* w : keep) delete w;
    return status;
}
