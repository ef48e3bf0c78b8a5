// The menus of an entity's diagram: a picked attachment edited, followed to its definition and
// moved into or out of its groups, or driven in the running simulation; the empty space of the
// logics, knowledge and models views, which attaches definitions at the pointer.

#include <memory>
#include <string>
#include <vector>

#include "core/NamedText.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/RtcBlock.h"
#include "map/TextRep.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelRep.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupDiag.h"

namespace {

constexpr int kGoToDefinition = 0;
constexpr int kUngroupBehaviour = 1;
constexpr int kGroupOut = 2;
// Tags of the sub-menu entries count up from this value by list position. They may coincide with
// the model item tags from 100, which does not matter because these entries act through what their
// handlers captured, not through the tag.
constexpr int kGroupMenu = 99;
constexpr int kAddText = 1025;
constexpr int kRefresh = 1026;
constexpr int kEditOpenGroup = 1027;
// Not a menu tag but the command number passed to sendSelection when Refresh is clicked.
constexpr int kRefreshCommand = 69;
constexpr int kLogicType = 1;
constexpr int kKnowledgeType = 28;

// The run-time commands by tag, the paused flag each leaves (-1: unchanged) and whether it
// clears the attachment's own disabled flag.
struct RuntimeCommand {
    int tag;
    const char* key;
    int image;
    const char* event;
    int paused;
    bool enables;
};
// Pause and resume stand outside the table since one of the two is shown at a time, chosen by the
// behaviour's frozen flag. They and the table need static storage: the handler made by
// addRuntimeCommand keeps a reference to its command until the click.
constexpr RuntimeCommand kPause{0, "lb_pause", 23, "_FreezeBhv", 1, false};
constexpr RuntimeCommand kResume{1, "lb_resume", 22, "_ReleaseBhv", 0, false};
constexpr RuntimeCommand kDriveCommands[] = {{3, "lb_start", -1, "_StartBhv", -1, false},
                                             {4, "lb_restart", -1, "_RestartBhv", -1, false},
                                             {2, "lb_stop", -1, "_StopBhv", -1, false},
                                             {5, "lb_leave", -1, "_LeaveBhv", -1, true}};

// The model items an entity can be given, by kind, with their item tag and image.
struct ModelItemKind {
    int type;
    int tag;
    int image;
};
constexpr ModelItemKind kModelItems[] = {{18, 100, 19}, {40, 101, 41}, {105, 102, 124}, {106, 103, 125}};

BaseBhv* asBehaviour(Base* object)
{
    return dynamic_cast<BaseBhv*>(object);
}

int focusKind()
{
    return MainApp ? MainApp->diagramAttachmentKind() : 0;
}

bool isModelOnly(BaseObj* item)
{
    auto* model = dynamic_cast<DModRep*>(item);
    return model && model->modelOnly;
}

// The definition handlers keep an id and search again here at the click, so a definition deleted
// meanwhile yields null instead of a stale pointer.
BaseObj* memberWithId(GfxObjList& list, int id)
{
    for (BaseObj* member : list)
        if (member->id == id)
            return member;
    return nullptr;
}

// Whether the behaviour is the group or one of the groups that enclose it.
bool enclosesOrIs(const BaseBhv* behaviour, const BaseBhv* group)
{
    // The walk goes outward from the group through parentGroup. With C inside B inside A, asking
    // whether A encloses C visits C, B, A and is true; asking whether C encloses A, with A
    // outermost, visits A alone and is false. A null group gives false.
    for (const BaseBhv* level = group; level; level = level->parentGroup)
        if (level == behaviour)
            return true;
    return false;
}

// Each selected attachment of the kind, one by one, then unselected.
template <class Move>
void forEachSelected(EntRep& entity, int kind, Move move)
{
    // The selection is asked for again on each pass, so the move may change the entity's lists.
    // Progress depends on select(0) taking the item out of the selection; if it still counts as
    // selected, the loop stops rather than risk fetching it forever. The move must leave the item
    // alive, since it is unselected afterwards.
    while (auto* picked = dynamic_cast<BaseObj*>(entity.getSelectedOfType(kind))) {
        move(*picked);
        picked->select(0);
        if (picked->selected > 0)
            break;
    }
}

// A definition opened during the run shows where the simulation holds the behaviour.
void markRunOf(BaseBhv& behaviour)
{
    if (simulationActive() && behaviour.entity)
        markRun(*behaviour.entity);
}

void goToDefinition(BaseBhv& behaviour)
{
    BaseObj* definition = behaviour.definition;
    if (!definition || !MainApp)
        return;
    Database& db = database();
    // Each handled type clears the target list's selection and calls memorize() while the current
    // logic, knowledge or model pointer is still the old one, then sets that pointer before the
    // matching show call.
    switch (definition->type) {
    case kLogicType:
        db.logics.unselectAll();
        MainApp->memorize();
        currentLogic = static_cast<LogkRep*>(definition);
        workspace.currentBehaviour = nullptr;
        currentAttachment = nullptr;
        MainApp->showLogic();
        markRunOf(behaviour);
        break;
    case kKnowledgeType:
        db.knowledges.getList()->unselectAll();
        MainApp->memorize();
        currentKnow = definition;
        workspace.currentBehaviour = nullptr;
        currentAttachment = nullptr;
        MainApp->showKnowledge();
        markRunOf(behaviour);
        break;
    case 18: case 40: case 105: case 106:
        db.models.unselectAll();
        MainApp->memorize();
        currentModel = nullptr;
        // The definition is an item inside a model, so the models are searched for the one
        // containing it. The loop does not stop at a match: if two contain it, the later in the
        // list becomes current; if none does, currentModel stays null.
        for (BaseObj* model : db.models.members)
            if (static_cast<ModelRep*>(model)->contains(definition))
                currentModel = model;
        workspace.currentBehaviour = nullptr;
        MainApp->showModel();
        currentAttachment = definition;
        definition->select(1);
        break;
    default: break;
    }
}

// The attachment made at the pointer takes its place and its box.
void placeAttachment(BhvRep* attached)
{
    if (!attached)
        return;
    // The conversion drops the fraction toward zero, so 12.7 becomes 12 and -3.6 becomes -3.
    // Position and default size are set before computeShape runs.
    attached->x = int(workspace.mousePos.x);
    attached->y = int(workspace.mousePos.y);
    attached->defaultSize();
    attached->computeShape(1.0f);
}

// The command's item, which sends its event for the menu's attachment.
void addRuntimeCommand(PopupDiag& menu, const RuntimeCommand& command)
{
    // The behaviour is looked up from the menu at click time, while menu and command are held by
    // reference and must outlive the item.
    menu.addItem(Caption::ofKey(command.key), command.tag, command.image)->onClick = [&menu, &command](const PopupItem&) {
        BaseBhv* behaviour = asBehaviour(menu.object());
        if (!behaviour)
            return;
        sendBehaviourCommand(*behaviour, command.event);
        // Here -1 means keep: Pause sets frozen to 1, Resume to 0, and Start, Restart, Stop and
        // Leave do not touch it. The flag is what makes the next menu offer Resume instead of
        // Pause.
        if (command.paused >= 0)
            behaviour->frozen = static_cast<int16_t>(command.paused);
        if (command.enables)
            behaviour->disabled = 0;
    };
}

} // namespace

