/*
 * Builds the dialog once, in its constructor, and connects its signals; no behaviour is read here,
 * as the form's data comes later through fill(). Each build function lays out one page of PageCtrl
 * and sets the member pointers of its widgets, so all three run before the connects that use those
 * pointers. Handlers call behaviour() or isBound() when they fire and do not keep an earlier
 * answer, so most clicks do nothing when no behaviour is attached. Reactions are edited directly
 * in the attached behaviour, and their captions are redrawn at once.
 */
#include "editors/behaviour/forms/TBehavProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/entities/forms/TDefvaluesWin.h"
#include "model/entities/forms/ValuesGrid.h"

namespace {

// Handed to both the base dialog and FormRows, so the two work under the same section name.
constexpr const char* kSection = "BehavProp";

// The icon is one of the standard ones of the parent's style, so it needs no image of its own.
QToolButton* imageButton(FormRows& rows, QWidget* parent, const char* name, QStyle::StandardPixmap image)
{
    auto button = rows.hinted(rows.named(new QToolButton(parent), name));
    button->setIcon(parent->style()->standardIcon(image));
    return button;
}

// Adds a tab to the given pages and fills it with one editor. The layout makes the editor follow
// the size of the tab, and the sheet owns it as its Qt parent; the returned pointer is only for
// the caller's member.
TExtendEdit* editorPage(FormRows& rows, QTabWidget* pages, const char* page, const char* name)
{
    QWidget* sheet = rows.page(pages, page);
    auto editor = rows.named(new TExtendEdit(sheet), name);
    (new QVBoxLayout(sheet))->addWidget(editor);
    return editor;
}

} // namespace

int TBehavProp::rememberedPage = -1;

TBehavProp::TBehavProp(QWidget* parent) : BehaviourDialog(kSection, kHelpId, rememberedPage, parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    // The order of these three calls fixes the page indices: General is 0, Settings 1 and Help 2.
    buildGeneral(rows, rows.page(PageCtrl, "General"));
    buildSettings(rows, rows.page(PageCtrl, "Settings"));
    buildHelp(rows, rows.page(PageCtrl, "Help"));
    updateTimer.setObjectName(QStringLiteral("updateTimer"));
    // Only the interval is set here, one tick per 1000 ms; the timer does not run until it is
    // started elsewhere.
    updateTimer.setInterval(kTimerMs);
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    // Connected after the pages exist: QTabWidget emits currentChanged when its first tab goes in,
    // and a slot running then would meet widgets not yet built.
    connect(PageCtrl, &QTabWidget::currentChanged, this, [this](int page) {
        SettingCtrlChange();
        // Going to the Help page does not change its inner tab, so HelpCtrlPages emits nothing by
        // itself; its handler is called by hand with the tab already showing.
        if (page == 2)
            HelpCtrlPagesChange(HelpCtrlPages->currentIndex());
    });
    connect(SettingCtrl, &QTabWidget::currentChanged, this, &TBehavProp::SettingCtrlChange);
    connect(HelpCtrlPages, &QTabWidget::currentChanged, this, &TBehavProp::HelpCtrlPagesChange);
    connect(bt_seeObj, &QPushButton::clicked, this, &TBehavProp::bt_seeObjClick);
    connect(changeObj, &QPushButton::clicked, this, &TBehavProp::changeObjClick);
    connect(bt_groupOut, &QToolButton::clicked, this, [this] {
        if (BhvRep* attached = behaviour()) {
            attached->leaveGroup();
            // Filled again so that the form shows the behaviour as it is after leaving the group.
            fill();
        }
    });
    connect(bt_epoint, &QPushButton::clicked, this, [this] {
        // object_ is dereferenced in the call, so the test must come first.
        if (isBound())
            openPoint(*object_, kEntryPoint);
    });
    connect(bt_xpoint, &QPushButton::clicked, this, [this] {
        if (isBound())
            openPoint(*object_, kExitPoint);
    });
    connect(bt_StartReact, &QPushButton::clicked, this, [this] {
        if (BhvRep* attached = behaviour()) {
            editReaction(attached->reaction);
            showThrowCaption(lb_StartReact, bt_StartReact, attached->reaction, Flavour::kPlain);
        }
    });
    connect(bt_EndReact, &QPushButton::clicked, this, [this] {
        // The exit reaction belongs to the exit link, which may be null; the click then does
        // nothing.
        if (BhvRep* attached = behaviour(); attached && attached->exitLink) {
            editReaction(attached->exitLink->reaction);
            showThrowCaption(lb_EndReact, bt_EndReact, attached->exitLink->reaction, Flavour::kPlain);
        }
    });
    // Qt emits clicked for the user's action but not for setChecked(), so filling the form does
    // not run this handler.
    connect(cb_disabled, &QCheckBox::clicked, this, [this] { cb_disabledClick(cb_disabled); });
    keepColour(bt_color);
    connect(bt_start, &QToolButton::clicked, this, &TBehavProp::bt_startClick);
    connect(bt_freeze, &QToolButton::clicked, this, &TBehavProp::bt_freezeClick);
    connect(bt_stop, &QToolButton::clicked, this, &TBehavProp::bt_stopClick);
    connect(bt_end, &QToolButton::clicked, this, &TBehavProp::bt_endClick);
    connect(bt_update, &QToolButton::clicked, this, &TBehavProp::bt_updateClick);
    connect(cb_autoUpdate, &QCheckBox::clicked, this, &TBehavProp::cb_autoUpdateClick);
    connect(&updateTimer, &QTimer::timeout, this, &TBehavProp::updateTimerTimer);
    // Unlike clicked, currentIndexChanged is also emitted when code changes the index, so
    // refilling the list can run cb_vClassChange() too.
    connect(cb_vClass, &QComboBox::currentIndexChanged, this, &TBehavProp::cb_vClassChange);
    connect(bt_clearall, &QPushButton::clicked, this, &TBehavProp::bt_clearallClick);
    connect(bt_rebuild, &QPushButton::clicked, this, &TBehavProp::bt_rebuildClick);
    // The lambda reads loaded_ each time it is asked, so the grid follows later changes of the
    // flag.
    vl_bvalues->armed = [this] { return loaded_; };
    // Enter stores the edited rows before the check. The result of checkValues() is not needed
    // here, since it shows its own message when it refuses.
    vl_bvalues->enterPressed = [this] {
        storeValues();
        checkValues();
    };
    vl_bvalues->editNested = [this](CIntfcItem& item) {
        BhvRep* attached = behaviour();
        TDefvaluesWin::editNested(*this, item, attached->definition, attached);
    };
}

