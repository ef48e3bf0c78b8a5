#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "database/BaseObj.h"
#include "core/TokenFile.h"
#include "database/Repository.h"
#include "database/SqlDbRep.h"
#include "database/TypeIds.h"
#include "model/behaviour/BaseBhv.h"
#include "model/entities/DModRep.h"
#include "model/scenario/BatchRep.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/flightplan/FlightPoint.h"
#include "navigation/orbit/OrbitRep.h"

namespace {

// A shelf over an item list of the logic holder, written as the logic writes it. The list file of
// the actions holds the holder's delays after them, which the delays' own category keeps.
class ItemListShelf final : public ObjectShelf {
public:
    ItemListShelf(ItemList* list, BaseObj* holder, ItemList* delays) : list_(list), holder_(holder), delays_(delays) {}

    GfxObjList* members() override { return &list_->items; }
    BaseObj* holder() override { return holder_; }
    void clear() override { list_->clean(); }
    int load(FILE* file, int version) override
    {
        if (!list_->load(file, version))
            return 0;
        // The delays that follow are read past.
        DelayList delays;
        return !delays_ || delays.load(file, version);
    }
    int save(FILE* file) override
    {
        list_->items.save(file);
        if (delays_)
            delays_->items.save(file);
        return 1;
    }
    void addObject(BaseObj* object) override { list_->add(object); }
    void removeObject(BaseObj* object) override { list_->items.remove(object, MDELETE); }

private:
    ItemList* list_;
    BaseObj* holder_;
    ItemList* delays_;  // written after the list in the same file
};

// The shelf of the data models or the components of the model holder: their list, written as a
// model writes it. Objects put in keep the names the repository gave them.
class ModelItemShelf final : public ObjectShelf {
public:
    ModelItemShelf(DModList* list, BaseObj* holder) : list_(list), holder_(holder) {}

    GfxObjList* members() override { return &list_->members; }
    BaseObj* holder() override { return holder_; }
    void clear() override { list_->clear(); }
    int load(FILE* file, int version) override { return list_->load(file, version); }
    int save(FILE* file) override
    {
        list_->save(file);
        return 1;
    }
    void addObject(BaseObj* object) override { list_->members.add(object); }
    void removeObject(BaseObj* object) override { list_->remove(static_cast<DModRep*>(object)); }

private:
    DModList* list_;
    BaseObj* holder_;
};

// The shelf of the logics: their list reads and writes its section inline.
class LogicShelf final : public ObjectShelf {
public:
    explicit LogicShelf(LogkList* list, BaseObj* holder) : list_(list), holder_(holder) {}

    GfxObjList* members() override { return &list_->members; }
    BaseObj* holder() override { return holder_; }
    void clear() override { list_->clear(); }
    int load(FILE* file, int version) override { return list_->load(file, version, nullptr); }
    int save(FILE* file) override
    {
        list_->save(file, nullptr);
        return 1;
    }
    void addObject(BaseObj* object) override { list_->members.add(object); }
    void removeObject(BaseObj* object) override { list_->members.remove(object, MDELETE); }

private:
    LogkList* list_;
    BaseObj* holder_;
};

// The shelf of the knowledge: a list of its own, written inline.
class KnowShelf final : public ObjectShelf {
public:
    explicit KnowShelf(KnowList* list) : list_(list) {}

    GfxObjList* members() override { return &list_->members; }
    BaseObj* holder() override { return nullptr; }
    void clear() override { list_->clear(); }
    int load(FILE* file, int version) override
    {
        KnowList read;
        if (!read.load(file, version, nullptr))
            return 0;
        while (read.members.nbElem() > 0) {
            BaseObj* knowledge = read.members[0];
            read.members.remove(knowledge, MKEEP);
            list_->members.add(knowledge);
        }
        return 1;
    }
    int save(FILE* file) override
    {
        list_->save(file, nullptr);
        return 1;
    }
    void addObject(BaseObj* object) override { list_->add(static_cast<KnowRep*>(object)); }
    void removeObject(BaseObj* object) override { list_->delKnow(object); }

private:
    KnowList* list_;
};

// The shelf of the contexts, kept in the repository's knowledge holder.
class ContextShelf final : public ObjectShelf {
public:
    explicit ContextShelf(KnowRep* holder) : holder_(holder) {}

