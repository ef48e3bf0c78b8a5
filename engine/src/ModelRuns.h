#pragma once

// The models' items the entities run: made at the run's start through the generated factories
// with their model, given the values of their attachment and init-ed; a component ticked at its
// rate after its entity's behaviours; all deleted at the run's stop. A data model only holds
// its values for the code that reads them.

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/qx_db.h"
#include "qx_models.h"

class UsrInterface;

namespace brx_engine {

// The sets a setUserData() takes, made from the values the workstation set; owned by the list,
// the nested ones too.
UsrInterface* valueSets(const std::vector<ValueSetDef>& values, std::vector<std::unique_ptr<UsrInterface>>& owned);

class ModelRuns {
public:
    ModelRuns() = default;
    ModelRuns(const ModelRuns&) = delete;
    ModelRuns& operator=(const ModelRuns&) = delete;
    ~ModelRuns() { clear(); }
    // The running simulation's, never destroyed: the engine clears it at each run's end.
    static ModelRuns& running();

    // The items attached to the design entity, made for the running one; an item whose factory
    // answers null is logged once and skipped.
    void attach(Qx_Entity& entity, const EntRep& design);
    // After the generated set-up: each item's defaults, its attachment's values, its own code,
    // then init.
    void start(int clockHz);
    // The same for the items attached to an entity made while the scenario runs; those of a
    // copy then take the values the source's items of their attachment hold now.
    void startLate(const Qx_Entity& entity, int clockHz, const Qx_Entity* source = nullptr);
    void beginCycle()
    {
        cursor_ = 0;
        ++cycle_;
    }
    // Items are attached between cycles only: the answer stands through a cycle.
    bool holdsAny() const { return !entities_.empty(); }
    // In the entity pass, after the entity's behaviours: its components due in this cycle.
    void step(Qx_Entity& entity)
    {
        if (entities_.empty())
            return;
        if (cursor_ < entities_.size() && entities_[cursor_].entity == &entity)
            tick(entities_[cursor_++]);
        else
            stepAway(entity);
    }
    // The entity's item of the kind (TT_Component, TT_DataModel ...) and name: the item's
    // definition name or its attachment's; null for none.
    Qx_Base* find(const Qx_Entity& entity, int type, const char* name) const;
    // Deletes the items and their models.
    void clear();
    // No further line for a factory that answered null already: a new run logs again.
    void forgetLogged() { logged_.clear(); }

private:
    struct Item {
        Qx_DataModel* item = nullptr;
        Qx_Component* component = nullptr;  // the item when it is a component
        std::unique_ptr<Qx_Base> attachment;  // what its setUserCode() takes as the behaviour
        const ModelDef* def = nullptr;
        long every = 0;  // a component's period in cycles, 0 never
        long next = 0;
        bool once = false;
    };
    struct Held {
        Qx_Entity* entity = nullptr;
        std::vector<Qx_Model*> models;
        std::vector<Item> items;
    };

    void tick(Held& held);
    void startItem(Item& item, int clockHz, Qx_DataModel* source = nullptr);
    void stepAway(Qx_Entity& entity);
    Qx_Model* modelOf(Held& held, int modelId);
    void logOnce(const std::string& line);

    std::vector<Held> entities_;
    std::unordered_map<const Qx_Entity*, size_t> index_;
    size_t cursor_ = 0;
    long cycle_ = 0;
    std::set<std::string> logged_;
};

} // namespace brx_engine
