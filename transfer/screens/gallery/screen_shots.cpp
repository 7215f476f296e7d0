// Builds the real main window over a temporary data folder and writes a PNG of every screen and
// dialog the application has so far into a folder, in the language the machine asks for (the
// LCID of the registry store, else the locale):
//   hxr_screen_shots <folder>
// The launcher is taken idle and while listening on 127.0.0.1 (through the real agents).
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "platform/msg_api.h"
#include "transfer/core/comm_log_writer.h"
#include "transfer/core/language_select.h"
#include "transfer/core/message_box_service.h"
#include "transfer/core/platform_bridge.h"
#include "transfer/core/schedule_time.h"
#include "transfer/core/texts.h"
#include "transfer/screens/auto/commands_page.h"
#include "transfer/screens/auto/destinations_page.h"
#include "transfer/screens/auto/schedule_page.h"
#include "transfer/screens/dialogs/command_editor_dialog.h"
#include "transfer/screens/dialogs/date_dialog.h"
#include "transfer/screens/dialogs/send_folder_dialog.h"
#include "transfer/screens/elements/screen_fonts.h"
#include "transfer/screens/elements/wait_window.h"
#include "transfer/screens/model/auto_commands_model.h"
#include "transfer/screens/model/auto_destinations_model.h"
#include "transfer/screens/model/auto_schedule_model.h"
#include "transfer/screens/model/auto_screen_model.h"
#include "transfer/screens/model/comm_screen_models.h"
#include "transfer/screens/model/detail_dialog_model.h"
#include "transfer/screens/model/launcher_model.h"
#include "transfer/screens/model/log_view_model.h"
#include "transfer/screens/model/manual_screen_model.h"
#include "transfer/screens/model/transfer_doc.h"
#include "transfer/screens/model/transfer_view.h"
#include "transfer/screens/model/unit_registration_model.h"
#include "transfer/screens/settings/detail_dialog.h"
#include "transfer/screens/settings/unit_registration_dialog.h"
#include "transfer/screens/shell/launcher_screen.h"
#include "transfer/screens/shell/main_frame.h"
#include "transfer/screens/shell/qt_shell_face.h"
#include "transfer/screens/shell/shell_tray.h"
#include "transfer/screens/shell/tray_icon.h"

namespace hxr::transfer {
namespace {

// How long Settle serves events before a picture is taken.
constexpr int kSettleMs = 150;
// An upper limit, not a delay: ServeUntil returns as soon as its condition holds.
constexpr int kListenWaitMs = 30000;

// Carries the application's language over to the font code's own enum; a value outside the three
// is treated as Japanese.
ScreenLanguage ScreenLanguageOf(AppLanguage language) {
    switch (language) {
        case AppLanguage::kChinese:
            return ScreenLanguage::kChinese;
        case AppLanguage::kEnglish:
            return ScreenLanguage::kEnglish;
        case AppLanguage::kJapanese:
        default:
            return ScreenLanguage::kJapanese;
    }
}

// Serves Qt and the platform queue until done() or ms have passed.
bool ServeUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds gives true without
    // serving anything. Each pass serves both queues, so a condition that depends on either can
    // come true. The limit is checked between passes, so a slow handler can stretch the wait
    // beyond ms.
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        plat::msg::PumpPending();
        plat::msg::WaitMessage(10);
    }
    return true;
}

void Settle() {
    // The condition never holds, so this runs for the full kSettleMs; the false it returns is
    // expected and ignored.
    ServeUntil([] { return false; }, kSettleMs);
}

// A TCP port on 127.0.0.1 that nothing uses now (0 when none could be had).
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    // The zeroed address leaves the port at 0, which asks the system to pick a free one;
    // getsockname then reads back which it was. The socket is closed before returning so that the
    // real listener can bind the port, which means the number is not reserved.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof at;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &len) == 0) {
        // The port is stored in network byte order: the bytes 1F 90 become 8080.
        port = ntohs(at.sin_port);
    }
    ::close(fd);
    return port;
}

// Writes pictures into one folder and counts failures rather than stopping, so one screen that
// will not come up does not cost the others. Run turns the count into the exit status.
class Shots {
  public:
    explicit Shots(QString folder) : folder_(std::move(folder)) {}

