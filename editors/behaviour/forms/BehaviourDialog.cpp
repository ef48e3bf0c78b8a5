/*
 * Runs a behaviour property dialog from its show to its close, while a derived class supplies the
 * part of its kind through fill(), store() and the other virtual hooks. showEvent binds the
 * object, fills the fields and ends with keepFilledState(); later settleEdits asks edited()
 * whether there is something to store. OK, Apply and settleEdits share one path: storable() must
 * pass, then store() runs, then markTree(). The static helpers build widgets, translate exit legs
 * and reactions to and from controls, and send run-time commands; they work on their arguments and
 * on globals such as workspace and MainApp, not on a dialog's members.
 */
#include "editors/behaviour/forms/BehaviourDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/BaseObj.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/ReactRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"

namespace {

QString lexical(const char* key)
{
    return fromLatin1(wording().getText(kLabelWord, "LexicalList", key));
}

} // namespace

// section and rememberedPage are kept as a pointer and a reference, not copied, so both must
// outlive the dialog. pageChange writes through the reference, which is how the page survives from
// one dialog to the next.
BehaviourDialog::BehaviourDialog(const char* section, int helpId, int& rememberedPage, QWidget* parent)
    : BoundDialog(parent), section_(section), helpId_(helpId), rememberedPage_(rememberedPage)
{
    FormRows rows(this, section);
    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    // The slots are virtual, so a click runs a derived class's override even though the connection
    // is made here in the base constructor.
    connect(btn_OK, &QPushButton::clicked, this, &BehaviourDialog::btn_OKClick);
    connect(btn_Apply, &QPushButton::clicked, this, &BehaviourDialog::btn_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [this] {
        if (MainApp)
            MainApp->showHelp(helpId_);
    });
}

Base* BehaviourDialog::shownObject() const
{
    return currentAttachment;
}

bool BehaviourDialog::accepts(const Base& object) const
{
    return object.type == editedType();
}

// Call this once the tabs hold their pages: QTabWidget emits currentChanged when the first page
// goes into an empty control, and pageChange would then overwrite the remembered page with 0.
void BehaviourDialog::setPages(QTabWidget* pages)
{
    pages_ = pages;
    connect(pages_, &QTabWidget::currentChanged, this, &BehaviourDialog::pageChange);
}

void BehaviourDialog::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    centreOnMainWindow();
    // A show event can come again while the dialog is bound, for instance after a hide; returning
    // here keeps the pending edits from being overwritten by a new fill.
    if (isBound())
        return;
    Base* object = shownObject();
    if (!object || !accepts(*object)) {
        closeSoon();
        return;
    }
    if (!bind(*object))
        return;
    // object_ is null when the record is not a BaseObj. opensPoint and keepColour dereference it
    // after testing isBound() alone, so a dialog that uses them must edit BaseObj records.
    record_ = object;
    object_ = dynamic_cast<BaseObj*>(object);
    prepare();
    fill();
    setEditorContexts();
    showCaption(section_, object->name);
    if (TExtendEdit* help = helpEditor())
        prepareDescription(help);
    // A negative value means no page is remembered yet and leaves the current one. If the index
    // differs from the current page, this runs pageChange, which by now finds the editors filled.
    if (rememberedPage_ >= 0 && pages_)
        pages_->setCurrentIndex(rememberedPage_);
    shown();
    // Comes last so that what shown() puts into the fields belongs to the filled state and does
    // not count as an edit of the user.
    keepFilledState();
}

// Subtracting the dialog's own centre turns the wanted centre into a top-left corner. With the
// main window centred at (960, 540) and a dialog of 400 by 300, whose centre is (199, 149), it
// moves to (761, 391). Without a main window the position stays as it is.
void BehaviourDialog::centreOnMainWindow()
{
    if (auto main = dynamic_cast<QWidget*>(MainApp))
        move(main->geometry().center() - rect().center());
}

void BehaviourDialog::closeForm()
{
    if (isVisible())
        close();
}

// True means the caller may go on, false that the edits are still pending. Unlike Apply, a store
// made here neither refills the fields nor refreshes the main window.
bool BehaviourDialog::settleEdits()
{
    if (!isBound() || !edited())
        return true;
    const int answer = TQuestionDlg::AskQuestion("", "Store the changes of", toLatin1(windowTitle()).constData());
    // Answer 0 goes on without storing; an answer other than 0 and 1 returns false and so holds
    // the caller back.
    if (answer != 1)
        return answer == 0;
    if (!storable())
        return false;
    store();
    markTree();
    keepFilledState();
    return true;
}

void BehaviourDialog::FormDeactivate(QObject* sender)
{
    if (!sender)
        btn_OKClick();
}

