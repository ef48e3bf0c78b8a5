#include "plugins/forms/TExtraConfig.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <cstring>
#include <string>

#include "app/shell/DialogRegistry.h"
#include "core/Ui.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "navigation/forms/NavControls.h"

namespace {

constexpr const char* kTitle = "AddOn Configuration Window";

QLineEdit* fieldRow(QGridLayout* grid, const char* name, const char* caption)
{
    auto* edit = new QLineEdit(grid->parentWidget());
    edit->setObjectName(QLatin1String(name));
    auto* label = new QLabel(QLatin1String(caption), grid->parentWidget());
    label->setBuddy(edit);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

} // namespace

TExtraConfig::TExtraConfig(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExtraConfig"));
    setWindowTitle(QLatin1String(kTitle));
    setModal(true);
    Tab = new QTabBar(this);
    Tab->setObjectName(QStringLiteral("Tab"));
    Tab->addTab(QStringLiteral("Features"));
    Tab->addTab(QStringLiteral("Sprites"));
    cl_list = new QListWidget(this);
    cl_list->setObjectName(QStringLiteral("cl_list"));
    bt_add = button("bt_add", "New", "Add a New Feature in the List");
    bt_del = button("bt_del", "Delete", "Delete selected Feature");
    pb_upd = button("pb_upd", "Update", "Add or Update the Feature");
    GroupBox1 = new QGroupBox(QStringLiteral("Item Properties"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* fields = new QGridLayout(GroupBox1);
    tf_str = fieldRow(fields, "tf_str", "GUI Name");
    tf_dll = fieldRow(fields, "tf_dll", "Main DLL Name");
    tf_lib = fieldRow(fields, "tf_lib", "Library Name");
    tf_inc = fieldRow(fields, "tf_inc", "Include Name");
    btn_OK = button("btn_OK", "Save");
    btn_Cancel = button("btn_Cancel", "Cancel");
    btn_Help = button("btn_Help", "Help");

    auto* editButtons = new QHBoxLayout;
    for (QPushButton* pressed : {bt_add, bt_del, pb_upd})
        editButtons->addWidget(pressed);
    editButtons->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* pressed : {btn_OK, btn_Cancel, btn_Help})
        buttons->addWidget(pressed);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Tab);
    layout->addWidget(cl_list);
    layout->addLayout(editButtons);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);

    connect(Tab, &QTabBar::currentChanged, this, &TExtraConfig::TabChange);
    connect(cl_list, &QListWidget::itemClicked, this, &TExtraConfig::cl_listClick);
    connect(cl_list, &QListWidget::itemChanged, this, &TExtraConfig::cl_listClickCheck);
    for (QLineEdit* edit : {tf_str, tf_dll, tf_lib, tf_inc})
        connect(edit, &QLineEdit::textEdited, this, &TExtraConfig::tf_strChange);
    connect(bt_add, &QPushButton::clicked, this, &TExtraConfig::bt_addClick);
    connect(bt_del, &QPushButton::clicked, this, &TExtraConfig::bt_delClick);
    connect(pb_upd, &QPushButton::clicked, this, &TExtraConfig::pb_updClick);
    connect(btn_OK, &QPushButton::clicked, this, &TExtraConfig::btn_OKClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [this] {
        if (MainApp)
            MainApp->showHelp(Tab->currentIndex() == kFeaturesTab ? kFeaturesHelp : kSpritesHelp);
    });
}

std::vector<AddOnCfg>& TExtraConfig::listOf(int family)
{
    return family == kFeaturesTab ? features_ : sprites_;
}

std::vector<AddOnCfg>& TExtraConfig::shownList()
{
    return listOf(Tab->currentIndex());
}

AddOnCfg* TExtraConfig::currentEntry()
{
    if (current_.family < 0)
        return nullptr;
    std::vector<AddOnCfg>& list = listOf(current_.family);
    return current_.index >= 0 && current_.index < static_cast<int>(list.size()) ? &list[current_.index] : nullptr;
}

void TExtraConfig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    features_ = getFeatureConfig();
    sprites_ = getSpriteConfig();
    bt_addClick();
    changes_ = 0;
    pendingEdits_ = 0;
    refill();
}

void TExtraConfig::refill()
{
    refilling_ = true;
    cl_list->clear();
    for (const AddOnCfg& entry : shownList()) {
        auto* item = new QListWidgetItem(fromLatin1(entry.Name), cl_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.enabled ? Qt::Checked : Qt::Unchecked);
    }
    refilling_ = false;
}

void TExtraConfig::bt_addClick()
{
    current_ = {};
    cl_list->clearSelection();
    for (QLineEdit* edit : {tf_str, tf_dll, tf_lib, tf_inc})
        edit->clear();
}

