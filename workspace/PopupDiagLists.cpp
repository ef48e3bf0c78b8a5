// The menus of the graph, pattern and SQL schema lists, of an open pattern's formation, of the
// viewer and batch lists and of a shown SQL schema's tables.

#include <vector>

#include "core/NamedText.h"
#include "database/CurrentObjects.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/GraphRep.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupDiag.h"
#include "workspace/WorkspaceState.h"

namespace {

// Serves the menus of the lists in the diagram area, from graphs to batches, and of an open
// formation and a shown schema. The graph, pattern and schema lists share one set of methods,
// steered by a MemberList record whose function pointers reach the list, its current object and
// the calls to create, show and place a member. The schema list handles its own tags first and
// passes the rest to the shared handler. Handlers look the selection up again at the click, and
// creation, deletion and dialogs go through MainApp.
constexpr int kAdd = 0;
constexpr int kAddSchema = 1;
// Has the value of kAdd, which is why adding a schema needs a tag of its own. onSqlListMenu
// catches 0 itself, so it does not reach the shared handler, where it would add a member.
constexpr int kEditConnection = 0;
constexpr int kSchemaProperties = 1011;
constexpr int kAddSlot = 1;
constexpr int kSlotsDone = 2;
constexpr int kLevelUp = 1007;
constexpr int kAddBatch = 1;
// Type numbers that are compared with what the clipboard holds, not menu tags.
constexpr int kFormationType = 99;
constexpr int kSearchPathType = 123;
constexpr int kBatchType = 81;
// A duplicated slot lies this share of the formation's wideness right of and ahead of its source.
constexpr float kDuplicateShift = 0.04f;

// The add entries of the viewer list in menu order: caption key, tag, viewer kind.
constexpr struct {
    const char* key;
    // Must be unique in the table, because onViewerListMenu does not stop at the first match.
    int tag;
    // The number newViewer gets. It does not follow from the tag: lb_openGL has tag 3 and kind 2,
    // lb_silverlining tag 11 and kind 13.
    int kind;
} kViewerKinds[] = {
    {"lb_user", 2, 1},         {"lb_console", 1, 0},     {"lb_openGL", 3, 2},          {"lb_googleEarth", 5, 4},
    {"lb_openSceneGraph", 6, 5}, {"lb_silverlining", 11, 13}, {"lb_triton", 10, 10},    {"lb_glstudio", 9, 9},
    {"lb_qt", 12, 11},         {"lb_ostravel", 13, 12},  {"lb_vegaPrime", 4, 3},       {"lb_delta3D", 7, 7},
    {"lb_stk", 8, 6},
};

// Null both without a current pattern and when that pattern has no open formation.
// buildFormationMenu takes null to mean the list level.
FormPattern* openFormation()
{
    return currentPattern ? currentPattern->getOpenFormation() : nullptr;
}

} // namespace

// What sets the graph, pattern and SQL schema lists apart.
struct PopupDiag::MemberList {
    int type;
    const char* addKey;
    int addImage;
    // Passed on to addStandardItems for the menu of a selected member.
    bool selectAll;
    // A function and not a stored reference, so the list is looked up in the database at each use.
    GfxObjList& (*members)();
    // Casts without a check, so the object passed must be of this record's type; selectedMember
    // and deleteSelectedMembers filter by type first.
    void (*setCurrent)(BaseObj*);
    BaseObj* (*current)();
    // Returns 0 on failure. On success the new member must be the current object, since addMember
    // fetches it through current.
    int (*create)();
    void (*show)();
    void (*markTree)();
    // Separate for each list because the position fields differ: patterns keep theirs in iconX and
    // iconY, the others in x and y.
    void (*place)(BaseObj&, int x, int y);
};

// The record is built on the first call and lives until the program ends, so menu handlers may
// hold a reference to it. Its lambdas capture nothing, as they must to become plain function
// pointers.
const PopupDiag::MemberList& PopupDiag::graphList()
{
    static const MemberList kind{
        GraphRep::kType, "lb_graph", 73, false,
        []() -> GfxObjList& { return database().graphs.members; },
        [](BaseObj* graph) { currentGraph = static_cast<GraphRep*>(graph); },
        []() -> BaseObj* { return currentGraph; },
        [] { return MainApp->newGraph(nullptr); },
        [] { MainApp->showGraph(); },
        [] { MainApp->requestBranchRefresh(GraphRep::kType); },
        [](BaseObj& graph, int x, int y) {
            static_cast<GraphRep&>(graph).x = x;
            static_cast<GraphRep&>(graph).y = y;
        }};
    return kind;
}

