/*
 * Edits a behaviour attached to an entity: its name, group, reactions, exit leg, flags, colour,
 * members and description. The constructor builds three pages and wires their controls; prepare()
 * hides what a model does not use, fill() loads the bound BhvRep and store() writes it back. The
 * run-time, group-out and delete buttons act on the object at once, without waiting for store().
 * The member list is drawn from the copy in members_, and selectedMember() checks a picked member
 * against the group's current ones before it is used.
 */
#include "editors/behaviour/forms/TBehavGrpProp.h"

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

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/UsrInterface.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/entities/EntRep.h"

namespace {

constexpr const char* kSection = "BehavGrpProp";
// Index of the "Help" page, the third one the constructor adds; it must follow any change in that
// order.
constexpr int kHelpPage = 2;

TExtendEdit* editorPage(FormRows& rows, QTabWidget* pages, const char* page, const char* name)
{
    QWidget* sheet = rows.page(pages, page);
    auto editor = rows.named(new TExtendEdit(sheet), name);
    (new QVBoxLayout(sheet))->addWidget(editor);
    return editor;
}

// A box of the General page holding its controls in a row, over the grid's width.
QGroupBox* boxRow(FormRows& rows, QGridLayout* grid, const char* name, std::initializer_list<QWidget*> controls)
{
    QGroupBox* box = rows.group(name, grid->parentWidget());
    auto layout = new QHBoxLayout(box);
    for (QWidget* control : controls) {
        // Moves the control into the box, which then owns it. Callers may pass controls created
        // without a parent or with the page as parent.
        control->setParent(box);
        layout->addWidget(control);
    }
    // Three columns wide, because the third one holds the group-out button beside the group path.
    grid->addWidget(box, grid->rowCount(), 0, 1, 3);
    return box;
}

QString memberRow(const BaseBhv& member)
{
    char row[200];
    // A group named Door with id 12 reads "Door (Grp) 12", and a plain behaviour "Door (Bhv) 12".
    // Text beyond 199 characters is cut.
    std::snprintf(row, sizeof row, "%s (%s) %d", member.name, member.isGroup() ? "Grp" : "Bhv", member.id);
    return fromLatin1(row);
}

} // namespace

int TBehavGrpProp::rememberedPage = -1;

TBehavGrpProp::TBehavGrpProp(QWidget* parent) : BehaviourDialog(kSection, kHelpId, rememberedPage, parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    buildGeneral(rows, rows.page(PageCtrl, "TabSheet1"));
    buildMembers(rows, rows.page(PageCtrl, "TabSheet2"));
    buildHelp(rows, rows.page(PageCtrl, "Help"));
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    // Turning to the Help page does not change the inner tab, so the inner control emits nothing.
    // Its current page is therefore refreshed from here.
    connect(PageCtrl, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == kHelpPage)
            HelpCtrlPagesChange(HelpCtrlPages->currentIndex());
    });
    connect(HelpCtrlPages, &QTabWidget::currentChanged, this, &TBehavGrpProp::HelpCtrlPagesChange);
    connect(bt_groupOut, &QToolButton::clicked, this, &TBehavGrpProp::bt_groupOutClick);
    opensPoint(bt_epoint, kEntryPoint);
    opensPoint(bt_xpoint, kExitPoint);
    // The reaction is passed as a function, not as a pointer, so it can be taken from the object
    // bound at the time of use.
    editsReaction(bt_StartReact, [this] { return &group()->reaction; }, [this] { showThrowCaptions(); });
    // Gives null for a behaviour without an exit leg, so the address of a reaction is never formed
    // from a null leg.
    editsReaction(
        bt_EndReact, [this] { return group()->exitLink ? &group()->exitLink->reaction : nullptr; },
        [this] { showThrowCaptions(); });
    connect(cb_disabled, &QCheckBox::clicked, this, [this] { cb_disabledClick(cb_disabled); });
    keepColour(bt_color);
    connect(bt_start, &QToolButton::clicked, this, [this] { command(startBehaviour); });
    connect(bt_freeze, &QToolButton::clicked, this, [this] { command(freezeBehaviour); });
    connect(bt_stop, &QToolButton::clicked, this, [this] {
        command([](BaseBhv& stopped) {
            // Stopping also marks the behaviour disabled, before the command goes out; command()
            // then redraws the run-time controls from the new state.
            stopped.disabled = 1;
            sendBehaviourCommand(stopped, "_StopBhv");
        });
    });
    connect(bt_end, &QToolButton::clicked, this, [this] {
        command([](BaseBhv& left) {
            // Leaving clears the disabled mark instead, again ahead of the command.
            left.disabled = 0;
            sendBehaviourCommand(left, "_LeaveBhv");
        });
    });
    connect(lb_BhvList, &QListWidget::itemSelectionChanged, this, &TBehavGrpProp::lb_BhvListClick);
    connect(pb_Del, &QToolButton::clicked, this, &TBehavGrpProp::pb_DelClick);
    connect(pb_groupOut, &QToolButton::clicked, this, &TBehavGrpProp::pb_groupOutClick);
}

