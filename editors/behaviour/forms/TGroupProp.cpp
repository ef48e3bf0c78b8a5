/*
 * Edits one group of a logic: its name, what follows when it finishes, its options and code, and
 * the lists of its members and transitions. fill() loads these from the bound GroupRep and store()
 * writes the edited fields back, while deleting a member acts on the logic at once. The member
 * list rests on two parallel sequences, the visible rows and members_, which fillLists() rebuilds
 * together. The selection is kept as a raw pointer, so selectedMember() checks it against the
 * members the group holds before the buttons use it.
 */
#include "editors/behaviour/forms/TGroupProp.h"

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
#include <string>

#include "app/shell/DialogRegistry.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/TypeIds.h"
#include "editors/behaviour/forms/TransitionList.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

constexpr const char* kSection = "GroupProp";
constexpr int kHelpId = 6764;

const TransitionList::Style kTransitions{"pb_TProp", "pb_TDel", "Delete Transition:", false};

// The dialogs open on an item about to be deleted, and on everything a deleted group holds.
void closeDialogsWithin(BaseObj& item)
{
    // The walk goes depth first: dialogs on the innermost members close before those on the groups
    // around them. An item that is not a group just has its own dialogs closed.
    if (auto* group = dynamic_cast<GroupRep*>(&item))
        for (BaseObj* member : group->members)
            closeDialogsWithin(*member);
    BehaviourDialog::closeDialogsOn(item);
}

} // namespace

int TGroupProp::rememberedPage = -1;

TGroupProp::TGroupProp(QWidget* parent) : NodeProp(kSection, kHelpId, rememberedPage, parent)
{
    FormRows rows(this, kSection);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    buildGeneral(rows, rows.page(PageCtrl, "Prop"));
    code_.build(rows, PageCtrl, {nullptr, "Variables", "TabSheet1", "TabSheet2", "TabSheet3"});
    // code_ builds the editors; these are further pointers to the same widgets, not separate ones.
    VarDef = code_.VarDef;
    InitCode = code_.InitCode;
    SrcCode = code_.SrcCode;
    HelpDef = code_.HelpDef;
    setPages(PageCtrl);

    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));

    opensPoint(bt_epoint, kEntryPoint);
    opensPoint(bt_xpoint, kExitPoint);
    keepColour(bt_color);
    connect(lb_ObjList, &QListWidget::itemSelectionChanged, this, &TGroupProp::lb_ObjListClick);
    // The press of a double click selects the row first, so lb_ObjListClick() has already set
    // selectedMember_ when pb_PropClick() runs.
    connect(lb_ObjList, &QListWidget::itemDoubleClicked, this, &TGroupProp::pb_PropClick);
    connect(pb_Prop, &QToolButton::clicked, this, &TGroupProp::pb_PropClick);
    connect(pb_Del, &QToolButton::clicked, this, &TGroupProp::pb_DelClick);
    connect(cb_reentrant, &QCheckBox::clicked, this, [this] { cb_disabledClick(cb_reentrant); });
}

void TGroupProp::buildGeneral(FormRows& rows, QWidget* page)
{
    auto grid = new QGridLayout(page);
    tf_Name = rows.row(grid, "Label1", new QLineEdit, "tf_Name");
    tf_Group = rows.row(grid, "lb_Group", new QLineEdit, "tf_Group");
    tf_Group->setReadOnly(true);
    lb_Group = page->findChild<QLabel*>(QStringLiteral("lb_Group"));

    bt_epoint = rows.captioned(new QPushButton(page), "bt_epoint");
    bt_xpoint = rows.captioned(new QPushButton(page), "bt_xpoint");
    // The row is read once, before either button is added. The first addWidget() raises
    // rowCount(), so asking again would put the second button one row lower.
    const int pointRow = grid->rowCount();
    grid->addWidget(bt_epoint, pointRow, 0);
    grid->addWidget(bt_xpoint, pointRow, 1);

    const ObjectList members = addObjectList(rows, grid, "gb_compobj", "lb_ObjList");
    lb_ObjList = members.list;
    pb_Prop = members.prop;
    pb_Del = members.del;

    transitions = new TransitionList(rows, grid, kTransitions);
    // The callback rebuilds the member rows as well as the transitions, and so also clears the
    // member selection.
    transitions->refill = [this] { fillLists(); };
    transitions->refillAfterNo = true;

    cb_AtEnd = addLegGroup(rows, grid, "gb_whenfinished", "Label4", {kConnect, kDone, kQuit, kNothing});
    // addLegGroup() returns the combo box alone, so the label and button for the reaction are
    // fetched by object name.
    lb_react = page->findChild<QLabel*>(QStringLiteral("lb_react"));
    bt_react = page->findChild<QPushButton*>(QStringLiteral("bt_react"));

    QGroupBox* options = rows.group("GroupBox1", page);
    auto optionsRow = new QHBoxLayout(options);
    cb_reentrant = rows.hinted(rows.captioned(new QCheckBox(options), "cb_reentrant"));
    bt_color = rows.captioned(new ColorButton(options), "bt_color");
    optionsRow->addWidget(cb_reentrant);
    optionsRow->addWidget(bt_color);
    grid->addWidget(options, grid->rowCount(), 0, 1, 2);
}

GroupRep* TGroupProp::group() const
{
    return static_cast<GroupRep*>(object_);
}

int TGroupProp::editedType() const
{
    return GroupRep::kType;
}

