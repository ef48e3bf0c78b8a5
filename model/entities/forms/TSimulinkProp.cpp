/*
 * Edits one SFilRep: its model file and code folder, run rate, solver, three code texts and help
 * text, with its ports and source files shown for reading. fill() loads the controls from the
 * component and writeBack() stores them there. Choosing a file or folder sets the path on the
 * component, calls collectSources() and then fill(); refresh does the last two steps. Because
 * fill() reloads the whole window, text typed but not yet applied is replaced by what the
 * component holds.
 */
#include "model/entities/forms/TSimulinkProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Files.h"
#include "core/Ui.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/RateControls.h"
#include "model/entities/SFilRep.h"
#include "platform/Process.h"

namespace {

constexpr int kHelpContext = 332;
// Index of the Defines tab in TabSet; it depends on the order of the addTab() calls in
// buildGeneral().
constexpr int kDefinesTab = 1;
// A solver's place here is the number kept in the component: 0 is None, 2 is ode4. New solvers go
// at the end, since a shift would change the meaning of stored numbers.
constexpr const char* kSolvers[] = {"None",        "ode5 (Dormand-Prince)", "ode4 (Runge-Kutta)",
                                    "ode3 (Bogacki-Shampine)", "ode2 (Heun)", "ode1 (Euler)",
                                    "ode14x (extrapolation)"};

std::string pathOf(const QLineEdit* edit)
{
    // Paths use the file system's encoding and come back to the edits through fromFileName; the
    // component's names are Latin-1.
    return QFile::encodeName(edit->text()).toStdString();
}

void fillPorts(QListWidget* list, const DArray<SFilPort>& ports)
{
    list->clear();
    // A port u of type double shows as "u  [double]". The two-argument arg() fills both places in
    // one pass, so a %2 inside a name is left alone.
    for (const SFilPort* port : ports)
        list->addItem(QStringLiteral("%1  [%2]").arg(fromLatin1(port->name), fromLatin1(port->type)));
}

} // namespace

int TSimulinkProp::rememberedPage = -1;

