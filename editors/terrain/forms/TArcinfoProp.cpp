/*
 * Edits how the ArcInfo layers are drawn, with the editor's fields standing between the widgets
 * and the layers. Values go out through activate(), showFields and showSettings, and come back
 * through readRows or readFields before an editor command runs. filling_ mutes the list's signals
 * while the code itself fills the list. When the window becomes active again, the rows are rebuilt
 * only if they no longer match the layers. The dialog and its two companions are registered by
 * name, and the shape list is found and opened by that name.
 */
#include "editors/terrain/forms/TArcinfoProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

#include "app/shell/DialogRegistry.h"
#include "core/Ui.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "editors/terrain/forms/ListRows.h"
#include "editors/terrain/forms/TAifLayers.h"
#include "editors/terrain/forms/TAifQuery.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr const char* kSection = "ArcinfoProp";

QPushButton* plainButton(FormRows& rows, const char* name, QWidget* parent)
{
    auto* button = rows.captioned(new QPushButton(parent), name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TArcinfoProp::TArcinfoProp(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    FormRows rows(this, kSection);
    PageControl1 = rows.named(new QTabWidget(this), "PageControl1");
    QWidget* page = rows.page(PageControl1, "TabSheet1");

    GroupBox6 = rows.group("GroupBox6", page);
    shapeList = rows.named(new QListWidget(GroupBox6), "shapeList");
    shapeList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(GroupBox6))->addWidget(shapeList);

    gb_aiProp = rows.group("gb_aiProp", page);
    auto* grid = new QGridLayout(gb_aiProp);
    bt_aiColor = rows.captioned(new ColorButton(gb_aiProp), "bt_aiColor");
    bt_aiColor->setAutoDefault(false);
    grid->addWidget(bt_aiColor, 0, 0, 1, 2);
    tf_aiSize = rows.row(grid, "lb_aiSize", new QLineEdit(gb_aiProp), "tf_aiSize");
    // The label is looked up by name under the group, so the row call has to come first. The
    // pointer is kept so that updateEnabledState can grey the label together with its field.
    lb_aiSize = gb_aiProp->findChild<QLabel*>(QStringLiteral("lb_aiSize"));
    cb_aiNameId = rows.row(grid, "lb_aiNameId", new QComboBox(gb_aiProp), "cb_aiNameId");
    lb_aiNameId = gb_aiProp->findChild<QLabel*>(QStringLiteral("lb_aiNameId"));
    cb_showName = rows.check(grid, "cb_showName");
    cb_filled = rows.check(grid, "cb_filled");
    cb_select = rows.check(grid, "cb_select");
    cb_onlyChecked = rows.hinted(rows.check(grid, "cb_onlyChecked"));
    bt_aiUpdate = rows.hinted(rows.named(new QToolButton(gb_aiProp), "bt_aiUpdate"));
    bt_aiUpdate->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh")));
    bt_aiLayers = plainButton(rows, "bt_aiLayers", gb_aiProp);
    auto* actions = new QHBoxLayout;
    actions->addWidget(bt_aiUpdate);
    actions->addWidget(bt_aiLayers);
    grid->addLayout(actions, grid->rowCount(), 0, 1, 2);

    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->addWidget(GroupBox6, 1);
    pageLayout->addWidget(gb_aiProp);

    bt_ok = plainButton(rows, "bt_ok", this);
    btn_Save = plainButton(rows, "btn_Save", this);
    btn_Cancel = plainButton(rows, "btn_Cancel", this);
    btn_Help = plainButton(rows, "btn_Help", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_Help);
    buttons->addStretch();
    for (QPushButton* button : {bt_ok, btn_Save, btn_Cancel})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    connect(shapeList, &QListWidget::itemSelectionChanged, this, &TArcinfoProp::shapeListClick);
    // itemChanged also fires when a tick changes, which a selection signal would not report.
    connect(shapeList, &QListWidget::itemChanged, this, &TArcinfoProp::shapeListClickCheck);
    connect(shapeList, &QListWidget::itemDoubleClicked, this, &TArcinfoProp::bt_aiLayersClick);
    connect(bt_aiColor, &ColorButton::colorChosen, this, &TArcinfoProp::bt_aiColorClick);
    connect(bt_aiUpdate, &QToolButton::clicked, this, &TArcinfoProp::bt_aiUpdateClick);
    connect(bt_aiLayers, &QPushButton::clicked, this, &TArcinfoProp::bt_aiLayersClick);
    connect(bt_ok, &QPushButton::clicked, this, &TArcinfoProp::bt_okClick);
    connect(btn_Save, &QPushButton::clicked, this, &TArcinfoProp::btn_SaveClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TArcinfoProp::btn_CancelClick);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(ArcInfoEditor::kHelpContext);
    });
    // Gives the controls the state of the editor's initial fields, before the first showing
    // activates it.
    updateEnabledState();
}

void TArcinfoProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* main = parentWidget())
        move(main->geometry().center() - rect().center());
    onActivate();
}

bool TArcinfoProp::event(QEvent* event)
{
    // Coming back from another window: the rows are made again once the layers changed, so
    // that closing the colour dialog keeps the rows and the colour chosen.
    if (event->type() == QEvent::WindowActivate && !rowsCurrent())
        onActivate();
    return QDialog::event(event);
}

bool TArcinfoProp::rowsCurrent() const
{
    const ArcInfRep* rep = ArcInfoEditor::current();
    const std::size_t count = rep ? rep->layers.size() : 0;
    // Comparing the counts first keeps index i valid in both lists below. A missing layer set
    // counts as zero layers, so it matches an empty list.
    if (count != editor_.fields.rows.size())
        return false;
    // hidden is the opposite of checked: a layer with hidden 0 matches a ticked row, while hidden
    // 1 beside a ticked row makes the rows out of date. The comparison is with the editor's rows,
    // not the widget's.
    for (std::size_t i = 0; i < count; ++i)
        if (rep->layers[i].name != editor_.fields.rows[i].name
            || (rep->layers[i].hidden == 0) != editor_.fields.rows[i].checked)
            return false;
    return true;
}

void TArcinfoProp::onActivate()
{
    editor_.activate();
    showFields();
}