    // Grabs the widget itself rather than the desktop, so windows lying over it do not show.
    // Folder "out" and name "launcher" give "out/launcher.png". Written paths go to standard
    // output and errors to standard error, so a script can read the list.
    void Save(const QString& name, QWidget& widget) {
        const QString path = folder_ + u'/' + name + QStringLiteral(".png");
        if (widget.grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "hxr_screen_shots: cannot write %s\n", qPrintable(path));
            ++failures_;
        }
    }
    // For a screen that never reached the state wanted; it counts the same as a file that could
    // not be written.
    void Fail(const char* what) {
        std::fprintf(stderr, "hxr_screen_shots: %s\n", what);
        ++failures_;
    }
    // Asks through the message-box routine; the box is grabbed once it is up, then dismissed.
    void SaveBox(const QString& name, int text, int buttons, int default_answer) {
        QTimer look;
        look.setInterval(20);
        bool taken = false;
        // Runs inside MessageBoxService below, while that call waits for an answer. Capturing
        // locals by reference works because the timer is itself a local and cannot fire after they
        // are gone.
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* box = QApplication::activeModalWidget();
            // No modal widget yet means try again in 20 ms; `taken` keeps a box from being saved
            // twice.
            if (!box || taken) return;
            taken = true;
            look.stop();
            Save(name, *box);
            // Dismisses the box so the blocked call returns; its answer is not used.
            box->close();
        });
        look.start();
        MessageBoxService(Text(text), buttons, default_answer);
        // The call came back without the timer having seen a box, so there is no picture and the
        // run must not pass as complete.
        if (!taken) Fail("a message box never showed");
    }
    int failures() const { return failures_; }

  private:
    QString folder_;
    int failures_ = 0;
};

// The dialogs of the command list and of the manual screen, shown over the main window.
void SaveDialogs(Shots& shots, QWidget& owner, const CCommonParam& setting) {
    // show() rather than exec(), so control comes back here to take the picture. reject() then
    // closes the dialog before its block ends and destroys it.
    const auto show = [&](const char* name, QDialog& dialog) {
        dialog.show();
        Settle();
        shots.Save(QString::fromLatin1(name), dialog);
        dialog.reject();
    };
    // One model serves both command dialogs. Each dialog lives in its own block and is gone before
    // the model is loaded again.
    CInputFileNameDlgModel editor({setting.send_dir, setting.recv_dir, false, false});
    CFileCmd command;
    command.kind = kCmdSend;
    command.local_file_name = QStringLiteral("prog.MOT");
    command.remote_file_name = QStringLiteral("\\prog.APP");
    editor.Load(command);
    {
        CInputFileNameDlg dialog(editor, &owner);
        show("dialog_144_send", dialog);
    }
    // The command keeps the file names set for the send; just the kind and the new name change.
    command.kind = kCmdRename;
    command.new_file = QStringLiteral("\\prog_old.APP");
    editor.Load(command);
    {
        CInputFileNameDlg dialog(editor, &owner);
        show("dialog_144_rename", dialog);
    }
    // The current time is passed for both arguments, so the picture changes with the day it is
    // taken.
    CInputDateDlgModel date(NowSeconds(), NowSeconds());
    {
        CInputDateDlg dialog(date, &owner);
        show("dialog_143", dialog);
    }
    CSelectDirDlgModel folder;
    folder.SetText(QStringLiteral("backup"));
    {
        CSelectDirDlg dialog(folder, &owner);
        show("dialog_183", dialog);
    }
}

// The command page of automatic setting 1 with one command of each kind, the second selected.
void SaveCommandPage(Shots& shots, CHxrTransferDoc& doc, CHxrTransferView& view) {
    // Works on a copy, so the sample commands do not replace those of the document.
    CAutoCommParam setting = doc.data().auto_comm[0];
    // Takes the PC name, the terminal name and the new name, in that order. An empty string marks
    // one the kind has no use for: a delete gives the terminal path alone.
    const auto command = [](int kind, const char* pc, const char* terminal, const char* renamed) {
        CFileCmd c;
        c.kind = kind;
        c.local_file_name = QString::fromUtf8(pc);
        c.remote_file_name = QString::fromUtf8(terminal);
        c.new_file = QString::fromUtf8(renamed);
        return c;
    };
    setting.commands = {command(kCmdSend, "master.dat", "\\RamDisk\\master.dat", ""),
                        command(kCmdReceive, "count_2026-12-31_all_shops.csv",
                                "\\RamDisk\\count_2026-12-31_all_shops.csv", ""),
                        command(kCmdRename, "", "\\prog\\app.APP", "\\prog\\app_old.APP"),
                        command(kCmdDelete, "", "\\log.txt", "")};
    CAutoSelFileModel model(doc, view, 0);
    model.Load(setting);
    // Rows count from 0, so 1 is the receive command, whose long file names show how the list
    // copes with width.
    model.Select(1);
    // The model is declared first and so outlives the page that refers to it.
    CAutoSelFileDlg page(model, nullptr);
    page.resize(470, 300);
    page.show();
    Settle();
    shots.Save(QStringLiteral("page_138"), page);
}

