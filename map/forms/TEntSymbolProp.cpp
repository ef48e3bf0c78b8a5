/*
 * Edits the database's two symbol lists, one per tab, through a table of records and a group of
 * fields. Choosing a row makes its record current and loads the fields; storing writes the fields
 * back to the record, or to a new one when none is current, and rebuilds the table. Row numbers
 * equal list positions, and the selection code relies on that. The updating flag silences the
 * table's own signals while code changes it, and dirty tells whether the fields hold edits not yet
 * stored. The lists are saved to file at OK.
 */
#include "map/forms/TEntSymbolProp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/Canvas.h"
#include "core/CodeText.h"
#include "core/Environment.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/forms/Colors.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/Thumbnail.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "map/EntSymbols.h"

namespace {

constexpr int kHelpContext = 1667;
constexpr int kRed = 0x0000FF;

// N comes from the array itself, so a longer text is cut to N - 1 characters and always
// terminated: "symbol" into a char[4] becomes "sym". Null gives an empty text.
template <size_t N>
void cutInto(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text ? text : "");
}

QToolButton* toolButton(FormRows& rows, const char* name, QStyle::StandardPixmap icon)
{
    auto button = rows.hinted(rows.named(new QToolButton, name));
    button->setIcon(button->style()->standardIcon(icon));
    return button;
}

// Ends in a slash and is matched against paths with forward slashes, so callers turn backslashes
// round first. Cutting it from "/data/Resource/symbols/a.tga", with "/data" as data directory,
// leaves "symbols/a.tga".
QString resourcePrefix()
{
    return fromLatin1(getDataDir()) + QStringLiteral("/Resource/");
}

} // namespace

TEntSymbolProp::TEntSymbolProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "EntSymbolProp");
    TabCtrl = rows.named(new QTabBar, "TabCtrl");
    TabCtrl->addTab(QStringLiteral("Symbols"));
    TabCtrl->addTab(QStringLiteral("2525b"));
    lb_list = rows.label("lb_list", this);
    lv_symb = rows.named(new QTreeWidget, "lv_symb");
    lv_symb->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("File")});
    lv_symb->setRootIsDecorated(false);
    lv_symb->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv_symb->setSelectionMode(QAbstractItemView::SingleSelection);
    auto files = new QGridLayout;
    tf_dbFile = rows.row(files, "sLabel1", new FileEdit(FileEdit::File), "tf_dbFile");
    tf_dbFile->setFilter(QStringLiteral("Definition files (*.def)"));
    // The row call above makes the label under this name, so the lookup has to follow it.
    sLabel1 = findChild<QLabel*>(QStringLiteral("sLabel1"));
    bt_symbAdd = toolButton(rows, "bt_symbAdd", QStyle::SP_FileIcon);
    bt_symbDel = toolButton(rows, "bt_symbDel", QStyle::SP_TrashIcon);
    pb_symbUpd = toolButton(rows, "pb_symbUpd", QStyle::SP_DialogApplyButton);
    GroupBox1 = rows.group("GroupBox1", this);
    buildFields(rows);

    btn_OK = rows.captioned(new QPushButton, "btn_OK");
    btn_Cancel = rows.captioned(new QPushButton, "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton, "btn_Help");
    for (QPushButton* button : {btn_OK, btn_Cancel, btn_Help})
        button->setAutoDefault(false);

    auto edits = new QHBoxLayout;
    for (QToolButton* button : {bt_symbAdd, bt_symbDel, pb_symbUpd})
        edits->addWidget(button);
    edits->addStretch();
    auto buttons = new QHBoxLayout;
    buttons->addWidget(btn_Help);
    buttons->addStretch();
    buttons->addWidget(btn_OK);
    buttons->addWidget(btn_Cancel);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(TabCtrl);
    layout->addLayout(files);
    layout->addWidget(lb_list);
    layout->addWidget(lv_symb);
    layout->addLayout(edits);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);

    // Connected only now because a tab bar reports a change of current tab when its first tab is
    // added, and the slot needs the table and the fields to exist.
    connect(TabCtrl, &QTabBar::currentChanged, this, &TEntSymbolProp::TabCtrlChange);
    connect(lv_symb, &QTreeWidget::currentItemChanged, this, &TEntSymbolProp::lv_symbSelectItem);
    connect(pb_symbUpd, &QToolButton::clicked, this, &TEntSymbolProp::pb_symbUpdClick);
    connect(bt_symbAdd, &QToolButton::clicked, this, &TEntSymbolProp::bt_symbAddClick);
    connect(bt_symbDel, &QToolButton::clicked, this, &TEntSymbolProp::bt_symbDelClick);
    // textEdited and clicked report the user's actions only, so filling the fields from code does
    // not mark them dirty.
    connect(tf_name, &QLineEdit::textEdited, this, &TEntSymbolProp::tf_nameChange);
    connect(tf_scale, &QLineEdit::textEdited, this, &TEntSymbolProp::tf_nameChange);
    connect(cb_rot, &QCheckBox::clicked, this, &TEntSymbolProp::tf_nameChange);
    connect(tf_file, &FileEdit::beforeDialog, this, &TEntSymbolProp::tf_fileBeforeDialog);
    connect(tf_file, &FileEdit::afterDialog, this, &TEntSymbolProp::tf_fileAfterDialog);
    connect(tf_dbFile, &FileEdit::afterDialog, this, &TEntSymbolProp::tf_dbFileAfterDialog);
    connect(btn_OK, &QPushButton::clicked, this, &TEntSymbolProp::btn_OKClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
}

