/*
 * Builds the tab pages of the HLA settings dialog: each function makes a page on HlaPages or
 * RtiPages, fills it with controls and keeps them in the dialog's public members. FormRows makes
 * the rows and gives the components their object names. The names of captioned and hinted
 * components are also keys in kHlaPropLabels and kHlaPropHints, so a component renamed here has to
 * be renamed there too. The functions only create and lay out: they read nothing from the manager
 * and connect no signals. Both tab widgets must exist before their pages are built.
 */
#include "hla/federation/forms/THlaProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/BaseObj.h"

// The pages of the dialog, in the order of their tabs.

namespace {

// The seven code pages: the page, its editor, its explanation label and its placement.
struct CodePage {
    // Object names, not captions. The page names are also keys of kHlaPropLabels; the editor and
    // placement names are not.
    const char* page;
    const char* editor;
    const char* placement;  // null: Definitions has none
};

// The index is the section number used for editors and infoLabels, so a row cannot move without
// its section moving too. Definitions has to stay at 0, because codePage stores the placement of
// section n at n - 1.
constexpr CodePage kCodePages[HlaSettings::kCodeSections] = {
    {"Code", "HlaDefine", nullptr},           {"TabSheet7", "HlaConnect", "cb_placeCnx"},
    {"TabSheet8", "HlaRegions", "cb_placeReg"},  {"TabSheet9", "HlaPubSub", "cb_placePSb"},
    {"TabSheet10", "HlaSynchro", "cb_placeSyn"}, {"TabSheet11", "HlaRuntime", "cb_placeRtm"},
    {"TabSheet12", "HlaDisconnect", "cb_placeDnx"},
};

QPushButton* button(FormRows& rows, QWidget* parent, const char* name)
{
    auto* made = rows.captioned(new QPushButton(parent), name);
    // Push buttons in a Qt dialog are auto-default unless told otherwise. Without this, Enter in a
    // text field could press a button such as Import or Clear.
    made->setAutoDefault(false);
    return made;
}

QComboBox* combo(FormRows& rows, QGridLayout* grid, const char* label, const char* name,
                 std::initializer_list<ComboItem> items)
{
    // The box takes the grid's parent widget as its own parent, so the grid must already be
    // installed on its group when this is called.
    auto* box = rows.row(grid, label, new QComboBox(grid->parentWidget()), name);
    addItems(box, items);
    return box;
}

}  // namespace