    GfxObjList* members() override { return &holder_->contexts.members; }
    BaseObj* holder() override { return holder_; }
    void clear() override { holder_->contexts.clean(); }
    int load(FILE* file, int version) override
    {
        if (!holder_->contexts.load(file, version))
            return 0;
        holder_->adoptItems();
        return 1;
    }
    int save(FILE* file) override
    {
        holder_->contexts.members.save(file);
        return 1;
    }
    void addObject(BaseObj* object) override { holder_->addItem(object); }
    void removeObject(BaseObj* object) override { holder_->delItem(object); }

private:
    KnowRep* holder_;
};

// The shelf of the groups: each list file record is a logic holding one group.
class GroupShelf final : public ObjectShelf {
public:
    explicit GroupShelf(GrpListRp* list) : list_(list) {}

    GfxObjList* members() override { return &list_->items; }
    BaseObj* holder() override { return nullptr; }
    void clear() override { list_->clean(); }
    int load(FILE* file, int version) override { return list_->load(file, version); }
    int save(FILE* file) override
    {
        list_->save(file);
        return 1;
    }
    void addObject(BaseObj* object) override { list_->items.add(object); }
    void removeObject(BaseObj* object) override { list_->remove(object->name); }

private:
    GrpListRp* list_;
};

// Moves every member of a list just read, whole, to the end of the kept one.
void moveMembers(GfxObjList& from, GfxObjList& to)
{
    while (from.nbElem() > 0)
        to.add(from.extract(0));
}

// The shelf of the batch runs: a list of their own, written inline, whose batches link among
// themselves by name. Only the database's list sets the simulation's batch flag.
// The shelf of the viewers: their list, written inline.
class ViewerShelf final : public ObjectShelf {
public:
    explicit ViewerShelf(ViewerList* list) : list_(list) {}

    GfxObjList* members() override { return &list_->members; }
    BaseObj* holder() override { return nullptr; }
    void clear() override { list_->clear(); }
    int load(FILE* file, int version) override
    {
        if (!list_->load(file, version))
            return 0;
        list_->members.resetModified();
        return 1;
    }
    int save(FILE* file) override
    {
        list_->save(file);
        return 1;
    }
    void addObject(BaseObj* object) override { list_->add(static_cast<ViewerRep*>(object)); }
    void removeObject(BaseObj* object) override { list_->members.remove(object, MDELETE); }

private:
    ViewerList* list_;
};

class BatchShelf final : public ObjectShelf {
public:
    explicit BatchShelf(BatchList* list) : list_(list) {}

    GfxObjList* members() override { return &list_->members; }
    BaseObj* holder() override { return nullptr; }
    void clear() override { list_->clear(); }
    int load(FILE* file, int version) override
    {
        if (!list_->load(file, version, nullptr))
            return 0;
        for (BaseObj* batch : list_->members)
            batch->resetModified();
        return 1;
    }
    int save(FILE* file) override
    {
        list_->save(file, nullptr);
        return 1;
    }
    void addObject(BaseObj* object) override
    {
        auto* batch = static_cast<BatchRep*>(object);
        batch->resetLink();
        list_->add(batch);
    }
    void removeObject(BaseObj* object) override
    {
        list_->members.forget(object);
        list_->members.remove(object, MDELETE);
    }

private:
    BatchList* list_;
};

// The shelf of the patterns: a list of their own, written inline.
class PatternShelf final : public ObjectShelf {
public:
    explicit PatternShelf(PatternList* list) : list_(list) {}

    GfxObjList* members() override { return &list_->members; }
    BaseObj* holder() override { return nullptr; }
    void clear() override { list_->clear(); }
    int load(FILE* file, int version) override
    {
        PatternList read;
        if (!read.load(file, version, nullptr))
            return 0;
        read.relink();
        moveMembers(read.members, list_->members);
        return 1;
    }
    int save(FILE* file) override
    {
        list_->save(file, nullptr);
        return 1;
    }
    void addObject(BaseObj* object) override { list_->add(static_cast<PatternRep*>(object)); }
    void removeObject(BaseObj* object) override { list_->members.remove(object, MDELETE); }

private:
    PatternList* list_;
};

// The shelf of the formations, kept in the repository's pattern holder.
class FormationShelf final : public ObjectShelf {
public:
    explicit FormationShelf(PatternRep* holder) : holder_(holder) {}

    GfxObjList* members() override { return &holder_->formations.members; }
    BaseObj* holder() override { return holder_; }
    void clear() override { holder_->formations.clear(); }
    int load(FILE* file, int version) override
    {
        if (!holder_->formations.load(file, version))
            return 0;
        holder_->resetModified();
        return 1;
    }
    int save(FILE* file) override
    {
        holder_->formations.members.save(file);
        return 1;
    }
    void addObject(BaseObj* object) override { holder_->addItem(object); }
    void removeObject(BaseObj* object) override { holder_->delItem(object); }

private:
    PatternRep* holder_;
};

// The shelf of the graphs or the models: their list, written inline. Add and Remove are the
// list's own insertion and deletion of one member.
template <class List, class Item, Item* (List::*Add)(Item*), void (List::*Remove)(BaseObj*, int)>
class InlineListShelf final : public ObjectShelf {
public:
    explicit InlineListShelf(List* list) : list_(list) {}

