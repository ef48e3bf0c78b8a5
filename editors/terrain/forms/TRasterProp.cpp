/*
 * Lists the rows of a RasterEditor with check marks and passes it an X and Y offset typed in
 * metres. The list and editor_.rows are matched by index: showRows writes the list and readRows
 * takes the check marks back. The mark buttons and the update call rowsCurrent first, which shows
 * the rows anew and ends the action when the editor finds them out of date. OK and Save both run
 * the update, and Save then asks before it writes the file.
 */
#include "editors/terrain/forms/TRasterProp.h"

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
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"

namespace {

constexpr const char* kSection = "RasterProp";
constexpr const char* kClassName = "TRasterProp";
constexpr const char* kFilter = "Raster File (*.map)";

std::string bytesOf(const QLineEdit* edit)
{
    return toLatin1(edit->text()).toStdString();
}

} // namespace

TRasterProp::TRasterProp(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    FormRows rows(this, kSection);
    PageControl1 = rows.named(new QTabWidget(this), "PageControl1");
    QWidget* page = rows.page(PageControl1, "TabSheet1");
    auto pageLayout = new QHBoxLayout(page);

    QGroupBox* tiles = rows.group("GroupBox6", page);
    pageLayout->addWidget(tiles);
    auto tilesLayout = new QGridLayout(tiles);
    cb_mList = rows.named(new QListWidget(tiles), "cb_mList");
    tilesLayout->addWidget(cb_mList, 0, 0, 1, 3);
    bt_all = rows.captioned(new QPushButton(tiles), "bt_all");
    bt_none = rows.captioned(new QPushButton(tiles), "bt_none");
    bt_invert = rows.captioned(new QPushButton(tiles), "bt_invert");
    tilesLayout->addWidget(bt_all, 1, 0);
    tilesLayout->addWidget(bt_none, 1, 1);
    tilesLayout->addWidget(bt_invert, 1, 2);

    QGroupBox* settings = rows.group("gb_aiProp", page);
    pageLayout->addWidget(settings);
    auto grid = new QGridLayout(settings);
    bt_ofUpdate = rows.hinted(rows.named(new QToolButton(settings), "bt_ofUpdate"));
    bt_ofUpdate->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh")));
    lb_ofs = rows.hinted(rows.label("lb_ofs", settings));
    grid->addWidget(bt_ofUpdate, 0, 0);
    grid->addWidget(lb_ofs, 0, 1, 1, 2);
    const char* placeholders[2] = {"X/Lon offset in meters for all checked layers",
                                   "Y/Lat offset in meters for all checked layers"};
    const char* units[2] = {"sLabel1", "sLabel2"};
    // Addresses of the two members, because the loop is what creates the edits. Axis 0 puts
    // tf_ofsx in row 1 beside sLabel1, axis 1 puts tf_ofsy in row 2 beside sLabel2.
    QLineEdit** offsets[2] = {&tf_ofsx, &tf_ofsy};
    for (int axis = 0; axis < 2; ++axis) {
        QLineEdit*& field = *offsets[axis];
        field = rows.named(new QLineEdit(QStringLiteral("0"), settings), axis == 0 ? "tf_ofsx" : "tf_ofsy");
        field->setPlaceholderText(fromLatin1(placeholders[axis]));
        grid->addWidget(field, 1 + axis, 0, 1, 2);
        grid->addWidget(rows.hinted(rows.label(units[axis], settings)), 1 + axis, 2);
    }
    // Row 3 is empty and takes the spare height, which keeps the fields together at the top.
    grid->setRowStretch(3, 1);

    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    btn_Save = rows.captioned(new QPushButton(this), "btn_Save");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    // Keeps Enter in an offset field from pressing one of these four.
    for (QPushButton* button : {bt_ok, btn_Save, btn_Cancel, btn_Help})
        button->setAutoDefault(false);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(BoundDialog::buttonRow(btn_Help, {bt_ok, btn_Save, btn_Cancel}));

    // The list itself has no handler: a box ticked by hand is read when one of these buttons next
    // gets to rowsCurrent.
    connect(bt_all, &QPushButton::clicked, this, &TRasterProp::bt_allClick);
    connect(bt_none, &QPushButton::clicked, this, &TRasterProp::bt_noneClick);
    connect(bt_invert, &QPushButton::clicked, this, &TRasterProp::bt_invertClick);
    connect(bt_ofUpdate, &QToolButton::clicked, this, &TRasterProp::bt_ofUpdateClick);
    connect(bt_ok, &QPushButton::clicked, this, &TRasterProp::bt_okClick);
    connect(btn_Save, &QPushButton::clicked, this, &TRasterProp::btn_SaveClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(RasterEditor::kHelpContext);
    });
}

void TRasterProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    // When fill returns false the list is left as it was.
    if (editor_.fill())
        showRows();
}

void TRasterProp::showRows()
{
    const QSignalBlocker quiet(cb_mList);
    cb_mList->clear();
    // One item for each row in the same order, which readRows depends on.
    for (const RasterRow& row : editor_.rows) {
        auto item = new QListWidgetItem(fromLatin1(row.name.c_str()), cb_mList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
        item->setSelected(row.selected);
    }
}

void TRasterProp::readRows()
{
    // Stops at the shorter of the two: with 5 items and 3 rows it reads items 0 to 2. Only the
    // check marks are taken; the selection in the list is not read back.
    for (int at = 0; at < cb_mList->count() && at < static_cast<int>(editor_.rows.size()); ++at)
        editor_.rows[at].checked = cb_mList->item(at)->checkState() == Qt::Checked;
}

bool TRasterProp::rowsCurrent()
{
    readRows();
    if (editor_.current())
        return true;
    // Shows what current() left in editor_.rows. The caller must stop on false, since the marks
    // the user saw have been replaced.
    showRows();
    return false;
}

void TRasterProp::marksClick(RasterEditor::Marks marks)
{
    if (!rowsCurrent())
        return;
    // rowsCurrent has already read the boxes, so an invert works from the marks on screen.
    editor_.setMarks(marks);
    showRows();
    // New marks are drawn at once, without waiting for the update button.
    if (MainApp)
        MainApp->repaintAll();
}

void TRasterProp::bt_ofUpdateClick()
{
    // The order matters: the offset is applied only to current rows, and MainApp is tested last so
    // that a missing main window skips the repaint but not the move.
    if (rowsCurrent() && editor_.offset(bytesOf(tf_ofsx), bytesOf(tf_ofsy)) && MainApp)
        MainApp->repaintAll();
    // Reset after each attempt, because OK and Save come through here again: 50 applied by the
    // update button and left in the field would be applied a second time.
    tf_ofsx->setText(QStringLiteral("0"));
    tf_ofsy->setText(QStringLiteral("0"));
}

void TRasterProp::bt_okClick()
{
    bt_ofUpdateClick();
    database().modified = 1;
    accept();
}

void TRasterProp::btn_SaveClick()
{
    // Without a layer, Save does no more than close the window.
    if (RasterEditor::layer()) {
        // The offset is applied before the question, so the file gets the moved tiles; an answer
        // other than 1 skips the writing alone.
        bt_ofUpdateClick();
        if (TQuestionDlg::AskQuestion("", "Overwrite Raster Map File\nwith current settings", nullptr) == 1) {
            std::string chosen;
            if (editor_.saveNeedsName()) {
                FileQuery query;
                query.save = true;
                query.folder = RasterEditor::saveFolder();
                query.filter = kFilter;
                chosen = chooseFile(query);
            }
            // Three cases: a layer with its name is saved with chosen empty, one that needs a name
            // is saved under the file picked, and a cancelled chooser leaves chosen empty and
            // skips the save.
            if (!editor_.saveNeedsName() || !chosen.empty())
                editor_.save(chosen);
        }
    }
    accept();
}

void addRasterDialog(QWidget* owner)
{
    DialogRegistry::addStartupForm(kClassName, DialogRegistry::childForm<TRasterProp>(owner));
}
