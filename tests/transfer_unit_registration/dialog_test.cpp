// The registration dialog as the screens open it: its look in both modes, OK applying the new
// unit list to every destination list (and the file), Cancel changing nothing, the tooltip.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>

#include "transfer/core/message_box_layout.h"
#include "transfer/core/texts.h"
#include "transfer/screens/elements/cursor_tooltip.h"
#include "transfer/screens/elements/wait_window.h"
#include "transfer/screens/model/listen_screen_model.h"
#include "transfer_unit_registration/registration_fixture.h"

namespace hxr::transfer {
namespace {

using registration_test::Entries;
using registration_test::RegistrationTest;
using registration_test::Unit;
using Model = CUnitRegistrationModel;
using Strings = std::vector<std::string>;

// Opens the registration dialog from a real shell and checks what it shows and what OK, Cancel and
// a failed write leave behind. MakeRegistered fills the settings and starts the shell, AddPort
// supplies the ports that a search finds, and RunModal runs the dialog while a callback presses
// its buttons. OK carries the new unit list into five destination lists, in memory and in the
// file, so the tests compare both through Entries. Ports have to be added before the search button
// is pressed.
TEST_F(RegistrationTest, BothModesShowTheirCaptionTypesSearchButtonAndNote) {
    MakeRegistered({Unit("USB(COM3)", kCradleUsb), Unit("COM5", kCradleCom),
                    Unit("MODEM(COM4)", kCradleModem), Unit("192.168.0.9", kCradleLan),
                    Unit("10.0.0.5", kCradleWireless), Unit("HT-01", kCradleWireless)});
    struct Case {
        int mode;
        int caption;
        bool search;
        Strings rows;
    };
    // The two modes split the units by cradle type. MODEM(COM4) comes before COM5 although it was
    // registered after it, so the rows do not follow the order of registration.
    const std::vector<Case> cases = {
        {Model::kUsb, 61205, true, {"USB(COM3)", "MODEM(COM4)", "COM5", "192.168.0.9"}},
        {Model::kWireless, 61204, false, {"10.0.0.5", "HT-01"}},
    };
    for (const Case& c : cases) {
        RunModal(c.mode, [&](CUCAddDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), Text(c.caption));
            QPushButton* search = Button(dialog, Model::kSearchButton);
            // A failed ASSERT leaves only this lambda; RunModal then rejects the dialog that is
            // still open, so the modal run ends anyway.
            ASSERT_NE(search, nullptr);
            EXPECT_EQ(search->isVisible(), c.search);
            EXPECT_EQ(search->isEnabled(), c.search);
            Strings rows;
            for (int i = 0; i < dialog.list().count(); ++i) {
                rows.push_back(dialog.list().item(i)->text().toStdString());
            }
            EXPECT_EQ(rows, c.rows);
            EXPECT_EQ(dialog.list().selectionMode(), QAbstractItemView::SingleSelection);
            auto* label = dialog.findChild<QLabel*>(QString::number(Model::kListLabel));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), TextId("D139.1152"));
            auto* note = dialog.findChild<QPlainTextEdit*>(QString::number(Model::kNote));
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->toPlainText(), Text(Model::kNoteText));
            EXPECT_TRUE(note->isReadOnly());
            EXPECT_EQ(note->frameShape(), QFrame::Box);
        });
    }
}

