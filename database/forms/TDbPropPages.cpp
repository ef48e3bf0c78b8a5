#include "database/forms/TDbProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/ColorButton.h"
#include "core/forms/ComboItems.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/DbOptions.h"

// The pages of the dialog, in the order of their tabs.

namespace {

// The button that puts the preferences' default into a file edit.
QToolButton* defaultButton(FormRows& rows, QWidget* page, const char* name)
{
    auto button = rows.hinted(rows.named(new QToolButton(page), name));
    button->setIcon(page->style()->standardIcon(QStyle::SP_DialogResetButton));
    return button;
}

QGridLayout* gridOf(QWidget* parent)
{
    return new QGridLayout(parent);
}

} // namespace

void TDbProp::addCoordItems(QComboBox* combo)
{
    addItems(combo, {{"X-Y", coordItem(0, 0)}, {"Lat-Lon", coordItem(2, 0)}, {"LL Decimal", coordItem(2, 1)}});
}

void TDbProp::buildCompilation(FormRows& rows, QWidget* page)
{
    QGridLayout* grid = gridOf(page);
    tf_CompName = rows.row(grid, "Label1", new FileEdit(FileEdit::File), "tf_CompName");
    bt_CompDef = defaultButton(rows, page, "bt_CompDef");
    grid->addWidget(bt_CompDef, 0, 2);
    tf_CompOpt = rows.row(grid, "Label3", new QLineEdit, "tf_CompOpt");
    tf_CompInc = rows.row(grid, "Label7", new QLineEdit, "tf_CompInc");
    tf_CompPath = rows.row(grid, "Label8", new QLineEdit, "tf_CompPath");
    cb_debug = rows.check(grid, "cb_debug");
    cb_optimize = rows.row(grid, "lb_optimize", new QComboBox, "cb_optimize");
    addItems(cb_optimize, {{"None (/Ob1)", 0}, {"Safe (/Ob2 /Ot)", 1}, {"Faster (/O2 /Ob2 /Ot /Oi)", 2}});
    cb_GlbOptimize = rows.check(grid, "cb_GlbOptimize");
    lb_info = rows.label("lb_info", page);
    grid->addWidget(lb_info, grid->rowCount(), 0, 1, -1);
    grid->setRowStretch(grid->rowCount(), 1);
}

void TDbProp::buildLink(FormRows& rows, QWidget* page)
{
    QGridLayout* grid = gridOf(page);
    tf_LinkName = rows.row(grid, "Label2", new FileEdit(FileEdit::File), "tf_LinkName");
    bt_LinkDef = defaultButton(rows, page, "bt_LinkDef");
    grid->addWidget(bt_LinkDef, 0, 2);
    tf_LinkOpt = rows.row(grid, "Label4", new QLineEdit, "tf_LinkOpt");
    tf_LinkPath = rows.row(grid, "Label9", new QLineEdit, "tf_LinkPath");
    tf_LinkInc = rows.row(grid, "Label10", new QLineEdit, "tf_LinkInc");
    tf_LinkIgn = rows.row(grid, "Label15", new QLineEdit, "tf_LinkIgn");
    cb_MFC = rows.row(grid, "Label19", new QComboBox, "cb_MFC");
    addItems(cb_MFC, {{"Multi-Threaded (/MT)", 0}, {"Multi-Threaded DLL (/MD)", 1}});
    cb_OUT = rows.row(grid, "Label20", new QComboBox, "cb_OUT");
    addItems(cb_OUT, {{"EXE", DbOptions::kExe}, {"DLL", DbOptions::kDll}, {"COM", DbOptions::kCom}});
    grid->setRowStretch(grid->rowCount(), 1);
}