TSimulinkProp::TSimulinkProp(QWidget* parent)
    : MatlabDialog("SimulinkProp", kHelpContext, rememberedPage, "Simulink", parent)
{
    FormRows rows(this, "SimulinkProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    buildGeneral(rows, rows.page(PageCtrl, "TabSheet1"));

    QWidget* ports = rows.page(PageCtrl, "TabSheet2");
    auto* portGrid = new QGridLayout(ports);
    portGrid->addWidget(rows.label("lb_in", ports), 0, 0);
    portGrid->addWidget(rows.label("lb_out", ports), 0, 1);
    lb_input = rows.named(new QListWidget(ports), "lb_input");
    lb_output = rows.named(new QListWidget(ports), "lb_output");
    portGrid->addWidget(lb_input, 1, 0);
    portGrid->addWidget(lb_output, 1, 1);

    QWidget* code = rows.page(PageCtrl, "TabSheet3");
    SourceCtrl = rows.named(new QTabWidget(code), "SourceCtrl");
    (new QVBoxLayout(code))->addWidget(SourceCtrl);
    InitCode = addPageEditor(rows, SourceCtrl, "pg_init", "InitCode");
    SrcInp = addPageEditor(rows, SourceCtrl, "pg_input", "SrcInp");
    SrcOut = addPageEditor(rows, SourceCtrl, "pg_output", "SrcOut");
    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet4", "HelpDef");
    // HelpDef is left out: raw-byte marks and completion are for the three code editors.
    for (TExtendEdit* editor : {InitCode, SrcInp, SrcOut}) {
        markRawBytes(editor);
        editor->setCompletion(true);
    }
    setPages(PageCtrl);
    // SourceCtrl is nested inside a page and is not the control given to setPages(), so its page
    // changes have a connection of their own.
    connect(SourceCtrl, &QTabWidget::currentChanged, this, [this] { refocusShownEditor(SourceCtrl); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));
    resize(600, 500);
}

QWidget* TSimulinkProp::buildGeneral(FormRows& rows, QWidget* page)
{
    auto* grid = new QGridLayout(page);
    tf_Name = rows.row(grid, "lb_Name", new QLineEdit(page), "tf_Name");
    tf_Model = rows.row(grid, "lb_File", new FileEdit(FileEdit::File, page), "tf_Model");
    tf_Model->setFilter(QStringLiteral("Simulink Files (*.mdl);;All Files (*)"));
    tf_Path = rows.row(grid, "lb_Code", new FileEdit(FileEdit::Folder, page), "tf_Path");
    tf_MName = rows.row(grid, "lb_MName", new QLineEdit(page), "tf_MName");
    // Display only: fill() shows modelName here and writeBack() does not read it back.
    tf_MName->setReadOnly(true);

    auto* tools = new QHBoxLayout;
    bt_edit = toolButton(rows, page, "bt_edit", QStyle::SP_FileDialogContentsView);
    bt_refresh = toolButton(rows, page, "bt_refresh", QStyle::SP_BrowserReload);
    cb_disabled = rows.captioned(new QCheckBox(page), "cb_disabled");
    tools->addWidget(bt_edit);
    tools->addWidget(bt_refresh);
    tools->addStretch();
    tools->addWidget(cb_disabled);
    grid->addLayout(tools, grid->rowCount(), 0, 1, 2);

    // A bare tab bar without pages: both tabs share lb_files, which TabSetChange() refills.
    TabSet = rows.named(new QTabBar(page), "TabSet");
    TabSet->addTab(QStringLiteral("Files"));
    TabSet->addTab(QStringLiteral("Defines"));
    lb_files = rows.named(new QListWidget(page), "lb_files");
    grid->addWidget(TabSet, grid->rowCount(), 0, 1, 2);
    grid->addWidget(lb_files, grid->rowCount(), 0, 1, 2);

    QGroupBox* runtime = rows.group("gb_runtime", page);
    auto* runGrid = new QGridLayout(runtime);
    rate = new RateControls(rows, runtime, {nullptr, "cb_Freq", "cb_fixedFreq"});
    // Shown while the box has no current entry.
    rate->cb_Freq->setPlaceholderText(QStringLiteral("Choose..."));
    runGrid->addWidget(rows.label("lb_cycle", runtime), 0, 0);
    runGrid->addWidget(rate->cb_Freq, 0, 1);
    runGrid->addWidget(rate->cb_fixedFreq, 1, 0, 1, 2);
    cb_Solver = rows.hinted(rows.named(new QComboBox(runtime), "cb_Solver"));
    // count() is taken before the entry is added, so each entry's data equals its index, 0 for the
    // first.
    for (const char* solver : kSolvers)
        cb_Solver->addItem(fromLatin1(solver), cb_Solver->count());
    runGrid->addWidget(rows.label("lb_solver", runtime), 2, 0);
    runGrid->addWidget(cb_Solver, 2, 1);
    grid->addWidget(runtime, grid->rowCount(), 0, 1, 2);

    connect(bt_edit, &QToolButton::clicked, this, &TSimulinkProp::bt_editClick);
    connect(bt_refresh, &QToolButton::clicked, this, &TSimulinkProp::bt_refreshClick);
    connect(tf_Model, &FileEdit::afterDialog, this, &TSimulinkProp::tf_ModelAfterDialog);
    connect(tf_Path, &FileEdit::afterDialog, this, &TSimulinkProp::tf_PathAfterDialog);
    // Connected after the tabs are added, because the first addTab() emits currentChanged as well.
    connect(TabSet, &QTabBar::currentChanged, this, &TSimulinkProp::TabSetChange);
    connect(cb_disabled, &QCheckBox::clicked, this, [this] { cb_disabledClick(cb_disabled); });
    return page;
}

int TSimulinkProp::editedType() const
{
    return SFilRep::kType;
}

SFilRep* TSimulinkProp::component() const
{
    return static_cast<SFilRep*>(object_);
}

void TSimulinkProp::setEditorContexts()
{
    const char* className = component()->defName("", "");
    for (TExtendEdit* editor : {InitCode, SrcInp, SrcOut})
        editor->setContextWithClass(className, "Qx_Component");
}

void TSimulinkProp::fill()
{
    if (!isBound())
        return;
    SFilRep& simulink = *component();
    tf_Name->setText(fromLatin1(simulink.name));
    tf_MName->setText(fromLatin1(simulink.modelName));
    tf_Model->setText(fromFileName(simulink.modelFile));
    tf_Path->setText(fromFileName(simulink.codeDir));
    cb_disabled->setChecked(simulink.isDisabled() != 0);
    // Called by hand, because setChecked() does not emit the clicked signal that would run it.
    cb_disabledClick(cb_disabled);
    // A stored number with no entry, say 9, makes findData() return -1 and the box has no current
    // entry; writeBack() then leaves that number as it is.
    cb_Solver->setCurrentIndex(cb_Solver->findData(int(simulink.solver)));
    // Bound before it is filled, and again at each fill(), so that the rate controls work on the
    // component now shown.
    rate->bind(&simulink);
    rate->fill();
    if (simulink.isNew)
        nameFirst(tf_Name);
    fillPorts(lb_input, simulink.inports);
    fillPorts(lb_output, simulink.outports);
    // Code 1 is the initialisation, 2 the input and 3 the output; writeBack() must keep the same
    // pairs or the texts would change places.
    SrcInp->set(simulink.getCode2());
    SrcOut->set(simulink.getCode3());
    InitCode->set(simulink.getCode1());
    HelpDef->set(simulink.description());
    fillFiles();
}

void TSimulinkProp::fillFiles()
{
    lb_files->clear();
    // Defines are converted as Latin-1 text, while sources are file names and go through
    // fromFileName. The list was emptied above, so a component without entries shows an empty
    // list.
    if (TabSet->currentIndex() == kDefinesTab) {
        for (const std::string& define : component()->defines())
            lb_files->addItem(fromLatin1(define.c_str()));
        return;
    }
    for (const std::string& source : component()->sources)
        lb_files->addItem(fromFileName(source.c_str()));
}

void TSimulinkProp::TabSetChange()
{
    // The tab can be switched while no component is bound, and fillFiles() would then have none to
    // read.
    if (isBound())
        fillFiles();
}

bool TSimulinkProp::writeBack()
{
    SFilRep& simulink = *component();
    storeName(tf_Name);
    // Both paths are set before collectSources() below, the same order that the chooser handlers
    // keep.
    simulink.setModelFile(pathOf(tf_Model).c_str());
    simulink.setCodeDir(pathOf(tf_Path).c_str());
    simulink.disabled = cb_disabled->isChecked() ? 1 : 0;
    rate->store();
    if (cb_Solver->currentIndex() >= 0)
        simulink.solver = cb_Solver->currentData().toInt();
    simulink.setCode2(SrcInp->code().constData());
    simulink.setCode3(SrcOut->code().constData());
    simulink.setCode1(InitCode->code().constData());
    storeDescription(HelpDef);
    simulink.collectSources();
    // The component stops being new with its first store, so later calls of fill() no longer go
    // through nameFirst().
    simulink.isNew = 0;
    return freeOfErrors();
}

void TSimulinkProp::bt_refreshClick()
{
    if (!isBound())
        return;
    // Gathered first so that fill() lists the new sources.
    component()->collectSources();
    fill();
}

void TSimulinkProp::bt_editClick()
{
    // The program is found through the environment, not through the folder kept in the Matlab
    // settings.
    const char* matlab = std::getenv("MATLAB");
    if (!matlab) {
        TErrorDlg::ShowError("Matlab", "Define %MATLAB% Environment variable\npointing to the Matlab directory", 1);
        return;
    }
    const std::string folder = std::filesystem::path(pathOf(tf_Model)).parent_path().string();
    SpawnOptions options;
    // options.dir points into folder, so folder must live until startDetached() has been called.
    // For /proj/ctl.mdl it is /proj; for a bare ctl.mdl or an empty edit it is null.
    options.dir = folder.empty() ? nullptr : folder.c_str();
    // The -r option makes MATLAB run the given command at start, here simulink; the model file
    // itself is not passed.
    if (!startDetached({std::string(matlab) + "/bin/matlab", "-r", "simulink"}, options))
        TErrorDlg::ShowError("Matlab", (std::string("Cannot start ") + matlab + "/bin/matlab").c_str(), 1);
}

void TSimulinkProp::tf_ModelAfterDialog()
{
    if (!isBound())
        return;
    SFilRep& simulink = *component();
    simulink.setModelFile(pathOf(tf_Model).c_str());
    // Tested on the path the component holds after setModelFile(), not on the edit's text. With no
    // such file the edit is emptied and no sources are gathered.
    if (!fileExists(simulink.modelFile)) {
        tf_Model->clear();
        return;
    }
    simulink.collectSources();
    fill();
}

void TSimulinkProp::tf_PathAfterDialog()
{
    if (!isBound())
        return;
    // Unlike the model file, the folder is not tested for existence here; the sources are gathered
    // and shown in either case.
    component()->setCodeDir(pathOf(tf_Path).c_str());
    component()->collectSources();
    fill();
}