void TBehavProp::buildGeneral(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    tf_Name = rows.row(grid, "Label1", new QLineEdit, "tf_Name");
    tf_Type = rows.row(grid, "Label2", new QLineEdit, "tf_Type");
    // The type and the target only display the behaviour's state; the user changes the definition
    // through changeObj.
    tf_Type->setReadOnly(true);
    tf_Target = rows.row(grid, "Label3", new QLineEdit, "tf_Target");
    tf_Target->setReadOnly(true);
    changeObj = rows.captioned(new QPushButton(page), "changeObj");
    bt_seeObj = rows.captioned(new QPushButton(page), "bt_seeObj");
    // rowCount() - 1 is the last row, that of tf_Target, so both buttons land beside the field.
    // Neither call adds a row, so the second finds the same index.
    grid->addWidget(changeObj, grid->rowCount() - 1, 2);
    grid->addWidget(bt_seeObj, grid->rowCount() - 1, 3);
    lb_Group = rows.captioned(new QLabel(page), "lb_Group");
    tf_Group = rows.named(new QLineEdit(page), "tf_Group");
    tf_Group->setReadOnly(true);
    bt_groupOut = imageButton(rows, page, "bt_groupOut", QStyle::SP_ArrowUp);
    // Taken once, because the first widget added raises rowCount() and would push the next ones a
    // row down. If it is 4, the group line takes row 4, the two point buttons row 5, and
    // bx_whenStarting then gets rowCount(), which is 6.
    const int groupRow = grid->rowCount();
    grid->addWidget(lb_Group, groupRow, 0);
    grid->addWidget(tf_Group, groupRow, 1);
    grid->addWidget(bt_groupOut, groupRow, 2);
    bt_epoint = rows.captioned(new QPushButton(page), "bt_epoint");
    bt_xpoint = rows.captioned(new QPushButton(page), "bt_xpoint");
    grid->addWidget(bt_epoint, groupRow + 1, 0);
    grid->addWidget(bt_xpoint, groupRow + 1, 1);

    bx_whenStarting = rows.group("bx_whenStarting", page);
    auto starting = new QHBoxLayout(bx_whenStarting);
    starting->addWidget(lb_StartReact = rows.captioned(new QLabel(bx_whenStarting), "lb_StartReact"));
    starting->addWidget(bt_StartReact = rows.captioned(new QPushButton(bx_whenStarting), "bt_StartReact"));
    // Each box goes on the next free row and spans four columns, the full width set by the target
    // line with its two buttons.
    grid->addWidget(bx_whenStarting, grid->rowCount(), 0, 1, 4);

    bx_whenEnding = rows.group("bx_whenEnding", page);
    auto ending = new QHBoxLayout(bx_whenEnding);
    ending->addWidget(lb_EndReact = rows.captioned(new QLabel(bx_whenEnding), "lb_EndReact"));
    ending->addWidget(bt_EndReact = rows.captioned(new QPushButton(bx_whenEnding), "bt_EndReact"));
    ending->addWidget(lb_AtEnd = rows.captioned(new QLabel(bx_whenEnding), "lb_AtEnd"));
    ending->addWidget(cb_AtEnd = rows.named(new QComboBox(bx_whenEnding), "cb_AtEnd"));
    addLegChoices(cb_AtEnd, {kConnect, kDone, kQuit, kNothing});
    grid->addWidget(bx_whenEnding, grid->rowCount(), 0, 1, 4);

    gb_options = rows.group("gb_options", page);
    auto options = new QHBoxLayout(gb_options);
    options->addWidget(cb_disabled = rows.hinted(rows.captioned(new QCheckBox(gb_options), "cb_disabled")));
    options->addWidget(cb_idle = rows.hinted(rows.captioned(new QCheckBox(gb_options), "cb_idle")));
    options->addWidget(bt_color = rows.captioned(new ColorButton(gb_options), "bt_color"));
    grid->addWidget(gb_options, grid->rowCount(), 0, 1, 4);

    gb_runtime = rows.group("gb_runtime", page);
    auto runtime = new QHBoxLayout(gb_runtime);
    runtime->addWidget(bt_start = imageButton(rows, gb_runtime, "bt_start", QStyle::SP_MediaPlay));
    runtime->addWidget(bt_freeze = imageButton(rows, gb_runtime, "bt_freeze", QStyle::SP_MediaPause));
    runtime->addWidget(bt_stop = imageButton(rows, gb_runtime, "bt_stop", QStyle::SP_MediaStop));
    runtime->addWidget(bt_end = imageButton(rows, gb_runtime, "bt_end", QStyle::SP_MediaSkipForward));
    grid->addWidget(gb_runtime, grid->rowCount(), 0, 1, 4);
}

