/*
 * Builds the widgets of the preferences dialog, one build method per page, and leaves pointers to
 * them in the dialog's members. Each method gets an empty page widget, puts a layout on it and
 * adds named rows through the FormRows helper, mainly inside group boxes. The names double as
 * keys: those given a caption or a hint are listed in the table behind preferencesPropTexts(), so
 * a renamed widget needs its entry renamed too. Item lists, length limits and initial enabled
 * states are set here, but no stored preference is read or written.
 */
#include "app/forms/TPreferencesProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/forms/LabelLook.h"
#include "core/Preferences.h"
#include "core/forms/ColorButton.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"

// The pages of the dialog, in the order of their tabs.

namespace {

// Applies to the rows made by folderRow; buildCompilation sets its own 255 on the two program
// files, so a change here does not reach them.
constexpr int kFolderLength = 255;

// Shared by redLine and by the two error labels of buildCompilation.
const QColor kRed(255, 0, 0);

// A group of the page with a grid of rows inside.
QGridLayout* groupGrid(FormRows& rows, QVBoxLayout* page, const char* name)
{
    // The group's parent is the widget the page layout is installed on. A layout not yet installed
    // on a widget would give null here, so column() has to come first.
    QGroupBox* group = rows.group(name, page->parentWidget());
    page->addWidget(group);
    // Constructing the grid on the group installs it there, which is why callers can use the
    // grid's parentWidget() as the parent for further widgets of the group.
    return new QGridLayout(group);
}

QVBoxLayout* column(QWidget* page)
{
    // The constructor installs the layout on the widget. A widget holds one layout, so this is
    // called once per page.
    return new QVBoxLayout(page);
}

void endPage(QVBoxLayout* page)
{
    // The stretch takes the spare height, so the groups keep to the top. It has to be the last
    // item: a group added later would land below the gap.
    page->addStretch(1);
}

FileEdit* folderRow(FormRows& rows, QGridLayout* grid, const char* label, const char* name)
{
    auto* edit = rows.row(grid, label, new FileEdit(FileEdit::Folder), name);
    edit->setMaxLength(kFolderLength);
    return edit;
}

QLabel* redLine(FormRows& rows, QVBoxLayout* page, const char* name)
{
    // The label goes into the page column itself, outside the groups, so it spans the width of the
    // page.
    QLabel* line = rows.label(name, page->parentWidget());
    setLabelLook(line, 0, false, kRed);
    page->addWidget(line);
    return line;
}

QLineEdit* hintedRow(FormRows& rows, QGridLayout* grid, const char* label, const char* name)
{
    // The row is built first and the hint is put on the edit it returns; the name therefore needs
    // a hint entry in the text table besides the label's own entry.
    return rows.hinted(rows.row(grid, label, new QLineEdit, name));
}

QCheckBox* hintedCheck(FormRows& rows, QGridLayout* grid, const char* name)
{
    // One name serves twice here: the table holds it as a label word for the check box text and as
    // a hint word.
    return rows.hinted(rows.check(grid, name));
}

} // namespace

void TPreferencesProp::buildPaths(FormRows& rows, QWidget* page)
{
    // This page has no groups; the grid sits directly on it, so the page must not get a column()
    // as well.
    auto* grid = new QGridLayout(page);
    tf_DbPath = folderRow(rows, grid, "Label1", "tf_DbPath");
    tf_RepPath = folderRow(rows, grid, "Label2", "tf_RepPath");
    tf_GenPath = folderRow(rows, grid, "Label3", "tf_GenPath");
    tf_PlgPath = folderRow(rows, grid, "Label4", "tf_PlgPath");
    tf_SptPath = folderRow(rows, grid, "Label10", "tf_SptPath");
    tf_LibPath = folderRow(rows, grid, "Label11", "tf_LibPath");
    tf_MdlPath = folderRow(rows, grid, "Label5", "tf_MdlPath");
    tf_RunPath = folderRow(rows, grid, "Label6", "tf_RunPath");
    tf_SnrPath = folderRow(rows, grid, "Label7", "tf_SnrPath");
    tf_VldPath = folderRow(rows, grid, "Label8", "tf_VldPath");
    tf_ImpPath = folderRow(rows, grid, "Label9", "tf_ImpPath");
    // rowCount() is the index after the last used row. Giving that empty row the stretch keeps the
    // folder rows together at the top instead of spreading them over the page.
    grid->setRowStretch(grid->rowCount(), 1);
}

