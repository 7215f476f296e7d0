// The automatic destinations page on its real widgets inside the whole shell: load and collect,
// the checks and their order, an empty folder that stays empty, the live subfolder flags the
// boxes switch at once, and the list's menu with unit registration keeping the check marks.
#include "transfer/screens/auto/destinations_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "transfer/screens/elements/cursor_tooltip.h"
#include "transfer/screens/model/auto_destinations_model.h"
#include "transfer/screens/model/listen_screen_model.h"
#include "transfer_listen_screen/destination_check_cases.h"
#include "transfer_shell/shell_fixture.h"
#include "transfer_view/view_fixture.h"

namespace hxr::transfer {
namespace {

using view_test::ServeFor;

// Runs the destinations page and its model inside a whole shell, with the settings held in a real
// document. MakePage prepares one entry of auto_comm, builds the model over the document and view
// and the page over the model, then loads the entry. The tests act through the widgets or the
// model's part and compare the rows, the live document and the stored settings. index_ names the
// entry under test, so that a test can also check that the other entry is left alone.
class DestinationsPageTest : public test::ShellTest {
  protected:
    // The shell, setting `index` edited by `edit` (both folders made first), and its page.
    void MakePage(int index, const test::SettingsEdit& edit = {}) {
        // Set before anything else, because setting() looks up the entry through it, also in the
        // Load call below.
        index_ = index;
        MakeShell(true, [&](CParamData& d) {
            CAutoCommParam& a = d.auto_comm[static_cast<size_t>(index)];
            // The folders are made before edit runs, since edit may clear or replace the paths.
            QDir().mkpath(a.recv_dir);
            QDir().mkpath(a.send_dir);
            if (edit) edit(d);
        });
        model_ = std::make_unique<CAutoSetCommModel>(doc(), view(), index);
        page_ = std::make_unique<CAutoSetCommDlg>(*model_, nullptr);
        // The page already exists here, so what its widgets show comes from this load.
        model_->Load(setting());
        // Cleared after the load, so that a modified flag seen later comes from the test's own
        // actions.
        doc().SetModified(false);
        page_->show();
    }
    // Taken down in reverse order of building: the page refers to the model, and the model to the
    // shell's document and view. Resetting an empty pointer does nothing, so a test may call this
    // itself before the framework does.
    void TearDown() override {
        page_.reset();
        model_.reset();
        test::ShellTest::TearDown();
    }

    // A reference into the live document and not a copy, so writing through it changes the
    // settings that a save would store.
    CAutoCommParam& setting() { return doc().data().auto_comm[static_cast<size_t>(index_)]; }
    template <typename T = QWidget>
    T* Page(int id) {
        return page_->findChild<T*>(QString::number(id));
    }
    void Type(int id, const QString& text) {
        auto* edit = Page<QLineEdit>(id);
        ASSERT_NE(edit, nullptr);
        // The old text is deleted with a key of its own, because typing an empty text sends no
        // keys and would leave the edit as it was.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    QTreeWidget& list() { return page_->part().list(); }
    // The item's rectangle spans all its columns, so the click lands in the middle of the row and
    // not on the check box. It must toggle the mark all the same.
    void ClickRow(int row) {
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {},
                          list().visualItemRect(list().topLevelItem(row)).center());
    }
    // Read from the model's rows; the tests compare the widget's check boxes separately.
    std::vector<bool> Marks() const {
        std::vector<bool> marks;
        for (const DestinationRow& r : model_->part().rows()) marks.push_back(r.checked);
        return marks;
    }
    int RowOf(const char* name) const {
        const auto& rows = model_->part().rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].name() == QLatin1String(name)) return static_cast<int>(i);
        }
        ADD_FAILURE() << "no row " << name;
        return -1;
    }
    // The names of the checked rows, sorted.
    QStringList CheckedNames() const {
        QStringList names;
        for (const DestinationRow& r : model_->part().rows()) {
            if (r.checked) names << r.name();
        }
        names.sort();
        return names;
    }
    // What was last saved, as opposed to setting(), which already holds changes that are not saved
    // yet.
    CAutoCommParam Stored() const {
        return StoredSettings().auto_comm[static_cast<size_t>(index_)];
    }

    int index_ = 0;
    std::unique_ptr<CAutoSetCommModel> model_;
    std::unique_ptr<CAutoSetCommDlg> page_;
};