const PopupDiag::MemberList& PopupDiag::patternList()
{
    static const MemberList kind{
        PatternRep::kType, "lb_patterns", 115, true,
        []() -> GfxObjList& { return database().patterns.members; },
        [](BaseObj* pattern) { currentPattern = static_cast<PatternRep*>(pattern); },
        []() -> BaseObj* { return currentPattern; },
        [] { return MainApp->newPattern(nullptr); },
        [] { MainApp->showPattern(); },
        [] { MainApp->requestBranchRefresh(PatternRep::kType); },
        [](BaseObj& pattern, int x, int y) {
            static_cast<PatternRep&>(pattern).iconX = x;
            static_cast<PatternRep&>(pattern).iconY = y;
        }};
    return kind;
}

// Unlike the other two records, this one marks the tree by setting a flag and not by a call to
// MainApp.
const PopupDiag::MemberList& PopupDiag::sqlList()
{
    static const MemberList kind{
        SqlDbRep::kType, "lb_schema", 120, true,
        []() -> GfxObjList& { return database().sqlDbs.schemas; },
        [](BaseObj* schema) { currentSqlDb = static_cast<SqlDbRep*>(schema); },
        []() -> BaseObj* { return currentSqlDb; },
        [] { return MainApp->newSqlDb(nullptr); },
        [] { MainApp->showSqlDb(); },
        [] { sqlBranchDirty = 1; },
        [](BaseObj& schema, int x, int y) {
            static_cast<SqlDbRep&>(schema).x = x;
            static_cast<SqlDbRep&>(schema).y = y;
        }};
    return kind;
}

BaseObj* PopupDiag::selectedMember(const MemberList& kind)
{
    // Null when nothing of the list's type is selected, which the menu builders take as a click on
    // empty space.
    return dynamic_cast<BaseObj*>(kind.members().getSelectedOfType(kind.type));
}

// Open and rename for a single selection, then the standard items and delete.
void PopupDiag::addMemberItems(const MemberList& kind, const PopupHandler& own)
{
    GfxObjList& members = kind.members();
    BaseObj* selected = selectedMember(kind);
    if (members.countSelected(kind.type) == 1) {
        addItem(Caption::asking("lb_open"), kProperties)->onClick = own;
        addItem(Caption::asking("lb_rename"), kRename)->onClick = own;
    }
    addSeparator();
    addStandardItems(kDiagramKind, selected, kind.selectAll, false, false);
    // Bound to the list's own handler and not to standardHandler, so that deletion goes through
    // deleteSelectedMembers.
    addItem(Caption::ofKey("lb_delete"), kDelete, 1)->onClick = own;
}

void PopupDiag::addListSpaceItems(int type)
{
    addPasteItem(type);
    addSelectAllItem();
}

// Adds nothing when the clipboard holds no object of the type. The object-model menu uses it as
// well.
void PopupDiag::addPasteItem(int type)
{
    if (cutPaste.hasType(type))
        addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
}