void TDbProp::buildRuntime(FormRows& rows, QWidget* page)
{
    QGridLayout* grid = gridOf(page);
    tf_SimPath = rows.row(grid, "Label5", new FileEdit(FileEdit::Folder), "tf_SimPath");
    tf_SimName = rows.row(grid, "Label6", new QLineEdit, "tf_SimName");

    QGroupBox* engine = rows.group("GroupBox3", page);
    QGridLayout* timing = gridOf(engine);
    cb_rt_mode = rows.row(timing, "sLabel5", new QComboBox, "cb_rt_mode");
    addItems(cb_rt_mode, {{"Real-Time", 0}, {"Asynchronous", 1}});
    tf_rtcFreq = rows.row(timing, "lb_rtcFreq", new QLineEdit, "tf_rtcFreq", "ut_rtcFreq");
    tf_intTime = rows.row(timing, "lb_intTime", new QLineEdit, "tf_intTime", "ut_intTime");
    tf_clockFreq = rows.row(timing, "lb_clockFreq", new QLineEdit, "tf_clockFreq", "ut_clockFreq");
    grid->addWidget(engine, grid->rowCount(), 0, 1, -1);

    QGroupBox* rtc = rows.group("GroupBox2", page);
    QGridLayout* control = gridOf(rtc);
    cb_rtcAccuracy = rows.row(control, "lb_rtcAccuracy", new QComboBox, "cb_rtcAccuracy");
    addItems(cb_rtcAccuracy, {{"Best for CPU", 0}, {"Best for Accuracy", 1}, {"use canTic()", 2}});
    cb_rtcOverrun = rows.row(control, "lb_rtcOverrun", new QComboBox, "cb_rtcOverrun");
    addItems(cb_rtcOverrun, {{"Recup Time", 0}, {"Ignore", 1}});
    cb_rtcStart = rows.row(control, "Label27", new QComboBox, "cb_rtcStart");
    addItems(cb_rtcStart, {{"Launch Only", 0}, {"Start and Pause", 1}, {"Auto-Start", 2}});
    cb_Slave = rows.check(control, "cb_Slave");
    cb_reducedDb = rows.check(control, "cb_reducedDb");
    cb_reducedDb->setChecked(true);
    grid->addWidget(rtc, grid->rowCount(), 0, 1, -1);
}

void TDbProp::buildConfigure(FormRows& rows, QWidget* page)
{
    auto layout = new QVBoxLayout(page);
    QGroupBox* generation = rows.group("sGroupBox1", page);
    QGridLayout* grid = gridOf(generation);
    cb_gen_type = rows.row(grid, "Label23", new QComboBox, "cb_gen_type");
    addItems(cb_gen_type, {{"C/C++", 0}});
    cb_preprocess = rows.hinted(rows.check(grid, "cb_preprocess"));
    cb_MdlOptimize = rows.hinted(rows.check(grid, "cb_MdlOptimize"));
    cb_FeaOptimize = rows.hinted(rows.check(grid, "cb_FeaOptimize"));
    cb_SptOptimize = rows.hinted(rows.check(grid, "cb_SptOptimize"));
    layout->addWidget(generation);

    QGroupBox* symbology = rows.group("sGroupBox2", page);
    QGridLayout* symbols = gridOf(symbology);
    tf_symbols = rows.row(symbols, "sLabel1", new FileEdit(FileEdit::File), "tf_symbols");
    tf_2525b = rows.row(symbols, "sLabel2", new FileEdit(FileEdit::File), "tf_2525b");
    for (FileEdit* edit : {tf_symbols, tf_2525b})
        edit->setFilter(QStringLiteral("Definition files (*.def)"));
    layout->addWidget(symbology);
    layout->addStretch();
}