void TBehavGrpProp::buildGeneral(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    tf_Name = rows.row(grid, "Label1", new QLineEdit, "tf_Name");
    tf_Group = rows.row(grid, "lb_Group", new QLineEdit, "tf_Group");
    tf_Group->setReadOnly(true);
    lb_Group = page->findChild<QLabel*>(QStringLiteral("lb_Group"));
    bt_groupOut = toolButton(rows, page, "bt_groupOut", QStyle::SP_ArrowUp);
    // The row before rowCount() is the one just added for tf_Group, so the button lands beside
    // that field in the third column.
    grid->addWidget(bt_groupOut, grid->rowCount() - 1, 2);

    // Created without a parent; boxRow() below gives each of these controls to its box.
    lb_StartReact = rows.captioned(new QLabel, "lb_StartReact");
    bt_StartReact = rows.captioned(new QPushButton, "bt_StartReact");
    bx_whenStarting = boxRow(rows, grid, "bx_whenStarting", {lb_StartReact, bt_StartReact});
    lb_AtEnd = rows.captioned(new QLabel, "lb_AtEnd");
    cb_AtEnd = rows.named(new QComboBox, "cb_AtEnd");
    addLegChoices(cb_AtEnd, {kConnect, kDone, kQuit, kNothing});
    lb_EndReact = rows.captioned(new QLabel, "lb_EndReact");
    bt_EndReact = rows.captioned(new QPushButton, "bt_EndReact");
    bx_whenEnding = boxRow(rows, grid, "bx_whenEnding", {lb_AtEnd, cb_AtEnd, lb_EndReact, bt_EndReact});

    bt_epoint = rows.captioned(new QPushButton(page), "bt_epoint");
    bt_xpoint = rows.captioned(new QPushButton(page), "bt_xpoint");
    // Kept in a variable because adding the first button raises rowCount(), which would put the
    // second on a row of its own.
    const int pointRow = grid->rowCount();
    grid->addWidget(bt_epoint, pointRow, 0);
    grid->addWidget(bt_xpoint, pointRow, 1);

    cb_disabled = rows.captioned(new QCheckBox, "cb_disabled");
    cb_idle = rows.hinted(rows.captioned(new QCheckBox, "cb_idle"));
    bt_color = rows.captioned(new ColorButton, "bt_color");
    GroupBox1 = boxRow(rows, grid, "GroupBox1", {cb_disabled, cb_idle, bt_color});

    bt_start = toolButton(rows, page, "bt_start", QStyle::SP_MediaPlay);
    bt_freeze = toolButton(rows, page, "bt_freeze", QStyle::SP_MediaPause);
    bt_stop = toolButton(rows, page, "bt_stop", QStyle::SP_MediaStop);
    bt_end = toolButton(rows, page, "bt_end", QStyle::SP_MediaSkipForward);
    gb_runtime = boxRow(rows, grid, "gb_runtime", {bt_start, bt_freeze, bt_stop, bt_end});
}

void TBehavGrpProp::buildMembers(FormRows& rows, QWidget* page)
{
    QGroupBox* box = rows.group("gb_compobj", page);
    lb_BhvList = rows.named(new QListWidget(box), "lb_BhvList");
    pb_Del = toolButton(rows, box, "pb_Del", QStyle::SP_TrashIcon);
    pb_groupOut = toolButton(rows, box, "pb_groupOut", QStyle::SP_ArrowUp);
    pb_Prop = toolButton(rows, box, "pb_Prop", QStyle::SP_FileDialogDetailedView);
    auto buttons = new QVBoxLayout;
    for (QToolButton* button : {pb_Del, pb_groupOut, pb_Prop})
        buttons->addWidget(button);
    buttons->addStretch();
    auto layout = new QHBoxLayout(box);
    layout->addWidget(lb_BhvList);
    layout->addLayout(buttons);
    (new QVBoxLayout(page))->addWidget(box);
}