// The tests run from left to right, so an unbound or locked dialog is refused before checksPass()
// can show a message. Testing btn_OK matters because settleEdits and FormDeactivate get here
// without a click, which a disabled button would have blocked.
bool BehaviourDialog::storable()
{
    return isBound() && btn_OK->isEnabled() && checksPass() && acceptLatin1Texts(this);
}

void BehaviourDialog::btn_OKClick()
{
    if (!storable())
        return;
    store();
    markTree();
    if (MainApp && refreshesMainWindow())
        MainApp->refreshAll();
    // Closing comes after storing and marking, since the dialog is bound to its record just until
    // its close.
    accept();
}

void BehaviourDialog::btn_ApplyClick()
{
    if (!storable())
        return;
    store();
    // Refilling shows the values as the object now holds them, and keepFilledState() has to follow
    // so that the refilled fields become the new unedited state.
    fill();
    keepFilledState();
    markTree();
    if (MainApp && refreshesMainWindow())
        MainApp->refreshAll();
    if (TExtendEdit* editor = applyFocus())
        editor->setFocus();
}

TExtendEdit* BehaviourDialog::applyFocus() const
{
    return pages_ ? pageEditor(pages_->currentIndex()) : nullptr;
}

// Connected by setPages, so pages_ is set whenever this runs. The help editor is recognised by its
// parent and must therefore be a direct child of its page widget, as addPageEditor makes it.
void BehaviourDialog::pageChange(int index)
{
    if (TExtendEdit* editor = pageEditor(index))
        editor->refocus();
    else if (TExtendEdit* help = helpEditor(); help && help->parentWidget() == pages_->widget(index))
        help->repaint();
    rememberedPage_ = index;
}

// The repository mode blocks storing even for an unlocked object. The state of btn_OK is also what
// storable() reads, so this governs the ways of storing that need no click.
void BehaviourDialog::enableStoring(bool locked)
{
    const bool writable = !locked && !repositoryMode;
    btn_OK->setEnabled(writable);
    btn_Apply->setEnabled(writable);
}

void BehaviourDialog::nameFirst(QLineEdit* name)
{
    // The page changes first because pageChange may hand the focus to a code editor; the name must
    // take it afterwards.
    if (pages_)
        pages_->setCurrentIndex(0);
    name->setSelection(0, int(name->text().size()));
    name->setFocus();
}

void BehaviourDialog::showThrowCaption(QLabel* label, QPushButton* button, const ReactRep& reaction,
                                       Flavour flavour)
{
    const bool then = flavour == Flavour::kThen;
    // Type 0 stands for no reaction. A type other than 0 and kEventReaction reads as a fact, and
    // in both of those cases the button shows eventName.
    if (reaction.type == 0) {
        label->setText(lexical(then ? "lb_andThrow" : "lb_throw"));
        button->setText(lexical("lb_nothing"));
        return;
    }
    const bool event = reaction.type == ReactRep::kEventReaction;
    label->setText(lexical(event ? (then ? "lb_thenRaiseEvent" : "lb_raiseEvent")
                                 : (then ? "lb_thenRaiseFact" : "lb_raiseFact")));
    button->setText(fromLatin1(reaction.eventName));
}

void BehaviourDialog::paintInfo(QLabel* label)
{
    QPalette palette = label->palette();
    // QColor takes red first, so this is the same teal as 0x808000 read with blue in the high
    // byte.
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x80));
    label->setPalette(palette);
}

void BehaviourDialog::cb_disabledClick(QCheckBox* box)
{
    QPalette painted = box->palette();
    const QPalette system = QApplication::palette();
    painted.setColor(QPalette::Window,
                     system.color(box->isChecked() ? QPalette::ToolTipBase : QPalette::Button));
    // A check box does not fill its background by itself, so the Window colour set here would not
    // show without this.
    box->setAutoFillBackground(true);
    box->setPalette(painted);
}

// Items appear in the order of choices, not of kTexts, and carry the choice as their data, so the
// callers can look them up with findData whatever the position.
void BehaviourDialog::addLegChoices(QComboBox* combo, std::initializer_list<LegChoice> choices)
{
    static constexpr struct {
        LegChoice choice;
        const char* text;
    } kTexts[] = {{kConnect, "Connect"}, {kImmediate, "Immediate"}, {kDone, "Done"}, {kQuit, "Quit"},
                  {kNothing, "Nothing"}};
    combo->setPlaceholderText(QStringLiteral("Choose..."));
    for (LegChoice choice : choices)
        for (const auto& item : kTexts)
            if (item.choice == choice)
                combo->addItem(fromLatin1(item.text), int(choice));
    // Qt selects the first item added to an empty combo; the placeholder appears only at index -1.
    combo->setCurrentIndex(-1);
}

