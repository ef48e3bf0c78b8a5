#include <initializer_list>
#include <vector>

#include "core/GuiLog.h"
#include "database/BaseObj.h"
#include "core/TokenFile.h"
#include "database/Repository.h"
#include "database/TypeIds.h"
#include "model/entities/DModRep.h"
#include "model/scenario/BatchRep.h"

namespace {

// A shelf over lists of kinds not built yet. They hold no object, so a list file reads only
// when its lists are empty, and lists that were given objects cannot be written.
class EmptyListShelf final : public RepShelf {
public:
    EmptyListShelf(EmptyList* list, BaseObj* holder, EmptyList* following = nullptr)
        : list_(list), holder_(holder), following_(following)
    {
    }

    GfxObjList* members() override { return list_->getList(); }
    BaseObj* holder() override { return holder_; }
    void clear() override
    {
        while (members()->nbElem() > 0)
            list_->remove((*members())[0]);
    }
    int load(FILE* file, int version) override
    {
        if (!list_->load(file, version, nullptr))
            return 0;
        // The list that follows belongs to a category of its own: it is read past, not kept.
        return !following_ || EmptyList(following_->what()).load(file, version, nullptr);
    }
    int save(FILE* file) override
    {
        for (EmptyList* list : {list_, following_}) {
            if (!list)
                continue;
            if (list->members.nbElem() > 0) {
                guiLogPrintf("Cannot write %s: this build cannot write them yet\n", list->what());
                return 0;
            }
            list->save(file, nullptr);
        }
        return 1;
    }
    void add(BaseObj* object) override { members()->add(object); }
    void remove(BaseObj* object) override { list_->remove(object); }

private:
    EmptyList* list_;
    BaseObj* holder_;
    EmptyList* following_;  // written after the list in the same file
};

// A shelf over the item lists of the logic holder. Their kinds are not built yet either: a list
// file reads only when its lists are empty, and lists that were given items cannot be written.
class ItemListShelf final : public RepShelf {
public:
    ItemListShelf(ItemList* list, BaseObj* holder, const char* what, bool delaysFollow)
        : list_(list), holder_(holder), what_(what), delaysFollow_(delaysFollow)
    {
    }

    GfxObjList* members() override { return &list_->items; }
    BaseObj* holder() override { return holder_; }
    void clear() override { list_->clean(); }
    int load(FILE* file, int version) override
    {
        if (!list_->load(file, version))
            return 0;
        // The delays that follow belong to a category of their own: they are read past.
        DelayList delays;
        return !delaysFollow_ || delays.load(file, version);
    }
    int save(FILE* file) override
    {
        if (list_->items.nbElem() > 0) {
            guiLogPrintf("Cannot write the %s items: this build cannot write them yet\n", what_);
            return 0;
        }
        saveNumbers(file, 0);
        if (delaysFollow_)
            saveNumbers(file, 0);
        return 1;
    }
    void add(BaseObj* object) override { list_->add(object); }
    void remove(BaseObj* object) override { list_->items.remove(object, MDELETE); }

private:
    ItemList* list_;
    BaseObj* holder_;
    const char* what_;
    bool delaysFollow_;
};

// The shelf of the data models or the components of the model holder: their list, written as a
// model writes it. Objects put in keep the names the repository gave them.
class ModelItemShelf final : public RepShelf {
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
    void add(BaseObj* object) override { list_->members.add(object); }
    void remove(BaseObj* object) override { list_->remove(static_cast<DModRep*>(object)); }

private:
    DModList* list_;
    BaseObj* holder_;
};

// The shelf of the logics: their list reads and writes its section inline.
class LogicShelf final : public RepShelf {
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
    void add(BaseObj* object) override { list_->members.add(object); }
    void remove(BaseObj* object) override { list_->members.remove(object, MDELETE); }

private:
    LogkList* list_;
    BaseObj* holder_;
};

// The shelf of the knowledge: a list of its own, written inline.
class KnowShelf final : public RepShelf {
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
    void add(BaseObj* object) override { list_->add(static_cast<KnowRep*>(object)); }
    void remove(BaseObj* object) override { list_->delKnow(object); }

private:
    KnowList* list_;
};

// The shelf of the contexts, kept in the repository's knowledge holder.
class ContextShelf final : public RepShelf {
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
    void add(BaseObj* object) override { holder_->addItem(object); }
    void remove(BaseObj* object) override { holder_->delItem(object); }

private:
    KnowRep* holder_;
};

// The shelf of the groups: each list file record is a logic holding one group.
class GroupShelf final : public RepShelf {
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
    void add(BaseObj* object) override { list_->items.add(object); }
    void remove(BaseObj* object) override { list_->remove(object->name); }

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
class BatchShelf final : public RepShelf {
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
    void add(BaseObj* object) override
    {
        auto* batch = static_cast<BatchRep*>(object);
        batch->resetLink();
        list_->add(batch);
    }
    void remove(BaseObj* object) override
    {
        list_->members.forget(object);
        list_->members.remove(object, MDELETE);
    }

private:
    BatchList* list_;
};

// The shelf of the patterns: a list of their own, written inline.
class PatternShelf final : public RepShelf {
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
    void add(BaseObj* object) override { list_->add(static_cast<PatternRep*>(object)); }
    void remove(BaseObj* object) override { list_->members.remove(object, MDELETE); }

private:
    PatternList* list_;
};

// The shelf of the formations, kept in the repository's pattern holder.
class FormationShelf final : public RepShelf {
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
    void add(BaseObj* object) override { holder_->addItem(object); }
    void remove(BaseObj* object) override { holder_->delItem(object); }

private:
    PatternRep* holder_;
};

// The shelf of the graphs or the models: their list, written inline. Add and Remove are the
// list's own insertion and deletion of one member.
template <class List, class Item, Item* (List::*Add)(Item*), void (List::*Remove)(BaseObj*, int)>
class InlineListShelf final : public RepShelf {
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
    void add(BaseObj* object) override
    {
        if (auto* item = dynamic_cast<Item*>(object))
            (list_->*Add)(item);
    }
    void remove(BaseObj* object) override { (list_->*Remove)(object, MDELETE); }

private:
    List* list_;
};

using GraphShelf = InlineListShelf<GraphList, GraphRep, &GraphList::add, &GraphList::remove>;
using ModelShelf = InlineListShelf<ModelList, ModelRep, &ModelList::addModel, &ModelList::delModel>;

// The shelf of the curve families or the charts, kept in the repository's graph holder.
template <class Item>
class GraphItemShelf final : public RepShelf {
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
    void add(BaseObj* object) override { holder_->addItem(object); }
    void remove(BaseObj* object) override { holder_->delItem(object); }

private:
    PlotList<Item>* list_;
    GraphRep* holder_;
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
    return std::make_unique<ItemListShelf>(list, &r.logicHolder, getTypeName(kind), kind == 6);
}

} // namespace

std::unique_ptr<RepShelf> databaseShelf(Repository& r, int kind)
{
    EmptyList* list = nullptr;
    BaseObj* holder = nullptr;
    EmptyList* following = nullptr;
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
    case 65: list = &r.viewers; break;
    case 81: return std::make_unique<BatchShelf>(&r.batches);
    default: return nullptr;
    }
    return std::make_unique<EmptyListShelf>(list, holder, following);
}