void PopupDiag::addSelectAllItem()
{
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

void PopupDiag::buildMemberListMenu(const MemberList& kind)
{
    // Capturing the record by reference is sound because graphList, patternList and sqlList return
    // statics; a temporary record would be gone by the time of the click.
    const PopupHandler own = [this, &kind](const PopupItem& item) { onMemberListMenu(kind, &item); };
    if (selectedMember(kind)) {
        addMemberItems(kind, own);
        return;
    }
    addItem(Caption::pair("lb_add", kind.addKey), kAdd, kind.addImage)->onClick = own;
    addListSpaceItems(kind.type);
}

void PopupDiag::onMemberListMenu(const MemberList& kind, const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    // Read at the click, so it can be null even though the menu was built for a selected member;
    // the cases that need it test for that.
    BaseObj* selected = selectedMember(kind);
    switch (sender->tag) {
    case kAdd: addMember(kind); break;
    case kDelete: deleteSelectedMembers(kind); break;
    case kProperties:
        if (!selected)
            break;
        // show is passed no object, so the member has to be made current before it is called.
        kind.setCurrent(selected);
        kind.members().unselectAll();
        kind.show();
        break;
    case kRename:
        if (!selected)
            break;
        MainApp->askNewObjectName(*selected, selected->type);
        // The tree finds its nodes by name, so after a rename the branch is marked before the
        // refresh.
        kind.markTree();
        MainApp->refreshAll();
        break;
    default: break;
    }
}

// The new member, made current by its creation, takes the pointer's position.
void PopupDiag::addMember(const MemberList& kind)
{
    // When creation fails the current object is still an earlier one. Returning here keeps that
    // one from being moved to the pointer.
    if (!kind.create())
        return;
    if (BaseObj* made = kind.current())
        kind.place(*made, pointer().x, pointer().y);
    MainApp->refreshAll();
}

// The main window's delete, which deletes what the tree's current node names, asks for each
// member selected when the command began (choosing a tree node may change the selection); a
// member it keeps is unselected.
void PopupDiag::deleteSelectedMembers(const MemberList& kind)
{
    GfxObjList& members = kind.members();
    // Deleting changes the list, so the pointers are collected first and the list is not walked
    // while members leave it.
    std::vector<BaseObj*> chosen;
    for (BaseObj* member : members)
        if (member && member->type == kind.type && member->selected)
            chosen.push_back(member);
    for (BaseObj* member : chosen) {
        // An earlier round may have removed this member too. The pointer is just compared here and
        // is not followed until it is known to be in the list.
        if (!members.hasElem(member))
            continue;
        // The command takes no object: the current member and the tree node must both be set
        // before it runs.
        kind.setCurrent(member);
        MainApp->selectEnvNode(member->type, member->name);
        MainApp->runCommand("sel_del");
        // Still being in the list means the member was kept. The test has to come first, since a
        // deleted member must not be touched.
        if (members.hasElem(member))
            member->select(0);
        // Done in each round and not once at the end, so the next member's node is chosen in a
        // view that is up to date.
        MainApp->refreshAll();
    }
}

void PopupDiag::buildGraphListMenu()
{
    buildMemberListMenu(graphList());
}

void PopupDiag::buildPatternListMenu()
{
    buildMemberListMenu(patternList());
}

void PopupDiag::onGraphListMenu(const PopupItem* sender)
{
    onMemberListMenu(graphList(), sender);
}

void PopupDiag::onPatternListMenu(const PopupItem* sender)
{
    onMemberListMenu(patternList(), sender);
}

void PopupDiag::buildSqlListMenu()
{
    const MemberList& kind = sqlList();
    // The shared entries from addMemberItems get this handler too, and onSqlListMenu forwards
    // their tags.
    const PopupHandler own = [this](const PopupItem& item) { onSqlListMenu(&item); };
    if (selectedMember(kind)) {
        addItem(Caption::asking("lb_properties"), kSchemaProperties, 18)->onClick = own;
        addSeparator();
        addMemberItems(kind, own);
        return;
    }
    addItem(Caption::pair("lb_edit", "lb_connexion"), kEditConnection)->onClick = own;
    addItem(Caption::pair("lb_add", kind.addKey), kAddSchema, kind.addImage)->onClick = own;
    addListSpaceItems(kind.type);
}

void PopupDiag::onSqlListMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    const MemberList& kind = sqlList();
    switch (sender->tag) {
    case kEditConnection: MainApp->openModalDialog("TSqlProp"); break;
    case kAddSchema: addMember(kind); break;
    case kSchemaProperties: {
        BaseObj* selected = selectedMember(kind);
        // Set even when nothing is selected, which clears an older attachment; the dialog opens
        // just for a real schema.
        currentAttachment = selected;
        if (selected)
            MainApp->openPropertyDialog("TSqlDbProp", selected);
        MainApp->refreshAll();
        break;
    }
    // Open, rename and delete arrive here and are handled as for graphs and patterns.
    default: onMemberListMenu(kind, sender); break;
    }
}

void PopupDiag::buildSqlTableMenu()
{
    const PopupHandler own = [this](const PopupItem& item) { onSqlTableMenu(&item); };
    addItem(Caption::asking("lb_properties"), kSchemaProperties, 18)->onClick = own;
    addSeparator();
    if (cutPaste.hasType(TableRep::kType))
        addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
    addItem(Caption::pair("lb_add", "lb_sqltable"), kAdd, 121)->onClick = own;
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

// The tags for paste and select all do not come here, as those entries are bound to
// standardHandler.
void PopupDiag::onSqlTableMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    if (sender->tag == kAdd)
        MainApp->newTable(pointer().x, pointer().y, nullptr);
    else if (sender->tag == kSchemaProperties)
        MainApp->openModalDialog("TSqlDbProp");
}

