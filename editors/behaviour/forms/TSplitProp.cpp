/*
 * Builds the splitter dialog and moves values between its widgets and the bound SplitRep. fill()
 * loads the node, checksPass() vets the delay, and store() writes back the name, legs, delay and
 * description. cb_Split1 stands for node.right and cb_Split2 for node.left, both when reading and
 * when writing. The legs share their ending, so a Done or Quit chosen on either combo is written
 * to both once the legs have been handled singly.
 */
#include "editors/behaviour/forms/TSplitProp.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/TriggerDelayBox.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/SplitRep.h"

namespace {

constexpr const char* kSection = "SplitProp";
constexpr int kHelpId = 285;

} // namespace

int TSplitProp::rememberedPage = -1;

TSplitProp::TSplitProp(QWidget* parent) : NodeProp(kSection, kHelpId, rememberedPage, parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    QWidget* general = rows.page(PageCtrl, "Prop");
    auto grid = new QGridLayout(general);
    tf_Name = rows.row(grid, "Label3", new QLineEdit, "tf_Name");
    tf_Group = rows.row(grid, "lb_Group", new QLineEdit, "tf_Group");
    tf_Group->setReadOnly(true);
    // The label is looked up by object name because rows.row() returns the field and not its
    // caption; findChild gives null if no child bears this name.
    lb_Group = general->findChild<QLabel*>(QStringLiteral("lb_Group"));

    QGroupBox* triggered = rows.group("GroupBox4", general);
    auto legs = new QGridLayout(triggered);
    cb_Split2 = rows.row(legs, "Label5", new QComboBox, "cb_Split2");
    cb_Split1 = rows.row(legs, "sLabel1", new QComboBox, "cb_Split1");
    // The combos hold the same four choices. store() compares the data of the chosen entry, not
    // its position, so the order in this list is free.
    for (QComboBox* combo : {cb_Split1, cb_Split2})
        addLegChoices(combo, {kConnect, kImmediate, kDone, kQuit});
    lb_react = rows.captioned(new QLabel(triggered), "lb_react");
    bt_react = rows.captioned(new QPushButton(triggered), "bt_react");
    // Read once, before the label goes in: adding it can grow the grid, and a second rowCount()
    // would then put the button one row lower.
    const int reactionRow = legs->rowCount();
    legs->addWidget(lb_react, reactionRow, 0);
    legs->addWidget(bt_react, reactionRow, 1);
    grid->addWidget(triggered, grid->rowCount(), 0, 1, 2);

    delay = std::make_unique<TriggerDelayBox>(rows, general, true);
    grid->addWidget(delay->box, grid->rowCount(), 0, 1, 2);

    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet1", "HelpDef");
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    // The leg is looked up whenever the lambda runs, since the constructor is given no node. A
    // splitter without a right leg yields null instead of an address inside a missing object.
    editsReaction(bt_react, [this] { return splitter()->right ? &splitter()->right->reaction : nullptr; },
                  [this] { showThrowCaption(); });
}

// Defined here, where TriggerDelayBox is a complete type; the header only declares it, and the
// unique_ptr needs the full class to delete it.
TSplitProp::~TSplitProp() = default;

// The cast is unchecked, so object_ must be a SplitRep or null.
SplitRep* TSplitProp::splitter() const
{
    return static_cast<SplitRep*>(object_);
}

int TSplitProp::editedType() const
{
    return SplitRep::kType;
}

void TSplitProp::fill()
{
    if (!isBound())
        return;
    SplitRep& node = *splitter();
    fillName(tf_Name, tf_Group, lb_Group);
    if (node.right)
        showLegChoice(cb_Split1, *node.right);
    if (node.left)
        showLegChoice(cb_Split2, *node.left);
    delay->fill(node.triggerDelay, node.timeMode);
    HelpDef->clear();
    HelpDef->set(node.description());
    enableForLogic();
    showThrowCaption();
}

bool TSplitProp::checksPass()
{
    return delay->check();
}

void TSplitProp::store()
{
    if (!isBound())
        return;
    SplitRep& node = *splitter();
    node.rename(toLatin1(tf_Name->text()).constData(), 1);
    const struct {
        QComboBox* combo;
        ArrowRep* leg;
        const char* warning;
        const char* refusedTitle;
    } legs[] = {{cb_Split1, node.right, "Cannot Connect Right leg!\nReverting", "Connect Right"},
                {cb_Split2, node.left, "Cannot Connect Left leg!\nReverting", "Connect Left"}};
    // Only Connect and Immediate are stored leg by leg; Done and Quit are left to storeEnd(). The
    // index test matters because an empty combo gives 0 from toInt(), which must not pass for a
    // choice.
    for (const auto& leg : legs) {
        const int choice = leg.combo->currentData().toInt();
        if (leg.leg && leg.combo->currentIndex() >= 0 && (choice == kConnect || choice == kImmediate))
            storeLegChoice(leg.combo, *leg.leg, leg.warning, OnConnect::kClearImmediate, leg.refusedTitle);
    }
    // Runs after the loop so that an ending has the last word on atEnd and immediate of both legs.
    storeEnd();
    delay->store(node.triggerDelay, node.timeMode);
    node.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    node.isNew = 0;
}

void TSplitProp::storeEnd()
{
    SplitRep& node = *splitter();
    // The order makes Quit win. With Done on one combo and Quit on the other, the first pass sets
    // both legs to kDone and the second overwrites them with kQuit. With neither chosen, both
    // passes skip and the legs stay untouched.
    for (const LegChoice end : {kDone, kQuit}) {
        if (cb_Split1->currentData().toInt() != end && cb_Split2->currentData().toInt() != end)
            continue;
        for (ArrowRep* leg : {node.right, node.left})
            if (leg) {
                leg->atEnd = end;
                leg->immediate = 0;
            }
    }
}

void TSplitProp::showThrowCaption()
{
    // The base name must be spelled out, as this class's showThrowCaption() without parameters
    // hides the one that takes the widgets and the reaction.
    if (ArrowRep* right = splitter()->right)
        NodeProp::showThrowCaption(lb_react, bt_react, right->reaction, Flavour::kThen);
}
