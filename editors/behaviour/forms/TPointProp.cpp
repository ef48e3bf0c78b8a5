/*
 * Builds and runs the dialog that edits one entry or exit point. The constructor builds one Side
 * of controls for each kind, and side() picks the one that matches the bound point, so fill(),
 * store() and checksPass() share one path for both. The side's TriggerPages loads and stores the
 * activation's own fields, while the persistent and disabled flags, the exit mode and the
 * description are handled here. Picking an activation runs through the trigger pages at once and
 * ends in fill(), which reloads the controls from the point.
 */
#include "editors/behaviour/forms/TPointProp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "codeedit/forms/TExtendEdit.h"
#include "core/CodeText.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "editors/behaviour/TimeCheck.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/TriggerPages.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/TaskRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kSection = "PointProp";
constexpr int kHelpId = 3267;
// These are tab indexes, so they must follow the order in which the constructor adds the pages to
// PageCtrl.
enum MainPage { kEntryPage, kExitPage, kHelpPage };
// Profiles from "User" on may not use a condition in an entity's behaviour.
constexpr int kUserProfile = 2;
// Stored in the point's exitMode and carried as item data, so the order of the rows in the list is
// free. The codes start at 1 because fill() reads an exitMode of 0 as no ending set.
enum Ending { kDone = 1, kQuit = 2, kSuspend = 3 };
// The frame's remembered page, which no point dialog changes.
int unremembered = -1;

// The strings are matched to TriggerPages::Names by position alone: two swapped entries would
// still compile and put the names on the wrong controls.
constexpr TriggerPages::Names kEntryNames{
    "EPages",     "epTime",      "epEvent",      "epCond",      "gb_FixedTime",    "rb_TimeAct",
    "tf_OnTime",  "gb_RandomDelay", "rb_RandAct", "tf_RandMin",  "lb_RandMin",      "tf_RandMax",
    "lb_RandMax", "cb_RandType", "lb_RandType",  "gb_Accuracy", "cb_AbsoluteTime", "lb_info1",
    "lb_info2",   "cb_ReactType", "tf_OnReact",  "lb_smwc",     "bt_ListReact",    "Label8",
    "EvtCode",    "tf_Label",    "Label4",       RateControls::kNames, "CondCode",
};
// Follows the same positions as the entry names. The exit page needs names of its own because both
// sets of controls live in one dialog.
constexpr TriggerPages::Names kExitNames{
    "XPages",      "xpTime",       "xpEvent",       "xpCond",       "gb_xFixedTime",    "rb_xTimeAct",
    "tf_xOnTime",  "gb_xRandomDelay", "rb_xRandAct", "tf_xRandMin", "lb_xRandMin",      "tf_xRandMax",
    "lb_xRandMax", "cb_xRandType", "lb_xRandType",  "gb_xAccuracy", "cb_xAbsoluteTime", "Label7",
    "Label10",     "cb_xReactType", "tf_xOnReact",  "lb_xsmwc",     "bt_xListReact",    "Label11",
    "xEvtCode",    "tf_xLabel",    "Label5",        {"cb_xRunAt", "cb_xFreq", "cb_xfixedFreq"}, "xCondCode",
};

QString lexical(const char* key)
{
    return fromLatin1(wording().getText(kLabelWord, "LexicalList", key));
}

// The Absolute Time box shows cream while checked, the button colour otherwise.
void paintAccuracy(QCheckBox* box)
{
    // Starting from the box's own palette leaves its other colours as they were.
    QPalette painted = box->palette();
    painted.setColor(QPalette::Window, box->isChecked() ? QColor(0xff, 0xfb, 0xf0)
                                                        : QApplication::palette().color(QPalette::Button));
    // A check box does not fill its background by default, so without this the Window colour set
    // above would not show.
    box->setAutoFillBackground(true);
    box->setPalette(painted);
}

} // namespace