void PopupDiag::buildFormationMenu()
{
    const PopupHandler own = [this](const PopupItem& item) { onFormationMenu(&item); };
    if (FormPattern* formation = openFormation()) {
        // An active slot tool outranks a selected slot: until it is ended, the done entry is the
        // only one.
        if (MainApp && MainApp->isControlDown("sl_fslot")) {
            addItem(Caption::ofKey("lb_done"), kSlotsDone, 43)->onClick = own;
        } else if (formation->getSelectedSlot()) {
            addItem(Caption::ofKey("lb_duplicate"), kDuplicate)->onClick = own;
            addItem(Caption::ofKey("lb_delete"), kDelete, 1)->onClick = own;
        } else {
            addItem(Caption::edit(namedText("lb_formation")), kProperties, 116)->onClick = own;
            addSeparator();
            addItem(Caption::pair("lb_add", "lb_slot"), kAddSlot, 43)->onClick = own;
            addSeparator();
            addItem(Caption::ofKey("lb_up"), kLevelUp, 8)->onClick = own;
        }
        return;
    }
    // Either of two types will do, since a pattern's list accepts formations and search paths
    // alike.
    if (cutPaste.hasType(kFormationType) || cutPaste.hasType(kSearchPathType))
        addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
    addItem(Caption::pair("lb_add", "lb_formation"), kAdd, 116)->onClick = own;
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

void PopupDiag::onFormationMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    // Null at the list level, where adding a formation needs none; the cases that work on an open
    // formation test it.
    FormPattern* formation = openFormation();
    switch (sender->tag) {
    case kAdd: MainApp->newFormation(pointer().x, pointer().y, nullptr); break;
    case kAddSlot: MainApp->setSlotTool(true); break;
    case kSlotsDone: MainApp->setSlotTool(false); break;
    case kLevelUp: MainApp->groupUp(); break;
    case kDuplicate:
        if (formation && formation->getSelectedSlot()) {
            // Copied by value before the append, because getSelectedSlot points into formSlots and
            // growing that storage may move its elements.
            FormSlot copy = *formation->getSelectedSlot();
            // With a wideness of 50 the copy moves 0.04 * 50 = 2 units on both axes, so the
            // distance grows with the formation.
            copy.x += kDuplicateShift * formation->wideness;
            copy.y += kDuplicateShift * formation->wideness;
            formation->appendSlot(copy);
            MainApp->repaintAll();
        }
        break;
    case kDelete:
        if (formation && formation->getSelectedSlot()) {
            // removeSlot wants an index, and the distance from the start of formSlots gives it:
            // the third slot yields 2. This holds as long as the selected slot is an element of
            // that array.
            formation->removeSlot(static_cast<int>(formation->getSelectedSlot() - formation->formSlots.data()));
            MainApp->repaintAll();
        }
        break;
    case kProperties:
        if (formation) {
            // The attachment is set before the dialog opens, and the dialog gets the same
            // formation as its argument.
            currentAttachment = formation;
            MainApp->openPropertyDialog("TFormationProp", formation);
        }
        break;
    default: break;
    }
}

void PopupDiag::buildViewerListMenu()
{
    const PopupHandler own = [this](const PopupItem& item) { onViewerListMenu(&item); };
    if (cutPaste.hasType(kViewerType)) {
        addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
        addSeparator();
    }
    // Both this menu and its handler walk the same table, so a new viewer kind needs just one more
    // row there.
    for (const auto& viewer : kViewerKinds)
        addItem(Caption::pair("lb_add", viewer.key), viewer.tag, 69)->onClick = own;
    addSeparator();
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

void PopupDiag::onViewerListMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    // Translates the tag back into the viewer kind; a tag that is not in the table creates
    // nothing.
    for (const auto& viewer : kViewerKinds)
        if (viewer.tag == sender->tag)
            MainApp->newViewer(pointer().x, pointer().y, viewer.kind, 0);
}

void PopupDiag::buildBatchListMenu()
{
    const PopupHandler own = [this](const PopupItem& item) { onBatchListMenu(&item); };
    // The separator belongs to the paste entry, so an unsuitable clipboard leaves no stray line at
    // the top of the menu.
    if (cutPaste.hasType(kBatchType)) {
        addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
        addSeparator();
    }
    addItem(Caption::pair("lb_add", "lb_batch"), kAddBatch, 105)->onClick = own;
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

void PopupDiag::onBatchListMenu(const PopupItem* sender)
{
    // Adding is the one entry handled here; paste and select all go to standardHandler.
    if (sender && MainApp && sender->tag == kAddBatch)
        MainApp->newBatch(pointer().x, pointer().y, nullptr);
}