void TPreferencesProp::buildDatabase(FormRows& rows, QWidget* page)
{
    QVBoxLayout* boxes = column(page);
    QGridLayout* settings = groupGrid(rows, boxes, "GroupBox2");
    tf_DbName = rows.row(settings, "Label12", new QLineEdit, "tf_DbName");
    tf_RpName = rows.row(settings, "Label13", new QLineEdit, "tf_RpName");
    // Both names are for display: they are disabled and cannot be typed into.
    tf_DbName->setEnabled(false);
    tf_RpName->setEnabled(false);
    cb_DbAutoLoad = rows.check(settings, "cb_DbAutoLoad");
    cb_RpAutoLoad = rows.check(settings, "cb_RpAutoLoad");
    cb_DbAutoBack = rows.check(settings, "cb_DbAutoBack");
    cb_ShowRep = rows.row(settings, "Label14", new QComboBox, "cb_ShowRep");
    // Each caption is paired with a number, which need not equal its position in the list.
    addItems(cb_ShowRep, {{"No", 0}, {"Yes", 1}});
    cb_autoSave = rows.row(settings, "Label15", new QComboBox, "cb_autoSave");
    // The numbers are minutes, with 0 for no saving: "1 hour" is at index 5 but goes with 60.
    addItems(cb_autoSave, {{"No", 0}, {"10 minutes", 10}, {"20 minutes", 20}, {"30 minutes", 30},
                           {"45 minutes", 45}, {"1 hour", 60}});
    cb_saveGen = rows.check(settings, "cb_saveGen");
    cb_packaging = rows.row(settings, "Label16", new QComboBox, "cb_packaging");
    // Position and number run opposite ways: index 0 goes with 1 and index 1 with 0, so the two
    // must not be mixed up.
    addItems(cb_packaging, {{"One File", 1}, {"Multiple Files", 0}});
    cb_checkUpdates = hintedCheck(rows, settings, "cb_checkUpdates");
    cb_cgenDef = hintedCheck(rows, groupGrid(rows, boxes, "GroupBox3"), "cb_cgenDef");
    endPage(boxes);
}

void TPreferencesProp::buildCompilation(FormRows& rows, QWidget* page)
{
    QVBoxLayout* boxes = column(page);
    QGridLayout* grid = groupGrid(rows, boxes, "GroupBox4");
    tf_CompName = rows.row(grid, "Label17", new FileEdit(FileEdit::File), "tf_CompName");
    // The page is only the first parent; adding the label to the grid moves it to the group. The
    // row number is read after the compiler row exists, so the message lands right below that
    // field and above the linker's row.
    lb_CompErr = rows.label("lb_CompErr", page);
    grid->addWidget(lb_CompErr, grid->rowCount(), 1);
    tf_LinkName = rows.row(grid, "Label18", new FileEdit(FileEdit::File), "tf_LinkName");
    lb_LinkErr = rows.label("lb_LinkErr", page);
    grid->addWidget(lb_LinkErr, grid->rowCount(), 1);
    cb_compilerVersion = rows.row(grid, "Label19", new QComboBox, "cb_compilerVersion");
    // "Unknown" comes first because a combo box that was empty selects its first item, so it shows
    // until another choice is set.
    addItems(cb_compilerVersion, {{"Unknown", kCompilerUnknown},
                                  {"Microsoft Visual C++ 2008 (v90)", kCompilerVc9},
                                  {"Microsoft Visual C++ 2010 (v100)", kCompilerVc10},
                                  {"Microsoft Visual C++ 2012 (v110)", kCompilerVc12},
                                  {"Microsoft Visual C++ 2017 (v141)", kCompilerVc2017},
                                  {"Microsoft Visual C++ 2010 x64 (v100)", kCompilerVc10x64},
                                  {"Microsoft Visual C++ 2017 x64 (v141)", kCompilerVc14x64},
                                  {"g++ (Linux)", kCompilerGcc}});
    cb_os64 = rows.check(grid, "cb_os64");
    for (FileEdit* edit : {tf_CompName, tf_LinkName}) {
        edit->setMaxLength(255);
        // The edit is captured by value since the loop variable is gone when the signal arrives.
        // It is also the context object, which ends the connection together with the edit. The
        // folder is set again on each signal, not just once.
        connect(edit, &FileEdit::beforeDialog, edit, [edit] { edit->setDialogFolder(QStringLiteral("/usr/bin")); });
    }
    // These labels lie in grid cells and so do not come from redLine; they get the same look here.
    for (QLabel* error : {lb_CompErr, lb_LinkErr})
        setLabelLook(error, 0, false, kRed);
    endPage(boxes);
}