TEST_F(DestinationsPageTest, LoadShowsTheSettingAndTheUsersChangesAreCollectedAndSaved) {
    const QString long_name = QStringLiteral("a-very-long-unit-name-that-cannot-fit.example");
    MakePage(1, [&](CParamData& d) {
        CAutoCommParam& a = d.auto_comm[1];
        TransDestination wireless = test::Destination(long_name, kCradleWireless, 0, 6001);
        std::snprintf(wireless.ht.ip_address, sizeof wireless.ht.ip_address, "127.0.0.1");
        a.destinations = {test::Destination("USB(COM5)", kCradleUsb, 1, 5),
                          test::Destination("COM1", kCradleCom, 0, 1), wireless};
        a.exist_sub_recv_dir = 1;
        a.exist_sub_send_dir = 0;
        a.same_file_policy = 1;
        // A different unit in the other entry, so that a collect into the wrong entry would show
        // in the checks at the end.
        d.auto_comm[0].destinations = {
            test::Destination("COM9", kCradleCom, 1, 9)};  // the other setting
    });
    // What the page shows.
    EXPECT_EQ(Page<QLineEdit>(1069)->text(), Folder("recv"));
    EXPECT_EQ(Page<QLineEdit>(1077)->text(), Folder("send"));
    EXPECT_TRUE(Page<QCheckBox>(1071)->isChecked());
    EXPECT_FALSE(Page<QCheckBox>(1079)->isChecked());
    EXPECT_TRUE(Page<QRadioButton>(1074)->isChecked());
    EXPECT_EQ(Page<QCheckBox>(1071)->text(), TextId("D137.1071"));
    EXPECT_EQ(Page<QCheckBox>(1079)->text(), TextId("D137.1079"));
    EXPECT_NE(TextId("D137.1071"), TextId("D134.1071"));  // terminal ID, not terminal name
    ASSERT_EQ(list().topLevelItemCount(), 3);
    EXPECT_EQ(list().topLevelItem(0)->text(1), Text(61207));
    EXPECT_EQ(list().topLevelItem(1)->text(1), Text(61206));
    EXPECT_EQ(list().topLevelItem(2)->text(1), Text(61209));
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
    // Only a name too wide for its column gets a tooltip: the long unit name in row 2 does, COM1
    // in row 1 does not.
    EXPECT_EQ(page_->part().ToolTipTextAt(list().visualItemRect(list().topLevelItem(2)).center()),
              long_name);
    EXPECT_EQ(page_->part().ToolTipTextAt(list().visualItemRect(list().topLevelItem(1)).center()),
              QString());
    EXPECT_EQ(page_->part().tooltip().DelayMs(CursorToolTip::kAutoPop), 10000);
    EXPECT_FALSE(doc().IsModified());

    // The user's changes, each marking the settings modified.
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // Folder() ends with a separator and chopped(1) removes it, so the browser returns a bare path
    // and the page has to add the separator.
    model_->part().SetFolderBrowser([&](const QString&) { return Folder("recv").chopped(1); });
    // The steps swap the two folders: browsing puts recv into the send edit and typing puts send
    // into the receive edit. A change that got lost would leave the loaded folder in place and
    // fail the comparison.
    const std::vector<Step> steps = {
        {"row 0 off", [&] { ClickRow(0); }},
        {"row 2 on", [&] { ClickRow(2); }},
        {"1079", [&] { Click(Page(1079)); }},
        {"1075", [&] { Click(Page(1075)); }},
        {"browse the send folder", [&] { Click(Page(1078)); }},
        {"receive folder typed", [&] { Type(1069, Folder("send").chopped(1)); }},
    };
    for (const Step& s : steps) {
        // Cleared before each step, or the first change would hide a later one that fails to set
        // the flag.
        doc().SetModified(false);
        s.act();
        EXPECT_TRUE(doc().IsModified()) << s.what;
    }
    // A clicked row does not stay selected; the list gets up to two seconds to clear the
    // selection.
    EXPECT_TRUE(ServeFor([&] { return list().selectedItems().isEmpty(); }, 2000));
    EXPECT_EQ(Page<QLineEdit>(1077)->text(), Folder("recv"));

    // Collect brings the page's values into the setting, and Save then writes the document, so the
    // order matters.
    model_->Collect(setting());
    ASSERT_TRUE(doc().Save().ok());
    const CAutoCommParam stored = Stored();
    EXPECT_EQ(stored.recv_dir, Folder("send"));  // the trailing separator added
    EXPECT_EQ(stored.send_dir, Folder("recv"));
    EXPECT_EQ(stored.exist_sub_recv_dir, 1);
    EXPECT_EQ(stored.exist_sub_send_dir, 1);
    // The policy was loaded as 1, shown by button 1074; the click on 1075 makes it 2.
    EXPECT_EQ(stored.same_file_policy, 2);
    ASSERT_EQ(stored.destinations.size(), 3u);
    // The marks were loaded as 1, 0, 0. Clicking row 0 off and row 2 on gives 0, 0, 1.
    EXPECT_EQ(stored.destinations[0].selected, 0);
    EXPECT_EQ(stored.destinations[1].selected, 0);
    EXPECT_EQ(stored.destinations[2].selected, 1);
    EXPECT_EQ(stored.destinations[2].ht.port_no, 6001);  // the entry's own fields kept
    EXPECT_STREQ(stored.destinations[2].ht.ip_address, "127.0.0.1");
    ASSERT_EQ(doc().data().auto_comm[0].destinations.size(), 1u);
    EXPECT_EQ(doc().data().auto_comm[0].destinations[0].name, QStringLiteral("COM9"));
}