void TBehavGrpProp::buildHelp(FormRows& rows, QWidget* page)
{
    HelpCtrlPages = rows.named(new QTabWidget(page), "HelpCtrlPages");
    (new QVBoxLayout(page))->addWidget(HelpCtrlPages);
    // The order Define, Declare, HelpDef must match the list in HelpCtrlPagesChange(), where the
    // tab index picks the editor.
    Define = editorPage(rows, HelpCtrlPages, "TabSheet3", "Define");
    Declare = editorPage(rows, HelpCtrlPages, "TabSheet4", "Declare");
    HelpDef = editorPage(rows, HelpCtrlPages, "TabSheet5", "HelpDef");
    HelpDef->autoColoring(false);
    // These two only display text. HelpDef stays editable and is the one store() reads back.
    for (TExtendEdit* shown : {Define, Declare})
        shown->setReadOnly(true);
}

BhvRep* TBehavGrpProp::group() const
{
    // The unchecked cast relies on accepts(), which admits only objects that are a BhvRep.
    return static_cast<BhvRep*>(object_);
}

bool TBehavGrpProp::isModel() const
{
    return group()->isKindOf(BaseBhv::kModelKind);
}

bool TBehavGrpProp::accepts(const Base& object) const
{
    return isAttachment(object) && dynamic_cast<const BhvRep*>(&object);
}

void TBehavGrpProp::unbound()
{
    // The copied member pointers and the selection are dropped together with the rows, so nothing
    // here refers to members of the object just left.
    members_.clear();
    selectedMember_ = nullptr;
    lb_BhvList->clear();
    BehaviourDialog::unbound();
}

void TBehavGrpProp::prepare()
{
    bx_whenStarting->setVisible(!isModel());
    bx_whenEnding->setVisible(!isModel());
    BhvRep& attached = *group();
    // A behaviour without a user interface skips this. Otherwise the interface is built from the
    // definition first and then updated against it.
    if (UsrInterface* sets = attached.userInterface) {
        sets->build(attached.definition);
        sets->update(attached.definition);
    }
}

void TBehavGrpProp::shown()
{
    BhvRep& attached = *group();
    char caption[400];
    // Entity Door, name Open and id 12 give "Door Behavior [Open] Properties - 12". A missing
    // entity leaves its place empty, and the caption is cut at 399 characters.
    std::snprintf(caption, sizeof caption, "%s Behavior [%s] Properties - %d",
                  attached.entity ? attached.entity->name : "", attached.name, attached.id);
    setWindowTitle(fromLatin1(caption));
    HelpDef->repaint();
}

void TBehavGrpProp::fill()
{
    if (!isBound())
        return;
    BhvRep& attached = *group();
    tf_Name->setText(fromLatin1(attached.name));
    // Decides both the enabling of the group controls and whether parentGroup is followed, so the
    // parent's name is read only for a grouped behaviour.
    const bool grouped = attached.isInGroup();
    for (QWidget* control : std::initializer_list<QWidget*>{lb_Group, tf_Group, bt_groupOut})
        control->setEnabled(grouped);
    tf_Group->setText(grouped ? fromLatin1(attached.parentGroup->name) : QString());
    if (attached.isNew)
        nameFirst(tf_Name);
    // Both texts are emptied first; Define is set again below only for a logic or knowledge with a
    // definition, so no text of an earlier object remains.
    Declare->set("");
    Define->set("");
    HelpDef->set(attached.description());
    fillMembers();
    if ((attached.isKindOf(BaseBhv::kLogicKind) || attached.isKindOf(BaseBhv::kKnowledgeKind)) && attached.definition)
        Define->set(attached.definition->description());
    const bool model = isModel();
    lb_AtEnd->setEnabled(!model);
    cb_AtEnd->setEnabled(!model);
    // The leg's choice is shown only for a behaviour that is not a model and has an exit leg;
    // store() writes it under the same condition.
    if (!model && attached.exitLink)
        showLegChoice(cb_AtEnd, *attached.exitLink);
    cb_disabled->setChecked(attached.isDisabled());
    // setChecked() emits no clicked signal, so the handler is called directly.
    cb_disabledClick(cb_disabled);
    cb_idle->setChecked(attached.inactiveAtStart != 0);
    bt_epoint->setEnabled(attached.getPoint(kEntryPoint) != nullptr);
    bt_xpoint->setEnabled(attached.getPoint(kExitPoint) != nullptr);
    // A model has its starting and ending boxes hidden by prepare(), so their captions are left
    // alone.
    if (!model)
        showThrowCaptions();
    bt_color->setColor(static_cast<int>(attached.colour));
    showRuntimeControls();
}

void TBehavGrpProp::fillMembers()
{
    BhvRep& attached = *group();
    // Row n of the list stands for members_[n]; both are rebuilt here in the same order and must
    // stay in step for lb_BhvListClick(). A group without a member array gives an empty list.
    members_.clear();
    if (attached.members)
        members_.assign(attached.members->begin(), attached.members->end());
    selectedMember_ = nullptr;
    lb_BhvList->clear();
    for (const BaseBhv* member : members_)
        lb_BhvList->addItem(memberRow(*member));
}

