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
    const char* page;
    const char* editor;
    const char* placement;  // null: Definitions has none
};

constexpr CodePage kCodePages[HlaSettings::kCodeSections] = {
    {"tsDefinitions", "HlaDefine", nullptr},      {"tsConnect", "HlaConnect", "cb_placeCnx"},
    {"tsRegions", "HlaRegions", "cb_placeReg"},   {"tsPubSub", "HlaPubSub", "cb_placePSb"},
    {"tsSynchro", "HlaSynchro", "cb_placeSyn"},   {"tsRuntime", "HlaRuntime", "cb_placeRtm"},
    {"tsDisconnect", "HlaDisconnect", "cb_placeDnx"},
};

QPushButton* button(FormRows& rows, QWidget* parent, const char* name)
{
    auto* made = rows.captioned(new QPushButton(parent), name);
    made->setAutoDefault(false);
    return made;
}

QComboBox* combo(FormRows& rows, QGridLayout* grid, const char* label, const char* name,
                 std::initializer_list<ComboItem> items)
{
    auto* box = rows.row(grid, label, new QComboBox(grid->parentWidget()), name);
    addItems(box, items);
    return box;
}

}  // namespace

QWidget* THlaProp::propertiesPage(FormRows& rows)
{
    QWidget* page = rows.page(HlaPages, "tsProperties");
    QGroupBox* federation = rows.group("gb_federation", page);
    auto* grid = new QGridLayout(federation);
    tf_fomName = rows.row(grid, "lb_fomName", new QLineEdit(federation), "tf_fomName");
    tf_fomFile = rows.row(grid, "lb_fomFile", new FileEdit(FileEdit::File, federation), "tf_fomFile");
    tf_fomFile->setFilter(QStringLiteral("FOM files (*.xml);;Fed files (*.fed);;All files (*)"));
    cb_nopath = rows.hinted(rows.check(grid, "cb_nopath"));
    tf_fedName = rows.hinted(rows.row(grid, "lb_fedName", new QLineEdit(federation), "tf_fedName"));
    bt_clearFom = button(rows, federation, "bt_clearFom");
    bt_reloadFOM = rows.hinted(button(rows, federation, "bt_reloadFOM"));
    auto* fomButtons = new QHBoxLayout;
    fomButtons->addStretch();
    fomButtons->addWidget(bt_clearFom);
    fomButtons->addWidget(bt_reloadFOM);
    grid->addLayout(fomButtons, grid->rowCount(), 0, 1, grid->columnCount());

    QGroupBox* generation = rows.group("gb_codeGeneration", page);
    auto* generationGrid = new QGridLayout(generation);
    cb_force_ccg = rows.hinted(rows.check(generationGrid, "cb_force_ccg"));
    bt_HlaImport = button(rows, generation, "bt_HlaImport");
    bt_HlaExport = button(rows, generation, "bt_HlaExport");
    auto* somButtons = new QHBoxLayout;
    somButtons->addWidget(bt_HlaImport);
    somButtons->addWidget(bt_HlaExport);
    somButtons->addStretch();
    generationGrid->addLayout(somButtons, generationGrid->rowCount(), 0, 1, 2);

    QGroupBox* options = rows.group("gb_options", page);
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
    QWidget* page = rows.page(RtiPages, "tsGeneral");
    auto* grid = new QGridLayout;
    cb_rti = rows.row(grid, "lb_rti", new QComboBox(page), "cb_rti");
    for (int item = 0; item < HlaSettings::kRtiItems; ++item)
        cb_rti->addItem(fromLatin1(HlaSettings::kRtiNames[item]), item);
    tf_rti_cpp = rows.row(grid, "lb_rti_cpp", new QLineEdit(page), "tf_rti_cpp");
    tf_rti_inc_path = rows.row(grid, "lb_rti_inc_path", new QLineEdit(page), "tf_rti_inc_path");
    tf_rti_lib = rows.row(grid, "lb_rti_lib", new QLineEdit(page), "tf_rti_lib");
    tf_rti_lib_path = rows.row(grid, "lb_rti_lib_path", new QLineEdit(page), "tf_rti_lib_path");
    tf_rti_options = rows.row(grid, "lb_rti_options", new QLineEdit(page), "tf_rti_options");

    QGroupBox* files = rows.group("gb_ambassador", page);
    auto* filesGrid = new QGridLayout(files);
    tf_rtiDec = rows.row(filesGrid, "lb_rtiDec", new FileEdit(FileEdit::File, files), "tf_rtiDec");
    tf_rtiMet = rows.row(filesGrid, "lb_rtiMet", new FileEdit(FileEdit::File, files), "tf_rtiMet");

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addWidget(files);
    layout->addStretch();
    return page;
}