void PopupDiag::addMoveToGroupMenu(EntRep& entity, int kind, const BaseBhv* clicked)
{
    const std::vector<BaseBhv*> groups = entity.groupsOf(kind);
    if (groups.empty())
        return;
    PopupItem* menu = addItem(Caption::ofKey("lb_moveToGroup"), kGroupMenu);
    for (int i = 0; i < int(groups.size()); ++i) {
        // The clicked group is left out, yet i still counts it: with groups A, B, C and B clicked,
        // the entries carry tags 99 and 101.
        if (groups[i] == clicked)
            continue;
        // The id is captured instead of the pointer because the group may be gone by the click;
        // moveSelectedIntoGroup searches for it again.
        const int groupId = groups[i]->id;
        addSubItem(*menu, Caption::literal(groups[i]->name), kGroupMenu + i)->onClick =
            [this, kind, groupId](const PopupItem&) { moveSelectedIntoGroup(kind, groupId); };
    }
}

void PopupDiag::buildBehaviorMenu()
{
    EntRep* entity = currentEntity;
    if (!entity)
        return;
    const PopupHandler own = [this](const PopupItem& item) { onBehaviorMenu(&item); };
    if (BaseBhv* clicked = asBehaviour(workspace.currentBehaviour)) {
        if (clicked->isGroup()) {
            addItem(Caption::edit(namedText("lb_group")), kProperties, 122)->onClick = standardHandler();
            addItem(Caption::ofKey("lb_ungroup"), kUngroupBehaviour)->onClick = own;
        } else {
            addItem(Caption::edit(namedText("lb_behavior")), kProperties, 122)->onClick = standardHandler();
            addItem(Caption::ofKey("lb_gotoDefinition"), kGoToDefinition)->onClick = own;
        }
        addMoveToGroupMenu(*entity, clicked->type, clicked);
        if (clicked->isInGroup())
            addItem(Caption::ofKey("lb_groupOut"), kGroupOut)->onClick = own;
    } else {
        // With no current behaviour, the kind comes from the shown view, and the first selected
        // attachment of that kind alone decides whether leaving the group is offered.
        const int kind = focusKind();
        addMoveToGroupMenu(*entity, kind, nullptr);
        if (BaseBhv* first = asBehaviour(entity->getSelectedOfType(kind)); first && first->isInGroup())
            addItem(Caption::ofKey("lb_groupOut"), kGroupOut)->onClick = own;
    }
    addObjectStandardItems();
}