void TExtraConfig::tf_strChange()
{
    ++pendingEdits_;
    pb_upd->setEnabled(true);
}

void TExtraConfig::cl_listClick()
{
    if (pendingEdits_)
        pb_updClick();
    current_ = {};
    pb_upd->setEnabled(false);
    bt_del->setEnabled(false);
    const QList<QListWidgetItem*> chosen = cl_list->selectedItems();
    if (chosen.isEmpty())
        return;
    const int row = cl_list->row(chosen.first());
    if (row >= static_cast<int>(shownList().size()))
        return;
    current_ = {Tab->currentIndex(), row};
    const AddOnCfg& entry = shownList()[row];
    tf_str->setText(fromLatin1(entry.Name));
    tf_dll->setText(fromLatin1(entry.DLL));
    tf_lib->setText(fromLatin1(entry.Lib));
    tf_inc->setText(fromLatin1(entry.Include));
    pb_upd->setEnabled(entry.user != 0);
    bt_del->setEnabled(entry.user != 0);
    pendingEdits_ = 0;
}

void TExtraConfig::cl_listClickCheck(QListWidgetItem* item)
{
    const int row = cl_list->row(item);
    if (refilling_ || row < 0 || row >= static_cast<int>(shownList().size()))
        return;
    current_ = {Tab->currentIndex(), row};
    shownList()[row].enabled = item->checkState() == Qt::Checked ? 1 : 0;
    ++changes_;
}

bool TExtraConfig::takeFields(AddOnCfg& entry) const
{
    const QLineEdit* edits[] = {tf_str, tf_dll, tf_lib, tf_inc};
    std::string texts[4];
    for (int i = 0; i < 4; ++i) {
        texts[i] = toLatin1(edits[i]->text()).toStdString();
        if (texts[i].empty())
            return false;
        if (!isLatin1(edits[i]->text()) || !fitsListField(texts[i])) {
            TErrorDlg::ShowError(kTitle, "A name holds at most 49 characters,\nwithout tab or line break.", 1);
            return false;
        }
    }
    char* targets[] = {entry.Name, entry.DLL, entry.Lib, entry.Include};
    for (int i = 0; i < 4; ++i)
        std::memcpy(targets[i], texts[i].c_str(), texts[i].size() + 1);
    return true;
}

void TExtraConfig::pb_updClick()
{
    if (AddOnCfg* entry = currentEntry()) {
        if (!entry->user) {
            pb_upd->setEnabled(false);
            return;
        }
        if (takeFields(*entry)) {
            ++changes_;
            refill();
        }
    } else {
        AddOnCfg added;
        added.enabled = 1;
        added.user = 1;
        if (takeFields(added)) {
            shownList().push_back(added);
            ++changes_;
            refill();
            bt_addClick();
        }
    }
    pendingEdits_ = 0;
}

void TExtraConfig::bt_delClick()
{
    const bool yes = TQuestionDlg::AskQuestion("Warning", "Are you sure you want to\nremove selected Item", "") == 1;
    const QList<QListWidgetItem*> chosen = cl_list->selectedItems();
    const int row = chosen.isEmpty() ? -1 : cl_list->row(chosen.first());
    if (yes && row >= 0 && row < static_cast<int>(shownList().size())) {
        shownList().erase(shownList().begin() + row);
        current_ = {};
        ++changes_;
        refill();
    }
    pendingEdits_ = 0;
}

void TExtraConfig::TabChange(int)
{
    if (pendingEdits_)
        pb_updClick();
    refill();
}

void TExtraConfig::btn_OKClick()
{
    if (pendingEdits_)
        pb_updClick();
    if (changes_) {
        std::string failed = writeFeatureLists(features_);
        const std::string sprites = writeSpriteLists(sprites_);
        if (failed.empty())
            failed = sprites;
        if (failed.empty())
            TWarningDlg::ShowWarning("Warning", "You will need to restart Brindlex for\nthese changes to be effective on the GUI!", 1);
        else
            TErrorDlg::ShowError(kTitle, ("Cannot save the list:\n" + failed).c_str(), 1);
    }
    accept();
}

void addAddOnConfigDialog(QWidget* owner)
{
    DialogRegistry::addStartupForm("TExtraConfig", DialogRegistry::childForm<TExtraConfig>(owner));
}

void openAddOnConfig(int tab)
{
    if (auto* dialog = dynamic_cast<TExtraConfig*>(DialogRegistry::startupFormOf("TExtraConfig")); dialog && !dialog->isVisible())
        dialog->Tab->setCurrentIndex(tab);
    DialogRegistry::openModal("TExtraConfig");
}