TEST_F(DestinationsPageTest, ValidateStopsAtTheFirstFailureWithOneMessageAndKeepsTheValues) {
    MakePage(0);
    QDir().mkpath(Folder("dev/CON"));
    for (const test::DestinationCheckCase& c :
         test::DestinationCheckCases([this](const char* name) { return Folder(name); })) {
        // The rows are written straight into the document, which the model does not notice by
        // itself, hence the reload.
        setting().destinations = c.rows;
        model_->ReloadDestinations();
        Type(1069, c.recv);
        Type(1077, c.send);
        // Queued before Validate, which shows the box and gets its answer during the call. A case
        // with message 0 expects no box.
        if (c.message != 0) boxes().Expect(kIdOk, Text(c.message));
        // The list of shown boxes grows over all cases, so each case counts only its own: one on
        // failure, none on success.
        const size_t before = boxes().Shown().size();
        EXPECT_EQ(model_->Validate(), c.message == 0) << c.what;
        EXPECT_EQ(boxes().Shown().size() - before, c.message != 0 ? 1u : 0u) << c.what;
        EXPECT_EQ(Page<QLineEdit>(1069)->text(), c.recv) << c.what;
        EXPECT_EQ(Page<QLineEdit>(1077)->text(), c.send) << c.what;
    }
}

// An empty folder must never turn into the root folder ("\" then "/") on the way to a run.
TEST_F(DestinationsPageTest, AnEmptyFolderStaysEmptyThroughLoadAndCollectAndFailsItsCheck) {
    MakePage(0, [](CParamData& d) {
        d.auto_comm[0].destinations = {test::Destination("COM1", kCradleCom, 1, 1)};
        d.auto_comm[0].recv_dir.clear();
        d.auto_comm[0].send_dir.clear();
    });
    EXPECT_EQ(Page<QLineEdit>(1069)->text(), QString());
    EXPECT_EQ(model_->part().fields().send_dir, QString());
    // With both folders empty only the receive folder's message comes. Once that folder is filled
    // in, the send folder's message follows, which shows the order of the checks.
    boxes().Expect(kIdOk, Text(7004));
    EXPECT_FALSE(model_->Validate());
    Type(1069, Folder("recv"));
    boxes().Expect(kIdOk, Text(7031));
    EXPECT_FALSE(model_->Validate());
    // Collecting into a copy leaves the document's own entry untouched.
    CAutoCommParam collected = setting();
    model_->Collect(collected);
    EXPECT_EQ(collected.recv_dir, Folder("recv"));
    // A separator is added to a folder that has a path, but an empty one must not get it.
    EXPECT_EQ(collected.send_dir, QString());
}