void TPreferencesProp::buildRuntime(FormRows& rows, QWidget* page)
{
    // An inner tab widget fills the page, so there is no endPage for the outer column; the two
    // inner pages each end with their own stretch.
    ts_shdmem = rows.named(new QTabWidget(page), "ts_shdmem");
    column(page)->addWidget(ts_shdmem);

    QVBoxLayout* memory = column(rows.page(ts_shdmem, "TabSheet7"));
    cb_shdomem = rows.captioned(new QCheckBox(memory->parentWidget()), "cb_shdomem");
    // Shown as switched on and locked: the user sees the option but cannot clear it.
    cb_shdomem->setChecked(true);
    cb_shdomem->setEnabled(false);
    memory->addWidget(cb_shdomem);
    QGridLayout* pools = groupGrid(rows, memory, "GroupBox5");
    tf_maxEnt = hintedRow(rows, pools, "Label20", "tf_maxEnt");
    tf_simGuiEvt = hintedRow(rows, pools, "Label21", "tf_simGuiEvt");
    tf_guiSimEvt = hintedRow(rows, pools, "Label22", "tf_guiSimEvt");
    redLine(rows, memory, "lb_info1");
    redLine(rows, memory, "lb_info2");
    QGridLayout* fading = groupGrid(rows, memory, "gb_HiDelay");
    tb_hiFade = rows.named(new QSlider(Qt::Horizontal), "tb_hiFade");
    // A new slider stands at 0; setting the range lifts it to 3, the lowest value it can then
    // take.
    tb_hiFade->setRange(3, 20);
    // The slider sits between its two end labels, in columns 0, 1 and 2 of one row.
    fading->addWidget(rows.label("Label23", fading->parentWidget()), 0, 0);
    fading->addWidget(tb_hiFade, 0, 1);
    fading->addWidget(rows.label("Label24", fading->parentWidget()), 0, 2);
    tf_maxIterp = hintedRow(rows, groupGrid(rows, memory, "GroupBox6"), "Label25", "tf_maxIterp");
    endPage(memory);

    QVBoxLayout* lan = column(rows.page(ts_shdmem, "ts_lan"));
    cb_shdolan = rows.captioned(new QCheckBox(lan->parentWidget()), "cb_shdolan");
    lan->addWidget(cb_shdolan);
    QGridLayout* gui = groupGrid(rows, lan, "gb_gui");
    tf_gPort = hintedRow(rows, gui, "lb_gPort", "tf_gPort");
    tf_gIp = hintedRow(rows, gui, "lb_gIp", "tf_gIp");
    // The button text is the literal "...", so only a hint is looked up; the table has no label
    // entry for this name.
    BitBtn2 = rows.hinted(rows.named(new QPushButton(QStringLiteral("..."), gui->parentWidget()), "BitBtn2"));
    // A fixed cell: a row inserted earlier in this group would move the address field but not this
    // button.
    gui->addWidget(BitBtn2, 1, 2);
    QGridLayout* sim = groupGrid(rows, lan, "GroupBox7");
    tf_sPort = hintedRow(rows, sim, "lb_sPort", "tf_sPort");
    tf_sIp = hintedRow(rows, sim, "lb_sIp", "tf_sIp");
    cb_shostUnix = hintedCheck(rows, sim, "cb_shostUnix");
    for (QLineEdit* ip : {tf_gIp, tf_sIp})
        ip->setMaxLength(19);
    endPage(lan);
}