// Ports COM3 (plain) and COM5 (a USB unit); each list had its own entries and selections.
TEST_F(RegistrationTest, OkAppliesTheNewUnitsToAllFiveListsKeepingTheirSelections) {
    AddPort(3, false);
    AddPort(5, true);
    MakeRegistered(
        {Unit("MODEM(COM3)", kCradleModem, 1, 3), Unit("COM8", kCradleCom, 1, 8),
         Unit("192.168.0.20", kCradleLan, 1, 9100, "192.168.0.20"),
         Unit("10.0.0.7", kCradleWireless, 1, 65010, "10.0.0.7")},
        [](CParamData& d) {
            // The default differs from the ports already stored (9100 and 9101), so a 9200 in the
            // results marks an entry that was newly added to a list.
            d.system_param.def_lan_port = 9200;
            d.manual.destinations = {Unit("10.0.0.7", kCradleWireless, 1, 65011, "10.0.0.7")};
            d.listen.destinations = {Unit("COM3", kCradleCom, 1, 3), Unit("COM8", kCradleCom, 1, 8),
                                     Unit("192.168.0.20", kCradleLan, 1, 9101, "192.168.0.20")};
            d.auto_comm[0].destinations = {Unit("USB(COM5)", kCradleUsb, 1, 5)};
            // An empty list shows the plain case: it receives all four units, none of them
            // selected.
            d.auto_comm[1].destinations = {};
        });
    view().ShowScreen(kScreenListen);
    const bool ok = RunModal(Model::kUsb, [&](CUCAddDlg& dialog) {
        Click(Button(dialog, Model::kSearchButton));
        // The serial rows are rebuilt from the ports that exist, so COM8, which has no port entry,
        // drops out, while the LAN unit stays without being searched for.
        EXPECT_EQ(dialog.list().count(), 3);  // USB(COM5), MODEM(COM3), 192.168.0.20
        Click(Button(dialog, Model::kOkButton));
    });
    ASSERT_TRUE(ok);

    // name type selected port address
    const std::vector<Strings> expected = {
        // registered: the wireless unit is kept, COM8 is gone
        {"USB(COM5) 1 0 5 ", "MODEM(COM3) 12 1 3 ", "192.168.0.20 3 1 9100 192.168.0.20",
         "10.0.0.7 10 1 65010 10.0.0.7"},
        // manual: its wireless entry keeps its port; the others are new, unselected
        {"USB(COM5) 1 0 5 ", "MODEM(COM3) 12 0 3 ", "192.168.0.20 3 0 9200 192.168.0.20",
         "10.0.0.7 10 1 65011 10.0.0.7"},
        // listen: the serial row of COM3 is now the modem row, still selected
        {"USB(COM5) 1 0 5 ", "MODEM(COM3) 12 1 3 ", "192.168.0.20 3 1 9101 192.168.0.20",
         "10.0.0.7 10 0 9200 10.0.0.7"},
        {"USB(COM5) 1 1 5 ", "MODEM(COM3) 12 0 3 ", "192.168.0.20 3 0 9200 192.168.0.20",
         "10.0.0.7 10 0 9200 10.0.0.7"},
        {"USB(COM5) 1 0 5 ", "MODEM(COM3) 12 0 3 ", "192.168.0.20 3 0 9200 192.168.0.20",
         "10.0.0.7 10 0 9200 10.0.0.7"},
    };
    // FiveLists returns pointers into the object it is given, so the loaded settings need a
    // variable that outlives the loop.
    const CParamData stored = Stored();
    const auto in_memory = FiveLists(doc().data());
    const auto in_file = FiveLists(stored);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Entries(in_memory[i]->destinations), expected[i]) << "list " << i;
        EXPECT_EQ(Entries(in_file[i]->destinations), expected[i]) << "file, list " << i;
    }
    // The view reloaded the screens' lists; the dialog wrote the file.
    auto& listen = static_cast<CListenCommModel&>(view().listen());
    // Four rows are needed before rows()[1] is read below.
    ASSERT_EQ(listen.rows().size(), 4u);
    EXPECT_EQ(listen.rows()[1].name(), QStringLiteral("MODEM(COM3)"));
    EXPECT_TRUE(listen.rows()[1].checked);
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(doc().PopupCount(), 0);
}

TEST_F(RegistrationTest, CancelAfterSearchAgainLeavesTheSettingsAndTheFileAsTheyWere) {
    AddPort(3, true);
    AddPort(6, false);
    MakeRegistered({Unit("COM9", kCradleCom, 1, 9), Unit("192.168.0.9", kCradleLan, 1)},
                   [](CParamData& d) {
                       d.listen.destinations = {Unit("COM9", kCradleCom, 1, 9)};
                       d.manual.destinations = {Unit("192.168.0.9", kCradleLan, 1)};
                   });
    const QByteArray before = SettingsBytes();
    // The lists are copied out as texts before the dialog runs. Pointers into the live data would
    // follow any change and always compare equal.
    std::vector<Strings> lists;
    for (const CCommonParam* block : FiveLists(doc().data())) {
        lists.push_back(Entries(block->destinations));
    }
    const bool ok = RunModal(Model::kUsb, [&](CUCAddDlg& dialog) {
        Click(Button(dialog, Model::kSearchButton));
        // Ports 3 and 6 plus the LAN unit make three rows, and COM9 has no port. The list on
        // screen therefore differs from the settings when Cancel is pressed.
        EXPECT_EQ(dialog.list().count(), 3);
        Click(Button(dialog, Model::kCancelButton));
    });
    EXPECT_FALSE(ok);
    // Comparing the bytes also catches a rewrite of the file that leaves the lists equal but
    // changes something else.
    EXPECT_EQ(SettingsBytes(), before);
    const auto after = FiveLists(doc().data());
    for (size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(Entries(after[i]->destinations), lists[i]) << "list " << i;
    }
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(RegistrationTest, WirelessOkKeepsTheUsbModeUnitsAndGivesNewEntriesTheWirelessPort) {
    MakeRegistered({Unit("USB(COM3)", kCradleUsb, 1, 3), Unit("10.0.0.5", kCradleWireless, 0),
                    Unit("HT-01", kCradleWireless, 1, 65020)},
                   [](CParamData& d) {
                       d.system_param.def_rf_port = 65010;
                       d.listen.destinations = {Unit("USB(COM3)", kCradleUsb, 1, 3)};
                   });
    ASSERT_TRUE(RunModal(Model::kWireless,
                         [&](CUCAddDlg& dialog) { Click(Button(dialog, Model::kOkButton)); }));
    EXPECT_EQ(Entries(doc().data().term_set.destinations),
              (Strings{"USB(COM3) 1 1 3 ", "10.0.0.5 10 0 0 ", "HT-01 10 1 65020 "}));
    // Both wireless units are new to the listen list and get the default port 65010, even HT-01,
    // which is registered with 65020. The address is taken from a name that is an IP address; the
    // host name HT-01 gives 0.0.0.0.
    EXPECT_EQ(
        Entries(doc().data().listen.destinations),
        (Strings{"USB(COM3) 1 1 3 ", "10.0.0.5 10 0 65010 10.0.0.5", "HT-01 10 0 65010 0.0.0.0"}));
}

// A message box face that notes the wait window standing while a box is asked.
class WaitWatchingFace : public IMessageBoxFace {
  public:
    // Runs at the moment a box is asked, which is the only time the wait window can be caught
    // behind it. Returning the default answer at once keeps the test from waiting for a user.
    int Show(const QString& text, int, int default_answer) override {
        texts.append(text);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* wait = qobject_cast<WaitWindow*>(w);
            // topLevelWidgets() also lists hidden windows, so visibility is checked before the
            // text is noted.
            if (wait && wait->isVisible()) wait_texts.append(wait->WaitText());
        }
        return default_answer;
    }
    QStringList texts;
    QStringList wait_texts;
};