// The unit registration dialog in both modes over a few registered units of a settings file of
// its own, and the wait window its OK shows.
void SaveRegistration(Shots& shots, QWidget& owner, const QString& data) {
    // A separate document on its own file in the temporary folder, so these units do not mix with
    // the settings the main window runs on.
    CHxrTransferDoc sample(data + QStringLiteral("/registration.ini"));
    // Mixes cradle types, and short names with long ones, so each mode has units to list.
    const std::pair<const char*, int> units[] = {
        {"USB(COM3)", kCradleUsb},     {"USB(COM10)", kCradleUsb},
        {"MODEM(COM4)", kCradleModem}, {"COM5", kCradleCom},
        {"192.168.0.9", kCradleLan},   {"warehouse-gate-unit.example.local", kCradleLan},
        {"10.0.0.5", kCradleWireless}, {"HT-01", kCradleWireless}};
    for (const auto& [name, type] : units) {
        TransDestination d;
        d.name = QString::fromUtf8(name);
        d.ht.cradle_type = static_cast<uint16_t>(type);
        sample.data().term_set.destinations.push_back(d);
    }
    // Each mode gets a fresh model and dialog over the same units; the dialog is declared last and
    // so goes before its model.
    for (const auto& [mode, name] :
         {std::pair{CUnitRegistrationModel::kUsb, "dialog_139_usb"},
          std::pair{CUnitRegistrationModel::kWireless, "dialog_139_wireless"}}) {
        CUnitRegistrationModel model(sample, mode, 9004, UnitSearch{});
        CUCAddDlg dialog(model, &owner);
        dialog.show();
        Settle();
        shots.Save(QString::fromLatin1(name), dialog);
        dialog.reject();
    }
    // reject() does nothing on a wait window, so it leaves the screen when this pointer is
    // destroyed at the end of the function.
    const std::unique_ptr<WaitWindow> wait =
        WaitWindow::Open(&owner, Text(CUnitRegistrationModel::kWaitText));
    Settle();
    shots.Save(QStringLiteral("dialog_142"), *wait);
}

// The start-time page alone, on an every-N-days schedule (its date button enabled).
void SaveSchedulePage(Shots& shots, CHxrTransferDoc& doc, CHxrTransferView& view) {
    // A copy again: the schedule below is loaded into the page's model without being written to
    // the document.
    CAutoCommParam setting = doc.data().auto_comm[0];
    setting.enabled = 1;
    setting.cycle = kCycleEveryNDays;
    // With the cycle above this makes the schedule run every 2 days.
    setting.what_every_day = 2;
    setting.start_time = static_cast<uint32_t>(NowSeconds());
    setting.input_opening_day = static_cast<uint32_t>(NowSeconds());
    CAutoScheduleModel model(doc, view, 0);
    model.Load(setting);
    CAutoScheduleDlg page(model, nullptr);
    page.show();
    Settle();
    shots.Save(QStringLiteral("page_136"), page);
}

// The destinations page of automatic setting 1 on its own, as its tab shows it.
void SaveDestinationsPage(Shots& shots, CHxrTransferDoc& doc, CHxrTransferView& view) {
    CAutoSetCommModel model(doc, view, 0);
    CAutoSetCommDlg page(model, nullptr);
    // Loads the document's own setting, unlike the schedule and command pages. What it lists are
    // the loopback and COM1 destinations that Run puts there.
    model.Load(doc.data().auto_comm[0]);
    page.show();
    Settle();
    shots.Save(QStringLiteral("page_137"), page);
}