void TEntSymbolProp::buildFields(FormRows& rows)
{
    auto grid = new QGridLayout(GroupBox1);
    tf_id = rows.row(grid, "lb_id", new QLineEdit, "tf_id");
    tf_id->setReadOnly(true);
    tf_id->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), tf_id));
    tf_name = rows.row(grid, "lb_name", new QLineEdit, "tf_name");
    tf_scale = rows.row(grid, "lb_scale", new QLineEdit, "tf_scale");
    cb_rot = rows.check(grid, "cb_rot");
    tf_file = rows.row(grid, "lb_file", new FileEdit(FileEdit::File), "tf_file");
    tf_file->setMaxLength(255);
    img_thumb = rows.named(new Thumbnail, "img_thumb");
    // The picture is read from preview_ at paint time, so whoever changes preview_ also has to
    // call update() on the thumbnail.
    img_thumb->setDrawing([this](Canvas& canvas) { drawThumbnail(canvas); });
    grid->addWidget(img_thumb, 0, 2, 4, 1);
}

void TEntSymbolProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TEntSymbolProp::FormActivate()
{
    current = nullptr;
    dirty = 0;
    updating = 0;
    rebuild();
}

// Depends on the order in which the constructor adds the tabs: index 1 is "2525b", and any other
// index means the plain symbols.
int TEntSymbolProp::set2525b() const
{
    return TabCtrl->currentIndex() == 1 ? 1 : 0;
}

// Points currentList at the tab's list and makes one row per record in list order, so row 3 stands
// for element 3; sorting the table would break that. It leaves current alone, so callers whose
// record no longer applies clear it first.
void TEntSymbolProp::rebuild()
{
    Database& db = database();
    currentList = set2525b() ? &db.symbols2525b : &db.symbols;
    tf_dbFile->setText(fromLatin1(set2525b() ? db.options.symbol2525bFile : db.options.symbolFile));
    // Clearing the table changes its current item; without the flag the slot would run on rows
    // that are going away.
    updating = 1;
    lv_symb->clear();
    for (const TexBitmap* symbol : *currentList)
        new QTreeWidgetItem(lv_symb, {QString::number(symbol->id), fromLatin1(symbol->name), fromLatin1(symbol->file)});
    updating = 0;
    clearFields();
    dirty = 0;
    bt_symbDel->setEnabled(false);
}

void TEntSymbolProp::clearFields()
{
    // The cast gives the braced list a single element type, which the loop needs.
    for (QLineEdit* field : {tf_id, tf_name, static_cast<QLineEdit*>(tf_file), tf_scale})
        field->clear();
    // fieldFile() takes the path from the hint, so an old one must not outlive its field.
    tf_file->setToolTip(QString());
    cb_rot->setChecked(false);
    showFound(true);
    preview_.clear();
    img_thumb->update();
}