TEST_F(RegistrationTest, AFailedWriteKeepsTheListsAppliedAndSaysWhyUnderTheWaitWindow) {
    AddPort(4, true);
    MakeRegistered({Unit("COM9", kCradleCom, 1, 9)});
    // Where the settings file was, a folder now: it cannot be replaced.
    ASSERT_TRUE(QFile::remove(doc().path()));
    ASSERT_TRUE(QDir().mkpath(doc().path()));
    WaitWatchingFace face;
    // Declared after face and so destroyed before it; the installed pointer never outlives the
    // object.
    ScopedMessageBoxFace installed(&face);
    // OK answers true even though the write fails, because the new units have been applied in
    // memory.
    ASSERT_TRUE(RunModal(Model::kUsb, [&](CUCAddDlg& dialog) {
        Click(Button(dialog, Model::kSearchButton));
        Click(Button(dialog, Model::kOkButton));
        // The click on OK returns only after the write was tried and the box answered, so the wait
        // must be over by now.
        EXPECT_FALSE(dialog.Waiting());
        EXPECT_TRUE(doc().IsModified());  // still to be saved (until the screens reload)
    }));
    ASSERT_EQ(face.texts.size(), 1);
    EXPECT_FALSE(face.texts[0].isEmpty());
    EXPECT_EQ(face.wait_texts, QStringList{Text(Model::kWaitText)});
    // The search replaced COM9, which has no port, with the USB unit on port 4: type 1,
    // unselected, port number 4, no address.
    EXPECT_EQ(Entries(doc().data().term_set.destinations), Strings{"USB(COM4) 1 0 4 "});
    // The folder still stands at the settings path, so the failed write did not replace it.
    EXPECT_TRUE(QFileInfo(doc().path()).isDir());
}

TEST_F(RegistrationTest, TheTooltipShowsNamesWiderThanTheList) {
    const QString long_name = QStringLiteral("a-very-long-unit-name-that-cannot-fit.example");
    MakeRegistered({Unit("COM1", kCradleCom), Unit(long_name, kCradleLan)});
    Model model(doc(), Model::kUsb, 9004);
    CUCAddDlg dialog(model, &frame());
    // Shown without a modal loop, so the test can question the dialog directly. It has to be
    // visible for the list to have a layout from which item positions can be taken.
    dialog.show();
    QListWidget& list = dialog.list();
    const QPoint short_at = list.visualItemRect(list.item(0)).center();
    const QPoint long_at = list.visualItemRect(list.item(1)).center();
    // A name that fits in the list gets an empty tooltip text; only the one that is cut off is
    // repeated in full.
    EXPECT_EQ(dialog.ToolTipTextAt(short_at), QString());
    EXPECT_EQ(dialog.ToolTipTextAt(long_at), long_name);
    EXPECT_EQ(dialog.tooltip().DelayMs(CursorToolTip::kAutoPop), CUCAddDlg::kToolTipPopMs);
}

}  // namespace
}  // namespace hxr::transfer