    GfxObjList* members() override { return &list_->members; }
    BaseObj* holder() override { return nullptr; }
    void clear() override { list_->clear(); }
    int load(FILE* file, int version) override
    {
        List read;
        if (!read.load(file, version, nullptr))
            return 0;
        moveMembers(read.members, list_->members);
        return 1;
    }
    int save(FILE* file) override
    {
        list_->save(file, nullptr);
        return 1;
    }
    void addObject(BaseObj* object) override
    {
        if (auto* item = dynamic_cast<Item*>(object))
            (list_->*Add)(item);
    }
    void removeObject(BaseObj* object) override { (list_->*Remove)(object, MDELETE); }

private:
    List* list_;
};

using GraphShelf = InlineListShelf<GraphList, GraphRep, &GraphList::add, &GraphList::remove>;
using ModelShelf = InlineListShelf<ModelList, ModelRep, &ModelList::addModel, &ModelList::delModel>;

// The shelf of the curve families or the charts, kept in the repository's graph holder.
template <class Item>
class GraphItemShelf final : public ObjectShelf {
public:
    GraphItemShelf(PlotList<Item>* list, GraphRep* holder) : list_(list), holder_(holder) {}

    GfxObjList* members() override { return &list_->members; }
    BaseObj* holder() override { return holder_; }
    void clear() override { list_->clear(); }
    int load(FILE* file, int version) override
    {
        PlotList<Item> read(list_->members.label());
        if (!read.load(file, version, getTypeName(Item::kType)))
            return 0;
        moveMembers(read.members, list_->members);
        holder_->adoptItems();
        return 1;
    }
    int save(FILE* file) override
    {
        list_->members.save(file);
        return 1;
    }
    void addObject(BaseObj* object) override { holder_->addItem(object); }
    void removeObject(BaseObj* object) override { holder_->delItem(object); }

private:
    PlotList<Item>* list_;
    GraphRep* holder_;
};

// The shelf of the entities or the catalog entries: a list of their own, written as the
// database writes its catalog, the count and then each entity's record.
class EntityShelf final : public RepShelf {
public:
    EntityShelf(DArray<EntRep>* list, int kind) : list_(list), kind_(kind) {}

    GfxObjList* members() override { return nullptr; }
    Base* find(int type, const char* name) override
    {
        for (EntRep* entity : *list_)
            if ((type == kAnyType || entity->type == type) && std::strcmp(entity->name, name) == 0)
                return entity;
        return nullptr;
    }
    BaseObj* holder() override { return nullptr; }
    void clear() override { list_->clean(MDELETE); }
    int load(FILE* file, int version) override
    {
        int32_t count = 0;
        if (!loadCount(file, getTypeName(kind_), count))
            return 0;
        for (int i = 0; i < count; ++i) {
            auto entity = std::make_unique<EntRep>(nullptr, kind_);
            if (!entity->load(file, version))
                return 0;
            entity->resetModified();
            list_->addElem(entity.release(), MULTIPLE);
        }
        return 1;
    }
    int save(FILE* file) override
    {
        saveNumbers(file, list_->nbElem());
        for (EntRep* entity : *list_)
            entity->save(file);
        return 1;
    }
    // The copy belongs to no scenario of the database, and its behaviours name their definitions
    // without holding the database's objects, which may go before the repository's copy.
    void add(Base* object) override
    {
        auto* entity = static_cast<EntRep*>(object);
        entity->setScenario(nullptr);
        for (GfxObjList* behaviours : {&entity->logics, &entity->knowledge, &entity->models})
            for (BaseObj* behaviour : *behaviours)
                if (auto* attached = dynamic_cast<BaseBhv*>(behaviour))
                    attached->definition = nullptr;
        list_->addElem(entity, MULTIPLE);
    }
    void remove(Base* object) override { list_->delItem(static_cast<EntRep*>(object), MDELETE, 1); }

private:
    DArray<EntRep>* list_;
    int kind_;
};

// The shelf of the SQL schemas: a section of its own, with its connection, written inline.
// Schemas put in keep the names the repository gave them.
class SqlShelf final : public ObjectShelf {
public:
    explicit SqlShelf(SqlDbList* list) : list_(list) {}

