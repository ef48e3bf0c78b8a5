// The engine's reader of the runtime copy: the workstation's own readers, their objects turned
// into the engine's. Built with the workstation's libraries into one object of which only
// readRuntimeCopy stays global.

#include "RuntimeCopy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "core/UniqueId.h"
#include "database/CodeItem.h"
#include "database/CIntfcItem.h"
#include "database/CInterface.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "launch/GenerationStamp.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/RoutineRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelRep.h"
#include "interop/lan/SocketList.h"
#include "interop/lan/SocketRep.h"
#include "model/scenario/BatchRep.h"
#include "model/scenario/PlanDef.h"
#include "terrain/TerrainRep.h"
#include "viewers/HmiRep.h"

namespace brx_engine {

namespace {

// N is taken from the field itself, so a longer text is cut to N - 1 characters and a closing
// zero: "Transporter" in a field of 8 becomes "Transpo". A null text gives an empty name.
template <size_t N>
void copyName(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text ? text : "");
}

// The ids of the definitions the behaviours of a list were made from.
std::vector<int> definitionIds(const GfxObjList& behaviours)
{
    // Behaviours without a definition are left out, by the same test as in attached, so for one
    // list the id at an index here belongs to the behaviour at that index there.
    std::vector<int> ids;
    for (BaseObj* behaviour : behaviours)
        if (auto* attached = dynamic_cast<BhvRep*>(behaviour); attached && attached->definition)
            ids.push_back(attached->definition->id);
    return ids;
}

PointDef pointOf(::PointRep* point);

// The attached behaviours of a list of a design entity, each with the index of the one its exit
// link reaches.
std::vector<ValueSetDef> valuesOf(const ::UsrInterface* sets);

std::vector<BehaviourDef> attached(const GfxObjList& behaviours)
{
    // The behaviours kept are gathered before any is described, because next is an index into the
    // result and an exit may reach a behaviour further on. In a list A, X, B where X has no
    // definition, an exit from A to B gives next 1, not 2.
    std::vector<BhvRep*> made;
    for (BaseObj* behaviour : behaviours)
        if (auto* logic = dynamic_cast<BhvRep*>(behaviour); logic && logic->definition)
            made.push_back(logic);
    std::vector<BehaviourDef> defs;
    for (BhvRep* logic : made) {
        BehaviourDef def;
        def.id = logic->id;
        def.name = logic->name;
        def.definition = logic->definition->id;
        def.inactiveAtStart = logic->inactiveAtStart;
        def.disabled = logic->isDisabled();
        def.entry = pointOf(logic->getPoint(kEntryPoint));
        def.exit = pointOf(logic->getPoint(kExitPoint));
        def.values = valuesOf(logic->userInterface);
        // The target is matched by object. When the exit reaches nothing, or a behaviour that was
        // left out, next keeps its default.
        for (size_t i = 0; i < made.size(); ++i)
            if (logic->exitTarget() == made[i])
                def.next = static_cast<int>(i);
        defs.push_back(def);
    }
    return defs;
}

RateDef rateOf(const CycleRate& rate);

// The values of the sets, nested sets within.
std::vector<ValueSetDef> valuesOf(const ::UsrInterface* sets)
{
    // An item goes either to nested, with its own sets read by the same function, or to values,
    // never to both. No sets at all give an empty list. The recursion fills a vector of its own,
    // so the reference def stays valid through it.
    std::vector<ValueSetDef> defs;
    if (!sets)
        return defs;
    for (const ::CInterface* set : sets->sets) {
        ValueSetDef& def = defs.emplace_back();
        def.name = set->className;
        for (const CIntfcItem* item : set->items) {
            if (item->nested)
                def.nested.push_back({item->name, valuesOf(item->nested)});
            else
                def.values.emplace_back(item->name, item->value);
        }
    }
    return defs;
}

// The enabled model items attached to the entity.
std::vector<ModelDef> attachedModels(const GfxObjList& models)
{
    std::vector<ModelDef> defs;
    for (BaseObj* behaviour : models) {
        auto* attached = dynamic_cast<BhvRep*>(behaviour);
        // Other behaviours, and those with no definition, come out of the cast as null and are
        // skipped below.
        auto* item = attached ? dynamic_cast<DModRep*>(attached->definition) : nullptr;
        // Either side can switch a model off: the attachment on this entity, or the item itself
        // for every entity that uses it.
        if (!item || attached->isDisabled() || item->disabled)
            continue;
        ModelDef& def = defs.emplace_back();
        def.id = attached->id;
        def.name = attached->name;
        def.item = item->name;
        def.definition = item->id;
        def.type = item->type;
        // 0 stands for an item that no model owns.
        def.model = item->ownerModel ? item->ownerModel->id : 0;
        // Only some items run at a rate of their own; for the others rate keeps its default.
        if (auto* rate = dynamic_cast<CycleRate*>(item))
            def.rate = rateOf(*rate);
        def.values = valuesOf(attached->userInterface);
    }
    return defs;
}

// The points of the entity's enabled plan.
std::vector<PlanPointDef> planOf(const PlanDef* plan)
{
    // A disabled plan gives no points, just as a missing one does. A point without a routine is
    // kept with the routine -1, so the order and number of the points stay those of the design.
    std::vector<PlanPointDef> points;
    if (!plan || !plan->enabled)
        return points;
    for (const PlanPoint* point : plan->points)
        points.push_back({point->name, point->position, point->routine ? point->routine->id : -1,
                          valuesOf(point->parameters)});
    return points;
}

// What the engine keeps of a design entity: its record, place, motion, class, attached
// behaviours and models and its plan.
void copyEntity(::EntRep& design, EntRep& into)
{
    // Fills an entity that exists already, since the player is a part of its scenario while the
    // other entities are made by engineEntity.
    into.id = design.id;
    copyName(into.name, design.name);
    copyName(into.className, design.className);
    // Without a record the place, speed, heading and pitch keep the values the engine's entity
    // began with.
    if (const EntRecord* record = design.rec) {
        // The size is that of the engine's record, so the design's record must have at least as
        // many bytes, in the same layout.
        std::memcpy(into.record, record->bytes, sizeof into.record);
        into.pos = WCoord(record->x(), record->y(), record->z());
        into.speed = record->speed();
        into.heading = record->heading();
        into.pitch = record->pitch();
    }
    into.logics = definitionIds(design.logics);
    into.knowledges = definitionIds(design.knowledge);
    into.behaviours = attached(design.logics);
    into.knowledgeBehaviours = attached(design.knowledge);
    into.models = attachedModels(design.models);
    into.plan = planOf(design.plan);
    // The loop flag is taken even from a disabled plan, whose list of points is empty.
    into.planLoops = design.plan && design.plan->restartAtEnd;
}

EntRep* engineEntity(::EntRep& design)
{
    // The caller takes over the new entity; copyDesign puts it straight into its scenario's list.
    auto* entity = new EntRep;
    copyEntity(design, *entity);
    return entity;
}

// A catalog entry with the entries a unit's members are made from.
EntRep* catalogEntry(::EntRep& design)
{
    // Only an entry whose record says it is a unit gets members. Each member is copied the same
    // way, so a unit within a unit brings its own members along. Members that are no design
    // entities are skipped.
    EntRep* entry = engineEntity(design);
    if (design.rec && design.rec->isUnit())
        for (EntScnRep* member : design.members)
            if (auto* memberDesign = dynamic_cast<::EntRep*>(member))
                entry->members.push_back(catalogEntry(*memberDesign));
    return entry;
}

RateDef rateOf(const CycleRate& rate)
{
    // The values are matched by position, so their order has to follow RateDef.
    return {rate.period, rate.cycleAt, rate.fixedHz, rate.baseHz};
}

// A stored time text: blanks were kept as '_'.
std::string timeText(const char* stored)
{
    // The length is bounded by the field's size because a text that fills the field may have no
    // closing zero. As an example, "12_30" becomes "12 30".
    std::string text(stored, strnlen(stored, TriggerRep::kTimeSize));
    for (char& c : text)
        if (c == '_')
            c = ' ';
    return text;
}

std::vector<std::string> reactionNames(const char* text)
{
    // Splits at the commas and trims blanks and tabs around each name, while blanks inside a name
    // stay. "fire, , move left " gives "fire" and "move left", the blank piece being dropped. A
    // null text gives no names.
    std::vector<std::string> names;
    std::stringstream list(text ? text : "");
    for (std::string name; std::getline(list, name, ',');) {
        const size_t first = name.find_first_not_of(" \t");
        if (first != std::string::npos)
            names.push_back(name.substr(first, name.find_last_not_of(" \t") - first + 1));
    }
    return names;
}

// The rate comes as a pointer of its own because a trigger does not hold one: points, delays and
// links are both and pass themselves twice. With null the definition keeps its default rate.
TriggerDef triggerOf(const TriggerRep& trigger, const CycleRate* rate)
{
    TriggerDef def;
    def.timeKind = trigger.timeKind;
    def.reactionKind = trigger.reactionKind;
    def.conditionKind = trigger.conditionKind;
    def.time = timeText(trigger.time);
    def.randomMin = timeText(trigger.randomMin);
    def.randomMax = timeText(trigger.randomMax);
    def.absolute = trigger.absoluteTime;
    def.distribution = trigger.distribution;
    def.names = reactionNames(trigger.reactNames);
    if (rate)
        def.rate = rateOf(*rate);
    return def;
}

ReactionDef reactionOf(const ReactRep& reaction)
{
    return {reaction.type, reaction.eventName, reaction.value, reaction.scope,
            reaction.argument ? reaction.argument : ""};
}

PointDef pointOf(::PointRep* point)
{
    PointDef def;
    // A missing point returns the default definition; present is set only for a point that exists.
    if (!point)
        return def;
    def.present = true;
    def.id = point->id;
    def.disabled = point->disabled != 0;
    def.trigger = triggerOf(*point, point);
    def.reaction = reactionOf(point->reaction);
    def.exitMode = point->exitMode;
    def.persistent = point->persistent;
    return def;
}

// The logic's nodes in the order of its lists, each node's index by its object.
class DiagramCopy {
public:
    explicit DiagramCopy(LogkRep& logic)
    {
        // The nodes are all added before any is completed, because an arrow may lead to a node of
        // a later list and a group may come after the nodes inside it. The links come last for the
        // same reason. A node's index is its place in this order of lists, so changing the order
        // renumbers the targets and ends.
        def_.id = logic.id;
        def_.name = logic.name;
        def_.reaction = reactionOf(logic.reaction);
        ItemList* lists[] = {&logic.tasks,     &logic.states, &logic.actions,  &logic.choices, &logic.splitters,
                             &logic.delays,    &logic.synchros, &logic.watchers, &logic.groups};
        for (ItemList* list : lists)
            for (BaseObj* node : list->items)
                add(node);
        for (size_t i = 0; i < nodes_.size(); ++i)
            complete(*nodes_[i], def_.nodes[i]);
        for (BaseObj* item : logic.links.items)
            if (auto* link = dynamic_cast<LinkRep*>(item))
                def_.links.push_back(linkOf(*link));
    }
    // Moves the definition out, so it can be called once; copyDesign does so on a temporary.
    LogicDef take() { return std::move(def_); }

private:
    void add(BaseObj* node)
    {
        // Takes what the node knows by itself. Each cast that succeeds adds the fields of that
        // kind, and what leads to other nodes waits for complete.
        NodeDef def;
        def.id = node->id;
        def.type = node->type;
        def.name = node->name;
        def.folder = node->folder ? node->folder : "";
        if (auto* rate = dynamic_cast<CycleRate*>(node))
            def.rate = rateOf(*rate);
        if (auto* task = dynamic_cast<TaskRep*>(node))
            def.restart = task->restart;
        if (auto* group = dynamic_cast<GroupRep*>(node))
            def.reentrant = group->reentrant;
        if (auto* watcher = dynamic_cast<WatchRep*>(node))
            def.disabled = watcher->disabled;
        if (auto* delay = dynamic_cast<DelayRep*>(node))
            def.trigger = triggerOf(*delay, delay);
        // The size before the push is the index the node gets in both nodes_ and def_.nodes, which
        // must grow together: with three nodes added, the next one is 3.
        index_[node] = static_cast<int>(nodes_.size());
        nodes_.push_back(node);
        def_.nodes.push_back(def);
    }
    // The node an end stands for: a point stands for its owner; -1 for none.
    int indexOf(Base* end) const
    {
        // A null end, or one that is no object, passes through the casts as null, which is not in
        // the index, and so gives -1.
        auto* object = dynamic_cast<BaseObj*>(end);
        if (auto* point = dynamic_cast<::PointRep*>(object))
            object = point->pointOwner;
        auto found = index_.find(object);
        return found == index_.end() ? -1 : found->second;
    }
    ArrowDef arrowOf(ArrowRep* arrow) const
    {
        ArrowDef def;
        if (!arrow)
            return def;
        def.present = true;
        def.atEnd = arrow->atEnd;
        def.immediate = arrow->immediate;
        // An arrow can be present with the target -1 when its end is not a node of this logic.
        def.target = indexOf(arrow->target);
        def.reaction = reactionOf(arrow->reaction);
        return def;
    }
    void complete(BaseObj& node, NodeDef& def) const
    {
        // An action with a delay takes its trigger from that delay and also keeps the delay's
        // index, which is -1 when the delay is not among the nodes of the logic.
        if (auto* action = dynamic_cast<ActnRep*>(&node); action && action->delay) {
            def.trigger = triggerOf(*action->delay, action->delay);
            def.delay = indexOf(action->delay);
        }
        def.entry = pointOf(node.getPoint(kEntryPoint));
        def.exit = pointOf(node.getPoint(kExitPoint));
        // The first cast that succeeds decides, with the general StateObj tried last. For a choice
        // arrow is the yes side and second the no side; for a splitter arrow is the right and
        // second the left. The other kinds have one way out and leave second at its default.
        if (auto* choice = dynamic_cast<ChoiceRep*>(&node)) {
            def.arrow = arrowOf(choice->yes);
            def.second = arrowOf(choice->no);
        } else if (auto* splitter = dynamic_cast<SplitRep*>(&node)) {
            def.arrow = arrowOf(splitter->right);
            def.second = arrowOf(splitter->left);
            def.triggerDelay = splitter->triggerDelay;
            def.absolute = splitter->timeMode == 1;
        } else if (auto* synchro = dynamic_cast<SyncRep*>(&node)) {
            def.arrow = arrowOf(synchro->exitLink);
            def.arrival = reactionOf(synchro->arrival);
            def.triggerDelay = synchro->triggerDelay;
            def.absolute = synchro->timeMode == 1;
        } else if (auto* delay = dynamic_cast<DelayRep*>(&node)) {
            def.arrow = arrowOf(delay->exitLink);
        } else if (auto* box = dynamic_cast<StateObj*>(&node)) {
            def.arrow = arrowOf(box->exitLink);
        }
        // A node names its group by path: with a group "Move" in the folder "Attack", the nodes
        // whose folder is "Attack::Move" get that group's index. A node with an empty folder
        // belongs to no group, and if two groups had the same path the later one would be taken.
        for (size_t i = 0; i < nodes_.size(); ++i)
            if (nodes_[i]->type == GroupRep::kType && !def.folder.empty()
                && def.folder == scopedPath(*nodes_[i]))
                def.group = static_cast<int>(i);
    }
    static std::string scopedPath(const BaseObj& group)
    {
        // A group at the top has no folder, or an empty one, and its path is its name alone.
        return group.folder && *group.folder ? std::string(group.folder) + "::" + group.name : group.name;
    }
    LinkDef linkOf(LinkRep& link) const
    {
        LinkDef def;
        def.id = link.id;
        def.name = link.name;
        def.folder = link.folder ? link.folder : "";
        // Both ends go through indexOf, so a link drawn between points joins the nodes that own
        // them, and an end outside the logic is -1.
        def.from = indexOf(link.source);
        def.to = indexOf(link.target);
        def.trigger = triggerOf(link, &link);
        def.reaction = reactionOf(link.reaction);
        return def;
    }