TEST_F(DestinationsPageTest, EachSubfolderClickSwitchesTheLiveFlagOfItsOwnSettingAtOnce) {
    for (int index : {0, 1}) {
        // The two flags start with different values, so boxes wired to each other's flag would
        // show at the first click.
        MakePage(index, [index](CParamData& d) {
            d.auto_comm[static_cast<size_t>(index)].exist_sub_recv_dir = 0;
            d.auto_comm[static_cast<size_t>(index)].exist_sub_send_dir = 1;
        });
        const CAutoCommParam& live = setting();
        // The entry not under test: 1 - index gives 1 for 0 and 0 for 1.
        const CAutoCommParam& other = doc().data().auto_comm[static_cast<size_t>(1 - index)];
        const int other_recv = other.exist_sub_recv_dir;
        const int other_send = other.exist_sub_send_dir;
        struct Toggle {
            int box;
            int recv;  // the live flags after the click
            int send;
        };
        // Starting from receive 0 and send 1, the four clicks pass through (1,1), (1,0) and (0,0)
        // and return to (0,1). Each click may change only its own flag.
        for (const Toggle& c :
             {Toggle{1071, 1, 1}, Toggle{1079, 1, 0}, Toggle{1071, 0, 0}, Toggle{1079, 0, 1}}) {
            doc().SetModified(false);
            Click(Page(c.box));
            EXPECT_TRUE(doc().IsModified()) << index << " " << c.box;
            EXPECT_EQ(live.exist_sub_recv_dir, c.recv) << index << " " << c.box;
            EXPECT_EQ(live.exist_sub_send_dir, c.send) << index << " " << c.box;
            // The flags as of the last save stay until the next save.
            EXPECT_EQ(live.saved_exist_sub_recv_dir, 0);
            EXPECT_EQ(live.saved_exist_sub_send_dir, 1);
        }
        EXPECT_EQ(other.exist_sub_recv_dir, other_recv);
        EXPECT_EQ(other.exist_sub_send_dir, other_send);
        EXPECT_EQ(Stored().exist_sub_send_dir, 1);  // nothing written yet
        // The next turn builds a new shell, so this turn's page, model and shell have to go first.
        TearDown();
    }
}

TEST_F(DestinationsPageTest, TheListMenuChecksAllAndRaisesThePopupCounterWhileOpen) {
    // One row starts unchecked and one checked, so checking all must set the marks and not just
    // flip them.
    MakePage(0, [](CParamData& d) {
        d.auto_comm[0].destinations = {test::Destination("COM1", kCradleCom, 0, 1),
                                       test::Destination("COM2", kCradleCom, 1, 2)};
    });
    std::unique_ptr<QMenu> menu(page_->part().MakeListMenu(page_.get()));
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{TextId("M182.32775"), TextId("M182.32776"), QStringLiteral("-"),
                                  TextId("M182.32778")}));
    // This menu was built only to read its entries; it is deleted before the real one opens.
    menu.reset();

    int popups_while_open = -1;
    // The timer is started first because the request below returns only after the menu has closed.
    // The callback therefore runs while the menu is open and can read the counter.
    QTimer::singleShot(100, page_.get(), [&] {
        popups_while_open = doc().PopupCount();
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(open, nullptr);
        open->findChild<QAction*>(QStringLiteral("32775"))->trigger();
        // Closing the menu lets the request return; the counter must then be back at 0.
        open->close();
    });
    emit list().customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(popups_while_open, 1);
    EXPECT_EQ(doc().PopupCount(), 0);
    // The chosen command may be carried out after the menu has closed, so the marks are waited
    // for.
    ASSERT_TRUE(ServeFor([&] { return Marks() == std::vector<bool>{true, true}; }, 5000));
    EXPECT_TRUE(doc().IsModified());
    model_->part().OnMenuCommand(CDestinationPartModel::kCmdUncheckAll);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false}));
    EXPECT_EQ(list().topLevelItem(1)->checkState(0), Qt::Unchecked);
}

