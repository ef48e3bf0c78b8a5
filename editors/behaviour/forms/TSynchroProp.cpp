/*
 * Builds the synchro dialog and carries the settings of a bound SyncRep between node and widgets.
 * fill() loads all of them, including the list of inputs, and store() writes the name, end choice,
 * delay and description. The two reactions do not pass through store(): their buttons are given
 * access to the reaction objects of the node itself, with a callback that redraws the captions.
 */
#include "editors/behaviour/forms/TSynchroProp.h"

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
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/TypeIds.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/TriggerDelayBox.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/SyncRep.h"

namespace {

constexpr const char* kSection = "SynchroProp";
constexpr int kHelpId = 283;

// How an input reads in the list.
std::string inputText(const BaseObj& input)
{
    // Entry and exit points get a fixed phrase, other inputs the name of their type. An entry
    // point called Walk reads "Entry to Walk"; an input of another type reads as type name, space,
    // own name.
    if (input.type == kEntryPoint)
        return std::string("Entry to ") + input.name;
    if (input.type == kExitPoint)
        return std::string("Exit From ") + input.name;
    return std::string(getTypeName(input.type)) + " " + input.name;
}

} // namespace

int TSynchroProp::rememberedPage = -1;

TSynchroProp::TSynchroProp(QWidget* parent) : NodeProp(kSection, kHelpId, rememberedPage, parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    QWidget* general = rows.page(PageCtrl, "Prop");
    auto grid = new QGridLayout(general);
    tf_Name = rows.row(grid, "Label3", new QLineEdit, "tf_Name");
    tf_Group = rows.row(grid, "lb_Group", new QLineEdit, "tf_Group");
    tf_Group->setReadOnly(true);
    lb_Group = general->findChild<QLabel*>(QStringLiteral("lb_Group"));
    cb_inputs = rows.row(grid, "Label1", new QComboBox, "cb_inputs");
    cb_inputs->setPlaceholderText(QStringLiteral("Click to see..."));
    epoint_button = rows.captioned(new QPushButton(general), "epoint_button");
    xpoint_button = rows.captioned(new QPushButton(general), "xpoint_button");
    // Kept in a variable so that both buttons land in the same row, even though adding the first
    // may raise rowCount().
    const int pointRow = grid->rowCount();
    grid->addWidget(epoint_button, pointRow, 0);
    grid->addWidget(xpoint_button, pointRow, 1);

    QGroupBox* triggered = rows.group("GroupBox4", general);
    auto triggeredGrid = new QGridLayout(triggered);
    cb_AtEnd = rows.row(triggeredGrid, "Label5", new QComboBox, "cb_AtEnd");
    // A synchro has a single exit, and Immediate is not among its choices as it is for the legs of
    // a splitter.
    addLegChoices(cb_AtEnd, {kConnect, kDone, kQuit});
    lb_reactT = rows.captioned(new QLabel(triggered), "lb_reactT");
    bt_reactT = rows.captioned(new QPushButton(triggered), "bt_reactT");
    triggeredGrid->addWidget(lb_reactT, 1, 0);
    triggeredGrid->addWidget(bt_reactT, 1, 1);
    grid->addWidget(triggered, grid->rowCount(), 0, 1, 2);

    QGroupBox* arrival = rows.group("GroupBox3", general);
    auto arrivalRow = new QHBoxLayout(arrival);
    lb_reactE = rows.captioned(new QLabel(arrival), "lb_reactE");
    bt_reactE = rows.captioned(new QPushButton(arrival), "bt_reactE");
    arrivalRow->addWidget(lb_reactE);
    arrivalRow->addWidget(bt_reactE);
    grid->addWidget(arrival, grid->rowCount(), 0, 1, 2);

    delay = std::make_unique<TriggerDelayBox>(rows, general, false);
    grid->addWidget(delay->box, grid->rowCount(), 0, 1, 2);

    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet1", "HelpDef");
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    opensPoint(epoint_button, kEntryPoint);
    opensPoint(xpoint_button, kExitPoint);
    // exitLink may be missing, and the lambda then returns null. It reads the link anew at each
    // call, so it follows whichever node is bound at that time.
    editsReaction(bt_reactT, [this] { return synchro()->exitLink ? &synchro()->exitLink->reaction : nullptr; },
                  [this] { showThrowCaption(); });
    // arrival is part of the node, so there is no null case here, but a node must be bound when
    // the lambda runs.
    editsReaction(bt_reactE, [this] { return &synchro()->arrival; }, [this] { showThrowCaption(); });
}