    LogicDef def_;
    std::vector<BaseObj*> nodes_;
    std::map<const BaseObj*, int> index_;
};

KnowledgeDef knowledgeOf(KnowRep& knowledge)
{
    KnowledgeDef def;
    def.id = knowledge.id;
    def.name = knowledge.name;
    // Members that are no contexts are skipped, so an index in contexts may differ from the one in
    // the design's list.
    for (BaseObj* member : knowledge.contexts.members)
        if (auto* context = dynamic_cast<CntxtRep*>(member))
            def.contexts.push_back({context->id, context->name, rateOf(*context), pointOf(context->getPoint(kEntryPoint)),
                                    pointOf(context->getPoint(kExitPoint))});
    return def;
}

// The ArcInfo layers of a terrain with their shapes' types and values.
std::vector<GisLayerDef> gisLayersOf(const TerrainRep* terrain)
{
    std::vector<GisLayerDef> defs;
    if (!terrain)
        return defs;
    // Each shape is taken by type, type text and values alone; its geometry is not copied.
    for (const ArcInfLayer& layer : terrain->arcInfo.layers) {
        GisLayerDef& def = defs.emplace_back();
        def.name = layer.name;
        def.fields = layer.fieldNames;
        for (const ArcInfShp& shape : layer.shapes)
            def.shapes.push_back({shape.type, shape.typeText, shape.values.strings()});
    }
    return defs;
}

// The runtime window of the HMI design.
HmiDef hmiOf(const ::HmiRep& hmi)
{
    HmiDef def;
    def.title = hmi.title;
    def.x = hmi.x;
    def.y = hmi.y;
    def.width = hmi.frameWidth;
    def.height = hmi.frameHeight;
    def.resizable = hmi.resizable;
    return def;
}

// Count bytes into the empty into, read in blocks up to the file's end; false when the end comes
// first.
bool readBytes(FILE* file, size_t count, std::string& into)
{
    char block[4096];
    // The starting read of 1 only lets the loop begin; after that a read of 0 ends it. For 10000
    // bytes the blocks are 4096, 4096 and 1808. A count of 0 reads nothing and succeeds.
    for (size_t left = count, read = 1; left > 0 && read > 0; left -= read) {
        read = std::fread(block, 1, std::min(sizeof block, left), file);
        into.append(block, read);
    }
    // Compares the whole length, which is why into must come in empty.
    return into.size() == count;
}

// A scenario's feature parts: their count, then each part after its manager's name line and a
// line of the part's size in bytes. Empty, or why the reading stopped.
std::string readFeatureParts(FILE* file, ScnRep& scenario)
{
    int count = 0;
    if (loadNumbers(file, count) != 1 || count < 0)
        return "the runtime copy ends before its features";
    for (int i = 0; i < count; ++i) {
        char name[kNameSize + 1] = "";
        char size[32] = "";
        // The line break has to fit in the buffer with the name, so a name has at most kNameSize -
        // 1 characters. A longer one is refused here, as its rest would otherwise be read as the
        // size.
        if (!std::fgets(name, sizeof name, file) || !std::strchr(name, '\n') || !std::fgets(size, sizeof size, file))
            return "a feature manager's name is missing or too long";
        name[std::strcspn(name, "\r\n")] = 0;
        const std::string manager = std::string("<") + name + ">";
        char* end = nullptr;
        const long bytes = std::strtol(size, &end, 10);
        // The number must be there, must not be negative and must run up to the line break: "120"
        // is taken, while "-5", "120 x" and an empty line are refused.
        if (end == size || bytes < 0 || (*end != '\n' && *end != '\r'))
            return "the size of the features of " + manager + " is no size";
        FeaturePart part{name, {}};
        // The part's bytes begin right after the size line and are counted, not parsed, so a part
        // may hold line breaks of its own.
        if (!readBytes(file, static_cast<size_t>(bytes), part.bytes))
            return "the runtime copy ends inside the features of " + manager;
        // Parts read before a failure stay in the scenario; featuresUnread tells that the list is
        // not whole.
        scenario.featureParts.push_back(std::move(part));
    }
    return {};
}

// Past the side sections appended after the generation stamp, read by the workstation's own
// readers into the design's scenarios: each scenario's feature parts, kept in its copy in into,
// then the meshes, the winds and the roads. Empty, or why the reading stopped.
std::string readSideSections(FILE* file, ::Database& design, Database& into)
{
    // The file is read straight through, so these loops must keep its order: for two scenarios,
    // features 1 and 2, meshes 1 and 2, winds 1 and 2, roads 1 and 2. It also needs into to hold
    // the scenarios in the design's order, as copyDesign leaves them. A failure ends the reading,
    // since the place of the next section is then unknown.
    for (ScnRep* scenario : into.scenarios)
        if (scenario->featuresUnread = readFeatureParts(file, *scenario); !scenario->featuresUnread.empty())
            return scenario->featuresUnread;
    for (::ScnRep* scenario : design.scenarios)
        if (!scenario->meshes.load(file, kFormatVersion))
            return "the meshes of the runtime copy cannot be read";
    for (::ScnRep* scenario : design.scenarios) {
        // The winds of each scenario begin with a version number of their own, unlike the meshes
        // and roads, which are read at the program's format version.
        int version = 0;
        if (loadNumbers(file, version) != 1 || !scenario->winds.load(file, version))
            return "the winds of the runtime copy cannot be read";
    }
    for (::ScnRep* scenario : design.scenarios)
        if (!scenario->roads.load(file, kFormatVersion))
            return "the roads of the runtime copy cannot be read";
    return {};
}

// The HMI part that closes the copy: the number of sprite managers, then their parts, kept as
// they stand for the simulation's side of their plug-ins.
void readHmiPart(FILE* file, ::Database& design, Database& into)
{
    HmiDef& hmi = into.hmi;
    // A side section that fails leaves the position in the file unknown, so the HMI part is not
    // tried and its unread text takes over the reason.
    hmi.unread = readSideSections(file, design, into);
    if (!hmi.unread.empty())
        return;
    if (loadNumbers(file, hmi.managers) != 1 || hmi.managers < 0) {
        // A failed or negative count is put back to 0, so that managers never announces parts that
        // were not read.
        hmi.managers = 0;
        hmi.unread = "the runtime copy holds no HMI part";
        return;
    }
    char block[4096];
    // No size is stored for these parts: everything up to the end of the file belongs to them,
    // which is why nothing can be read after this.
    for (size_t read; (read = std::fread(block, 1, sizeof block, file)) > 0;)
        hmi.parts.append(block, read);
}

} // namespace