// The manual screen's folders: a few PC files, a terminal tree served by hxrterm on 127.0.0.1.
void PrepareManual(CParamData& d, const QString& data, int port) {
    const auto write = [](const QString& path, const QByteArray& bytes) {
        // QFile does not create folders, so the parent path is made first, for example
        // term/RamDisk for goods.dat.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    };
    for (const char* name : {"master.dat", "report.csv", "inventory_2026-12-31_all_shops.csv"}) {
        write(data + QStringLiteral("/pc/") + QString::fromUtf8(name), "data");
    }
    for (const char* name : {"RamDisk/goods.dat", "RamDisk/count.csv", "prog/app.APP", "log.txt"}) {
        write(data + QStringLiteral("/term/") + QString::fromUtf8(name), "data");
    }
    // Replaces the recv folder that Run gave to the four blocks alike, so this function has to be
    // called after that loop.
    d.manual.recv_dir = data + QStringLiteral("/pc/");
    TransDestination terminal;
    terminal.ht.cradle_type = kCradleWireless;
    // The same port is later handed to hxrterm; the two have to agree or the manual screen finds
    // no terminal.
    terminal.ht.port_no = static_cast<uint16_t>(port);
    // The address field is a fixed array, and snprintf keeps the text and its ending zero within
    // it.
    std::snprintf(terminal.ht.ip_address, sizeof terminal.ht.ip_address, "127.0.0.1");
    terminal.name = QStringLiteral("127.0.0.1");
    terminal.selected = 1;
    d.manual.destinations = {terminal};
}

// The manual screen connected to the terminal, its PC and terminal lists filled.
void SaveManualConnected(Shots& shots, CHxrTransferView& view, QWidget& frame, const QString& data,
                         int port) {
    QProcess terminal;
    // hxrterm is looked for beside this program. It serves the term folder that PrepareManual
    // filled, so that has to run first.
    terminal.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/hxrterm"),
        {QStringLiteral("serve"), QStringLiteral("tcp:%1").arg(port), QStringLiteral("--root"),
         data + QStringLiteral("/term"), QStringLiteral("--name"), QStringLiteral("HT-01")});
    if (!terminal.waitForStarted(5000)) {
        shots.Fail("hxrterm did not start");
        return;
    }
    // A started process need not have opened its port yet, so it gets half a second before the
    // connection is tried.
    ServeUntil([] { return false; }, 500);
    // An unchecked cast: it holds only while the view's manual model really is a
    // CManualTransferModel.
    auto& manual = static_cast<CManualTransferModel&>(view.manual());
    view.ShowScreen(kScreenManual);
    manual.Connect();
    // The connection is made while events are served, so success is read from the transfer
    // controls becoming active.
    if (ServeUntil([&] { return manual.transfer_controls_active(); }, kListenWaitMs)) {
        manual.SetSelection(ManualList::kPc, {1});
        // Raised by hand so that the screen takes up the new selection before the grab.
        emit manual.changed();
        Settle();
        shots.Save(QStringLiteral("manual_connected"), frame);
    } else {
        shots.Fail("the manual screen did not connect to hxrterm");
    }
    // Runs after a failed connection too. The wait for idle comes before the terminal is killed,
    // so that the connection is closed from this side first.
    manual.Disconnect();
    ServeUntil([&] { return view.GetCommMode() == kCommIdle; }, kListenWaitMs);
    view.ShowScreen(kScreenLauncher);
    terminal.kill();
    terminal.waitForFinished(5000);
}

// The log view after the listening and the manual connection above, in both modes.
void SaveLogView(Shots& shots, CHxrTransferView& view, QWidget& frame) {
    auto& log_view = static_cast<CLogViewModel&>(*view.Screen(kScreenLogView));
    view.ShowScreen(kScreenLogView);
    // Sets the mode outright, so the picture does not depend on which one was in use before.
    log_view.OnModeRadio(CLogViewModel::kSimple);
    Settle();
    shots.Save(QStringLiteral("log_view_simple"), frame);
    log_view.OnModeRadio(CLogViewModel::kDetailed);
    Settle();
    shots.Save(QStringLiteral("log_view_detailed"), frame);
    // Puts simple mode back before leaving, so the detailed one does not carry over.
    log_view.OnModeRadio(CLogViewModel::kSimple);
    view.ShowScreen(kScreenLauncher);
}

