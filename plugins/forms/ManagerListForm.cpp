#include "plugins/forms/ManagerListForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "core/Environment.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/WarnBox.h"
#include "workspace/InteractionState.h"

namespace {

// The chooser's query in the data folder's shared folder, "<name> (<pattern>)" its filter.
FileQuery sharedQuery(const char* name, const char* pattern)
{
    FileQuery query;
    query.folder = std::string(getDataDir()) + "/shared";
    query.filter = std::string(name) + " (" + pattern + ")";
    return query;
}

} // namespace

ManagerListForm::ManagerListForm(QWidget* parent, const char* section, const char* listName, const char* nameName,
                                 const char* itemWord, int helpContext)
    : QDialog(parent), itemWord_(itemWord), helpContext_(helpContext)
{
    FormRows rows(this, section);
    gb_feature = rows.group("gb_feature", this);
    list = rows.named(new QListWidget(gb_feature), listName);
    nameField = rows.named(new QLineEdit(gb_feature), nameName);
    nameField->setMaxLength(Root::kNameSize - 1);
    bt_feaNew = rows.hinted(rows.captioned(new QPushButton(gb_feature), "bt_feaNew"));
    bt_prop = rows.hinted(rows.captioned(new QPushButton(gb_feature), "bt_prop"));
    bt_del = rows.hinted(rows.captioned(new QPushButton(gb_feature), "bt_del"));
    bt_up = rows.hinted(rows.captioned(new QPushButton(gb_feature), "bt_up"));
    bt_down = rows.hinted(rows.captioned(new QPushButton(gb_feature), "bt_down"));
    bt_import = rows.hinted(rows.captioned(new QPushButton(this), "bt_import"));
    bt_export = rows.hinted(rows.captioned(new QPushButton(this), "bt_export"));
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    Button1 = rows.hinted(rows.captioned(new QPushButton(this), "Button1"));
    for (QPushButton* button : {bt_feaNew, bt_prop, bt_del, bt_up, bt_down, bt_import, bt_export, bt_help, Button1})
        button->setAutoDefault(false);

    auto moves = new QVBoxLayout;
    for (QPushButton* button : {bt_prop, bt_del, bt_up, bt_down})
        moves->addWidget(button);
    moves->addStretch();
    auto listed = new QHBoxLayout;
    listed->addWidget(list);
    listed->addLayout(moves);
    naming_ = new QHBoxLayout;
    naming_->addWidget(nameField);
    naming_->addWidget(bt_feaNew);
    auto group = new QVBoxLayout(gb_feature);
    group->addLayout(listed);
    group->addLayout(naming_);
    auto buttons = new QHBoxLayout;
    buttons->addWidget(bt_import);
    buttons->addWidget(bt_export);
    buttons->addStretch();
    buttons->addWidget(bt_help);
    buttons->addWidget(Button1);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(gb_feature);
    layout->addLayout(buttons);

    connect(list, &QListWidget::itemSelectionChanged, this, &ManagerListForm::onSelect);
    connect(bt_feaNew, &QPushButton::clicked, this, &ManagerListForm::bt_feaNewClick);
    connect(bt_up, &QPushButton::clicked, this, &ManagerListForm::bt_upClick);
    connect(bt_down, &QPushButton::clicked, this, &ManagerListForm::bt_downClick);
    connect(bt_import, &QPushButton::clicked, this, &ManagerListForm::bt_importClick);
    connect(bt_export, &QPushButton::clicked, this, &ManagerListForm::bt_exportClick);
    connect(bt_help, &QPushButton::clicked, this, &ManagerListForm::bt_helpClick);
    connect(Button1, &QPushButton::clicked, this, &ManagerListForm::Button1Click);
}

void ManagerListForm::addBesideName(QWidget* control)
{
    naming_->insertWidget(naming_->indexOf(bt_feaNew), control);
    setTabOrder(nameField, control);
    setTabOrder(control, bt_feaNew);
}

void ManagerListForm::Update()
{
    const QSignalBlocker quiet(list);
    list->clear();
    forget();
    if (!managerName())
        return;
    list->addItems(itemNames());
    bt_import->setEnabled(importFilter() != nullptr);
    bt_export->setEnabled(list->count() > 0 && managerExportFilter() != nullptr);
}

void ManagerListForm::onActivate()
{
    if (const char* name = managerName()) {
        setWindowTitle(QString::fromLatin1(wording().getText(kLabelWord, "LexicalList", name)));
        Update();
        showKinds();
    }
    nameField->clear();
    enableSelected(false);
    nameField->setFocus();
}

void ManagerListForm::enableSelected(bool on)
{
    for (QPushButton* button : {bt_del, bt_prop, bt_up, bt_down})
        button->setEnabled(on);
}

void ManagerListForm::onSelect()
{
    forget();
    if (!managerName())
        return;
    unselectAll();
    bt_export->setEnabled(managerExportFilter() != nullptr);
    const int row = list->currentRow();
    if (row < 0 || row >= itemCount() || !list->item(row)->isSelected())
        return;
    pick(row);
    enableSelected(true);
    bt_export->setEnabled(exportFilter() != nullptr);
}

void ManagerListForm::bt_feaNewClick()
{
    if (!managerName() || !acceptLatin1Texts(this))
        return;
    const QByteArray name = toLatin1(nameField->text());
    const char* message = create(name.constData());
    database().modified = 1;
    if (message) {
        WarnBox::add(message);
        return;
    }
    workspace.swallowPress = 0;
    if (MainApp)
        MainApp->setMapCursor(Qt::CrossCursor);
    accept();
}

void ManagerListForm::move(bool up)
{
    const int moved = managerName() ? moveCurrent(up) : -1;
    if (moved < 0)
        return;
    if (moved == 0)
        (up ? bt_up : bt_down)->setEnabled(false);
    onActivate();
}

void ManagerListForm::bt_upClick()
{
    move(true);
}

void ManagerListForm::bt_downClick()
{
    move(false);
}

void ManagerListForm::bt_importClick()
{
    const char* manager = managerName();
    const char* pattern = manager ? importFilter() : nullptr;
    if (!pattern)
        return;
    const std::string path = chooseFile(sharedQuery(manager, pattern));
    if (path.empty())
        return;
    const int count = importFrom(path.c_str());
    TInformDlg::ShowInform("Import", (std::to_string(count) + " " + manager + " imported").c_str(), 0);
    Update();
}

void ManagerListForm::bt_exportClick()
{
    const char* manager = managerName();
    const char* pattern = manager ? exportFilter() : nullptr;
    if (!pattern)
        return;
    const char* item = currentName();
    FileQuery query = sharedQuery(item ? item : manager, pattern);
    query.save = true;
    if (item)
        query.proposed = item;
    const std::string path = chooseFile(query);
    if (path.empty())
        return;
    const int count = exportTo(path.c_str());
    if (item)
        TInformDlg::ShowInform((std::string("Export ") + itemWord_).c_str(), (std::string(item) + " exported").c_str(), 0);
    else
        TInformDlg::ShowInform("Export Manager", (std::to_string(count) + " " + manager + " exported").c_str(), 0);
}

void ManagerListForm::Button1Click()
{
    if (managerName())
        unselectCurrent();
    workspace.mouseButton = 0;
    reject();
}

void ManagerListForm::bt_helpClick()
{
    if (MainApp)
        MainApp->showHelp(helpContext_);
}

void ManagerListForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Button1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