void TGroupProp::setEditorContexts()
{
    // For a logic named Main the context starts with Main_Grp_ and goes on with the scoped name
    // built from the group's folder and name. Without a logic it starts with _Grp_.
    const std::string generated =
        std::string(logic() ? logic()->name : "") + "_Grp_" + strScopedName(group()->folder, group()->name);
    code_.setContexts(generated.c_str(), "Qx_Group");
}

TExtendEdit* TGroupProp::pageEditor(int page) const
{
    return code_.pageEditor(page);
}

void TGroupProp::unbound()
{
    // The pointers to the old group's members are dropped along with their rows, so no later click
    // can reach them through this dialog.
    members_.clear();
    selectedMember_ = nullptr;
    lb_ObjList->clear();
    NodeProp::unbound();
}

void TGroupProp::fill()
{
    if (!isBound())
        return;
    GroupRep& node = *group();
    fillName(tf_Name, tf_Group, lb_Group);
    if (node.exitLink)
        showLegChoice(cb_AtEnd, *node.exitLink);
    cb_reentrant->setChecked(node.reentrant != 0);
    cb_disabledClick(cb_reentrant);
    // A group without an entry or exit point has nothing for that button to open.
    bt_epoint->setEnabled(node.entry != nullptr);
    bt_xpoint->setEnabled(node.exit != nullptr);
    fillLists();
    code_.fill(node);
    enableForLogic();
    bt_color->setColor(static_cast<int>(node.colour));
    showLegReaction();
}

void TGroupProp::listsChanged()
{
    // fillLists() uses the group without a null check, so an unbound dialog must stop here.
    if (isBound())
        fillLists();
}

void TGroupProp::fillLists()
{
    GroupRep& node = *group();
    // Row n of lb_ObjList stands for members_[n], so the two must be rebuilt together and in the
    // same order. The selection is reset because its member may no longer be among them.
    members_.clear();
    for (BaseObj* member : *node.getAll(kAnyType))
        members_.push_back(member);
    selectedMember_ = nullptr;
    lb_ObjList->clear();
    for (const BaseObj* member : members_)
        lb_ObjList->addItem(QStringLiteral("%1 (%2) %3")
                                .arg(fromLatin1(getTypeName(member->type)), fromLatin1(member->name))
                                .arg(member->id));
    transitions->fill(node, node.exitLink);
}

void TGroupProp::store()
{
    if (!isBound())
        return;
    GroupRep& node = *group();
    // Name and path are copied before rename() changes them; keepOpen() needs the old path to
    // recognise the group in the diagram.
    const std::string oldName = node.name;
    const std::string oldPath = node.getPath();
    node.rename(toLatin1(tf_Name->text()).constData(), 1);
    if (node.exitLink)
        storeLegChoice(cb_AtEnd, *node.exitLink, "Cannot connect from the Property window!");
    code_.store(node);
    node.setReentrant(cb_reentrant->isChecked() ? 1 : 0);
    // The comparison uses the name the node has after rename(), not the text typed, so an
    // unchanged name skips the reopening.
    if (oldName != node.name)
        keepOpen(oldPath);
    node.colour = static_cast<uint32_t>(bt_color->color());
    node.isNew = 0;
}

// The open path names the group with its enclosing groups, so a nested group is matched by its
// whole path, not by its name alone.
void TGroupProp::keepOpen(const std::string& oldPath)
{
    LogkRep* home = logic();
    const char* open = home ? home->openGroupPath() : nullptr;
    // The open path is expected to date from before the rename, which is why the old path is the
    // one to match. With no logic or no open group there is nothing to keep open.
    if (!open || oldPath != open)
        return;
    // Leaving the group and entering it again makes the logic take up the path with the new name,
    // so groupUp() has to come first.
    home->groupUp(1);
    home->openGroup(group());
}

void TGroupProp::lb_ObjListClick()
{
    const QList<QListWidgetItem*> rows = lb_ObjList->selectedItems();
    // A row of -1 stands for no selection and gives a null member. With three members, choosing
    // the second row gives row 1 and so members_[1].
    const int row = rows.isEmpty() ? -1 : lb_ObjList->row(rows.first());
    selectedMember_ = row >= 0 && row < static_cast<int>(members_.size()) ? members_[row] : nullptr;
}

BaseObj* TGroupProp::selectedMember() const
{
    if (!isBound() || !selectedMember_)
        return nullptr;
    // The stored pointer is compared with the held ones and not dereferenced, so a member removed
    // since the click gives null.
    const GfxObjList& held = group()->members;
    return std::find(held.begin(), held.end(), selectedMember_) != held.end() ? selectedMember_ : nullptr;
}

// A member group shows its dialog: the diagram's double click would enter it instead.
void TGroupProp::pb_PropClick()
{
    BaseObj* member = selectedMember();
    if (!member || !logic())
        return;
    // The old selection is cleared first so that it does not stay alongside the member being
    // opened.
    logic()->unselect();
    member->select(1);
    if (member->type == GroupRep::kType)
        DialogRegistry::openDialog(member);
    else
        openFromDiagram(*logic(), *member);
}

void TGroupProp::pb_DelClick()
{
    BaseObj* member = selectedMember();
    if (!member || !logic())
        return;
    // Any answer but 1 leaves the member in place.
    if (TQuestionDlg::AskQuestion("", "Delete Object:", member->name) != 1)
        return;
    // Dialogs on the member and its contents must close while those objects still exist. The
    // refill after the deletion then drops the row and the pointer to the deleted member.
    closeDialogsWithin(*member);
    logic()->delItem(member);
    fillLists();
    // The other open dialogs list what is left.
    MainApp->runCommand("refillDialogs");
}