// A target outranks the end kind. Without one, atEnd 2 finds the item Quit, since the enum values
// equal the stored end kinds. An end kind the combo does not offer gives -1 and shows the
// placeholder.
void BehaviourDialog::showLegChoice(QComboBox* combo, const ArrowRep& leg)
{
    int shown = combo->findData(leg.target ? int(kConnect) : int(leg.atEnd));
    if (leg.target && leg.immediate && combo->findData(int(kImmediate)) >= 0)
        shown = combo->findData(int(kImmediate));
    if (leg.target || leg.atEnd)
        combo->setCurrentIndex(shown);
}

// The leg's target is read here but not written, so the connection itself must have been made
// before this is called.
void BehaviourDialog::storeLegChoice(QComboBox* combo, ArrowRep& leg, const char* warning, OnConnect onConnect,
                                     const char* refusedTitle)
{
    if (combo->currentIndex() < 0)
        return;
    const int choice = combo->currentData().toInt();
    if (choice == kConnect || choice == kImmediate) {
        if (!leg.target) {
            combo->setCurrentIndex(combo->findData(int(kDone)));
            TWarningDlg::ShowWarning("", warning, 1);
            return;
        }
        if (choice == kConnect && onConnect == OnConnect::kClearImmediate)
            leg.immediate = 0;
        if (choice == kImmediate) {
            // The target decides whether it can start at once. On refusal immediate is already 0,
            // so the leg stays a plain connection when the warning appears.
            leg.immediate = leg.target->isImmediate() ? 1 : 0;
            if (!leg.immediate) {
                const std::string refusal = std::string("Cannot Immediate to <") + getTypeName(leg.target->type) + ">";
                TWarningDlg::ShowWarning(refusedTitle, refusal.c_str(), 1);
            }
        }
        return;
    }
    leg.atEnd = choice;
    leg.immediate = 0;
}

void BehaviourDialog::showRuntimeControls(const RuntimeButtons& buttons, BaseBhv& behaviour, QCheckBox* disabled,
                                          QCheckBox* idle)
{
    const bool running = simulationActive();
    const bool enabled = running && behaviour.isEnabled();
    buttons.box->setEnabled(running);
    for (QToolButton* button : {buttons.start, buttons.stop, buttons.end})
        button->setEnabled(enabled);
    // A frozen behaviour keeps Start enabled, because startBehaviour is also the way to resume it.
    buttons.freeze->setEnabled(enabled && !behaviour.frozen);
    disabled->setEnabled(!running);
    idle->setEnabled(!running && behaviour.isKindOf(BaseBhv::kModelKind));
}

QToolButton* BehaviourDialog::toolButton(FormRows& rows, QWidget* parent, const char* name,
                                         QStyle::StandardPixmap icon)
{
    auto button = rows.hinted(rows.named(new QToolButton(parent), name));
    button->setIcon(parent->style()->standardIcon(icon));
    return button;
}

// The grid must already be installed on a widget, which becomes the parent of the group.
BehaviourDialog::ObjectList BehaviourDialog::addObjectList(FormRows& rows, QGridLayout* grid, const char* group,
                                                           const char* list, const char* prop, const char* del)
{
    QGroupBox* box = rows.group(group, grid->parentWidget());
    ObjectList made{rows.named(new QListWidget(box), list), toolButton(rows, box, prop, QStyle::SP_FileDialogDetailedView),
                    toolButton(rows, box, del, QStyle::SP_TrashIcon)};
    auto buttons = new QVBoxLayout;
    buttons->addWidget(made.prop);
    buttons->addWidget(made.del);
    buttons->addStretch();
    auto layout = new QHBoxLayout(box);
    layout->addWidget(made.list);
    layout->addLayout(buttons);
    // rowCount() is the first row below the existing ones. It is 1 even for an empty grid, so a
    // first group lands in row 1.
    grid->addWidget(box, grid->rowCount(), 0, 1, 2);
    return made;
}

void BehaviourDialog::addWhenDone(FormRows& rows, QGridLayout* grid, QLabel*& label, QPushButton*& button)
{
    QGroupBox* done = rows.group("gb_whenfinished", grid->parentWidget());
    auto layout = new QHBoxLayout(done);
    label = rows.captioned(new QLabel(done), "lb_react");
    button = rows.captioned(new QPushButton(done), "bt_react");
    layout->addWidget(label);
    layout->addWidget(button);
    grid->addWidget(done, grid->rowCount(), 0, 1, 2);
}