QWidget* THlaProp::servicesPage(FormRows& rows)
{
    QWidget* page = rows.page(RtiPages, "tsServices");
    QGroupBox* time = rows.group("gb_time", page);
    auto* timeGrid = new QGridLayout(time);
    cb_RtiTimeRegulating = rows.check(timeGrid, "cb_RtiTimeRegulating");
    cb_RtiTimeConstrained = rows.check(timeGrid, "cb_RtiTimeConstrained");
    cb_RtiAsynchronous = rows.check(timeGrid, "cb_RtiAsynchronous");
    tf_RtiLookAhead = rows.row(timeGrid, "lb_RtiLookAhead", new QLineEdit(time), "tf_RtiLookAhead", "lb_sec");
    lb_RtiLookAhead = findChild<QLabel*>(QStringLiteral("lb_RtiLookAhead"));

    QGroupBox* sync = rows.group("gb_sync", page);
    auto* syncGrid = new QGridLayout(sync);
    cb_syncOn = rows.check(syncGrid, "cb_syncOn");
    tf_syncNumFed = rows.row(syncGrid, "lb_syncNumFed", new QLineEdit(sync), "tf_syncNumFed");
    rows.hinted(tf_syncNumFed);
    tf_syncStart = rows.row(syncGrid, "lb_syncStart", new QLineEdit(sync), "tf_syncStart");
    lb_syncNumFed = findChild<QLabel*>(QStringLiteral("lb_syncNumFed"));
    lb_syncStart = findChild<QLabel*>(QStringLiteral("lb_syncStart"));
    QGroupBox* current = rows.group("gb_current", sync);
    auto* currentRow = new QHBoxLayout(current);
    cb_syncMaster = rows.captioned(new QRadioButton(current), "cb_syncMaster");
    cb_syncSlave = rows.captioned(new QRadioButton(current), "cb_syncSlave");
    currentRow->addWidget(cb_syncMaster);
    currentRow->addWidget(cb_syncSlave);
    syncGrid->addWidget(current, syncGrid->rowCount(), 0, 1, 2);

    QGroupBox* regions = rows.group("gb_regions", page);
    auto* regionsGrid = new QGridLayout(regions);
    cb_allowRegions = rows.check(regionsGrid, "cb_allowRegions");

    QGroupBox* ownership = rows.group("gb_ownership", page);
    auto* ownershipRow = new QHBoxLayout(ownership);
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
    QWidget* page = rows.page(RtiPages, "tsTuning");
    auto* grid = new QGridLayout(page);
    tf_crcIP = rows.row(grid, "lb_crcIP", new QLineEdit(page), "tf_crcIP");
    bt_getIP = button(rows, page, "bt_getIP");
    grid->addWidget(bt_getIP, grid->rowCount() - 1, 2);
    tf_crcPort = rows.row(grid, "lb_crcPort", new QLineEdit(page), "tf_crcPort");
    cb_trace = rows.check(grid, "cb_trace");
    cb_reqUpdD = rows.hinted(rows.check(grid, "cb_reqUpdD"));
    cb_fedCall = combo(rows, grid, "lb_fedCall", "cb_fedCall", {{"Before Start", 0}, {"After Start", 1}, {"Manual", 2}});
    cb_rtmCall = combo(rows, grid, "lb_rtmCall", "cb_rtmCall", {{"Manual", 0}, {"Automatic", 1}});
    cb_Freq = rows.row(grid, "lb_Freq", new QComboBox(page), "cb_Freq");
    cb_Freq->setEditable(true);
    cb_Freq->setInsertPolicy(QComboBox::NoInsert);
    cb_fixedFreq = rows.hinted(rows.captioned(new QCheckBox(page), "cb_fixedFreq"));
    grid->addWidget(cb_fixedFreq, grid->rowCount() - 1, 2);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(rows.label("lb_open", page));
    tf_tkMin = rows.named(new QLineEdit(page), "tf_tkMin");
    ticks->addWidget(tf_tkMin);
    ticks->addWidget(rows.label("lb_comma", page));
    tf_tkMax = rows.named(new QLineEdit(page), "tf_tkMax");
    ticks->addWidget(tf_tkMax);
    ticks->addWidget(rows.label("lb_close", page));
    ticks->addWidget(rows.label("lb_tkMax", page));
    const int row = grid->rowCount();
    grid->addWidget(rows.label("lb_tkMin", page), row, 0);
    grid->addLayout(ticks, row, 1);
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* THlaProp::codePage(FormRows& rows, int section)
{
    const CodePage& code = kCodePages[section];
    QWidget* page = rows.page(HlaPages, code.page);
    auto* layout = new QVBoxLayout(page);
    infoLabels[section] = rows.label(("lb_info" + std::to_string(section + 2)).c_str(), page);
    layout->addWidget(infoLabels[section]);
    editors[section] = rows.named(new TExtendEdit(page), code.editor);
    editors[section]->setCompletion(true);
    layout->addWidget(editors[section], 1);
    if (code.placement) {
        auto* grid = new QGridLayout;
        QComboBox* placement = rows.row(grid, "lb_place", new QComboBox(page), code.placement);
        addItems(placement, {{"Add Before", FedList::kAddBefore},
                             {"Add After", FedList::kAddAfter},
                             {"Full Replace", FedList::kFullReplace},
                             {"Ignore", FedList::kIgnore}});
        selectValue(placement, FedList::kAddAfter);
        placements[section - 1] = placement;
        layout->addLayout(grid);
    }
    return page;
}