void TPreferencesProp::buildEditors(FormRows& rows, QWidget* page)
{
    QVBoxLayout* boxes = column(page);
    redLine(rows, boxes, "lb_info3");
    redLine(rows, boxes, "lb_info4");
    QGridLayout* gis = groupGrid(rows, boxes, "GroupBox8");
    // No label row here: the box is placed straight into the first cell of the group.
    cb_gisViewer = rows.named(new QComboBox(gis->parentWidget()), "cb_gisViewer");
    addItems(cb_gisViewer, {{"Default", 0}});
    gis->addWidget(cb_gisViewer, 0, 0);
    cb_ctrlMove = hintedCheck(rows, gis, "cb_ctrlMove");

    QGridLayout* code = groupGrid(rows, boxes, "GroupBox9");
    cb_codeInsight = hintedCheck(rows, code, "cb_codeInsight");
    cb_codeColor = hintedCheck(rows, code, "cb_codeColor");
    cb_codeIndent = hintedCheck(rows, code, "cb_codeIndent");
    tf_tabSize = hintedRow(rows, code, "lb_tabSize", "tf_tabSize");
    tf_mLength = hintedRow(rows, code, "Label27", "tf_mLength");
    // Two texts are involved: Label30 names the row, while the button's own caption is found under
    // the button's name.
    bt_textColor = rows.captioned(rows.row(code, "Label30", new ColorButton, "bt_textColor"), "bt_textColor");
    bt_backColor = rows.captioned(rows.row(code, "Label31", new ColorButton, "bt_backColor"), "bt_backColor");
    bt_fonts = rows.captioned(new QPushButton(code->parentWidget()), "bt_fonts");
    code->addWidget(bt_fonts, code->rowCount(), 1);

    QGridLayout* globe = groupGrid(rows, boxes, "GroupBox10");
    tf_globeSkin = rows.row(globe, "Label32", new FileEdit(FileEdit::File), "tf_globeSkin");
    // Qt parts filters with ";;"; the second one lets the user pick a file with another extension.
    tf_globeSkin->setFilter(QStringLiteral("Map Files (*.map);;All files (*)"));
    tf_globeShape = rows.row(globe, "Label33", new QLineEdit, "tf_globeShape");
    // The shape is displayed but cannot be edited.
    tf_globeShape->setEnabled(false);
    cb_hasDaylight = hintedCheck(rows, globe, "cb_hasDaylight");
    cb_hasTerminator = hintedCheck(rows, globe, "cb_hasTerminator");
    endPage(boxes);
}

void TPreferencesProp::buildForms(FormRows& rows, QWidget* page)
{
    QVBoxLayout* boxes = column(page);
    // The group is made inside the call because this check box is its sole content.
    cb_ToolRepeat = rows.check(groupGrid(rows, boxes, "Tools"), "cb_ToolRepeat");
    QGridLayout* drawing = groupGrid(rows, boxes, "GroupBox11");
    cb_ShowHint = rows.check(drawing, "cb_ShowHint");
    cb_dkbehav = rows.row(drawing, "Label34", new QComboBox, "cb_dkbehav");
    addItems(cb_dkbehav, {{"Jump to Definition", 0}, {"Edit Behavior", 1}});
    cb_RClickSel = rows.check(drawing, "cb_RClickSel");

    QGridLayout* languages = groupGrid(rows, boxes, "GroupBox12");
    tf_language = rows.row(languages, "sLabel1", new FileEdit(FileEdit::File), "tf_language");
    tf_language->setFilter(QStringLiteral("Language Files (*.xml)"));
    bt_langEditor = rows.captioned(new QPushButton(languages->parentWidget()), "bt_langEditor");
    // Placed in a fixed cell of row 0, so the language file row has to stay the first of this
    // group.
    languages->addWidget(bt_langEditor, 0, 2);
    cb_chinaFt = rows.check(languages, "cb_chinaFt");

    cb_defSkin = rows.check(groupGrid(rows, boxes, "GroupBox13"), "cb_defSkin");
    QGridLayout* grid = groupGrid(rows, boxes, "GroupBox17");
    cb_gridMode = hintedCheck(rows, grid, "cb_gridMode");
    cb_gridSnap = hintedCheck(rows, grid, "cb_gridSnap");
    tf_gridSize = hintedRow(rows, grid, "lb_gridSize", "tf_gridSize");
    endPage(boxes);
}

void TPreferencesProp::buildProfiles(FormRows& rows, QWidget* page)
{
    QVBoxLayout* boxes = column(page);
    QGridLayout* current = groupGrid(rows, boxes, "GroupBox1");
    cb_proftype = rows.row(current, "lb_arrSz", new QComboBox, "cb_proftype");
    addItems(cb_proftype, {{"Developper", 0}, {"Power-User", 1}, {"User", 2}, {"Guest", 3}});
    Edit1 = rows.row(current, "Label26", new QLineEdit, "Edit1");
    // Typed characters are masked on screen; the text held by the edit is unchanged.
    Edit1->setEchoMode(QLineEdit::Password);
    BitBtn1 = rows.named(new QPushButton(QStringLiteral("OK"), current->parentWidget()), "BitBtn1");
    current->addWidget(BitBtn1, 1, 2);
    // The edit and its button start disabled together, and this method leaves them so.
    Edit1->setEnabled(false);
    BitBtn1->setEnabled(false);
    endPage(boxes);
}