    GfxObjList* members() override { return list_->getList(); }
    BaseObj* holder() override { return nullptr; }
    void clear() override { list_->clear(); }
    int load(FILE* file, int version) override { return list_->load(file, version, nullptr); }
    int save(FILE* file) override
    {
        list_->save(file, nullptr);
        return 1;
    }
    void addObject(BaseObj* object) override
    {
        static_cast<SqlDbRep*>(object)->list = list_;
        members()->add(object);
        members()->sortByName();
    }
    void removeObject(BaseObj* object) override { members()->remove(object, MDELETE); }

private:
    SqlDbList* list_;
};

// A plan on the shelf leaves the navigation database of the section it came from: its points
// keep their names and positions, not the records, which the database may delete first.
void leaveDatabase(FlightPlan* plan)
{
    plan->rnav = nullptr;
    for (FlightPoint* point : plan->points)
        point->link = nullptr;
}

void leaveDatabase(OrbitRep*) {}

// The shelf of the flight plans or the orbits: a list of the navigation section's kind, written
// as the section writes it.
template <class List, class Item>
class NavListShelf final : public ObjectShelf {
public:
    explicit NavListShelf(List* list) : list_(list) {}

    GfxObjList* members() override { return list_->getList(); }
    BaseObj* holder() override { return nullptr; }
    void clear() override { list_->clear(); }
    int load(FILE* file, int version) override { return list_->load(file, version); }
    int save(FILE* file) override
    {
        list_->save(file);
        return 1;
    }
    void addObject(BaseObj* object) override
    {
        if (auto* item = dynamic_cast<Item*>(object)) {
            leaveDatabase(item);
            list_->add(item);
        }
    }
    void removeObject(BaseObj* object) override { list_->remove(object); }

private:
    List* list_;
};

std::unique_ptr<RepShelf> logicItemShelf(Repository& r, int kind)
{
    ItemList* list = nullptr;
    switch (kind) {
    case 5: list = &r.logicHolder.tasks; break;
    case 70: list = &r.logicHolder.states; break;
    case 6: list = &r.logicHolder.actions; break;
    case 8: list = &r.logicHolder.links; break;
    case 9: list = &r.logicHolder.choices; break;
    case 10: list = &r.logicHolder.synchros; break;
    case 13: list = &r.logicHolder.delays; break;
    default: return nullptr;
    }
    return std::make_unique<ItemListShelf>(list, &r.logicHolder, kind == 6 ? &r.logicHolder.delays : nullptr);
}

} // namespace

std::unique_ptr<RepShelf> databaseShelf(Repository& r, int kind)
{
    switch (kind) {
    case 1: return std::make_unique<LogicShelf>(&r.logics, nullptr);
    case 38: return std::make_unique<ModelShelf>(&r.models);
    case 7: return std::make_unique<GroupShelf>(&r.groups);
    // The list file of the actions holds the delays after them.
    case 5: case 70: case 6: case 8: case 9: case 10: case 13: return logicItemShelf(r, kind);
    case 28: return std::make_unique<KnowShelf>(&r.knowledge);
    case 29: return std::make_unique<ContextShelf>(&r.knowledgeHolder);
    case 18: return std::make_unique<ModelItemShelf>(&r.modelHolder.components, &r.modelHolder);
    case 40: return std::make_unique<ModelItemShelf>(&r.modelHolder.dataModels, &r.modelHolder);
    case 106: return std::make_unique<ModelItemShelf>(&r.modelHolder.glStudios, &r.modelHolder);
    case 105: return std::make_unique<ModelItemShelf>(&r.modelHolder.simulinks, &r.modelHolder);
    case 46: return std::make_unique<ModelItemShelf>(&r.modelHolder.mFiles, &r.modelHolder);
    case 41: return std::make_unique<GraphShelf>(&r.graphs);
    case 98: return std::make_unique<PatternShelf>(&r.patterns);
    case 42: return std::make_unique<GraphItemShelf<CurvesRep>>(&r.graphHolder.curves, &r.graphHolder);
    case 80: return std::make_unique<GraphItemShelf<ChartRep>>(&r.graphHolder.charts, &r.graphHolder);
    case 99: return std::make_unique<FormationShelf>(&r.patternHolder);
    case 65: return std::make_unique<ViewerShelf>(&r.viewers);
    case 81: return std::make_unique<BatchShelf>(&r.batches);
    case 14: return std::make_unique<EntityShelf>(&r.entities.entities, kind);
    case 63: return std::make_unique<EntityShelf>(&r.entities.catalog, kind);
    case 102: return std::make_unique<SqlShelf>(&r.sqlDbs);
    case 119: return std::make_unique<NavListShelf<FPlanList, FlightPlan>>(&r.flightPlans);
    case 131: return std::make_unique<NavListShelf<OrbitList, OrbitRep>>(&r.orbits);
    default: return nullptr;
    }
}
