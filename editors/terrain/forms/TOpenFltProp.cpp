/*
 * Lets the user filter, mark, restyle and move the records of an OpenFlight layer through an
 * OpenFltEditor. editor_.rows and the list hold the same rows: showRows writes them out and
 * readRows takes marks and selection back. Handlers that work on rows call rowsCurrent first,
 * which reads the list, asks the editor whether its rows still hold, and if not shows them anew
 * and ends the action. Showing the window resets the filter and offsets and refills the list. OK
 * and Save both run the update before they finish.
 */
#include "editors/terrain/forms/TOpenFltProp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "core/Ui.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"
#include "editors/terrain/forms/ListRows.h"
#include "editors/terrain/forms/TOpenFltHdr.h"
#include "terrain/OpenFltDb.h"

namespace {

constexpr const char* kSection = "OpenFltProp";
constexpr const char* kClassName = "TOpenFltProp";
constexpr const char* kHeaderClass = "TOpenFltHdr";
constexpr const char* kFilter = "Polygon File (*.opf)";

std::string bytesOf(const QLineEdit* edit)
{
    return toLatin1(edit->text()).toStdString();
}

QToolButton* imageButton(FormRows& rows, const char* name, const char* icon, QWidget* parent)
{
    auto button = rows.hinted(rows.named(new QToolButton(parent), name));
    button->setIcon(QIcon::fromTheme(fromLatin1(icon)));
    return button;
}

} // namespace

TOpenFltProp::TOpenFltProp(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    FormRows rows(this, kSection);
    PageControl1 = rows.named(new QTabWidget(this), "PageControl1");
    QWidget* page = rows.page(PageControl1, "TabSheet1");
    auto pageLayout = new QHBoxLayout(page);

    QGroupBox* records = rows.group("GroupBox6", page);
    pageLayout->addWidget(records);
    auto recordsLayout = new QGridLayout(records);
    cl_layers = rows.named(new QListWidget(records), "cl_layers");
    // Selection and check marks are separate: the selected rows supply the settings shown and the
    // headers opened, whatever their boxes say.
    cl_layers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    recordsLayout->addWidget(cl_layers, 0, 0, 1, 3);
    bt_all = rows.captioned(new QPushButton(records), "bt_all");
    bt_none = rows.captioned(new QPushButton(records), "bt_none");
    bt_invert = rows.captioned(new QPushButton(records), "bt_invert");
    tf_filter = rows.named(new QLineEdit(records), "tf_filter");
    bt_filter = rows.captioned(new QPushButton(records), "bt_filter");
    recordsLayout->addWidget(bt_all, 1, 0);
    recordsLayout->addWidget(bt_none, 1, 1);
    recordsLayout->addWidget(bt_invert, 1, 2);
    recordsLayout->addWidget(tf_filter, 2, 0, 1, 2);
    recordsLayout->addWidget(bt_filter, 2, 2);

    QGroupBox* settings = rows.group("gb_aiProp", page);
    pageLayout->addWidget(settings);
    auto grid = new QGridLayout(settings);
    bt_ofColor = rows.captioned(new ColorButton(settings), "bt_ofColor");
    grid->addWidget(bt_ofColor, 0, 0, 1, 2);
    lb_ofSize = rows.label("lb_ofSize", settings);
    tf_ofSize = rows.named(new QLineEdit(settings), "tf_ofSize");
    grid->addWidget(lb_ofSize, 1, 0);
    grid->addWidget(tf_ofSize, 1, 1);
    cb_filled = rows.hinted(rows.check(grid, "cb_filled"));
    cb_dbox = rows.hinted(rows.check(grid, "cb_dbox"));
    cb_autocolor = rows.hinted(rows.check(grid, "cb_autocolor"));
    cb_onlyChecked = rows.hinted(rows.check(grid, "cb_onlyChecked"));
    bt_ofUpdate = imageButton(rows, "bt_ofUpdate", "view-refresh", settings);
    bt_prop = imageButton(rows, "bt_prop", "document-properties", settings);
    // Read once, before the buttons go in, because adding to a new row raises rowCount(). If the
    // check boxes end in row 5 this is 6: both buttons share row 6, the label takes 7 and the
    // offsets 8 and 9.
    const int buttonsRow = grid->rowCount();
    grid->addWidget(bt_ofUpdate, buttonsRow, 0);
    grid->addWidget(bt_prop, buttonsRow, 1);
    tf_ofsx = rows.named(new QLineEdit(settings), "tf_ofsx");
    tf_ofsy = rows.named(new QLineEdit(settings), "tf_ofsy");
    tf_ofsx->setPlaceholderText(QStringLiteral("X/Lon offset in meters for all checked layers"));
    tf_ofsy->setPlaceholderText(QStringLiteral("Y/Lat offset in meters for all checked layers"));
    lb_ofs = rows.hinted(rows.label("lb_ofs", settings));
    grid->addWidget(lb_ofs, buttonsRow + 1, 0, 1, 2);
    grid->addWidget(tf_ofsx, buttonsRow + 2, 0, 1, 2);
    grid->addWidget(tf_ofsy, buttonsRow + 3, 0, 1, 2);

    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    btn_Save = rows.captioned(new QPushButton(this), "btn_Save");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    // Without this, Enter typed in one of the edits could press OK or Save.
    for (QPushButton* button : {bt_ok, btn_Save, btn_Cancel, btn_Help})
        button->setAutoDefault(false);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(BoundDialog::buttonRow(btn_Help, {bt_ok, btn_Save, btn_Cancel}));
    // Nothing is selected yet, so there are no settings to edit until cl_layersClick finds some.
    setSettingsEnabled(false);

    // The keys change the selection as the mouse does.
    connect(cl_layers, &QListWidget::itemSelectionChanged, this, &TOpenFltProp::cl_layersClick);
    connect(cl_layers, &QListWidget::itemChanged, this, &TOpenFltProp::cl_layersClickCheck);
    connect(cl_layers, &QListWidget::itemDoubleClicked, this, &TOpenFltProp::cl_layersDblClick);
    // The slot takes no arguments, so the button and a double click can share it; the rows opened
    // come from the selection, not from the item clicked.
    connect(bt_prop, &QToolButton::clicked, this, &TOpenFltProp::cl_layersDblClick);
    connect(bt_all, &QPushButton::clicked, this, &TOpenFltProp::bt_allClick);
    connect(bt_none, &QPushButton::clicked, this, &TOpenFltProp::bt_noneClick);
    connect(bt_invert, &QPushButton::clicked, this, &TOpenFltProp::bt_invertClick);
    connect(bt_filter, &QPushButton::clicked, this, &TOpenFltProp::bt_filterClick);
    // pressed is emitted before clicked, so the colour is remembered ahead of any new choice and
    // colorChosen can go back to it.
    connect(bt_ofColor, &ColorButton::pressed, this, [this] { colorBefore_ = bt_ofColor->color(); });
    connect(bt_ofColor, &ColorButton::colorChosen, this, &TOpenFltProp::colorChosen);
    connect(bt_ofUpdate, &QToolButton::clicked, this, &TOpenFltProp::bt_ofUpdateClick);
    connect(bt_ok, &QPushButton::clicked, this, &TOpenFltProp::bt_okClick);
    connect(btn_Save, &QPushButton::clicked, this, &TOpenFltProp::btn_SaveClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(OpenFltEditor::kHelpContext);
    });
}

void TOpenFltProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    activate();
}

void TOpenFltProp::activate()
{
    // Has to come before fillList, which passes this text to the editor; a filter left from the
    // last showing would narrow the new list.
    tf_filter->clear();
    tf_ofsx->setText(QStringLiteral("0"));
    tf_ofsy->setText(QStringLiteral("0"));
    showMovable();
    fillList();
}

void TOpenFltProp::showMovable()
{
    const bool movable = OpenFltEditor::movable();
    for (QWidget* offset : std::initializer_list<QWidget*>{tf_ofsx, tf_ofsy, lb_ofs})
        offset->setEnabled(movable);
}

void TOpenFltProp::fillList()
{
    if (editor_.fill(bytesOf(tf_filter)))
        showRows();
    // Needed in both cases: showRows blocks the list's signals, so cl_layersClick does not run to
    // bring the settings into line with the new rows.
    setSettingsEnabled(false);
}

void TOpenFltProp::readRows()
{
    readListRows(*cl_layers, editor_.rows);
}

void TOpenFltProp::showRows()
{
    // Clearing and filling would otherwise call cl_layersClick and cl_layersClickCheck, which read
    // the half-filled list into editor_.rows while this loop walks it. The view still updates,
    // since the model's signals are not blocked.
    const QSignalBlocker quiet(cl_layers);
    cl_layers->clear();
    for (const OpenFltRow& row : editor_.rows) {
        auto item = new QListWidgetItem(fromLatin1(row.name.c_str()), cl_layers);
        // Replaces the default flags, which would also allow items to be dragged and dropped; the
        // order must stay that of editor_.rows.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
        item->setSelected(row.selected);
    }
}

bool TOpenFltProp::rowsCurrent()
{
    // The list is read before the editor is asked, so on true the caller finds the user's latest
    // marks and selection in editor_.rows.
    readRows();
    if (editor_.current())
        return true;
    // No fill is called on this path: showRows puts out what current() left in editor_.rows. A
    // caller that gets false must stop, as the rows the user acted on have been replaced.
    showMovable();
    showRows();
    setSettingsEnabled(false);
    return false;
}