TPointProp::TPointProp(QWidget* parent) : BehaviourDialog(kSection, kHelpId, unremembered, parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    // Entry, exit and help are added in the order of MainPage, on which the tab switching in
    // fill() and the repaint below rely.
    entry = buildSide(rows, rows.page(PageCtrl, "Prop"), true);
    exit = buildSide(rows, rows.page(PageCtrl, "Code"), false);
    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet1", "HelpDef");
    // No page is remembered: the help page only repaints its editor.
    connect(PageCtrl, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == kHelpPage)
            HelpDef->repaint();
    });

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    // activated is emitted for the user's choices only. The handlers call fill(), which sets the
    // same lists from code, so currentIndexChanged would lead back into them.
    connect(entry.activation, &QComboBox::activated, this, &TPointProp::activationChange);
    connect(exit.activation, &QComboBox::activated, this, &TPointProp::xActivationChange);
    // Ticking Run At takes the tick off Persistent, not the other way round. Only the check box
    // changes here; the point gets the new value in store().
    connect(entry.trigger->rate, &RateControls::runAtClicked, this, [this] {
        if (entry.trigger->rate->cb_RunAt->isChecked())
            cb_Persistant->setChecked(false);
    });
}

// Builds the controls of one kind in display order and returns pointers to them; the widgets
// themselves belong to the dialog's widget tree. Both kinds share most of the page: only an entry
// gets On Start and Persistent, only an exit gets On Ending.
TPointProp::Side TPointProp::buildSide(FormRows& rows, QWidget* page, bool entrySide)
{
    auto grid = new QGridLayout(page);
    Side made{page};
    made.activation = rows.row(grid, entrySide ? "Label1" : "Label2", new QComboBox,
                               entrySide ? "cb_Activation" : "cb_xActivation");
    made.activation->setPlaceholderText(QStringLiteral("Choose..."));
    if (entrySide)
        made.activation->addItem(QStringLiteral("On Start"), TriggerPages::kOnStart);
    // Each row carries its activation code as data, since row numbers differ between the sides: On
    // Time is row 1 for an entry, after On Start, but row 0 for an exit.
    made.activation->addItem(QStringLiteral("On Time"), TriggerPages::kOnTime);
    made.activation->addItem(QStringLiteral("On Reaction"), TriggerPages::kOnReaction);
    made.activation->addItem(QStringLiteral("On Condition"), TriggerPages::kOnCondition);
    // With no row chosen, chosen() returns 0 until fill() or the user picks one.
    made.activation->setCurrentIndex(-1);

    made.trigger = new TriggerPages(rows, page, entrySide ? kEntryNames : kExitNames);
    for (QWidget* field : std::initializer_list<QWidget*>{made.trigger->tf_OnTime, made.trigger->tf_RandMin,
                                                         made.trigger->tf_RandMax, made.trigger->tf_OnReact})
        rows.hinted(field);
    grid->addWidget(made.trigger->pages, grid->rowCount(), 0, 1, 2);
    // clicked is not emitted by setChecked(), which is why fill() has to paint the box itself.
    connect(made.trigger->cb_AbsoluteTime, &QCheckBox::clicked, this,
            [box = made.trigger->cb_AbsoluteTime] { paintAccuracy(box); });

    QGroupBox* thrown = rows.group(entrySide ? "gb_onstarting" : "gb_onending", page);
    auto thrownRow = new QHBoxLayout(thrown);
    made.reactLabel = rows.captioned(new QLabel(thrown), entrySide ? "lb_react" : "lb_xreact");
    made.reactButton = rows.captioned(new QPushButton(thrown), entrySide ? "bt_react" : "bt_xreact");
    thrownRow->addWidget(made.reactLabel);
    thrownRow->addWidget(made.reactButton);
    grid->addWidget(thrown, grid->rowCount(), 0, 1, 2);
    // The reaction is passed as a function because no point is bound while the dialog is being
    // built; it is looked up on the point that is bound when the function runs.
    editsReaction(made.reactButton, [this] { return &point()->reaction; }, [this] { showReaction(); });

    if (!entrySide) {
        cb_xOnEnding = rows.row(grid, "Label3", new QComboBox, "cb_xOnEnding");
        cb_xOnEnding->setPlaceholderText(QStringLiteral("Choose..."));
        cb_xOnEnding->addItem(QStringLiteral("Suspend"), kSuspend);
        cb_xOnEnding->addItem(QStringLiteral("Done"), kDone);
        cb_xOnEnding->addItem(QStringLiteral("Quit"), kQuit);
        cb_xOnEnding->setCurrentIndex(-1);
    }
    made.disabled = rows.hinted(rows.check(grid, entrySide ? "cb_Disabled" : "cb_xDisabled"));
    if (entrySide)
        cb_Persistant = rows.hinted(rows.check(grid, "cb_Persistant"));
    return made;
}