// Has to stay in the source file: destroying the unique_ptr takes the full TriggerDelayBox, which
// the header merely declares.
TSynchroProp::~TSynchroProp() = default;

// Nothing verifies the type here; callers that dereference the result need a bound SyncRep.
SyncRep* TSynchroProp::synchro() const
{
    return static_cast<SyncRep*>(object_);
}

int TSynchroProp::editedType() const
{
    return SyncRep::kType;
}

void TSynchroProp::fill()
{
    if (!isBound())
        return;
    SyncRep& node = *synchro();
    fillName(tf_Name, tf_Group, lb_Group);
    epoint_button->setEnabled(node.getPoint(kEntryPoint) != nullptr);
    xpoint_button->setEnabled(node.getPoint(kExitPoint) != nullptr);
    HelpDef->clear();
    HelpDef->set(node.description());
    fillInputs();
    // Without an exit link there is nothing to show and the combo is left alone; store() skips the
    // same case, so the two stay in step.
    if (node.exitLink)
        showLegChoice(cb_AtEnd, *node.exitLink);
    delay->fill(node.triggerDelay, node.timeMode);
    enableForLogic();
    showThrowCaption();
}

// Rebuilds the list from nothing on each fill, so inputs of a node shown earlier do not linger. It
// dereferences the node without asking isBound(), which fill() has done by then.
void TSynchroProp::fillInputs()
{
    cb_inputs->clear();
    // The address is stored as void*, so reading it back takes a QVariant value of void* and a
    // cast to BaseObj*. The combo does not own the inputs, and an entry goes stale if its input is
    // deleted before the next fill. A null in the list would crash in inputText().
    for (BaseObj* input : synchro()->inputs)
        cb_inputs->addItem(fromLatin1(inputText(*input).c_str()), QVariant::fromValue(static_cast<void*>(input)));
    // Set outright so that the first input is shown in place of the placeholder. With no inputs
    // the index is -1, and the placeholder appears.
    cb_inputs->setCurrentIndex(cb_inputs->count() > 0 ? 0 : -1);
}

bool TSynchroProp::checksPass()
{
    return delay->check();
}

void TSynchroProp::store()
{
    if (!isBound())
        return;
    SyncRep& node = *synchro();
    node.rename(toLatin1(tf_Name->text()).constData(), 1);
    // With one leg there is no ending to share, so Connect, Done and Quit all go through
    // storeLegChoice(), unlike in the splitter dialog.
    if (node.exitLink)
        storeLegChoice(cb_AtEnd, *node.exitLink, "Cannot connect from the Property window!");
    delay->store(node.triggerDelay, node.timeMode);
    node.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    node.isNew = 0;
}

// Redraws both captions whichever reaction was edited, since both buttons use it as their
// callback. It has no isBound() test of its own, so a node must be bound before it is called.
void TSynchroProp::showThrowCaption()
{
    SyncRep& node = *synchro();
    if (node.exitLink)
        NodeProp::showThrowCaption(lb_reactT, bt_reactT, node.exitLink->reaction, Flavour::kThen);
    // Stands outside the condition because a synchro without an exit link still has an arrival
    // reaction.
    NodeProp::showThrowCaption(lb_reactE, bt_reactE, node.arrival, Flavour::kPlain);
}