void PopupDiag::onBehaviorMenu(const PopupItem* sender)
{
    EntRep* entity = currentEntity;
    if (!sender || !MainApp || !entity)
        return;
    switch (sender->tag) {
    case kGoToDefinition:
        if (BaseBhv* behaviour = asBehaviour(object()))
            goToDefinition(*behaviour);
        break;
    case kUngroupBehaviour:
        if (BaseBhv* group = asBehaviour(workspace.currentBehaviour); group && group->isGroup()) {
            // The group is ungrouped while the entity still holds it. Then the workspace, the
            // current attachment and the menu drop their pointers to it, because they must not
            // refer to the group once removeBhv has taken it out with MDELETE and the refresh
            // runs.
            group->ungroup();
            workspace.currentBehaviour = nullptr;
            if (currentAttachment == group)
                currentAttachment = nullptr;
            setObject(nullptr);
            entity->removeBhv(group, MDELETE);
            MainApp->refreshAll();
        }
        break;
    case kGroupOut: {
        const int kind = focusKind();
        auto* open = asBehaviour(entity->getOpenBhv(kind));
        // Notes are attached to the group around the open one, which is null when the open group
        // is outermost or none is open. Behaviours do not use this value; they go through
        // leaveGroup().
        BaseBhv* above = open ? open->parentGroup : nullptr;
        forEachSelected(*entity, kind, [above](BaseObj& picked) {
            if (auto* note = dynamic_cast<TextRep*>(&picked))
                note->attachTo(above);
            else if (auto* behaviour = asBehaviour(&picked))
                behaviour->leaveGroup();
        });
        MainApp->refreshAll();
        break;
    }
    default: break;
    }
}

// A selected target, or a selected group around it, would become its own member: such
// attachments are unselected and stay where they are.
void PopupDiag::moveSelectedIntoGroup(int kind, int groupId)
{
    EntRep* entity = currentEntity;
    if (!entity || !MainApp)
        return;
    BaseBhv* target = nullptr;
    for (BaseBhv* group : entity->groupsOf(kind))
        if (group->id == groupId)
            target = group;
    if (!target)
        return;
    forEachSelected(*entity, kind, [target](BaseObj& picked) {
        // With group 7 inside group 4 and both selected, a move into 7 skips both, as the walk
        // outward from 7 meets 7 and then 4. Without the test the parentGroup chain could close
        // into a ring, and enclosesOrIs would never end.
        if (auto* note = dynamic_cast<TextRep*>(&picked))
            note->attachTo(target);
        else if (auto* behaviour = asBehaviour(&picked); behaviour && !enclosesOrIs(behaviour, target))
            target->add(behaviour);
    });
    MainApp->refreshAll();
}

void PopupDiag::buildRuntimeBehaviorMenu()
{
    BaseBhv* behaviour = asBehaviour(object());
    if (!behaviour)
        return;
    addItem(Caption::asking("lb_properties"), kProperties, 122)->onClick = standardHandler();
    addSeparator();
    if (behaviour->isDisabled())
        return;
    addRuntimeCommand(*this, behaviour->frozen ? kResume : kPause);
    addSeparator();
    for (const RuntimeCommand& command : kDriveCommands)
        addRuntimeCommand(*this, command);
}

void PopupDiag::buildEntityLogicsMenu()
{
    buildEntityDiagramMenu(BaseBhv::kLogicKind);
}

void PopupDiag::buildEntityKnowledgeMenu()
{
    buildEntityDiagramMenu(BaseBhv::kKnowledgeKind);
}

void PopupDiag::buildEntityModelsMenu()
{
    buildEntityDiagramMenu(BaseBhv::kModelKind);
}

void PopupDiag::buildEntityDiagramMenu(int kind)
{
    EntRep* entity = currentEntity;
    if (!entity)
        return;
    const PopupHandler own = [this, kind](const PopupItem& item) { onEntityDiagramMenu(kind, &item); };
    if (entity->getOpenBhv(kind))
        addItem(Caption::edit(namedText("lb_group")), kEditOpenGroup, 18)->onClick = own;
    // This item goes to the menu's own handler, not the standard one, so that the dialog opens on
    // currentEntity whatever object the menu holds.
    addItem(Caption::edit(namedText("lb_entity")), kProperties, 122)->onClick = own;
    Caption addText = Caption::pair("lb_add", "lb_text");
    addText.text += "...";
    addItem(addText, kAddText, 86)->onClick = own;
    addSeparator();
    // During a run the menu ends here: paste, new groups, attaching and select all are offered at
    // design time.
    if (simulationActive()) {
        addItem(Caption::ofKey("lb_refresh"), kRefresh)->onClick = own;
        return;
    }
    if (cutPaste.hasType(kind) || cutPaste.hasType(TextRep::kType))
        addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
    addCreationItem("lb_group", kGroup, 20, own);
    if (kind == BaseBhv::kModelKind)
        addModelItemMenus();
    else
        addDefinitionMenu(kind);
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = standardHandler();
}