void TArcinfoProp::showFields()
{
    // Adding, ticking and selecting items raises the list's signals. Without the flag their slots
    // would read the half-filled list back into the very rows this loop is walking.
    filling_ = true;
    shapeList->clear();
    for (const ArcInfoRow& row : editor_.fields.rows) {
        // Passing the list as parent inserts the item at once and gives the list ownership, so
        // setSelected below has a view to act on.
        auto* item = new QListWidgetItem(fromLatin1(row.name.c_str()), shapeList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
        item->setSelected(row.selected);
    }
    filling_ = false;
    showSettings();
}

void TArcinfoProp::showSettings()
{
    const ArcInfoFields& f = editor_.fields;
    filling_ = true;
    bt_aiColor->setColor(f.color);
    tf_aiSize->setText(fromLatin1(f.sizeText.c_str()));
    cb_aiNameId->clear();
    for (const std::string& item : f.nameItems)
        cb_aiNameId->addItem(fromLatin1(item.c_str()));
    // Set after the items are in, because an index can only be chosen once its item exists; -1
    // leaves the box with nothing chosen.
    cb_aiNameId->setCurrentIndex(f.nameRow);
    // With the settings disabled the three boxes keep their earlier ticks. cb_onlyChecked is not
    // set here at all, so the user's tick lasts from one selection to the next.
    if (f.settingsEnabled) {
        cb_showName->setChecked(f.showName);
        cb_filled->setChecked(f.filled);
        cb_select->setChecked(f.select);
    }
    filling_ = false;
    updateEnabledState();
}

void TArcinfoProp::updateEnabledState()
{
    const bool enabled = editor_.fields.settingsEnabled;
    for (QWidget* control : std::initializer_list<QWidget*>{bt_aiLayers, bt_aiColor, lb_aiSize, tf_aiSize, lb_aiNameId,
                                                             cb_aiNameId, cb_showName, cb_filled, cb_select,
                                                             bt_aiUpdate, cb_onlyChecked})
        control->setEnabled(enabled);
}

void TArcinfoProp::readRows()
{
    readListRows(*shapeList, editor_.fields.rows);
}

void TArcinfoProp::readFields()
{
    readRows();
    ArcInfoFields& f = editor_.fields;
    f.color = bt_aiColor->color();
    // The size is handed over as typed; no number is checked or converted here.
    f.sizeText = toLatin1(tf_aiSize->text()).toStdString();
    f.nameRow = cb_aiNameId->currentIndex();
    f.showName = cb_showName->isChecked();
    f.filled = cb_filled->isChecked();
    f.select = cb_select->isChecked();
    f.onlyChecked = cb_onlyChecked->isChecked();
}

void TArcinfoProp::shapeListClick()
{
    if (filling_)
        return;
    // The editor needs the new selection before rowClicked. Only the settings are shown again
    // afterwards, since rebuilding the list inside its own selection signal would replace the
    // items being clicked. Values typed but not yet read are overwritten by the editor's fields.
    readRows();
    editor_.rowClicked();
    showSettings();
}

void TArcinfoProp::shapeListClickCheck()
{
    if (filling_)
        return;
    // A tick goes to the editor straight away, without waiting for the update button; the settings
    // controls are neither read nor refilled.
    readRows();
    editor_.checksChanged();
}

void TArcinfoProp::bt_aiLayersClick()
{
    // Brings the editor's rows up to date with the list, so that selectedLayer goes by what is
    // selected now.
    readRows();
    ArcInfLayer* layer = editor_.selectedLayer();
    if (!layer) {
        TInformDlg::ShowInform("", "Select a Shape first!", 1);
        return;
    }
    // The cast gives null when no form is found or it has another type, and then nothing opens.
    auto* list = dynamic_cast<TAifLayers*>(DialogRegistry::startupFormOf("TAifLayers"));
    if (!list)
        return;
    // The layer has to be set before the dialog opens, because its showing activates the table and
    // fills the rows from it.
    list->setLayer(layer);
    DialogRegistry::openModal("TAifLayers");
}

void TArcinfoProp::bt_aiColorClick(int picked)
{
    TQuestionDlg::setButtons("OK", "Cancel", nullptr);
    // Only the answer 1 counts as agreement. For any other, the button goes back to the colour in
    // the fields.
    const bool agreed = TQuestionDlg::AskQuestion("", "Change color of ALL shapes", "") == 1;
    bt_aiColor->setColor(agreed ? picked : editor_.fields.color);
    // Read back from the button, so button and field agree after either answer. No editor command
    // runs here; the colour waits in the fields for one.
    editor_.fields.color = bt_aiColor->color();
}

void TArcinfoProp::bt_aiUpdateClick()
{
    readFields();
    editor_.update();
}

void TArcinfoProp::bt_okClick()
{
    // Applies the fields exactly as the update button does, before the database is marked as
    // modified and the window closes.
    bt_aiUpdateClick();
    database().modified = 1;
    close();
}

void TArcinfoProp::btn_SaveClick()
{
    readFields();
    // When save() reports failure the dialog stays open, with the entries still in place for
    // another try.
    if (editor_.save())
        close();
}

void TArcinfoProp::btn_CancelClick()
{
    // No read runs here, so values that are only typed in the controls don't reach the editor.
    close();
}

void addArcInfoDialogs(QWidget* owner)
{
    // These names are the lookup keys: bt_aiLayersClick asks for "TAifLayers" by the same string,
    // so a changed name has to change in both places.
    DialogRegistry::addStartupForm("TArcinfoProp", DialogRegistry::childForm<TArcinfoProp>(owner));
    DialogRegistry::addStartupForm("TAifLayers", DialogRegistry::childForm<TAifLayers>(owner));
    DialogRegistry::addStartupForm("TAifQuery", DialogRegistry::childForm<TAifQuery>(owner));
}