// The LAN settings and the enabled sockets of a LAN manager that is not disabled.
LanDef lanOf(SocketList& lan)
{
    LanDef def;
    def.source_id = lan.sourceId;
    def.filter_out = lan.filterOut;
    def.connect_mode = lan.connectMode;
    // A disabled manager still passes on its settings, but none of its sockets.
    if (lan.disabled)
        return def;
    for (BaseObj* item : lan.items)
        if (auto* socket = dynamic_cast<SocketRep*>(item); socket && !socket->disabled)
            def.sockets.push_back({socket->id, socket->name, socket->sockType == SocketRep::kTcp,
                                   socket->mode == SocketRep::kReceive, socket->cast, socket->ip,
                                   static_cast<int>(portNumber(socket->port))});
    return def;
}

void copyDesign(::Database& design, Database& into)
{
    // Whatever into held is dropped first, so the result is the design alone and not a mix of two
    // copies.
    into.clear();
    for (::ScnRep* source : design.scenarios) {
        auto* scenario = new ScnRep;
        scenario->id = source->id;
        copyName(scenario->name, source->name);
        for (::EntRep* entity : source->entities)
            scenario->members.push_back(engineEntity(*entity));
        // A scenario may have no catalog; its copy then has an empty one.
        if (source->catalog)
            for (::EntRep* entry : *source->catalog)
                scenario->catalog.push_back(catalogEntry(*entry));
        copyEntity(source->player, scenario->player);
        scenario->gisLayers = gisLayersOf(source->terrain.get());
        into.scenarios.push_back(scenario);
    }
    // Disabled logics are left out here, but definitionIds does not look at that flag. Knowledge
    // has no such test and is copied whole.
    for (BaseObj* logic : design.logics.members)
        if (auto* diagram = dynamic_cast<LogkRep*>(logic); diagram && !diagram->disabled)
            into.logics.push_back(DiagramCopy(*diagram).take());
    for (BaseObj* knowledge : design.knowledges.members)
        if (auto* diagram = dynamic_cast<KnowRep*>(knowledge))
            into.knowledges.push_back(knowledgeOf(*diagram));
    into.options = {design.options.monitor, design.options.watchers, design.options.rtIntfc};
    // start only tells whether the design has a batch to begin with; the list below holds the
    // batches either way.
    into.batchs.start = design.batches.startingBatch() != nullptr;
    for (BaseObj* member : design.batches.members)
        if (auto* batch = dynamic_cast<BatchRep*>(member))
            into.batchs.defs.push_back({batch->id, batch->runs, batch->scenario});
    into.lan = lanOf(design.networks.lan);
    // Taken after the reading, so the ids given to objects during it are counted in.
    into.lastId = design.lastId;
    into.hmi = hmiOf(design.hmi);
    const Logger& logger = design.logger;
    // An empty folder means the logger's default one, settled here so that the engine gets a
    // folder it can use as it stands.
    into.logger = {logger.period, logger.folder.empty() ? Logger::defaultFolder() : logger.folder,
                   logger.commandEvents != 0, logger.graphicsEvents != 0, logger.userData != 0};
}

