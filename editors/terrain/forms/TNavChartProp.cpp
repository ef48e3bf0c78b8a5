/*
 * Shows the rows held in editor_.fields as a checkable list and passes edits back to the editor.
 * showFields and showSettings carry the editor's state to the widgets; readRows and readFields
 * bring it back before the editor acts. Check changes, the update button and Save go through
 * keepRows first, which rebuilds the list when the layer has changed and ends the action. While
 * widgets are being filled, filling_ keeps the list's own signals from being taken for user input.
 */
#include "editors/terrain/forms/TNavChartProp.h"

#include <QCheckBox>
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

namespace {

constexpr const char* kSection = "NavChartProp";

QPushButton* plainButton(FormRows& rows, const char* name, QWidget* parent)
{
    auto* button = rows.captioned(new QPushButton(parent), name);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter typed in the size
    // field could press one of them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TNavChartProp::TNavChartProp(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    FormRows rows(this, kSection);
    PageControl1 = rows.named(new QTabWidget(this), "PageControl1");
    QWidget* page = rows.page(PageControl1, "TabSheet1");

    GroupBox6 = rows.group("GroupBox6", page);
    classList = rows.named(new QListWidget(GroupBox6), "classList");
    classList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(GroupBox6))->addWidget(classList);

    gb_aiProp = rows.group("gb_aiProp", page);
    auto* grid = new QGridLayout(gb_aiProp);
    bt_shpColor = rows.captioned(new ColorButton(gb_aiProp), "bt_shpColor");
    bt_shpColor->setAutoDefault(false);
    grid->addWidget(bt_shpColor, 0, 0, 1, 2);
    tf_shpSize = rows.row(grid, "lb_shpSize", new QLineEdit(gb_aiProp), "tf_shpSize");
    // rows.row hands back the edit, so its label is found by object name; updateEnabledState needs
    // it to grey the caption together with the field.
    lb_shpSize = gb_aiProp->findChild<QLabel*>(QStringLiteral("lb_shpSize"));
    cb_showName = rows.check(grid, "cb_showName");
    cb_filled = rows.check(grid, "cb_filled");
    cb_onlyChecked = rows.hinted(rows.check(grid, "cb_onlyChecked"));
    bt_shpUpdate = rows.hinted(rows.named(new QToolButton(gb_aiProp), "bt_shpUpdate"));
    bt_shpUpdate->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh")));
    grid->addWidget(bt_shpUpdate, grid->rowCount(), 0, 1, 2);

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

    connect(classList, &QListWidget::itemSelectionChanged, this, &TNavChartProp::classListClick);
    // itemChanged also fires when code sets a check mark, not just on a user's click, which is why
    // the handler tests filling_.
    connect(classList, &QListWidget::itemChanged, this, &TNavChartProp::classListClickCheck);
    connect(bt_shpColor, &ColorButton::colorChosen, this, &TNavChartProp::bt_shpColorClick);
    connect(bt_shpUpdate, &QToolButton::clicked, this, &TNavChartProp::bt_shpUpdateClick);
    connect(bt_ok, &QPushButton::clicked, this, &TNavChartProp::bt_okClick);
    connect(btn_Save, &QPushButton::clicked, this, &TNavChartProp::btn_SaveClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TNavChartProp::btn_CancelClick);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(NavChartEditor::kHelpContext);
    });
    updateEnabledState();
}

void TNavChartProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Takes the middle of the dialog from the middle of its parent. With the parent centred at
    // (960, 540) and a dialog of 400 x 300, rect().center() is (199, 149) and the dialog moves to
    // (761, 391).
    if (QWidget* main = parentWidget())
        move(main->geometry().center() - rect().center());
    onActivate();
}

bool TNavChartProp::event(QEvent* event)
{
    // Coming back from another window: the rows are made again once the layer changed, so
    // that closing the colour dialog keeps the rows and the colour chosen.
    if (event->type() == QEvent::WindowActivate && !editor_.rowsCurrent())
        onActivate();
    // The base class must still get the event, since QWidget::event is what dispatches showEvent
    // and the other handlers.
    return QDialog::event(event);
}