void TEntSymbolProp::TabCtrlChange()
{
    // The record belongs to the other tab's list. Edits not yet stored are dropped with it, as
    // rebuild() resets dirty.
    current = nullptr;
    rebuild();
}

void TEntSymbolProp::lv_symbSelectItem()
{
    QTreeWidgetItem* row = lv_symb->currentItem();
    if (updating || !row)
        return;
    // Index and record are taken before the pending edits are stored, because storing rebuilds the
    // table and deletes this row. Both stay valid: a current record is changed in place, so the
    // list keeps its length and order.
    const int index = lv_symb->indexOfTopLevelItem(row);
    TexBitmap* chosen = index >= 0 && index < currentList->nbElem() ? (*currentList)[index] : nullptr;
    if (current && dirty) {
        pb_symbUpdClick();
        // The rebuild made new rows: the chosen record's row is selected again.
        QTreeWidgetItem* again = lv_symb->topLevelItem(index);
        // Keeps the renewed selection from entering this slot again.
        updating = 1;
        lv_symb->setCurrentItem(again);
        updating = 0;
    }
    // Set only after the store above, which writes to whatever current points at. With row 2
    // edited and row 5 clicked, record 2 gets the edits and then record 5 is loaded.
    current = chosen;
    loadFields();
    bt_symbDel->setEnabled(current != nullptr);
}

void TEntSymbolProp::loadFields()
{
    if (!current)
        return;
    tf_id->setText(QString::number(current->id));
    // Six significant digits hide the float's rounding: a scale of 0.1 shows as 0.1, not
    // 0.100000001490116.
    tf_scale->setText(QString::number(static_cast<double>(current->scale), 'g'));
    tf_name->setText(fromLatin1(current->name));
    tf_file->setText(fromLatin1(current->file));
    tf_file->setToolTip(fromLatin1(current->file));
    showFound(!foundSymbolFile(current->file).empty());
    cb_rot->setChecked(current->rotatable != 0);
    preview_ = symbolPicture(current->file);
    img_thumb->update();
    dirty = 0;
}

void TEntSymbolProp::showFound(bool found)
{
    // Only the background changes: red when no file was found, otherwise the application's own
    // colour, which also undoes an earlier red.
    QPalette shown = tf_file->palette();
    shown.setColor(QPalette::Base, found ? QApplication::palette().color(QPalette::Base) : toQColor(kRed));
    tf_file->setPalette(shown);
}

std::string TEntSymbolProp::fieldFile() const
{
    // After a file dialog the field shows the file's name and its hint the path.
    const QString hint = tf_file->toolTip();
    // The hint counts only while its file name still equals the field's text. "tank.tga" with the
    // hint "symbols/tank.tga" gives the hint; once the text is changed to "jeep.tga", the text
    // itself is used.
    QString file = !hint.isEmpty() && QFileInfo(hint).fileName() == tf_file->text() ? hint : tf_file->text();
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int prefix = file.indexOf(resourcePrefix());
    if (prefix >= 0)
        file.remove(prefix, resourcePrefix().size());
    return toLatin1(file).toStdString();
}

void TEntSymbolProp::pb_symbUpdClick()
{
    if (updating)
        return;
    const std::string file = fieldFile();
    // Checked before anything is written, so a refused name leaves the record and the fields as
    // they were.
    if (file.find(' ') != std::string::npos) {
        // The reader ends a text at its first blank.
        TWarningDlg::ShowWarning("Entity Symbols", strAdd("A symbol file name cannot hold a blank: ", file.c_str()), 1);
        return;
    }
    const QByteArray name = toLatin1(tf_name->text());
    const float scale = static_cast<float>(std::strtod(toLatin1(tf_scale->text()).constData(), nullptr));
    TexBitmap* stored = current;
    // With no current record the fields describe a new symbol, which needs both a name and a file;
    // otherwise nothing is stored. Its id is the one bt_symbAddClick() put in the read-only field.
    if (!stored) {
        if (name.isEmpty() || file.empty())
            return;
        stored = new TexBitmap;
        stored->id = static_cast<int32_t>(std::strtol(toLatin1(tf_id->text()).constData(), nullptr, 10));
        cutInto(stored->code, "tga");
        currentList->addElem(stored, MULTIPLE);
    }
    cutInto(stored->name, strToIdent(name.constData()));
    cutInto(stored->file, file.c_str());
    stored->scale = scale;
    stored->rotatable = cb_rot->isChecked() ? 1 : 0;
    rebuild();
    dirty = 0;
}

