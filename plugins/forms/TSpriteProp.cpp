#include "plugins/forms/TSpriteProp.h"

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
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/WarnBox.h"
#include "plugins/sdk/SpriteMgr.h"
#include "workspace/InteractionState.h"

namespace {

constexpr const char* kSection = "SpriteProp";
constexpr int kHelpContext = 7169;

// The chooser's query in the data folder's shared folder, "<name> (<pattern>)" its filter.
FileQuery sharedQuery(const char* name, const char* pattern)
{
    FileQuery query;
    query.folder = std::string(getDataDir()) + "/shared";
    query.filter = std::string(name) + " (" + pattern + ")";
    return query;
}

} // namespace

TSpriteProp::TSpriteProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, kSection);
    gb_feature = rows.group("gb_feature", this);
    lb_spt = rows.named(new QListWidget(gb_feature), "lb_spt");
    tf_sptName = rows.named(new QLineEdit(gb_feature), "tf_sptName");
    tf_sptName->setMaxLength(Root::kNameSize - 1);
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
    listed->addWidget(lb_spt);
    listed->addLayout(moves);
    auto naming = new QHBoxLayout;
    naming->addWidget(tf_sptName);
    naming->addWidget(bt_feaNew);
    auto group = new QVBoxLayout(gb_feature);
    group->addLayout(listed);
    group->addLayout(naming);
    auto buttons = new QHBoxLayout;
    buttons->addWidget(bt_import);
    buttons->addWidget(bt_export);
    buttons->addStretch();
    buttons->addWidget(bt_help);
    buttons->addWidget(Button1);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(gb_feature);
    layout->addLayout(buttons);

    connect(lb_spt, &QListWidget::itemSelectionChanged, this, &TSpriteProp::lb_sptClick);
    connect(lb_spt, &QListWidget::itemDoubleClicked, this, &TSpriteProp::bt_propClick);
    connect(bt_feaNew, &QPushButton::clicked, this, &TSpriteProp::bt_feaNewClick);
    connect(bt_prop, &QPushButton::clicked, this, &TSpriteProp::bt_propClick);
    connect(bt_del, &QPushButton::clicked, this, &TSpriteProp::bt_delClick);
    connect(bt_up, &QPushButton::clicked, this, &TSpriteProp::bt_upClick);
    connect(bt_down, &QPushButton::clicked, this, &TSpriteProp::bt_downClick);
    connect(bt_import, &QPushButton::clicked, this, &TSpriteProp::bt_importClick);
    connect(bt_export, &QPushButton::clicked, this, &TSpriteProp::bt_exportClick);
    connect(bt_help, &QPushButton::clicked, this, &TSpriteProp::bt_helpClick);
    connect(Button1, &QPushButton::clicked, this, &TSpriteProp::Button1Click);
}

SpriteMgr* TSpriteProp::manager()
{
    return workspace.currentSpriteMgr;
}

void TSpriteProp::run()
{
    if (!manager())
        return;
    onActivate();
    runModal(*this);
}

void TSpriteProp::Update()
{
    SpriteMgr* sprites = manager();
    const QSignalBlocker quiet(lb_spt);
    lb_spt->clear();
    current = nullptr;
    if (!sprites)
        return;
    for (Sprite* sprite : sprites->sprites)
        lb_spt->addItem(QString::fromLatin1(sprite->name));
    bt_import->setEnabled(sprites->importFilter() != nullptr);
    bt_export->setEnabled(sprites->sprites.nbElem() > 0 && sprites->exportFilter() != nullptr);
}

void TSpriteProp::onActivate()
{
    SpriteMgr* sprites = manager();
    if (sprites) {
        setWindowTitle(QString::fromLatin1(wording().getText(kLabelWord, "LexicalList", sprites->name)));
        Update();
    }
    tf_sptName->clear();
    enableSelected(false);
    tf_sptName->setFocus();
}

void TSpriteProp::enableSelected(bool on)
{
    for (QPushButton* button : {bt_del, bt_prop, bt_up, bt_down})
        button->setEnabled(on);
}

void TSpriteProp::lb_sptClick()
{
    SpriteMgr* sprites = manager();
    current = nullptr;
    if (!sprites)
        return;
    sprites->unselectAll();
    bt_export->setEnabled(sprites->exportFilter() != nullptr);
    const int row = lb_spt->currentRow();
    if (row < 0 || row >= sprites->sprites.nbElem() || !lb_spt->item(row)->isSelected())
        return;
    current = sprites->sprites[row];
    current->setSelected(1);
    enableSelected(true);
    bt_export->setEnabled(current->exportFilter() != nullptr);
}

void TSpriteProp::bt_feaNewClick()
{
    SpriteMgr* sprites = manager();
    if (!sprites || !acceptLatin1Texts(this))
        return;
    const QByteArray name = toLatin1(tf_sptName->text());
    const char* message = sprites->newSprite(name.constData(), 1);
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

void TSpriteProp::bt_propClick()
{
    if (current)
        current->showProperties();
    workspace.mouseButton = 0;
    onActivate();
}

void TSpriteProp::bt_delClick()
{
    if (current && manager())
        manager()->removeSprite(current);
    current = nullptr;
    onActivate();
}

void TSpriteProp::bt_upClick()
{
    if (!current || !manager())
        return;
    if (!manager()->moveUp(current))
        bt_up->setEnabled(false);
    onActivate();
}

void TSpriteProp::bt_downClick()
{
    if (!current || !manager())
        return;
    if (!manager()->moveDown(current))
        bt_down->setEnabled(false);
    onActivate();
}

void TSpriteProp::bt_importClick()
{
    SpriteMgr* sprites = manager();
    const char* pattern = sprites ? sprites->importFilter() : nullptr;
    if (!pattern)
        return;
    const std::string path = chooseFile(sharedQuery(sprites->name, pattern));
    if (path.empty())
        return;
    const int count = sprites->importFile(path.c_str(), 0, 0);
    TInformDlg::ShowInform("Import", (std::to_string(count) + " " + sprites->name + " imported").c_str(), 0);
    Update();
}

void TSpriteProp::bt_exportClick()
{
    SpriteMgr* sprites = manager();
    if (!sprites)
        return;
    const char* pattern = current ? current->exportFilter() : sprites->exportFilter();
    if (!pattern)
        return;
    FileQuery query = sharedQuery(current ? current->name : sprites->name, pattern);
    query.save = true;
    if (current)
        query.proposed = current->name;
    const std::string path = chooseFile(query);
    if (path.empty())
        return;
    if (current) {
        current->exportFile(path.c_str());
        TInformDlg::ShowInform("Export Sprite", (std::string(current->name) + " exported").c_str(), 0);
        return;
    }
    const int count = sprites->exportFile(path.c_str(), 0);
    TInformDlg::ShowInform("Export Manager", (std::to_string(count) + " " + sprites->name + " exported").c_str(), 0);
}

void TSpriteProp::Button1Click()
{
    if (current)
        current->unselect();
    workspace.mouseButton = 0;
    reject();
}

void TSpriteProp::bt_helpClick()
{
    if (MainApp)
        MainApp->showHelp(kHelpContext);
}

void TSpriteProp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Button1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