bool TNavChartProp::keepRows()
{
    if (editor_.rowsCurrent())
        return true;
    // The rows are made again before false is returned. The caller must then drop its action,
    // because what the user marked or selected belonged to the old rows.
    onActivate();
    return false;
}

void TNavChartProp::onActivate()
{
    editor_.activate();
    showFields();
}

void TNavChartProp::showFields()
{
    // Filling the items emits itemChanged and itemSelectionChanged. Without the flag their
    // handlers would read a half-filled list back into the rows being walked here.
    filling_ = true;
    classList->clear();
    for (const NavChartRow& row : editor_.fields.rows) {
        auto* item = new QListWidgetItem(fromLatin1(row.text.c_str()), classList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
        item->setSelected(row.selected);
    }
    // Lowered before showSettings, which raises and lowers the same flag itself; the flag does not
    // nest.
    filling_ = false;
    showSettings();
}

void TNavChartProp::showSettings()
{
    const NavChartFields& f = editor_.fields;
    filling_ = true;
    bt_shpColor->setColor(f.color);
    tf_shpSize->setText(fromLatin1(f.sizeText.c_str()));
    // With the settings disabled the two boxes keep their last state, while the colour and size
    // are shown in either case.
    if (f.settingsEnabled) {
        cb_showName->setChecked(f.showName);
        cb_filled->setChecked(f.filled);
    }
    filling_ = false;
    updateEnabledState();
}

void TNavChartProp::updateEnabledState()
{
    const bool enabled = editor_.fields.settingsEnabled;
    for (QWidget* control : std::initializer_list<QWidget*>{bt_shpColor, lb_shpSize, tf_shpSize, cb_showName,
                                                             cb_filled, bt_shpUpdate, cb_onlyChecked})
        control->setEnabled(enabled);
}

void TNavChartProp::readRows()
{
    readListRows(*classList, editor_.fields.rows);
}

void TNavChartProp::readFields()
{
    readRows();
    NavChartFields& f = editor_.fields;
    f.color = bt_shpColor->color();
    // The size goes on as the text typed; no check for a number is made here.
    f.sizeText = toLatin1(tf_shpSize->text()).toStdString();
    f.showName = cb_showName->isChecked();
    f.filled = cb_filled->isChecked();
    f.onlyChecked = cb_onlyChecked->isChecked();
}

void TNavChartProp::classListClick()
{
    if (filling_)
        return;
    // The selection has to be in the fields before rowClicked runs. Afterwards just the settings
    // are shown again, so the list keeps its items and scroll position.
    readRows();
    editor_.rowClicked();
    showSettings();
}

void TNavChartProp::classListClickCheck()
{
    // filling_ is tested first: during a refill, keepRows could start another refill from inside
    // the signal.
    if (filling_ || !keepRows())
        return;
    readRows();
    editor_.checksChanged();
}

void TNavChartProp::bt_shpColorClick(int picked)
{
    TQuestionDlg::setButtons("OK", "Cancel", nullptr);
    const bool agreed = TQuestionDlg::AskQuestion("", "Change color of ALL Class Features", "") == 1;
    // Answer 1 is OK. If the fields hold colour 5 and the user picks 9, OK leaves 9 on the button
    // and any other answer puts 5 back; the next line makes the fields agree with the button.
    bt_shpColor->setColor(agreed ? picked : editor_.fields.color);
    editor_.fields.color = bt_shpColor->color();
}

void TNavChartProp::bt_shpUpdateClick()
{
    // Checked before readFields, which would otherwise pair the old list rows with those of
    // another layer.
    if (!keepRows())
        return;
    readFields();
    editor_.update();
}

void TNavChartProp::bt_okClick()
{
    bt_shpUpdateClick();
    database().modified = 1;
    close();
}

void TNavChartProp::btn_SaveClick()
{
    if (!keepRows())
        return;
    readFields();
    // A save that returns false leaves the window open with the settings as entered.
    if (editor_.save())
        close();
}

void TNavChartProp::btn_CancelClick()
{
    // Just closes: nothing already handed to the editor by a check mark or an update is taken back
    // here.
    close();
}

void addNavChartDialog(QWidget* owner)
{
    DialogRegistry::addStartupForm("TNavChartProp", DialogRegistry::childForm<TNavChartProp>(owner));
}