void TOpenFltProp::setSettingsEnabled(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{bt_ofColor, bt_prop, lb_ofSize, tf_ofSize, cb_filled,
                                                            cb_dbox, cb_autocolor, bt_ofUpdate, cb_onlyChecked})
        control->setEnabled(enabled);
    // Emptied on enabling too, so cl_layersClick has to call this before it sets the size text.
    tf_ofSize->clear();
}

void TOpenFltProp::cl_layersClick()
{
    if (!rowsCurrent())
        return;
    OpenFltSettings shown;
    const bool selected = editor_.selectedSettings(shown);
    setSettingsEnabled(selected);
    if (!selected)
        return;
    // cb_onlyChecked is not among the settings read back, so it stays as the user left it.
    bt_ofColor->setColor(shown.color);
    tf_ofSize->setText(fromLatin1(shown.lineSize.c_str()));
    cb_autocolor->setChecked(shown.autoColor);
    cb_filled->setChecked(shown.filled);
    cb_dbox->setChecked(shown.boxOnly);
}

void TOpenFltProp::cl_layersClickCheck()
{
    if (rowsCurrent())
        editor_.storeMarks();
}

void TOpenFltProp::marksClick(OpenFltEditor::Marks marks)
{
    if (!rowsCurrent())
        return;
    // rowsCurrent has just read the boxes, so an invert starts from what the list shows.
    editor_.setMarks(marks);
    showRows();
}

void TOpenFltProp::cl_layersDblClick()
{
    // The cast gives null both when no such form is registered and when it is of another type; the
    // double click then does nothing.
    auto* header = dynamic_cast<TOpenFltHdr*>(DialogRegistry::startupFormOf(kHeaderClass));
    if (!header || !rowsCurrent())
        return;
    // Each window is modal: the next row's record is looked up once the last one closed.
    for (const OpenFltRow& row : std::vector<OpenFltRow>(editor_.rows))
        if (const OpenFltLayer* record = row.selected ? editor_.recordOf(row) : nullptr)
            header->setObject(*record);
}

void TOpenFltProp::bt_filterClick()
{
    fillList();
}

void TOpenFltProp::colorChosen(int color)
{
    TQuestionDlg::setButtons("OK", "Cancel", nullptr);
    // Answer 1 is OK. With colour 3 before and 8 picked, OK keeps 8 and any other answer restores
    // 3. The records get the colour later, through bt_ofUpdateClick.
    if (TQuestionDlg::AskQuestion("", "Change color of ALL polygons", nullptr) != 1)
        color = colorBefore_;
    bt_ofColor->setColor(color);
}

void TOpenFltProp::bt_ofUpdateClick()
{
    if (!rowsCurrent())
        return;
    OpenFltSettings settings;
    settings.color = bt_ofColor->color();
    settings.lineSize = bytesOf(tf_ofSize);
    settings.filled = cb_filled->isChecked();
    settings.boxOnly = cb_dbox->isChecked();
    settings.autoColor = cb_autocolor->isChecked();
    settings.onlyChecked = cb_onlyChecked->isChecked();
    editor_.update(settings, bytesOf(tf_ofsx), bytesOf(tf_ofsy));
    // Back to 0 so that the next update does not move the records again: OK and Save run one too,
    // and 100 m left in the field would add up to 200.
    tf_ofsx->setText(QStringLiteral("0"));
    tf_ofsy->setText(QStringLiteral("0"));
    if (MainApp)
        MainApp->repaintAll();
}

void TOpenFltProp::bt_okClick()
{
    bt_ofUpdateClick();
    database().modified = 1;
    accept();
}

void TOpenFltProp::btn_SaveClick()
{
    // With no layer there is nothing to write, so Save just closes the window.
    if (!OpenFltEditor::layer()) {
        accept();
        return;
    }
    if (!rowsCurrent())
        return;
    // Runs before the question, so the file is written with what the controls show. Declining
    // skips the write, not the update.
    bt_ofUpdateClick();
    if (TQuestionDlg::AskQuestion("", "Overwrite OpenFlt Database\nwith current settings", nullptr) == 1) {
        const bool named = !editor_.saveNeedsName();
        std::string chosen;
        if (!named) {
            FileQuery query;
            query.save = true;
            query.folder = OpenFltEditor::saveFolder();
            query.filter = kFilter;
            chosen = chooseFile(query);
        }
        // A layer that has its name is saved with chosen empty. One that needs a name is saved if
        // a file was picked; a cancelled chooser skips the save and closes the window. A save that
        // fails keeps the window open.
        if ((named || !chosen.empty()) && !editor_.save(chosen))
            return;
    }
    accept();
}

void addOpenFltDialogs(QWidget* owner)
{
    DialogRegistry::addStartupForm(kClassName, DialogRegistry::childForm<TOpenFltProp>(owner));
    // Registered under the name cl_layersDblClick looks up; the two must stay the same.
    DialogRegistry::addStartupForm(kHeaderClass, DialogRegistry::childForm<TOpenFltHdr>(owner));
}