QWidget* THlaProp::propertiesPage(FormRows& rows)
{
    QWidget* page = rows.page(HlaPages, "TabSheet1");
    QGroupBox* federation = rows.group("GroupBox1", page);
    auto* grid = new QGridLayout(federation);
    tf_fomName = rows.row(grid, "Label1", new QLineEdit(federation), "tf_fomName");
    tf_fomFile = rows.row(grid, "Label2", new FileEdit(FileEdit::File, federation), "tf_fomFile");
    tf_fomFile->setFilter(QStringLiteral("FOM files (*.xml);;Fed files (*.fed);;All files (*)"));
    cb_nopath = rows.hinted(rows.check(grid, "cb_nopath"));
    tf_fedName = rows.hinted(rows.row(grid, "Label3", new QLineEdit(federation), "tf_fedName"));
    bt_clearFom = button(rows, federation, "bt_clearFom");
    // Named but not captioned: bt_reloadFOM has a hint key and no label key, so the icon is what
    // the user sees on it.
    bt_reloadFOM = rows.hinted(rows.named(new QPushButton(federation), "bt_reloadFOM"));
    bt_reloadFOM->setIcon(bt_reloadFOM->style()->standardIcon(QStyle::SP_BrowserReload));
    bt_reloadFOM->setAutoDefault(false);
    auto* fomButtons = new QHBoxLayout;
    fomButtons->addStretch();
    fomButtons->addWidget(bt_clearFom);
    fomButtons->addWidget(bt_reloadFOM);
    // rowCount() is the first row below those already there, so this comes after the rows that
    // stand above it. The span over columnCount() lets the stretch push both buttons to the right
    // edge of the grid.
    grid->addLayout(fomButtons, grid->rowCount(), 0, 1, grid->columnCount());

    QGroupBox* generation = rows.group("GroupBox2", page);
    auto* generationGrid = new QGridLayout(generation);
    cb_force_ccg = rows.hinted(rows.check(generationGrid, "cb_force_ccg"));
    bt_HlaImport = button(rows, generation, "bt_HlaImport");
    bt_HlaExport = button(rows, generation, "bt_HlaExport");
    auto* somButtons = new QHBoxLayout;
    somButtons->addWidget(bt_HlaImport);
    somButtons->addWidget(bt_HlaExport);
    somButtons->addStretch();
    generationGrid->addLayout(somButtons, generationGrid->rowCount(), 0, 1, 2);

    QGroupBox* options = rows.group("GroupBox3", page);
    auto* optionsGrid = new QGridLayout(options);
    cb_HlaDisabled = rows.hinted(rows.check(optionsGrid, "cb_HlaDisabled"));

    auto* layout = new QVBoxLayout(page);
    for (QGroupBox* group : {federation, generation, options})
        layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* THlaProp::generalPage(FormRows& rows)
{
    QWidget* page = rows.page(RtiPages, "TabSheet3");
    QGroupBox* rtiGroup = rows.group("GroupBox9", page);
    auto* grid = new QGridLayout(rtiGroup);
    cb_rti = rows.row(grid, "Label4", new QComboBox(page), "cb_rti");
    // The item's data is its index in kRtiNames, so value and position agree as long as the items
    // are added in this order.
    for (int item = 0; item < HlaSettings::kRtiItems; ++item)
        cb_rti->addItem(fromLatin1(HlaSettings::kRtiNames[item]), item);
    tf_rti_cpp = rows.row(grid, "Label5", new QLineEdit(page), "tf_rti_cpp");
    tf_rti_inc_path = rows.row(grid, "Label6", new QLineEdit(page), "tf_rti_inc_path");
    tf_rti_lib = rows.row(grid, "Label7", new QLineEdit(page), "tf_rti_lib");
    tf_rti_lib_path = rows.row(grid, "Label8", new QLineEdit(page), "tf_rti_lib_path");
    tf_rti_options = rows.row(grid, "Label9", new QLineEdit(page), "tf_rti_options");

    QGroupBox* files = rows.group("GroupBox4", page);
    auto* filesGrid = new QGridLayout(files);
    tf_rtiDec = rows.row(filesGrid, "Label10", new FileEdit(FileEdit::File, files), "tf_rtiDec");
    tf_rtiMet = rows.row(filesGrid, "Label11", new FileEdit(FileEdit::File, files), "tf_rtiMet");

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(rtiGroup);
    layout->addWidget(files);
    layout->addStretch();
    return page;
}

QWidget* THlaProp::servicesPage(FormRows& rows)
{
    QWidget* page = rows.page(RtiPages, "TabSheet4");
    QGroupBox* time = rows.group("GroupBox5", page);
    auto* timeGrid = new QGridLayout(time);
    cb_RtiTimeRegulating = rows.check(timeGrid, "cb_RtiTimeRegulating");
    cb_RtiTimeConstrained = rows.check(timeGrid, "cb_RtiTimeConstrained");
    cb_RtiAsynchronous = rows.check(timeGrid, "cb_RtiAsynchronous");
    tf_RtiLookAhead = rows.row(timeGrid, "lb_RtiLookAhead", new QLineEdit(time), "tf_RtiLookAhead", "Label15");
    // row() hands back the field and not its label, so the label is fetched by object name.
    // findChild searches the tree below this dialog: the page must already hang there, and a name
    // changed in only one of the two lines gives null.
    lb_RtiLookAhead = findChild<QLabel*>(QStringLiteral("lb_RtiLookAhead"));

    QGroupBox* sync = rows.group("GroupBox6", page);
    auto* syncGrid = new QGridLayout(sync);
    // The text is written here because kHlaPropLabels has no key cb_syncOn. bt_getIP and the comma
    // label on the tuning page are made in the same way.
    cb_syncOn = rows.named(new QCheckBox(QStringLiteral("Synchronize"), sync), "cb_syncOn");
    // A column span of -1 runs to the right edge of the grid, however many columns the later rows
    // add.
    syncGrid->addWidget(cb_syncOn, 0, 0, 1, -1);
    tf_syncNumFed = rows.row(syncGrid, "lb_syncNumFed", new QLineEdit(sync), "tf_syncNumFed");
    rows.hinted(tf_syncNumFed);
    tf_syncStart = rows.row(syncGrid, "lb_syncStart", new QLineEdit(sync), "tf_syncStart");
    lb_syncNumFed = findChild<QLabel*>(QStringLiteral("lb_syncNumFed"));
    lb_syncStart = findChild<QLabel*>(QStringLiteral("lb_syncStart"));
    QGroupBox* current = rows.group("syncRadioGp", sync);
    auto* currentRow = new QHBoxLayout(current);
    // Radio buttons with the same parent exclude each other in Qt. Both hang under this inner
    // group, so picking one clears the other and no button elsewhere takes part.
    cb_syncMaster = rows.captioned(new QRadioButton(current), "cb_syncMaster");
    cb_syncSlave = rows.captioned(new QRadioButton(current), "cb_syncSlave");
    currentRow->addWidget(cb_syncMaster);
    currentRow->addWidget(cb_syncSlave);
    syncGrid->addWidget(current, syncGrid->rowCount(), 0, 1, 2);

    QGroupBox* regions = rows.group("GroupBox7", page);
    auto* regionsGrid = new QGridLayout(regions);
    cb_allowRegions = rows.check(regionsGrid, "cb_allowRegions");

    QGroupBox* ownership = rows.group("GroupBox8", page);
    auto* ownershipRow = new QHBoxLayout(ownership);
    // Sections 0 to 6 take lb_info2 to lb_info8 in codePage. This label goes to index 7, which is
    // why infoLabels has kCodeSections + 1 places.
    infoLabels[HlaSettings::kCodeSections] = rows.label("lb_info9", ownership);
    ownershipRow->addWidget(infoLabels[HlaSettings::kCodeSections]);

    auto* layout = new QVBoxLayout(page);
    for (QGroupBox* group : {time, sync, regions, ownership})
        layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* THlaProp::tuningPage(FormRows& rows)
{
    QWidget* page = rows.page(RtiPages, "TabSheet5");
    QGroupBox* connection = rows.group("GroupBox10", page);
    auto* grid = new QGridLayout(connection);
    tf_crcIP = rows.row(grid, "Label16", new QLineEdit(connection), "tf_crcIP");
    bt_getIP = rows.named(new QPushButton(QStringLiteral("Local Address"), connection), "bt_getIP");
    bt_getIP->setAutoDefault(false);
    // rowCount() - 1 is the row of tf_crcIP, added just before, so the button stands beside the
    // address. If tf_crcPort were added first, it would land on the port's row.
    grid->addWidget(bt_getIP, grid->rowCount() - 1, 2);
    tf_crcPort = rows.row(grid, "Label20", new QLineEdit(connection), "tf_crcPort");

    QGroupBox* calls = rows.group("GroupBox11", page);
    auto* callsGrid = new QGridLayout(calls);
    cb_trace = rows.check(callsGrid, "cb_trace");
    cb_reqUpdD = rows.hinted(rows.check(callsGrid, "cb_reqUpdD"));
    cb_fedCall = combo(rows, callsGrid, "Label22", "cb_fedCall",
                       {{"Before Start", 0}, {"After Start", 1}, {"Manual", 2}});
    // Manual is 0 here but 2 in cb_fedCall above: the values of the two boxes are not
    // interchangeable.
    cb_rtmCall = combo(rows, callsGrid, "Label23", "cb_rtmCall", {{"Manual", 0}, {"Automatic", 1}});

    QGroupBox* ticking = rows.group("GroupBox12", page);
    auto* tickGrid = new QGridLayout(ticking);
    cb_Freq = rows.row(tickGrid, "Label24", new QComboBox(ticking), "cb_Freq");
    cb_Freq->setEditable(true);
    // A rate can be typed as well as picked. NoInsert leaves a typed text in the edit field
    // without adding it to the list.
    cb_Freq->setInsertPolicy(QComboBox::NoInsert);
    cb_fixedFreq = rows.hinted(rows.captioned(new QCheckBox(ticking), "cb_fixedFreq"));
    tickGrid->addWidget(cb_fixedFreq, tickGrid->rowCount() - 1, 2);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(rows.label("Label27", ticking));
    tf_tkMin = rows.named(new QLineEdit(ticking), "tf_tkMin");
    ticks->addWidget(tf_tkMin);
    ticks->addWidget(rows.named(new QLabel(QStringLiteral(","), ticking), "lb_comma"));
    tf_tkMax = rows.named(new QLineEdit(ticking), "tf_tkMax");
    ticks->addWidget(tf_tkMax);
    ticks->addWidget(rows.label("Label28", ticking));
    ticks->addWidget(rows.label("Label26", ticking));
    // Read once, before anything is added: each addition raises rowCount(), so asking again for
    // the second one would put the tick fields a row below their label.
    const int row = tickGrid->rowCount();
    tickGrid->addWidget(rows.label("Label25", ticking), row, 0);
    tickGrid->addLayout(ticks, row, 1);
    tickGrid->addWidget(rows.label("lb_info10", ticking), row + 1, 0, 1, -1);

    auto* layout = new QVBoxLayout(page);
    for (QGroupBox* group : {connection, calls, ticking})
        layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* THlaProp::codePage(FormRows& rows, int section)
{
    const CodePage& code = kCodePages[section];
    QWidget* page = rows.page(HlaPages, code.page);
    auto* layout = new QVBoxLayout(page);
    // Section 0 gives lb_info2 and section 6 gives lb_info8. The string is a temporary that lives
    // to the end of this statement, which covers the call.
    infoLabels[section] = rows.label(("lb_info" + std::to_string(section + 2)).c_str(), page);
    layout->addWidget(infoLabels[section]);
    editors[section] = rows.named(new TExtendEdit(page), code.editor);
    editors[section]->setCompletion(true);
    // The stretch of 1 gives the editor the height that the label and the placement row do not
    // need.
    layout->addWidget(editors[section], 1);
    if (code.placement) {
        auto* grid = new QGridLayout;
        auto* placement = rows.named(new QComboBox(page), code.placement);
        auto* caption = new QLabel(QStringLiteral("Placement"), page);
        caption->setBuddy(placement);
        grid->addWidget(caption, 0, 0);
        grid->addWidget(placement, 0, 1);
        addItems(placement, {{"Add Before", FedList::kAddBefore},
                             {"Add After", FedList::kAddAfter},
                             {"Full Replace", FedList::kFullReplace},
                             {"Ignore", FedList::kIgnore}});
        // Must follow addItems, since a value can be selected only when its item is there. Add
        // After is shown until the settings are loaded.
        selectValue(placement, FedList::kAddAfter);
        // Section 1 goes to placements[0] and section 6 to placements[5]. Section 0 does not get
        // here, its placement name being null.
        placements[section - 1] = placement;
        layout->addLayout(grid);
    }
    return page;
}