// Only prepares the fields; the record is made when pb_symbUpdClick() finds no current one.
void TEntSymbolProp::bt_symbAddClick()
{
    updating = 1;
    lv_symb->clearSelection();
    lv_symb->setCurrentItem(nullptr);
    updating = 0;
    // Starting at -1 gives an empty list the id 0. Ids 3 and 7 give 8, so gaps are not filled.
    int largest = -1;
    for (const TexBitmap* symbol : *currentList)
        largest = std::max(largest, static_cast<int>(symbol->id));
    clearFields();
    tf_id->setText(QString::number(largest + 1));
    tf_scale->setText(QStringLiteral("1"));
    current = nullptr;
    dirty = 0;
}

void TEntSymbolProp::bt_symbDelClick()
{
    if (!current)
        return;
    if (TQuestionDlg::AskQuestion("Warning", "Are you sure you want to\nremove selected Symbol", nullptr) != 1)
        return;
    currentList->delItem(current, -1, 1);
    // The record has left the list, so the pointer is dropped before the table is rebuilt.
    current = nullptr;
    database().retakeSymbols();
    rebuild();
}

void TEntSymbolProp::tf_nameChange()
{
    // Counts edits, but is only tested for being non-zero.
    ++dirty;
}

void TEntSymbolProp::tf_fileBeforeDialog()
{
    tf_file->setDialogFolder(resourcePrefix() + QString::fromLatin1(set2525b() ? "2525b" : "symbols"));
}

void TEntSymbolProp::tf_fileAfterDialog()
{
    QString path = tf_file->text();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A file outside the resource folder keeps its full path.
    if (path.startsWith(resourcePrefix()))
        path.remove(0, resourcePrefix().size());
    const QString suffix = QFileInfo(path).suffix();
    // The suffix is swapped for "tga": "symbols/tank.png" is cut to "symbols/tank." and becomes
    // "symbols/tank.tga", used only if that file is found. A name without a suffix has no dot to
    // build on and stays as chosen.
    const QString tga = path.left(path.size() - suffix.size()) + QStringLiteral("tga");
    if (!suffix.isEmpty() && !foundSymbolFile(toLatin1(tga).constData()).empty())
        path = tga;
    // The field gets the bare name and the hint the path, the pair fieldFile() puts together
    // again.
    tf_file->setText(QFileInfo(path).fileName());
    tf_file->setToolTip(path);
    showFound(true);
    preview_ = symbolPicture(toLatin1(path).constData());
    img_thumb->update();
    // Needed because setText does not emit textEdited.
    ++dirty;
}

void TEntSymbolProp::tf_dbFileAfterDialog()
{
    Database& db = database();
    char* field = set2525b() ? db.options.symbol2525bFile : db.options.symbolFile;
    // Stored in the options of the current tab's set, from where rebuild() fills the field again;
    // the copy is bounded by the option's size.
    copyLatin1(tf_dbFile->text(), field, DbOptions::kPathSize);
    loadEntSymbols(currentList, db.symbolFile(set2525b()));
    db.retakeSymbols();
    current = nullptr;
    rebuild();
}

void TEntSymbolProp::btn_OKClick()
{
    // Saves the lists as they stand. Text still in the fields is not read here; it counts once the
    // update button or a change of row has stored it.
    database().saveSymbols();
    accept();
}

void TEntSymbolProp::drawThumbnail(Canvas& canvas) const
{
    if (!preview_.empty())
        canvas.drawBitmap(0, 0, preview_.c_str());
}
