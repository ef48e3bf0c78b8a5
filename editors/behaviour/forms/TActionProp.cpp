/*
 * Edits an action node: its name, code, help text, exit leg, delay exit and colour. The
 * constructor builds the pages and connects the buttons; fill() loads the bound node and store()
 * writes it back, while the delay button works on the node at once. The delay's dialog is run
 * modally, or brought forward when it is already open. Either way delayClosed() follows, drops a
 * delay left empty and renews the button's text.
 */
#include "editors/behaviour/forms/TActionProp.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "core/Wording.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "editors/behaviour/forms/TransitionList.h"
#include "model/behaviour/ActnRep.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/DelayRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kSection = "ActionProp";
constexpr int kHelpId = 6425;
// Index of the "Code" page, the second one the constructor adds. It must change if the pages are
// reordered.
constexpr int kRuntimePage = 1;

} // namespace

int TActionProp::rememberedPage = -1;

TActionProp::TActionProp(QWidget* parent) : NodeProp(kSection, kHelpId, rememberedPage, parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    buildGeneral(rows, rows.page(PageCtrl, "Prop"));
    SrcCode = addPageEditor(rows, PageCtrl, "Code", "SrcCode");
    markRawBytes(SrcCode);
    SrcCode->setCompletion(true);
    HelpDef = addPageEditor(rows, PageCtrl, "TabSheet1", "HelpDef");
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    opensPoint(epoint_button, kEntryPoint);
    connect(bt_delayExit, &QPushButton::clicked, this, &TActionProp::bt_delayExitClick);
    keepColour(bt_color);
}

void TActionProp::buildGeneral(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    tf_Name = rows.row(grid, "Label1", new QLineEdit, "tf_Name");
    tf_Group = rows.row(grid, "lb_Group", new QLineEdit, "tf_Group");
    tf_Group->setReadOnly(true);
    // rows.row() hands back only the field, so its label is fetched from the page by object name.
    lb_Group = page->findChild<QLabel*>(QStringLiteral("lb_Group"));
    bt_color = rows.captioned(new ColorButton(page), "bt_color");
    epoint_button = rows.captioned(new QPushButton(page), "epoint_button");
    // Read once so that both buttons share a row: after the first is added, rowCount() would
    // already point to the next one.
    const int buttonRow = grid->rowCount();
    grid->addWidget(bt_color, buttonRow, 0);
    grid->addWidget(epoint_button, buttonRow, 1);

    cb_AtEnd = addLegGroup(rows, grid, "GroupBox1", "Label3", {kConnect, kImmediate, kDone, kQuit});
    // addLegGroup() returns only the combo and keeps the label and the button in private members
    // of NodeProp, so they too are found by name.
    lb_react = page->findChild<QLabel*>(QStringLiteral("lb_react"));
    bt_react = page->findChild<QPushButton*>(QStringLiteral("bt_react"));

    // Must exist before the first fill(), which uses it without a null test.
    transitions = new TransitionList(rows, grid);

    QGroupBox* delayExit = rows.group("GroupBox2", page);
    bt_delayExit = rows.captioned(new QPushButton(delayExit), "bt_delayExit");
    (new QHBoxLayout(delayExit))->addWidget(bt_delayExit);
    grid->addWidget(delayExit, grid->rowCount(), 0, 1, 2);
}

ActnRep* TActionProp::action() const
{
    // The cast is unchecked and relies on the dialog being bound only to objects of the type
    // editedType() returns.
    return static_cast<ActnRep*>(object_);
}

int TActionProp::editedType() const
{
    return ActnRep::kType;
}

void TActionProp::setEditorContexts()
{
    SrcCode->setContextWithClass(logicClass().c_str(), "Qx_Action");
}

void TActionProp::shown()
{
    // Adds to the title already set: "Action" and id 12 give "Action - 12".
    setWindowTitle(windowTitle() + QStringLiteral(" - %1").arg(object_->id));
    NodeProp::shown();
}

TExtendEdit* TActionProp::pageEditor(int page) const
{
    return page == kRuntimePage ? SrcCode : nullptr;
}

void TActionProp::fill()
{
    if (!isBound())
        return;
    ActnRep& node = *action();
    fillName(tf_Name, tf_Group, lb_Group);
    // A node without an exit leg leaves the combo as it was; store() skips it on the same
    // condition.
    if (node.exitLink)
        showLegChoice(cb_AtEnd, *node.exitLink);
    epoint_button->setEnabled(node.entry != nullptr);
    transitions->fill(node, node.exitLink);
    SrcCode->clear();
    SrcCode->set(node.getCode2());
    HelpDef->clear();
    HelpDef->set(node.description());
    HelpDef->repaint();
    enableForLogic();
    showDelayExit();
    bt_color->setColor(static_cast<int>(node.colour));
    showLegReaction();
}

void TActionProp::store()
{
    if (!isBound())
        return;
    ActnRep& node = *action();
    node.rename(toLatin1(tf_Name->text()).constData(), 1);
    if (node.exitLink)
        storeLegChoice(cb_AtEnd, *node.exitLink, "Cannot Connect leg!\nReverting", OnConnect::kClearImmediate);
    node.setCode2(SrcCode->code().constData());
    node.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    node.colour = static_cast<uint32_t>(bt_color->color());
    // Cleared as the last step, so the next fill() no longer selects the name as it does for a new
    // node.
    node.isNew = 0;
}

// Follows action() without a test, so callers must have checked that a node is bound.
void TActionProp::showDelayExit()
{
    // Reads the delay field rather than calling getDelay(), so showing the text only looks at
    // whether a delay is there.
    const char* key = action()->delay ? "lb_editCurrentDelay" : "lb_none";
    bt_delayExit->setText(fromLatin1(wording().getText(kLabelWord, "LexicalList", key)));
}

void TActionProp::bt_delayExitClick()
{
    if (!isBound())
        return;
    DelayRep* delay = action()->getDelay();
    if (!delay)
        return;
    // A delay dialog open on its own cannot become modal: it is brought to the front, and the
    // delay is checked once the dialog has let it go.
    if (auto* open = dynamic_cast<QDialog*>(delay->win)) {
        DialogRegistry::openProperties("TDelayProp", delay);
        // Queued, so that delayClosed() runs from the event loop and not inside the closing
        // dialog's own signal. Unique, so that pressing the button again while the dialog is open
        // adds no second call; Qt supports that only for a member function, not for a lambda.
        connect(open, &QDialog::finished, this, &TActionProp::delayClosed,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    // The previous attachment is put back after the modal run, so a nested use does not lose the
    // outer one.
    BaseObj* previous = currentAttachment;
    currentAttachment = delay;
    DialogRegistry::openProperties("TDelayProp", delay, [](QWidget& window) {
        if (auto* dialog = dynamic_cast<QDialog*>(&window))
            runModal(*dialog);
    });
    currentAttachment = previous;
    delayClosed();
}

void TActionProp::delayClosed()
{
    // The dialog may have been unbound while the delay's dialog was open.
    if (!isBound())
        return;
    ActnRep& node = *action();
    if (node.delay && node.delay->isEmpty()) {
        // Any dialog still on the delay is closed before the delay itself is dropped.
        closeDialogsOn(*node.delay);
        node.dropDelay();
    }
    showDelayExit();
}
