// The detail settings dialog on its real widget: each box is its setting, ConfirmDelete
// included; Save writes only after a click; Cancel and Enter write nothing.
#include "transfer/screens/settings/detail_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "transfer/core/texts.h"
#include "transfer/screens/model/detail_dialog_model.h"
#include "transfer/screens/model/transfer_doc.h"

namespace hxr::transfer {
namespace {

using Model = CDetailDialogModel;

class DetailDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        doc_ = std::make_unique<CHxrTransferDoc>(dir_.filePath(QStringLiteral("HxrTransfer.ini")));
        ResetOptions();
    }
    // The options of kInitial, in memory and in the file.
    void ResetOptions() {
        CParamData& d = doc_->data();
        d.system_param.adjust_time = 1;
        d.system_param.popup_comm_state = 0;
        d.system_param.prev_multi_inst = 1;
        d.system_param.minimize_start = 0;
        d.system_param.task_tray_icon = 1;
        d.manual.confirm_delete = 0;
        d.listen.disable_close_on_listening = 1;
        d.listen.auto_exit_on_listening = 0;
        ASSERT_TRUE(doc_->Save().ok());
    }
    // The eight options as a fresh load of the file gives them.
    std::array<int, Model::kOptionCount> Stored() const {
        CParamData d;
        ParamLoadOptions options;
        options.program_folder = dir_.path() + u'/';
        (void)d.LoadAll(doc_->path(), options);
        return {d.system_param.adjust_time,          d.system_param.popup_comm_state,
                d.system_param.prev_multi_inst,      d.system_param.minimize_start,
                d.system_param.task_tray_icon,       d.manual.confirm_delete,
                d.listen.disable_close_on_listening, d.listen.auto_exit_on_listening};
    }

    QTemporaryDir dir_;
    std::unique_ptr<CHxrTransferDoc> doc_;
};

constexpr std::array<int, Model::kOptionCount> kInitial{1, 0, 1, 0, 1, 0, 1, 0};

TEST_F(DetailDialogTest, BoxesShowTheOptionsInTheirGroups) {
    Model model(*doc_);
    CDetailDialog dialog(model, nullptr);
    EXPECT_EQ(dialog.objectName(), "189");
    for (int option = 0; option < Model::kOptionCount; ++option) {
        const Model::Place& place = Model::kPlaces[static_cast<size_t>(option)];
        auto* box = dialog.findChild<QCheckBox*>(QString::number(place.control));
        ASSERT_EQ(box, &dialog.box(option)) << place.control;
        EXPECT_EQ(box->isChecked(), kInitial[static_cast<size_t>(option)] == 1) << place.control;
        EXPECT_EQ(box->parentWidget()->objectName(), QString::number(place.group));
    }
    EXPECT_EQ(dialog.box(Model::kConfirmDelete).text(), Text(Model::kConfirmDeleteText));
    EXPECT_FALSE(model.Changed());
}

// Each box reaches its own setting and no other.
TEST_F(DetailDialogTest, EachBoxSavesItsOwnSetting) {
    for (int option = 0; option < Model::kOptionCount; ++option) {
        ResetOptions();
        Model model(*doc_);
        CDetailDialog dialog(model, nullptr);
        dialog.box(option).click();
        EXPECT_TRUE(model.Changed());
        dialog.findChild<QPushButton*>(QStringLiteral("3"))->click();
        std::array<int, Model::kOptionCount> wanted = kInitial;
        wanted[static_cast<size_t>(option)] ^= 1;
        EXPECT_EQ(Stored(), wanted) << option;
        // The next opening shows the saved value.
        EXPECT_EQ(Model(*doc_).Value(option), wanted[static_cast<size_t>(option)] == 1) << option;
    }
}

// Only Save after a click writes; a click back to the same value still counts as a change.
TEST_F(DetailDialogTest, OnlyAChangedSaveWrites) {
    const struct {
        const char* name;
        int clicks;  // clicks on ConfirmDelete
        int press;   // 3 Save, 2 Cancel, 0 the Enter key
        bool written;
    } rows[] = {{"save unchanged", 0, 3, false},
                {"cancel changed", 1, 2, false},
                {"enter changed", 1, 0, false},
                {"save clicked twice", 2, 3, true},
                {"save changed", 1, 3, true}};
    for (const auto& r : rows) {
        Model model(*doc_);
        CDetailDialog dialog(model, nullptr);
        dialog.show();
        // Whether the dialog wrote shows in the file coming back.
        ASSERT_TRUE(QFile::remove(doc_->path()));
        for (int i = 0; i < r.clicks; ++i) dialog.box(Model::kConfirmDelete).click();
        if (r.press == 0) {
            dialog.findChild<QPushButton*>(QStringLiteral("3"))->setFocus();
            QTest::keyClick(&dialog, Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible()) << r.name;
        } else {
            dialog.findChild<QPushButton*>(QString::number(r.press))->click();
            EXPECT_FALSE(dialog.isVisible()) << r.name;
        }
        EXPECT_EQ(QFile::exists(doc_->path()), r.written) << r.name;
        if (r.written) {
            EXPECT_EQ(Stored()[Model::kConfirmDelete], r.clicks % 2) << r.name;
        }
        ResetOptions();
    }
}

// The modified flag of the screens is not the dialog's business.
TEST_F(DetailDialogTest, SaveLeavesTheModifiedFlag) {
    doc_->SetModified(true);
    Model model(*doc_);
    model.Click(Model::kMinimizeStart, true);
    ASSERT_TRUE(model.Save());
    EXPECT_TRUE(doc_->IsModified());
    EXPECT_EQ(Stored()[Model::kMinimizeStart], 1);
}

}  // namespace
}  // namespace hxr::transfer