void BehaviourDialog::editReaction(ReactRep& reaction)
{
    // The dialog is opened by name and gets no argument; the reaction is handed over through the
    // workspace, so it has to be set before the dialog opens.
    workspace.currentReaction = &reaction;
    DialogRegistry::openModal("TReactProp");
}

void BehaviourDialog::editsReaction(QPushButton* button, std::function<ReactRep*()> reaction,
                             std::function<void()> showCaptions)
{
    connect(button, &QPushButton::clicked, this, [this, reaction = std::move(reaction),
                                                  showCaptions = std::move(showCaptions)] {
        // The reaction is looked up at the click, not when the button is connected, because the
        // dialog has no bound object while it is being constructed.
        ReactRep* edited = isBound() ? reaction() : nullptr;
        if (!edited)
            return;
        editReaction(*edited);
        showCaptions();
    });
}

void BehaviourDialog::openPoint(BaseObj& object, int kind)
{
    if (PointRep* point = object.getPoint(kind))
        DialogRegistry::openDialog(point);
}

void BehaviourDialog::opensPoint(QPushButton* button, int kind)
{
    connect(button, &QPushButton::clicked, this, [this, kind] {
        if (isBound())
            openPoint(*object_, kind);
    });
}

bool BehaviourDialog::isAttachment(const Base& object)
{
    auto attached = dynamic_cast<const BaseBhv*>(&object);
    return attached && (attached->isKindOf(BaseBhv::kLogicKind) || attached->isKindOf(BaseBhv::kKnowledgeKind)
                        || attached->isKindOf(BaseBhv::kModelKind));
}

void BehaviourDialog::showHelpPage(int page, const HelpPages& editors)
{
    if (page == 0)
        editors.define->refocus();
    else if (page == 1)
        editors.declare->refocus();
    else
        editors.help->repaint();
}

// Writes straight into the object without waiting for store(), so the colour does not depend on OK
// or Apply.
void BehaviourDialog::keepColour(ColorButton* button)
{
    connect(button, &ColorButton::colorChosen, this, [this](int colour) {
        if (isBound())
            object_->colour = static_cast<uint32_t>(colour);
    });
}

void BehaviourDialog::closeDialogsOn(Base& object)
{
    if (Form* form = object.win)
        form->closeForm();
    object.closeWin();
}

// Works depth first: the dialogs of nested members close before that of the group holding them.
// members is null for an attachment that holds none.
void BehaviourDialog::closeAttachmentDialogs(BaseBhv& attachment)
{
    if (attachment.members)
        for (BaseBhv* member : *attachment.members)
            closeAttachmentDialogs(*member);
    closeDialogsOn(attachment);
}

bool BehaviourDialog::attachedAnywhere(const BaseObj* attachment)
{
    auto attachedTo = [attachment](const EntRep* entity) {
        return entity->logics.hasElem(attachment) || entity->knowledge.hasElem(attachment)
               || entity->models.hasElem(attachment);
    };
    // Takes a pointer because a scenario's catalog may be null, which counts as holding nothing.
    auto anyAttached = [&](const DArray<EntRep>* entities) {
        if (entities)
            for (const EntRep* entity : *entities)
                if (attachedTo(entity))
                    return true;
        return false;
    };
    Database& db = database();
    if (anyAttached(&db.catalog))
        return true;
    for (ScnRep* scenario : db.scenarios)
        if (attachedTo(&scenario->player) || anyAttached(&scenario->entities)
            || anyAttached(&scenario->runtimePlayers) || anyAttached(scenario->catalog))
            return true;
    return false;
}

void BehaviourDialog::startBehaviour(BaseBhv& behaviour)
{
    // The old flag picks the command, so it must be read before it is cleared: frozen 1 sends
    // "_ReleaseBhv", frozen 0 sends "_StartBhv".
    const bool frozen = behaviour.frozen != 0;
    behaviour.frozen = 0;
    sendBehaviourCommand(behaviour, frozen ? "_ReleaseBhv" : "_StartBhv");
}

void BehaviourDialog::freezeBehaviour(BaseBhv& behaviour)
{
    // The flag is what makes the next startBehaviour send a release, and what showRuntimeControls
    // reads to turn Freeze off.
    behaviour.frozen = 1;
    sendBehaviourCommand(behaviour, "_FreezeBhv");
}

void BehaviourDialog::openFromDiagram(LogkRep& logic, BaseObj& item)
{
    // The diagram command carries no item, so it relies on the selection in the diagram; item is
    // used just on the direct path.
    if (MainApp && &logic == currentLogic)
        MainApp->runCommand("DrawAreaDoubleClick");
    else
        DialogRegistry::openDialog(&item);
}
