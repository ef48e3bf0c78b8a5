/*
 * Builds the dialog of a choice node and copies its state between the ChoiceRep and the controls.
 * The constructor lays out the general page, with one group per leg made by addLeg(), and the
 * description page. fill() and store() mirror each other, and both skip a leg whose pointer is
 * null. The reaction buttons edit the legs' reactions directly and then refresh the captions
 * through showThrowCaption().
 */
#include "editors/behaviour/forms/TChoiceProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Wording.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/ChoiceRep.h"

namespace {

constexpr const char* kSection = "ChoiceProp";
constexpr int kHelpId = 6470;

} // namespace

int TChoiceProp::rememberedPage = -1;

TChoiceProp::TChoiceProp(QWidget* parent) : NodeProp(kSection, kHelpId, rememberedPage, parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    QWidget* general = rows.page(PageCtrl, "Prop");
    auto grid = new QGridLayout(general);
    tf_Name = rows.row(grid, "Label5", new QLineEdit, "tf_Name");
    tf_Group = rows.row(grid, "lb_Group", new QLineEdit, "tf_Group");
    tf_Group->setReadOnly(true);
    lb_Group = general->findChild<QLabel*>(QStringLiteral("lb_Group"));
    // addLeg() returns the combo and hands the reaction label and button back through its two
    // reference parameters, so both members are set by this call.
    cb_IfYesDo = addLeg(rows, grid, {"gb_iftrue", "Label3", "cb_IfYesDo", "lb_reactT", "bt_reactT"}, lb_reactT, bt_reactT);
    cb_IfNoDo = addLeg(rows, grid, {"gb_iffalse", "Label1", "cb_IfNoDo", "lb_reactF", "bt_reactF"}, lb_reactF, bt_reactF);

    QGroupBox* condition = rows.group("gb_cond", general);
    SrcCode = rows.named(new TExtendEdit(condition), "SrcCode");
    (new QVBoxLayout(condition))->addWidget(SrcCode);
    grid->addWidget(condition, grid->rowCount(), 0, 1, 2);
    markRawBytes(SrcCode);
    SrcCode->setCompletion(true);
    cb_invertYN = rows.captioned(new QCheckBox(general), "cb_invertYN");
    bt_color = rows.captioned(new ColorButton(general), "bt_color");
    // The row number is taken once, because adding the first widget raises rowCount() and the
    // second would otherwise land one row lower.
    const int optionsRow = grid->rowCount();
    grid->addWidget(cb_invertYN, optionsRow, 0);
    grid->addWidget(bt_color, optionsRow, 1);

    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet1", "HelpDef");
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    keepColour(bt_color);
    connect(cb_invertYN, &QCheckBox::clicked, this, [this] { update(); });
    // The leg is looked up when the lambda is called, so it belongs to the node bound at that
    // moment. Null means the node has no such leg.
    editsReaction(bt_reactT, [this] { return choice()->yes ? &choice()->yes->reaction : nullptr; },
                  [this] { showThrowCaption(); });
    editsReaction(bt_reactF, [this] { return choice()->no ? &choice()->no->reaction : nullptr; },
                  [this] { showThrowCaption(); });
}

// Builds one leg's group box. The combo's row is added first, the reaction label and its button
// share row 1 below it, and the box goes into the next free row of the page across both columns.
QComboBox* TChoiceProp::addLeg(FormRows& rows, QGridLayout* grid, const LegNames& names, QLabel*& reaction,
                               QPushButton*& button)
{
    QGroupBox* box = rows.group(names.group, grid->parentWidget());
    auto boxGrid = new QGridLayout(box);
    auto combo = rows.row(boxGrid, names.label, new QComboBox, names.combo);
    addLegChoices(combo, {kConnect, kImmediate, kDone, kQuit});
    reaction = rows.captioned(new QLabel(box), names.reaction);
    button = rows.captioned(new QPushButton(box), names.button);
    boxGrid->addWidget(reaction, 1, 0);
    boxGrid->addWidget(button, 1, 1);
    grid->addWidget(box, grid->rowCount(), 0, 1, 2);
    return combo;
}

// Gives null while nothing is bound, so fill() and store() test isBound() before they dereference
// it.
ChoiceRep* TChoiceProp::choice() const
{
    return static_cast<ChoiceRep*>(object_);
}

int TChoiceProp::editedType() const
{
    return ChoiceRep::kType;
}

void TChoiceProp::setEditorContexts()
{
    // The editor's context takes the class name from logicClass(). The string it returns lives
    // until the end of this statement, long enough for the call.
    SrcCode->setContextWithClass(logicClass().c_str(), "Qx_Choice");
}

void TChoiceProp::fill()
{
    if (!isBound())
        return;
    ChoiceRep& node = *choice();
    fillName(tf_Name, tf_Group, lb_Group);
    cb_invertYN->setChecked(node.invert != 0);
    HelpDef->clear();
    HelpDef->set(node.description());
    // A missing leg leaves its combo as it was.
    if (node.yes)
        showLegChoice(cb_IfYesDo, *node.yes);
    if (node.no)
        showLegChoice(cb_IfNoDo, *node.no);
    SrcCode->clear();
    SrcCode->set(node.getCode2());
    enableForLogic();
    bt_color->setColor(static_cast<int>(node.colour));
    showThrowCaption();
}

// Writes the controls into the node in the same pairs that fill() reads, for instance setCode2()
// against getCode2(). isNew is cleared last, after everything else has been stored.
void TChoiceProp::store()
{
    if (!isBound())
        return;
    ChoiceRep& node = *choice();
    node.rename(toLatin1(tf_Name->text()).constData(), 1);
    node.setInvert(cb_invertYN->isChecked() ? 1 : 0);
    // The text is the message for a connection that cannot be made. Both legs pass the same
    // kClearImmediate option, so keep the two calls alike.
    if (node.yes)
        storeLegChoice(cb_IfYesDo, *node.yes, "Cannot Connect Yes leg!\nReverting", OnConnect::kClearImmediate);
    if (node.no)
        storeLegChoice(cb_IfNoDo, *node.no, "Cannot Connect No leg!\nReverting", OnConnect::kClearImmediate);
    node.setCode2(SrcCode->code().constData());
    node.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    node.colour = static_cast<uint32_t>(bt_color->color());
    node.isNew = 0;
}

// This overload hides the base class's function of the same name, hence the NodeProp::
// qualification in the calls below. Needs a bound node.
void TChoiceProp::showThrowCaption()
{
    ChoiceRep& node = *choice();
    if (node.yes)
        NodeProp::showThrowCaption(lb_reactT, bt_reactT, node.yes->reaction, Flavour::kThen);
    if (node.no) {
        // This call has to come first, because for a reaction of type 0 the label it sets is
        // replaced just below.
        NodeProp::showThrowCaption(lb_reactF, bt_reactF, node.no->reaction, Flavour::kThen);
        // The second leg reads on from the first.
        if (node.no->reaction.type == 0)
            lb_reactF->setText(fromLatin1(wording().getText(kLabelWord, "LexicalList", "lb_thenRaise")));
    }
}