// One item per logic (knowledge) of the database, each holding the definition's id.
void PopupDiag::addDefinitionMenu(int kind)
{
    const bool logics = kind == BaseBhv::kLogicKind;
    GfxObjList& list = logics ? database().logics.members : *database().knowledges.getList();
    if (list.nbElem() == 0)
        return;
    PopupItem* menu = addItem(Caption::pair("lb_add", logics ? "lb_logic" : "lb_knowledge"), kGroupMenu);
    for (int i = 0; i < list.nbElem(); ++i) {
        const int definitionId = list[i]->id;
        addSubItem(*menu, Caption::literal(list[i]->name), kGroupMenu + i, logics ? 71 : 70)->onClick =
            [logics, definitionId](const PopupItem&) {
                EntRep* entity = currentEntity;
                // Checked again at the click, because the current entity may have changed and a
                // run may have started since the menu was filled.
                if (!entity || !MainApp || simulationActive())
                    return;
                GfxObjList& now = logics ? database().logics.members : *database().knowledges.getList();
                if (BaseObj* definition = memberWithId(now, definitionId))
                    placeAttachment(logics ? entity->addLogic(definition, 1, 0, 0)
                                           : entity->addKnowledge(definition, 1, 0, 0));
                MainApp->refreshAll();
            };
    }
}

// One "Add From" sub-menu per model, holding the items the model offers, each by kind and name.
void PopupDiag::addModelItemMenus()
{
    GfxObjList& models = database().models.members;
    for (int i = 0; i < models.nbElem(); ++i) {
        auto* model = static_cast<ModelRep*>(models[i]);
        PopupItem* menu = addItem(Caption::literal(poolPrintf("Add From %s", model->name)), i);
        for (const ModelItemKind& kind : kModelItems) {
            // getAll hands over a list that this pass owns and drops when the kind is done. The
            // entries keep copies of the kind and name, and attachModelItem looks the item up
            // again.
            const std::unique_ptr<GfxObjList> items = model->getAll(kind.type);
            for (BaseObj* item : *items) {
                if (isModelOnly(item))
                    continue;
                const std::string name = item->name;
                addSubItem(*menu, Caption::literal(item->name), kind.tag, kind.image)->onClick =
                    [type = kind.type, name](const PopupItem&) { attachModelItem(type, name); };
            }
        }
    }
}

void PopupDiag::attachModelItem(int type, const std::string& name)
{
    EntRep* entity = currentEntity;
    if (!entity || !MainApp)
        return;
    // Kind and name are the whole key; the model whose sub-menu was used is not passed on. An item
    // that can no longer be found is reported by name.
    BaseObj* item = database().models.find(type, name.c_str());
    if (!item) {
        TErrorDlg::ShowError("Error", poolPrintf("Cannot Find: %s!", name.c_str()), 1);
        return;
    }
    // During a run nothing is attached, yet the refresh below still happens. Otherwise the new
    // attachment takes the name the menu entry captured.
    if (!simulationActive())
        if (BhvRep* attached = entity->addModel(item, 0, 0)) {
            placeAttachment(attached);
            attached->rename(name.c_str(), 1);
        }
    MainApp->refreshAll();
}

void PopupDiag::onEntityDiagramMenu(int kind, const PopupItem* sender)
{
    EntRep* entity = currentEntity;
    if (!sender || !MainApp || !entity)
        return;
    const auto [x, y] = pointer();
    switch (sender->tag) {
    case kProperties: MainApp->openPropertyDialog("TEntProp", entity); break;
    case kGroup: {
        // The new group is handed back through currentAttachment. The old value is kept to tell a
        // new group from one left over: the code goes on when the call returned nonzero and the
        // pointer changed to something non-null.
        BaseObj* before = currentAttachment;
        if (!MainApp->newBehaviorGroup(x, y, nullptr) || currentAttachment == before || !currentAttachment)
            break;
        // A name is asked for in the logics view alone; in the knowledge and models views the
        // group stays as newBehaviorGroup left it.
        if (kind == BaseBhv::kLogicKind) {
            MainApp->askNewObjectName(*currentAttachment, currentAttachment->type);
            MainApp->repaintAll();
        }
        break;
    }
    case kAddText: MainApp->newTextNote(entity, x, y); break;
    case kRefresh: MainApp->sendSelection(entity, kRefreshCommand, ""); break;
    case kEditOpenGroup: MainApp->runCommand("openBehaviorProp"); break;
    default: break;
    }
}