TEST_F(DestinationsPageTest, AddingUnitsReadsTheNewListsAndKeepsTheChecksByKeyAndComNumber) {
    constexpr int kModem = kCradleModem;
    MakePage(1, [](CParamData& d) {
        d.auto_comm[1].destinations = {test::Destination("COM3", kCradleCom, 0, 3),
                                       test::Destination("MODEM(COM4)", kModem, 0, 4),
                                       test::Destination("COM7", kCradleCom, 1, 7),
                                       test::Destination("USB(COM8)", kCradleUsb, 0, 8)};
        d.listen.destinations = {test::Destination("COM3", kCradleCom, 0, 3)};
    });
    // Rows by name: the settings keep each list in their own order.
    for (const char* name : {"COM3", "MODEM(COM4)", "COM7"}) ClickRow(RowOf(name));
    // The clicks above turned COM3 and MODEM(COM4) on and COM7 off; this call adds USB(COM8)
    // without the mouse.
    model_->part().SetRowChecked(RowOf("USB(COM8)"), true);
    ASSERT_EQ(CheckedNames(), (QStringList{"COM3", "MODEM(COM4)", "USB(COM8)"}));
    doc().SetModified(false);  // as if just saved
    std::vector<int> modes;
    int popups = -1;
    // Takes the place of the registration dialog: it notes the mode and the popup counter during
    // the call, and its return value says whether the dialog was accepted.
    view().SetUnitRegistration([&](int mode) {
        modes.push_back(mode);
        popups = doc().PopupCount();
        // The dialog rewrites every destination list (and saves, clearing the flag).
        doc().data().auto_comm[1].destinations = {test::Destination("MODEM(COM3)", kModem, 0, 3),
                                                  test::Destination("COM4", kCradleCom, 0, 4),
                                                  test::Destination("COM7", kCradleCom, 1, 7),
                                                  test::Destination("USB(COM8)", kCradleUsb, 0, 8),
                                                  test::Destination("USB(COM9)", kCradleUsb, 1, 9)};
        doc().data().listen.destinations = {test::Destination("MODEM(COM3)", kModem, 0, 3)};
        // Left set on purpose: the flag was clear before the dialog, and the model has to bring
        // that state back.
        doc().SetModified(true);
        return true;
    });
    model_->part().OnMenuCommand(CDestinationPartModel::kCmdAddUnit);
    EXPECT_EQ(modes, std::vector<int>{CDestinationPartModel::kRegisterUsb});
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(doc().IsModified());  // as before the dialog
    // The serial/modem pairs follow their COM numbers; COM7 stays off as the user left it; the
    // new unit comes in unchecked.
    const QStringList expected = {"COM4", "MODEM(COM3)", "USB(COM8)"};
    // The new list has COM7 and USB(COM9) selected, yet neither may be checked, so the marks come
    // from the rows before the dialog. The check on COM3 passes to MODEM(COM3), as both have
    // number 3, and that on MODEM(COM4) to COM4.
    EXPECT_EQ(CheckedNames(), expected);
    ASSERT_EQ(list().topLevelItemCount(), 5);
    // The check boxes in the widget have to agree with the model's rows.
    for (int i = 0; i < 5; ++i) {
        QTreeWidgetItem* item = list().topLevelItem(i);
        EXPECT_EQ(item->checkState(0) == Qt::Checked, expected.contains(item->text(0))) << i;
    }
    // The listen screen read its new list as well.
    auto& listen = static_cast<CListenCommModel&>(view().listen());
    ASSERT_EQ(listen.rows().size(), 1u);
    EXPECT_EQ(listen.rows()[0].name(), QStringLiteral("MODEM(COM3)"));

    // Cancelled (also in LAN mode): nothing changes.
    view().SetUnitRegistration([&](int mode) {
        modes.push_back(mode);
        // The list is emptied although the call reports a cancel, so reading it again would lose
        // all rows and fail the last check.
        doc().data().auto_comm[1].destinations.clear();
        return false;
    });
    model_->part().OnMenuCommand(CDestinationPartModel::kCmdAddLanUnit);
    EXPECT_EQ(modes.back(), CDestinationPartModel::kRegisterLan);
    EXPECT_EQ(CheckedNames(), expected);
}

}  // namespace
}  // namespace hxr::transfer