void TBehavGrpProp::showThrowCaptions()
{
    BhvRep& attached = *group();
    showThrowCaption(lb_StartReact, bt_StartReact, attached.reaction, Flavour::kPlain);
    // Without an exit leg only the starting reaction is shown, and the ending caption keeps its
    // text.
    if (attached.exitLink)
        showThrowCaption(lb_EndReact, bt_EndReact, attached.exitLink->reaction, Flavour::kPlain);
}

void TBehavGrpProp::showRuntimeControls()
{
    // The qualifier is needed: this class's method of the same name hides the base one, which
    // takes the controls as arguments.
    BehaviourDialog::showRuntimeControls({gb_runtime, bt_start, bt_freeze, bt_stop, bt_end}, *group(), cb_disabled,
                                         cb_idle);
}

void TBehavGrpProp::store()
{
    if (!isBound())
        return;
    BhvRep& attached = *group();
    attached.rename(toLatin1(tf_Name->text()).constData(), 1);
    // The leg choice is stored before the flags and the colour, and not at all for a model or
    // without a leg.
    if (!isModel() && attached.exitLink)
        storeLegChoice(cb_AtEnd, *attached.exitLink, "Cannot connect from the Property window!");
    attached.desc.set(HelpDef->code().constData(), Base::defaultDescription());
    attached.disabled = cb_disabled->isChecked() ? 1 : 0;
    attached.inactiveAtStart = cb_idle->isChecked() ? 1 : 0;
    attached.colour = static_cast<uint32_t>(bt_color->color());
    // A stored behaviour is no longer new, so the next fill() does not select its name again.
    attached.isNew = 0;
}

void TBehavGrpProp::HelpCtrlPagesChange(int page)
{
    showHelpPage(page, {Define, Declare, HelpDef});
}

// Takes a plain function pointer, so only lambdas that capture nothing can be passed; the target
// comes in as the argument. Without a bound object nothing is sent.
void TBehavGrpProp::command(void (*send)(BaseBhv&))
{
    if (!isBound())
        return;
    send(*group());
    showRuntimeControls();
}

void TBehavGrpProp::lb_BhvListClick()
{
    const QList<QListWidgetItem*> rows = lb_BhvList->selectedItems();
    // No selection gives -1, which the range test below turns into a null member. The upper bound
    // guards against a row that members_ does not cover.
    const int row = rows.isEmpty() ? -1 : lb_BhvList->row(rows.first());
    selectedMember_ = row >= 0 && row < static_cast<int>(members_.size()) ? members_[row] : nullptr;
}

// Searches the group's present members for the picked pointer without following it. The result is
// null once the member has left the group, and also when the dialog is unbound or the group has no
// member array.
BaseBhv* TBehavGrpProp::selectedMember() const
{
    if (!isBound() || !selectedMember_ || !group()->members)
        return nullptr;
    const KArray<BaseBhv>& held = *group()->members;
    return std::find(held.begin(), held.end(), selectedMember_) != held.end() ? selectedMember_ : nullptr;
}

void TBehavGrpProp::pb_DelClick()
{
    BaseBhv* member = selectedMember();
    if (!member || !group()->entity || TQuestionDlg::AskQuestion("", "Delete Behavior:", member->name) != 1)
        return;
    // The question ran the event loop: the group or the member may have gone meanwhile.
    if (selectedMember() != member || !group()->entity)
        return;
    // Dialogs on the member and its attachments are closed while it still exists; removeBhv()
    // comes after.
    closeAttachmentDialogs(*member);
    group()->entity->removeBhv(member, MDELETE);
    fill();
}

void TBehavGrpProp::pb_groupOutClick()
{
    BaseBhv* member = selectedMember();
    if (!member)
        return;
    // The member is looked up once more after the question, which may have let it go; the lookup
    // runs only on a Yes.
    if (TQuestionDlg::AskQuestion("", "Group-Out Behavior:", member->name) == 1 && selectedMember() == member) {
        member->leaveGroup();
        // The member also loses its selected mark when it leaves the group.
        member->selected = 0;
    }
    // Tested again because the object may have been unbound while the question was open. The
    // refill also follows a No, and then replaces edits not yet stored.
    if (isBound())
        fill();
}

void TBehavGrpProp::bt_groupOutClick()
{
    if (!isBound())
        return;
    // Takes the bound behaviour itself out of its parent group, unlike the button on the member
    // list. The refill then empties and disables the group field if it is in no group any more.
    group()->leaveGroup();
    fill();
}