void TDbProp::buildMap(FormRows& rows, QWidget* page)
{
    auto layout = new QGridLayout(page);
    QGroupBox* display = rows.group("GroupBox5", page);
    QGridLayout* grid = gridOf(display);
    cb_wcoord = rows.row(grid, "Label22", new QComboBox, "cb_wcoord");
    addCoordItems(cb_wcoord);
    cb_mcoord = rows.check(grid, "cb_mcoord");
    cb_mtypes = rows.row(grid, "lb_mtypes", new QComboBox, "cb_mtypes");
    addCoordItems(cb_mtypes);
    cb_aspectll = rows.check(grid, "cb_aspectll");
    cb_ssDyn = rows.check(grid, "cb_ssDyn");
    cb_pacific_map = rows.check(grid, "cb_pacific_map");
    layout->addWidget(display, 0, 0);

    QGroupBox* map = rows.group("GroupBox6", page);
    grid = gridOf(map);
    tf_guiFreq = rows.hinted(rows.row(grid, "Label18", new QLineEdit, "tf_guiFreq", "Label17"));
    bkg_color = rows.row(grid, "Label16", rows.captioned(new ColorButton, "bkg_color"), "bkg_color");
    layout->addWidget(map, 0, 1);

    QGroupBox* gridBox = rows.group("GroupBox7", page);
    grid = gridOf(gridBox);
    cb_gridType = rows.row(grid, "Label24", new QComboBox, "cb_gridType");
    addItems(cb_gridType, {{"None", 0}, {"Cross", 1}, {"Grid", 2}, {"Lat/Lon", 3}});
    tf_gridX = rows.row(grid, "lb_gridX", new QLineEdit, "tf_gridX", "ut_gridX");
    tf_gridY = rows.row(grid, "lb_gridY", new QLineEdit, "tf_gridY", "ut_gridY");
    ut_gridX = gridBox->findChild<QLabel*>(QStringLiteral("ut_gridX"));
    ut_gridY = gridBox->findChild<QLabel*>(QStringLiteral("ut_gridY"));
    bt_gridColor = rows.row(grid, "lb_gridColor", rows.captioned(new ColorButton, "bt_gridColor"), "bt_gridColor");
    layout->addWidget(gridBox, 1, 0);

    QGroupBox* zoom = rows.group("GroupBox8", page);
    grid = gridOf(zoom);
    cb_zoomMode = rows.row(grid, "Label28", new QComboBox, "cb_zoomMode");
    addItems(cb_zoomMode, {{"Mouse Centered", 0}, {"Window Centered", 1}});
    tf_zoomSpeed = rows.hinted(rows.row(grid, "lb_zoomSpeed", new QLineEdit, "tf_zoomSpeed"));
    tf_zoomPrec = rows.hinted(rows.row(grid, "Label29", new QLineEdit, "tf_zoomPrec", "Label30"));
    layout->addWidget(zoom, 1, 1);
}

void TDbProp::buildOptions(FormRows& rows, QWidget* page)
{
    auto layout = new QVBoxLayout(page);
    QGroupBox* monitor = rows.group("GroupBox1", page);
    QGridLayout* grid = gridOf(monitor);
    cb_Monitor = rows.hinted(rows.check(grid, "cb_Monitor"));
    cb_Seq_Log = rows.hinted(rows.check(grid, "cb_Seq_Log"));
    cb_Evt_Log = rows.hinted(rows.check(grid, "cb_Evt_Log"));
    cb_FastTrace = rows.hinted(rows.check(grid, "cb_FastTrace"));
    cb_watchers = rows.check(grid, "cb_watchers");
    layout->addWidget(monitor);

    QGroupBox* scenario = rows.group("GroupBox4", page);
    grid = gridOf(scenario);
    cb_MovingEnt = rows.hinted(rows.check(grid, "cb_MovingEnt"));
    cb_RtIntfc = rows.hinted(rows.check(grid, "cb_RtIntfc"));
    cb_RtEntHdl = rows.hinted(rows.check(grid, "cb_RtEntHdl"));
    cb_singleCat = rows.named(new QComboBox, "cb_singleCat");
    addItems(cb_singleCat, {{"Single Catalog", 1}, {"Multiple Catalogs", 0}});
    cb_singleTer = rows.named(new QComboBox, "cb_singleTer");
    addItems(cb_singleTer, {{"Single Terrain", 1}, {"Multiple Terrains", 0}});
    grid->addWidget(cb_singleCat, grid->rowCount(), 0);
    grid->addWidget(cb_singleTer, grid->rowCount(), 0);
    tf_url = rows.row(grid, "Label25", new QLineEdit, "tf_url");
    markBlockText(tf_url);
    layout->addWidget(scenario);
    layout->addStretch();
}

TExtendEdit* TDbProp::buildEditor(FormRows& rows, QWidget* page, const char* name, const char* label,
                                  const char* example)
{
    auto layout = new QVBoxLayout(page);
    layout->addWidget(rows.label(label, page));
    layout->addWidget(rows.label(example, page));
    auto editor = rows.named(new TExtendEdit(page), name);
    layout->addWidget(editor, 1);
    return editor;
}