void TBehavProp::buildSettings(FormRows& rows, QWidget* page)
{
    SettingCtrl = rows.named(new QTabWidget(page), "SettingCtrl");
    (new QVBoxLayout(page))->addWidget(SettingCtrl);
    QWidget* values = rows.page(SettingCtrl, "Values");
    // The rows of this grid are numbered by hand from 0 to 5, so a line put in between means
    // renumbering those below it.
    auto grid = new QGridLayout(values);
    // Created before the grid of values, whose constructor takes it.
    tf_infos = rows.named(new QLineEdit(values), "tf_infos");
    tf_infos->setReadOnly(true);
    grid->addWidget(tf_infos, 0, 0, 1, 4);
    lb_codeWarn1 = rows.captioned(new QLabel(values), "lb_codeWarn1");
    lb_codeWarn2 = rows.captioned(new QLabel(values), "lb_codeWarn2");
    // A label does not normally paint its own background; with this set, a background colour in
    // its palette becomes visible.
    for (QLabel* warning : {lb_codeWarn1, lb_codeWarn2})
        warning->setAutoFillBackground(true);
    grid->addWidget(lb_codeWarn1, 1, 0);
    grid->addWidget(lb_codeWarn2, 2, 0);
    bt_update = imageButton(rows, values, "bt_update", QStyle::SP_BrowserReload);
    lb_askSim = rows.captioned(new QLabel(values), "lb_askSim");
    cb_autoUpdate = rows.hinted(rows.captioned(new QCheckBox(values), "cb_autoUpdate"));
    bt_rebuild = rows.captioned(new QPushButton(values), "bt_rebuild");
    grid->addWidget(bt_update, 3, 0);
    grid->addWidget(lb_askSim, 3, 1);
    grid->addWidget(cb_autoUpdate, 3, 2);
    grid->addWidget(bt_rebuild, 3, 3);
    cb_vClass = rows.named(new QComboBox(values), "cb_vClass");
    bt_clearall = rows.hinted(rows.captioned(new QPushButton(values), "bt_clearall"));
    rows.hinted(bt_rebuild);
    grid->addWidget(cb_vClass, 4, 0, 1, 3);
    grid->addWidget(bt_clearall, 4, 3);
    vl_bvalues = new ValuesGrid(tf_infos, values);
    grid->addWidget(vl_bvalues, 5, 0, 1, 4);
    InitCode = editorPage(rows, SettingCtrl, "Code", "InitCode");
    // Long lines of code scroll sideways and are not folded.
    InitCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    markRawBytes(InitCode);
}

void TBehavProp::buildHelp(FormRows& rows, QWidget* page)
{
    HelpCtrlPages = rows.named(new QTabWidget(page), "HelpCtrlPages");
    (new QVBoxLayout(page))->addWidget(HelpCtrlPages);
    Define = editorPage(rows, HelpCtrlPages, "Definitions", "Define");
    Declare = editorPage(rows, HelpCtrlPages, "Declarations", "Declare");
    HelpDef = editorPage(rows, HelpCtrlPages, "HelpSheet", "HelpDef");
    HelpDef->autoColoring(false);
    // The texts shown from the definition cannot be edited here; HelpDef is left out and stays
    // editable.
    for (TExtendEdit* shown : {Define, Declare}) {
        shown->setReadOnly(true);
        markRawBytes(shown);
    }
    // InitCode sits on the Settings page, so buildSettings() must have run before this loop.
    for (TExtendEdit* editor : {Declare, Define, InitCode})
        editor->setCompletion(true);
}
