#include "service/setup/app/setup_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "service/setup/app/setup_texts.h"
#include "service/setup/service_name.h"

namespace hxr::setup {

void ShowInformation(QWidget* parent, int, const QString& text, const QString& reason) {
    QMessageBox box(QMessageBox::Information, SetupText(kTextTitle), text, QMessageBox::Ok, parent);
    if (!reason.isEmpty()) box.setInformativeText(reason);
    box.exec();
}

SetupDialog::SetupDialog(DialogTarget target, DialogMessageBox message_box, CommandRunner run,
                         QWidget* parent)
    : QDialog(parent),
      target_(std::move(target)),
      message_box_(std::move(message_box)),
      run_(std::move(run)) {
    setObjectName(QStringLiteral("102"));
    setWindowTitle(SetupText(kTextTitle));
    setWindowIcon(QIcon(QStringLiteral(":/setup/128.svg")));

    auto* label = new QLabel(SetupTextId("D102.S1"), this);
    name_ = new QLineEdit(SetupText(kTextDefaultName), this);
    name_->setObjectName(QStringLiteral("1004"));
    name_->setMaxLength(static_cast<int>(kMaxServiceNameLength) + 16);  // long ones are refused
    label->setBuddy(name_);

    auto* group = new QGroupBox(SetupTextId("D102.1008"), this);
    group->setObjectName(QStringLiteral("1008"));
    automatic_ = new QRadioButton(SetupTextId("D102.1006"), group);
    automatic_->setObjectName(QStringLiteral("1006"));
    manual_ = new QRadioButton(SetupTextId("D102.1007"), group);
    manual_->setObjectName(QStringLiteral("1007"));
    automatic_->setChecked(true);
    auto* radios = new QHBoxLayout(group);
    radios->addWidget(automatic_);
    radios->addWidget(manual_);

    auto* install = new QPushButton(SetupTextId("D102.1002"), this);
    install->setObjectName(QStringLiteral("1002"));
    auto* uninstall = new QPushButton(SetupTextId("D102.1003"), this);
    uninstall->setObjectName(QStringLiteral("1003"));
    install->setAutoDefault(false);
    uninstall->setAutoDefault(false);
    connect(install, &QPushButton::clicked, this, &SetupDialog::Install);
    connect(uninstall, &QPushButton::clicked, this, &SetupDialog::Uninstall);

    auto* name_row = new QHBoxLayout;
    name_row->addWidget(label);
    name_row->addWidget(name_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(install);
    buttons->addWidget(uninstall);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name_row);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

void SetupDialog::Install() {
    Request r;
    r.action = Action::kInstall;
    r.manual = manual_->isChecked();
    Run(std::move(r));
}

void SetupDialog::Uninstall() {
    Request r;
    r.action = Action::kUninstall;
    Run(std::move(r));
}

void SetupDialog::Run(Request r) {
    r.name = name_->text().toStdString();
    r.root = target_.root;
    r.program_folder = target_.program_folder;
    last_status_ = RunSetup(
        std::move(r),
        [this](int number, const QString& reason) {
            message_box_(this, number, SetupText(number), reason);
        },
        run_);
}

}  // namespace hxr::setup
