/*
 * Makes the model items of each running entity, starts them, ticks their components and deletes
 * them. attach() stores one entry per entity and its position in index_; start() or startLate()
 * then readies the items, and step() runs what is due by the shared cycle_ counter. cursor_ spares
 * the lookup while the entity pass follows the order of attachment.
 */
#include "ModelRuns.h"

#include <algorithm>
#include <cmath>

#include "EngineLog.h"
#include "ValueMessages.h"
#include "core/RateTexts.h"
#include "engine/qx_param.h"

namespace brx_engine {

namespace {

// A component's rate in hertz from its definition's: a period of baseHz cycles; 0 for one that
// runs on events or by hand, which this engine has none of for components.
double hertzOf(const RateDef& rate)
{
    if (!(rate.period > 0) || rate.period >= kOnEventPeriod)
        return 0;
    // A period of 3 at a base of 60 gives 20 Hz; without a base it is 30 / 3 = 10 Hz.
    return (rate.baseHz > 0 ? rate.baseHz : 30) / rate.period;
}

const char* kindOf(int type)
{
    return type == TT_DataModel ? "data model" : "component";
}

} // namespace

UsrInterface* valueSets(const std::vector<ValueSetDef>& defs, std::vector<std::unique_ptr<UsrInterface>>& owned)
{
    // The list must outlive each use of the returned pointer. Nested calls may regrow it, which
    // moves the owning pointers but not the objects, so this pointer stays good.
    UsrInterface* sets = owned.emplace_back(std::make_unique<UsrInterface>("")).get();
    for (const ValueSetDef& def : defs) {
        auto set = std::make_unique<CInterface>(def.name.c_str());
        for (const auto& [item, text] : def.values)
            set->values().push_back({item, text});
        for (const ValueSetDef::Nested& nested : def.nested)
            set->nested().push_back({nested.item, valueSets(nested.sets, owned)});
        sets->sets().push_back({std::move(set)});
    }
    return sets;
}

ModelRuns& ModelRuns::running()
{
    static auto* runs = new ModelRuns;
    return *runs;
}

void ModelRuns::attach(Qx_Entity& entity, const EntRep& design)
{
    if (design.models.empty())
        return;
    Held held;
    held.entity = &entity;
    for (const ModelDef& def : design.models) {
        Qx_Model* model = modelOf(held, def.model);
        Qx_DataModel* made = nullptr;
        if (model && def.type == TT_Component)
            made = model->createComponent(def.definition);
        else if (model && def.type == TT_DataModel)
            made = model->createDataModel(def.definition);
        if (!made) {
            logOnce(std::string("The ") + kindOf(def.type) + " <" + def.name + "> of <" + design.name
                    + "> has no class in the simulation: it is skipped");
            continue;
        }
        Item& item = held.items.emplace_back();
        item.item = made;
        item.component = def.type == TT_Component ? static_cast<Qx_Component*>(made) : nullptr;
        // Points into the design's own list, which must stay in place until clear().
        item.def = &def;
        item.attachment = std::make_unique<Qx_Base>(def.type, def.id);
        item.attachment->setName(def.name.c_str());
        made->scenario = entity.scenario;
        made->entity = &entity;
        made->model = model;
        made->bhv = item.attachment.get();
        made->setName(def.item.c_str());
        if (item.component)
            item.component->Qx_CycleRate::reset(hertzOf(def.rate), 0, true);
    }
    // A model whose items all failed still needs an entry, or clear() would not find it to delete.
    if (held.items.empty() && held.models.empty())
        return;
    // Taken before the push, so it is the position the new entry gets. Positions stay right
    // because entries are removed only all at once.
    index_[&entity] = entities_.size();
    entities_.push_back(std::move(held));
}

Qx_Model* ModelRuns::modelOf(Held& held, int modelId)
{
    // Items of one entity that name the same model share one object; another entity gets its own.
    for (Qx_Model* model : held.models)
        if (model->getId() == modelId)
            return model;
    Qx_Model* model = createModel(modelId);
    if (!model)
        return nullptr;
    model->scenario = held.entity->scenario;
    model->entity = held.entity;
    held.models.push_back(model);
    return model;
}

void ModelRuns::start(int clockHz)
{
    cycle_ = 0;
    for (Held& held : entities_)
        for (Item& item : held.items)
            startItem(item, clockHz);
}

void ModelRuns::startLate(const Qx_Entity& entity, int clockHz, const Qx_Entity* source)
{
    auto found = index_.find(&entity);
    if (found == index_.end())
        return;
    // A source without an entry, or without an item of the same attachment id, leaves the new item
    // with its attachment's values.
    auto from = source ? index_.find(source) : index_.end();
    for (Item& item : entities_[found->second].items) {
        Qx_DataModel* held = nullptr;
        if (from != index_.end())
            for (const Item& sourceItem : entities_[from->second].items)
                if (!held && sourceItem.def->id == item.def->id)
                    held = sourceItem.item;
        startItem(item, clockHz, held);
    }
}

void ModelRuns::startItem(Item& item, int clockHz, Qx_DataModel* source)
{
    std::vector<std::unique_ptr<UsrInterface>> owned;
    // The order sets which value wins: defaults first, then the attachment's values, then those of
    // a copied item. User code and init() come last and see the result.
    item.item->setDefault();
    // The sets live in the local list, so they last through init() and are gone when this method
    // returns.
    item.item->setUserData(valueSets(item.def->values, owned));
    if (source)
        copyValues(*source, *item.item);
    item.item->setUserCode();
    item.item->init(INIT, NULL);
    if (!item.component)
        return;
    // Its init may have set another rate.
    const double hertz = item.component->frequency;
    // At a 60 Hz clock, 20 Hz gives every 3rd cycle and 25 Hz gives 2.4, rounded to 2. A rate
    // above the clock's, such as 200 Hz, is held to once a cycle, and 0 means no ticks.
    item.every = hertz > 0 ? std::max(1L, std::lround(clockHz / hertz)) : 0;
    item.once = !item.component->cycle;
    // Due from the next beginCycle() on: an item with a period of 3 started at cycle 0 runs in
    // cycles 1, 4 and 7.
    item.next = cycle_ + 1;
}

void ModelRuns::tick(Held& held)
{
    for (Item& item : held.items) {
        if (!item.every || cycle_ < item.next)
            continue;
        // Counted from the cycle it runs in, not the one it was due in, so missed ticks are not
        // caught up. A one-time component has its period cleared before its tic() and is passed
        // over from then on.
        item.next = item.once ? 0 : cycle_ + item.every;
        if (item.once)
            item.every = 0;
        item.component->tic();
    }
}

void ModelRuns::stepAway(Qx_Entity& entity)
{
    auto found = index_.find(&entity);
    if (found == index_.end())
        return;
    // Puts the cursor back in step, so the entities that follow match without a lookup again. An
    // entity without items returned above and left the cursor alone.
    cursor_ = found->second + 1;
    tick(entities_[found->second]);
}

Qx_Base* ModelRuns::find(const Qx_Entity& entity, int type, const char* name) const
{
    auto found = name ? index_.find(&entity) : index_.end();
    if (found == index_.end())
        return nullptr;
    for (const Item& item : entities_[found->second].items) {
        const bool ofType = type == TT_Component ? item.component != nullptr
                                                 : type == TT_DataModel && !item.component;
        if (ofType && (item.def->item == name || item.def->name == name))
            return item.item;
    }
    return nullptr;
}

void ModelRuns::logOnce(const std::string& line)
{
    if (logged_.insert(line).second)
        logLine(line);
}

void ModelRuns::clear()
{
    // The items first: their clean-up may still reach their model and entity.
    for (Held& held : entities_) {
        for (Item& item : held.items)
            delete item.item;
        for (Qx_Model* model : held.models)
            delete model;
    }
    // The attachments go only now, so each item's bhv pointer held through its destructor.
    entities_.clear();
    index_.clear();
    cursor_ = 0;
}

} // namespace brx_engine