// The cast is unchecked and relies on accepts() admitting the two point types only. It gives null
// while nothing is bound, so isBound() has to be tested before the result is used.
PointRep* TPointProp::point() const
{
    return static_cast<PointRep*>(object_);
}

bool TPointProp::isEntry() const
{
    return point()->type == kEntryPoint;
}

TPointProp::Side& TPointProp::side()
{
    return isEntry() ? entry : exit;
}

int TPointProp::chosen(const Side& side)
{
    return side.activation->currentIndex() >= 0 ? side.activation->currentData().toInt() : 0;
}

// Names a single type although the dialog edits two; accepts() is what lets exit points in as
// well.
int TPointProp::editedType() const
{
    return kEntryPoint;
}

bool TPointProp::accepts(const Base& object) const
{
    return object.type == kEntryPoint || object.type == kExitPoint;
}

// The point is alive while its owner still returns this very object for its type, so a point that
// was replaced by another fails the comparison. If the owner logic is a LogkRep, it must also
// still be in the database's list; for other kinds the cast gives null and that test is skipped.
bool TPointProp::alive() const
{
    PointRep* shown = point();
    auto* logic = dynamic_cast<LogkRep*>(shown->ownerLogic);
    if (logic && !database().logics.members.hasElem(logic))
        return false;
    return shown->pointOwner && shown->pointOwner->getPoint(shown->type) == shown;
}

bool TPointProp::ownerIs(int type) const
{
    return point()->pointOwner && point()->pointOwner->type == type;
}

// Both halves must hold: with userProfile 2 a condition is refused on a logic's point, with 1 it
// is allowed, and on a point of another kind the profile does not matter.
bool TPointProp::conditionForbidden() const
{
    const bool entityBehaviour = point()->isType(BaseBhv::kLogicKind) || point()->isType(BaseBhv::kKnowledgeKind);
    return entityBehaviour && programPreferences().userProfile >= kUserProfile;
}

void TPointProp::setEditorContexts()
{
    if (!point()->ownerLogic)
        return;
    // If the stem of the logic's name is Door, the editors get the context Door_Lgk. The editors
    // of both sides are set, not just those of the visible page.
    const std::string generated = std::string(strToIdentStem(point()->ownerLogic->name)) + "_Lgk";
    for (const Side* page : {&entry, &exit})
        for (TExtendEdit* editor : {page->trigger->CondCode, page->trigger->EvtCode})
            editor->setContextWithClass(generated.c_str(), "Qx_Point");
}

void TPointProp::shown()
{
    setWindowTitle(QStringLiteral("%1 (%2) - %3")
                       .arg(lexical(isEntry() ? "lb_entryPointProperties" : "lb_exitPointProperties"),
                            fromLatin1(point()->name))
                       .arg(point()->id));
}

bool TPointProp::neverPersistent() const
{
    return !isEntry() || ownerIs(StateRep::kType);
}

void TPointProp::showPersistent()
{
    if (neverPersistent())
        cb_Persistant->setChecked(false);
    cb_Persistant->setEnabled(!neverPersistent());
}

void TPointProp::fill()
{
    if (!isBound())
        return;
    PointRep& shown = *point();
    Side& page = side();
    PageCtrl->setTabVisible(kEntryPage, isEntry());
    PageCtrl->setTabVisible(kExitPage, !isEntry());
    PageCtrl->setCurrentIndex(isEntry() ? kEntryPage : kExitPage);
    cb_Persistant->setChecked(shown.persistent != 0);
    page.disabled->setChecked(shown.disabled != 0);
    // The trigger pages have to be bound before they are filled. The later store() and activate()
    // calls pass no point, so they depend on this binding too.
    page.trigger->bind(&shown, &shown);
    page.trigger->fill();
    const int index = page.activation->findData(TriggerPages::activationOf(shown));
    if (index >= 0)
        page.activation->setCurrentIndex(index);
    if (!isEntry() && shown.exitMode)
        cb_xOnEnding->setCurrentIndex(cb_xOnEnding->findData(int(shown.exitMode)));
    paintAccuracy(page.trigger->cb_AbsoluteTime);
    // The flag is handed to enableStoring() as it is, so a set flag on either the owner or the
    // logic turns storing on. A null owner or logic counts as not locked.
    const bool locked = (shown.pointOwner && shown.pointOwner->locked) || (shown.ownerLogic && shown.ownerLogic->locked);
    enableStoring(locked);
    HelpDef->clear();
    HelpDef->set(shown.description());
    showReaction();
    // Comes after the box was loaded from the point, so a point that can never persist shows it
    // unticked even if its flag is set.
    showPersistent();
    page.trigger->showActivationPage();
}

