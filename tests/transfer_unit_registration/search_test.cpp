// Search again over a real port folder and sysfs tree: which rows stay, which ports and units
// come, their order, the limit on LAN units and a search that finds nothing; and how an entry
// is completed from its name.
#include <gtest/gtest.h>

#include "transfer/core/texts.h"
#include "transfer_unit_registration/registration_fixture.h"

namespace hxr::transfer {
namespace {

using registration_test::RegistrationTest;
using registration_test::RowNames;
using registration_test::Unit;
using Model = CUnitRegistrationModel;

// Checks the unit search and the name completion by comparing their results with exact expected
// rows. The fixture tests first put destinations into the settings, then build a model over the
// document and search, either by calling the model or by clicking the dialog's button. Serial and
// USB rows depend on port entries under the fixture's root, and LAN rows on the registered units
// or on a search function handed to the model. The settings must be filled before the model is
// built, since its opening rows come from them.
TEST_F(RegistrationTest, SearchAgainKeepsModemAndLanRowsAndListsPortsAndUnitsInOrder) {
    // Ports added with true come out as USB(COMn), the others as COMn. Port 10 goes in before 3 so
    // that numeric order differs both from the order of adding and from text order, where COM10
    // sorts before COM3.
    AddPort(10, true);
    AddPort(3, true);
    AddPort(5, false);
    AddPort(4, false);  // the modem row's port
    AddPort(12, false);
    // Not COM entries of the port folder.
    std::ofstream(Root() / "ports" / "COM07") << "";
    std::ofstream(Root() / "ports" / "ttyS0") << "";
    // USB(COM20), COM7 and MODEM(COM9) have no matching port entry, so the search drops them.
    // MODEM(COM4) stays, and its port 4 is not listed a second time as COM4.
    MakeRegistered({Unit("MODEM(COM4)", kCradleModem, 1, 4), Unit("MODEM(COM9)", kCradleModem),
                    Unit("COM7", kCradleCom), Unit("USB(COM20)", kCradleUsb),
                    Unit("192.168.0.10", kCradleLan), Unit("192.168.0.9", kCradleLan),
                    Unit("unit-b", kCradleLan), Unit("10.0.0.5", kCradleWireless)});

    Model model(doc(), Model::kUsb, 9004);
    CUCAddDlg dialog(model, &frame());
    dialog.show();
    // As stored (the load keeps lists in order), without the wireless entry.
    const std::vector<std::string> opening = {"USB(COM20) 1",   "MODEM(COM4) 12", "COM7 2",
                                              "MODEM(COM9) 12", "192.168.0.9 3",  "192.168.0.10 3",
                                              "unit-b 3"};
    EXPECT_EQ(RowNames(model.rows()), opening);
    ASSERT_EQ(dialog.list().count(), 7);

    Click(Button(dialog, Model::kSearchButton));
    const std::vector<std::string> found = {"USB(COM3) 1",    "USB(COM10) 1", "MODEM(COM4) 12",
                                            "COM5 2",         "COM12 2",      "192.168.0.9 3",
                                            "192.168.0.10 3", "unit-b 3"};
    EXPECT_EQ(RowNames(model.rows()), found);
    ASSERT_EQ(dialog.list().count(), static_cast<int>(found.size()));
    for (int i = 0; i < dialog.list().count(); ++i) {
        const RegistrationRow& row = model.rows()[static_cast<size_t>(i)];
        EXPECT_EQ(dialog.list().item(i)->text(), row.name);
        // The type travels with the item as user data, since an address used as a name can belong
        // to a LAN or a wireless unit.
        EXPECT_EQ(dialog.list().item(i)->data(Qt::UserRole).toInt(), row.type);
    }
    // Nothing is stored before OK.
    EXPECT_EQ(Stored().term_set.destinations.size(), 8u);
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(RegistrationTest, ASearchThatFindsNothingLeavesOnlyTheKeptLanRows) {
    MakeRegistered({Unit("USB(COM3)", kCradleUsb), Unit("COM5", kCradleCom),
                    Unit("MODEM(COM4)", kCradleModem), Unit("192.168.0.9", kCradleLan)});
    {
        // No port folder at all: neither serial ports nor USB units.
        sio_test::ScopedEnv gone("HXR_PORT_DIR", (Root() / "no-ports").string());
        Model model(doc(), Model::kUsb, 9004);
        // The result tells whether LAN units were cut off, so a search that finds nothing returns
        // false too. The LAN row depends on no port and stays.
        EXPECT_FALSE(model.SearchAgain());
        EXPECT_EQ(RowNames(model.rows()), std::vector<std::string>{"192.168.0.9 3"});
    }
    // A search that has nothing to give works the same.
    Model model(doc(), Model::kUsb, 9004, UnitSearch{});
    model.SearchAgain();
    EXPECT_EQ(RowNames(model.rows()), std::vector<std::string>{"192.168.0.9 3"});
}

TEST_F(RegistrationTest, SearchAgainListsAtMostSixtyFourLanUnits) {
    MakeShell();
    // Numbers the names upwards from the start value: 65 names from 0 run from lan-000 to lan-064.
    const auto named = [](const char* pattern, int from, int count) {
        std::vector<QString> names;
        for (int i = from; i < from + count; ++i) names.push_back(QString::asprintf(pattern, i));
        return names;
    };
    struct Case {
        const char* what;
        std::vector<QString> kept;
        std::vector<QString> found;
        size_t listed;
        bool overflow;
    };
    // LAN-007 differs from the kept lan-007 only in case. Counted as one unit, they leave 60 + 5 =
    // 65 distinct names, one more than the list takes.
    std::vector<QString> dup_and_five = {QStringLiteral("LAN-007")};
    for (const QString& n : named("10.0.1.%d", 1, 5)) dup_and_five.push_back(n);
    const std::vector<Case> cases = {
        {"65 kept", named("lan-%03d", 0, 65), {}, 64, true},
        {"64 found", {}, named("10.0.2.%d", 1, 64), 64, false},
        {"63 kept and one found", named("lan-%03d", 0, 63), {"10.0.3.1"}, 64, false},
        {"60 kept, a listed one again (case apart) and 5 new", named("lan-%03d", 0, 60),
         dup_and_five, 64, true},
    };
    for (const Case& c : cases) {
        // Units left from the previous case would count towards the limit, so each case starts
        // from an empty list.
        doc().data().term_set.destinations.clear();
        for (const QString& name : c.kept) {
            doc().data().term_set.destinations.push_back(Unit(name, kCradleLan));
        }
        // Hands out the found units for kind 4 and an empty list for other kinds, so that one unit
        // is not reported under several kinds.
        const auto search = [&](int kind) {
            std::vector<HXCOMM_HTInfo> units;
            if (kind != 4) return units;
            for (const QString& address : c.found) {
                HXCOMM_HTInfo unit{};
                unit.cradle_type = kCradleLan;
                std::snprintf(unit.ip_address, sizeof unit.ip_address, "%s", qPrintable(address));
                units.push_back(unit);
            }
            return units;
        };
        Model model(doc(), Model::kUsb, 9004, search);
        // True means that units were left out: exactly 64 is no overflow, 65 is.
        EXPECT_EQ(model.SearchAgain(), c.overflow) << c.what;
        EXPECT_EQ(model.rows().size(), c.listed) << c.what;
        for (const RegistrationRow& row : model.rows()) EXPECT_EQ(row.type, kCradleLan) << c.what;
    }
}

TEST_F(RegistrationTest, SixtyFiveLanUnitsShow7041AfterListingSixtyFour) {
    std::vector<TransDestination> lans;
    for (int i = 0; i < 65; ++i) lans.push_back(Unit(QStringLiteral("10.0.0.%1").arg(i + 1), 3));
    MakeRegistered(lans);
    Model model(doc(), Model::kUsb, 9004);
    CUCAddDlg dialog(model, &frame());
    dialog.show();
    // The answer is scripted before the click because the box comes up while the click is being
    // handled.
    boxes().Expect(kIdOk, Text(Model::kTooManyText));
    Click(Button(dialog, Model::kSearchButton));
    ASSERT_EQ(boxes().Shown().size(), 1u);
    EXPECT_EQ(boxes().Shown()[0].buttons, kMbOk);
    ASSERT_EQ(dialog.list().count(), 64);
    EXPECT_EQ(dialog.list().item(0)->text(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(dialog.list().item(63)->text(), QStringLiteral("10.0.0.64"));
}

TEST(CompleteFromNameTest, PortsAndAddressesComeFromTheNames) {
    struct Case {
        QString name;
        int type;
        int port;
        const char* address;
    };
    const std::vector<Case> cases = {
        {"USB(COM12)", kCradleUsb, 12, ""},
        {"COM7", kCradleCom, 7, ""},
        {"MODEM(COM15)", kCradleModem, 15, ""},
        {"192.168.1.2", kCradleLan, 9100, "192.168.1.2"},
        {"10.1.2.3", kCradleWireless, 9100, "10.1.2.3"},
        {"HT-01", kCradleWireless, 9100, "0.0.0.0"},
        {"10.1.2.300", kCradleWireless, 9100, "0.0.0.0"},
    };
    for (const Case& c : cases) {
        const TransDestination d = CompleteFromName({c.name, c.type}, 9100);
        EXPECT_EQ(d.name, c.name);
        EXPECT_EQ(d.ht.cradle_type, c.type) << c.name.toStdString();
        EXPECT_EQ(d.ht.port_no, c.port) << c.name.toStdString();
        EXPECT_STREQ(d.ht.ip_address, c.address) << c.name.toStdString();
        EXPECT_EQ(d.selected, 0);
    }
}

}  // namespace
}  // namespace hxr::transfer