bool readRuntimeCopy(const char* path, Database& into)
{
    // Cleared before anything can fail, so a null path or a file that does not open leaves into
    // empty and not with an earlier copy.
    into.clear();
    // The file is closed on every way out; a null pointer is never handed to fclose, as unique_ptr
    // calls its deleter only for a file it holds.
    std::unique_ptr<FILE, int (*)(FILE*)> file(path ? std::fopen(path, "r") : nullptr, std::fclose);
    if (!file)
        return false;
    // The program's one database, which the workstation's objects expect, emptied again after.
    ::Database& design = ::database();
    design.clear();
    // The simulation has no id file: the objects the reading adds take ids past the copy's last.
    IdCounterScope ids(&design.lastId);
    // The options stand at the head of the file and have to be parsed before the contents; when
    // they fail, nothing more is read.
    bool read = design.options.parse(file.get());
    // The flag is shared by the whole program, so it is raised for this one call and lowered right
    // after it.
    if (read) {
        // The side sections appended after the contents have no reader of their runtime forms.
        runtimeCopy = true;
        design.readContents(file.get(), nullptr);
        runtimeCopy = false;
        // The contents report trouble through the database: a refusal to save it counts as a
        // failed read.
        read = !design.saveRefusal();
    }
    // This has to come before copyDesign, which passes over behaviours that have no definition.
    if (read)
        design.relink();  // the entities find the logics and knowledge they run
    if (read) {
        copyDesign(design, into);
        // A copy written before any generation holds no stamp: its side sections follow the
        // contents.
        const long contentsEnd = std::ftell(file.get());
        into.generation = readGenerationStamp(file.get());
        if (!into.generation)
            std::fseek(file.get(), contentsEnd, SEEK_SET);
        // The design must still be filled here, as the side sections are loaded into its
        // scenarios. A failure in them does not change the result: the copy counts as read, and
        // hmi.unread holds the reason.
        readHmiPart(file.get(), design, into);
    }
    // Reached after a failed read as well, so that the shared database does not keep half a design
    // for its next user.
    design.clear();
    return read;
}

} // namespace brx_engine