void TPointProp::store()
{
    if (!isBound())
        return;
    PointRep& shown = *point();
    const Side& page = side();
    int activation = chosen(page);
    // Tested again at storing because fill() can select a condition that the point already had,
    // without passing through activationChange().
    if (isEntry() && activation == TriggerPages::kOnCondition && conditionForbidden()) {
        TWarningDlg::ShowWarning("Forbidden", "Cannot use Condition under this Profile!", 1);
        activation = TriggerPages::kNoActivation;
    }
    page.trigger->store(activation);
    // The check box belongs to the entry page, so an exit point stores 0 whatever the box holds.
    shown.persistent = isEntry() && cb_Persistant->isChecked() ? 1 : 0;
    shown.disabled = page.disabled->isChecked() ? 1 : 0;
    // With no ending chosen, the exitMode already in the point is kept.
    if (!isEntry() && cb_xOnEnding->currentIndex() >= 0)
        shown.exitMode = cb_xOnEnding->currentData().toInt();
    shown.desc.set(HelpDef->code().constData(), Base::defaultDescription());
}

// Refuses a malformed time or a Suspend that the owner cannot do. What can be settled without
// asking, the persistence and the label, is corrected in the controls, where store() reads it.
bool TPointProp::checksPass()
{
    const Side& page = side();
    if (chosen(page) == TriggerPages::kOnTime && !page.trigger->checkTimes(kPointTimeTexts))
        return false;
    if (!isEntry() && cb_xOnEnding->currentIndex() >= 0 && cb_xOnEnding->currentData().toInt() == kSuspend &&
        !point()->isType(BaseBhv::kLogicKind) && !point()->isType(BaseBhv::kKnowledgeKind)) {
        TErrorDlg::ShowError("Suspend", "Suspend is only for Logics/Knowledge/BTrees", 1);
        return false;
    }
    // A point that starts with its owner cannot also persist, so the tick is dropped rather than
    // reported as an error.
    if ((cb_Persistant->isChecked() && chosen(page) == TriggerPages::kOnStart) || neverPersistent()) {
        cb_Persistant->setChecked(false);
        cb_Persistant->setEnabled(false);
    }
    page.trigger->cutLabel();
    return true;
}

void TPointProp::activationChange()
{
    if (!isBound())
        return;
    const int activation = chosen(entry);
    if (activation == TriggerPages::kOnCondition && conditionForbidden()) {
        TWarningDlg::ShowWarning("Forbidden", "Cannot use Condition under this Profile!", 1);
        entry.trigger->activate(TriggerPages::kNoActivation);
    } else {
        entry.trigger->activate(activation);
    }
    // A reaction or a condition makes the point persistent by default, while a start or a time
    // resets it. On Reaction gives 1 in general but 0 when a state or a task owns the point.
    const bool persists = activation == TriggerPages::kOnReaction || activation == TriggerPages::kOnCondition;
    point()->persistent = persists && !ownerIs(StateRep::kType) && !ownerIs(TaskRep::kType) ? 1 : 0;
    // Reloads the check box from the flag just written.
    fill();
}

void TPointProp::xActivationChange()
{
    if (!isBound())
        return;
    // An exit needs neither the profile test nor a persistent flag, so the choice goes straight to
    // the trigger pages.
    exit.trigger->activate(chosen(exit));
    fill();
}

void TPointProp::showReaction()
{
    const Side& page = side();
    showThrowCaption(page.reactLabel, page.reactButton, point()->reaction, Flavour::kPlain);
}