// Fills a temporary data folder and saves the settings, builds the main window on them, then goes
// through the screens, pages, dialogs, boxes and menus. It returns 1 when the set-up fails or a
// picture is missing, else 0. Locals are destroyed in reverse order: the frame goes before the
// view, the view before the document and the log, and the temporary folder last.
int Run(const QString& folder) {
    QDir().mkpath(folder);
    QTemporaryDir data;
    if (!data.isValid()) return 1;
    // Set before the objects below are built, so that whatever reads the variable finds the
    // temporary folder and not the user's own data.
    qputenv("HXR_DATA_DIR", QFile::encodeName(data.path()));

    PlatformBridge bridge;
    CommLogWriter log;
    log.Install();
    log.Open(data.filePath(QStringLiteral("HxrTransfer.log")));

    CHxrTransferDoc doc(data.filePath(QStringLiteral("HxrTransfer.ini")));
    CParamData& d = doc.data();
    // The four blocks have different types but share the base CCommonParam, so one loop can give
    // them all the same folders.
    for (CCommonParam* block : std::initializer_list<CCommonParam*>{
             &d.listen, &d.manual, &d.auto_comm[0], &d.auto_comm[1]}) {
        block->recv_dir = data.filePath(QStringLiteral("recv")) + u'/';
        block->send_dir = data.filePath(QStringLiteral("send")) + u'/';
    }
    d.system_param.temp_folder = data.filePath(QStringLiteral("temp"));
    // A result of 0 does not end the run; the listening pictures are then skipped and counted as a
    // failure.
    const int port = FreeLoopbackPort();
    TransDestination loopback;
    loopback.ht.cradle_type = HXCOMM_CRADLE_SOCKSV;
    loopback.ht.port_no = static_cast<uint16_t>(port);
    std::snprintf(loopback.ht.ip_address, sizeof loopback.ht.ip_address, "127.0.0.1");
    loopback.name = QStringLiteral("127.0.0.1:%1").arg(port);
    loopback.selected = 1;
    d.listen.destinations.push_back(loopback);
    TransDestination serial;
    serial.ht.cradle_type = HXCOMM_CRADLE_COM;
    serial.ht.port_no = 1;
    serial.name = QStringLiteral("COM1");
    // The first automatic setting gets one network and one serial destination, so its page shows
    // both kinds.
    d.auto_comm[0].destinations = {loopback, serial};
    d.auto_comm[0].exist_sub_recv_dir = 1;
    const int term_port = FreeLoopbackPort();
    PrepareManual(d, data.path(), term_port);
    // The settings go to disk before the view is built on the document; if they cannot be written,
    // there is no point in going on.
    if (!doc.Save().ok()) return 1;

    QtShellFace face;
    CHxrTransferView view(doc, face);
    view.SetLogWriter(&log);
    ParamLoadOptions options;
    options.program_folder = data.path() + u'/';
    options.now = NowSeconds();
    view.Start(options);
    CMainFrame frame(doc, view, face, std::make_unique<StandInTrayIcon>(true));
    frame.show();
    Settle();

    Shots shots(folder);
    shots.Save(QStringLiteral("launcher"), frame);
    const std::pair<int, const char*> screens[] = {{kScreenSystemSettings, "system_settings"},
                                                   {kScreenManual, "manual"},
                                                   {kScreenListen, "listen"},
                                                   {kScreenAuto1, "automatic_1"},
                                                   {kScreenAuto2, "automatic_2"},
                                                   {kScreenLogView, "log_view"}};
    // Each screen is shown, given time to settle and saved; only the two automatic ones go on to
    // the tab loop below.
    for (const auto& [index, name] : screens) {
        view.ShowScreen(index);
        Settle();
        shots.Save(QString::fromLatin1(name), frame);
        if (index != kScreenAuto1 && index != kScreenAuto2) continue;
        // The automatic screens' other two pages.
        auto& automatic = static_cast<CAutoCommModel&>(view.automatic(index - kScreenAuto1));
        for (int tab : {CAutoCommModel::kDestinationsTab, CAutoCommModel::kCommandsTab}) {
            automatic.SelectTab(tab);
            Settle();
            // Names count tabs from 1: a tab value of 1 on the first automatic screen gives
            // "automatic_1_tab2".
            shots.Save(QStringLiteral("%1_tab%2").arg(QString::fromLatin1(name)).arg(tab + 1),
                       frame);
        }
        // Goes back to the schedule tab, the page that the picture taken before the loop stands
        // for.
        automatic.SelectTab(CAutoCommModel::kScheduleTab);
    }
    view.ShowScreen(kScreenLauncher);

    // Without a port, or when StartListening refuses, the other branch is taken at once with no
    // wait. Otherwise the launcher's status is compared with text 6006 from the same catalogue, so
    // the test works in whichever language was loaded.
    if (port != 0 && view.listen().StartListening() &&
        ServeUntil([&] { return view.launcher().status().text == Text(6006); }, kListenWaitMs)) {
        Settle();
        shots.Save(QStringLiteral("launcher_listening"), frame);
        view.ShowScreen(kScreenListen);
        Settle();
        shots.Save(QStringLiteral("listen_listening"), frame);
        // Listening is not stopped here; StopListening is called at the end of Run.
        view.ShowScreen(kScreenLauncher);
    } else {
        shots.Fail("listening on 127.0.0.1 did not start");
    }

    SaveManualConnected(shots, view, frame, data.path(), term_port);
    SaveLogView(shots, view, frame);
    // Only the folders of the first automatic setting are used, as starting folders for the
    // command editor.
    SaveDialogs(shots, frame, d.auto_comm[0]);
    SaveSchedulePage(shots, doc, view);
    SaveDestinationsPage(shots, doc, view);
    SaveCommandPage(shots, doc, view);
    {
        CDetailDialogModel detail(doc);
        CDetailDialog dialog(detail, &frame);
        dialog.show();
        Settle();
        shots.Save(QStringLiteral("dialog_189"), dialog);
        dialog.reject();
    }
    SaveRegistration(shots, frame, data.path());

    // The box pictures are named after the number of the text they show, so a file can be matched
    // with its catalogue entry.
    shots.SaveBox(QStringLiteral("box_7000"), 7000, kMbYesNo, kIdYes);
    shots.SaveBox(QStringLiteral("box_7001"), 7001, kMbYesNoCancel, kIdYes);
    shots.SaveBox(QStringLiteral("box_106"), CMainFrame::kTrayFailedText, kMbOk, kIdOk);
    shots.SaveBox(QStringLiteral("box_119"), CAutoSelFileModel::kTextZipQuestion, kMbYesNo, kIdNo);

    QMenu& menu = frame.tray().menu();
    // popup() returns at once, unlike exec(), so the code can wait for the menu and save it.
    menu.popup(frame.geometry().center());
    if (ServeUntil([&] { return menu.isVisible(); }, 5000)) {
        Settle();
        shots.Save(QStringLiteral("tray_menu"), menu);
    } else {
        shots.Fail("the tray menu did not open");
    }
    // Closes this popup before the launcher's menu is opened.
    menu.hide();

    // The launcher's own menu, opened by a right click on its background.
    CLauncherScreen& launcher = frame.launcher_screen();
    QMenu& way_in = launcher.menu();
    const QPoint at(120, 300);
    // The event needs the point in both the launcher's and the screen's coordinates. Sending it
    // directly means no real mouse has to be there.
    QContextMenuEvent right_click(QContextMenuEvent::Mouse, at, launcher.mapToGlobal(at));
    // sendEvent returns when the handler does, so the handler must leave the menu open without
    // blocking, or the wait below would start too late.
    QApplication::sendEvent(&launcher, &right_click);
    if (ServeUntil([&] { return way_in.isVisible(); }, 5000)) {
        Settle();
        shots.Save(QStringLiteral("launcher_menu"), way_in);
    } else {
        shots.Fail("the launcher's menu did not open");
    }
    way_in.hide();

    // Stops listening and gives the view up to 30 seconds to become idle, so that work in progress
    // can end before the view, the document and the data folder are destroyed.
    view.listen().StopListening();
    ServeUntil([&] { return view.GetCommMode() == kCommIdle; }, kListenWaitMs);
    return shots.failures() == 0 ? 0 : 1;
}

}  // namespace
}  // namespace hxr::transfer

int main(int argc, char** argv) {
    using namespace hxr::transfer;
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    // A single argument starting with '-' is taken for an option, so "--help" prints the usage and
    // returns 2 rather than creating a folder of that name.
    if (args.size() != 2 || args[1].startsWith(u'-')) {
        std::fprintf(stderr, "usage: hxr_screen_shots <folder>\n");
        return 2;
    }
    // The catalogue has to be chosen first: the font substitutions and the texts on the screens
    // are read from it.
    const LanguageChoice language = LoadTransferLanguage();
    InstallFontSubstitutions(ScreenLanguageOf(language.used));
    return Run(args[1]);
}
