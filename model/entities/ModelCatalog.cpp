// The catalogs of a model list, the check before generation and the dependency order of the
// items it generates.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory_resource>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/TypeIds.h"
#include "model/entities/DModRep.h"
#include "model/entities/ListFile.h"
#include "model/entities/ModelList.h"
#include "model/entities/ModelRep.h"

namespace {

constexpr int kFieldCount = 4;

bool isSkippedLine(const char* line)
{
    return !*line || *line == '\n' || *line == '\r' || *line == '+' || ListFile::isComment(line);
}

// Cuts the line, in place, at tabs into fields without leading blanks and without line ends;
// empty fields are dropped. Answers the number of fields, counting past the room given.
int splitFields(char* line, char* (&fields)[kFieldCount + 1])
{
    int count = 0;
    for (char* piece = line; piece;) {
        char* tab = std::strchr(piece, '\t');
        if (tab)
            *tab = '\0';
        piece += std::strspn(piece, " ");
        char* to = piece;
        for (char* from = piece; *from; ++from)
            if (*from != '\n' && *from != '\r')
                *to++ = *from;
        *to = '\0';
        if (*piece) {
            if (count <= kFieldCount)
                fields[count] = piece;
            ++count;
        }
        piece = tab ? tab + 1 : nullptr;
    }
    return count;
}

template <size_t N>
void copyField(char (&field)[N], const char* text, const char* what, const ListFile& file)
{
    if (std::strlen(text) >= N)
        guiLogPrintf("%s:%d: the %s <%s> is cut to %zu characters\n", file.name(), file.lineNo(), what, text, N - 1);
    std::snprintf(field, N, "%s", text);
}

DModRep* itemOf(BaseObj* object)
{
    return dynamic_cast<DModRep*>(object);
}

// The depths of orderByDependencies, found depth first: an item is one deeper than the deepest
// item it needs, an item outside the sorted ones 0. An item met again while its own needs are
// followed closes a cycle: that need is left out, and the first cycle's items are kept. The
// sorted items are known by their first place in the list, and the needs by that place.
struct DependencyWalk {
    explicit DependencyWalk(const std::vector<DModRep*>& sorted)
        : items(sorted), firstPlace(sorted.size(), kUnsorted), marks(sorted.size(), kNew)
    {
        for (size_t at = 0; at < items.size(); ++at)
            if (items[at])
                places.emplace_back(items[at], at);
        std::sort(places.begin(), places.end(), byItem);
        for (size_t i = 0; i < places.size(); ++i) {
            const bool again = i > 0 && places[i - 1].first == places[i].first;
            firstPlace[places[i].second] = again ? firstPlace[places[i - 1].second] : places[i].second;
        }
        places.erase(std::unique(places.begin(), places.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     places.end());
        firstNeed.reserve(items.size() + 1);
    }

    // Items by address, then by place.
    static bool byItem(const std::pair<const DModRep*, size_t>& a, const std::pair<const DModRep*, size_t>& b)
    {
        return a.first != b.first ? std::less<const DModRep*>()(a.first, b.first) : a.second < b.second;
    }

    // The first place of the item in the list, or kUnsorted.
    size_t placeOf(const DModRep* item) const
    {
        const auto found = std::lower_bound(places.begin(), places.end(), std::pair(item, size_t{0}), byItem);
        return found != places.end() && found->first == item ? found->second : kUnsorted;
    }

    // at: a first place, or kUnsorted.
    int depthOf(size_t at)
    {
        if (at == kUnsorted)
            return 0;
        DModRep* item = items[at];
        if (marks[at] == kDone)
            return item->depth;
        if (marks[at] == kOpen) {
            if (cycle.empty())
                cycle.assign(std::find(path.begin(), path.end(), item), path.end());
            return -1;
        }
        marks[at] = kOpen;
        path.push_back(item);
        int depth = 0;
        for (size_t need = firstNeed[at]; need < firstNeed[at + 1]; ++need)
            depth = std::max(depth, depthOf(needs[need]) + 1);
        path.pop_back();
        item->depth = static_cast<int16_t>(std::min(depth, int{INT16_MAX}));
        marks[at] = kDone;
        return item->depth;
    }

    static constexpr size_t kUnsorted = SIZE_MAX;
    enum Mark : char { kNew, kOpen, kDone };
    const std::vector<DModRep*>& items;
    std::vector<std::pair<const DModRep*, size_t>> places;  // by item
    std::vector<size_t> firstPlace;                          // by place; kUnsorted for another object
    // The first places each place needs: needs[firstNeed[at]] up to needs[firstNeed[at + 1]].
    std::vector<size_t> firstNeed;
    std::vector<size_t> needs;
    std::vector<Mark> marks;  // by place
    std::vector<const DModRep*> path;
    std::vector<const DModRep*> cycle;
};

}  // namespace

CompData* ModelList::findEntry(int kind, const char* name)
{
    auto in = [name](std::vector<CompData>& entries) -> CompData* {
        for (CompData& entry : entries)
            if (name && std::strcmp(entry.name, name) == 0)
                return &entry;
        return nullptr;
    };
    if (kind == kComponents)
        return in(compCatalog);
    if (kind == kDataModels)
        return in(dmodCatalog);
    if (kind == kAnyType) {
        if (CompData* entry = in(compCatalog))
            return entry;
        return in(dmodCatalog);
    }
    return nullptr;
}

void ModelList::reloadCatalog(int kind)
{
    if (kind != kComponents && kind != kDataModels)
        return;
    std::vector<CompData>& entries = catalog(kind);
    entries.clear();
    DbOptions& options = database().options;
    for (const char* fileName : kind == kComponents ? options.list_cmp : options.list_dml)
        readCatalogFile(fileName, entries);
}

void ModelList::readCatalogFile(const char* fileName, std::vector<CompData>& entries)
{
    ListFile file(fileName);
    while (file.next()) {
        char* line = file.line();
        if (isSkippedLine(line))
            continue;
        char* fields[kFieldCount + 1] = {};
        const int count = splitFields(line, fields);
        if (count == 0)
            continue;
        if (count != kFieldCount) {
            const std::string text = "Error line " + std::to_string(file.lineNo()) + " in file: " + fileName + "\n";
            TErrorDlg::ShowError("Models", text.c_str(), 1);
            continue;
        }
        CompData& entry = entries.emplace_back();
        copyField(entry.label, fields[0], "label", file);
        copyField(entry.name, fields[1], "name", file);
        copyField(entry.header, fields[2], "header", file);
        copyField(entry.library, fields[3], "library", file);
    }
}

// ---------------------------------------------------------------------------------------
// The check before generation

const char* ModelList::checkRequired()
{
    bool entities = false;
    for (ScnRep* scenario : database().scenarios)
        entities = entities || scenario->entities.nbElem() > 0;
    struct Required {
        const char* name;
        const char* header;
    };
    if (entities)
        for (const Required& required : {Required{"Export", "export.h"}, Required{"BasicDyn", "basic_dyn.h"}}) {
            if (find(kComponents, required.name))
                continue;
            if (TQuestionDlg::AskQuestion("Question", strAdd("Cannot find following Component:\n", required.name),
                                          "\nDo you want to add it")
                != 1)
                return "You must add manually missing Components!\nCannot continue.";
            addItem("Dynamic", kComponents, required.name, required.header, "brindlex_sim.lib");
        }
    if (const char* message = checkErrors())
        return message;
    if (countOf(105) >= 2)
        return "Only one Simulink Model can be active!\nCannot continue.";
    if (countOf(46) + countOf(105) > 0 && !std::getenv("MATLAB"))
        return "Define MATLAB environment variable!";
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The dependency order

void ModelList::orderByDependencies(KArray<BaseObj>* items)
{
    // The items as model items, each cast once; null for another object.
    std::vector<DModRep*> sorted;
    sorted.reserve(static_cast<size_t>(items->nbElem()));
    for (BaseObj* object : *items) {
        DModRep* item = itemOf(object);
        if (item)
            item->depth = 0;
        sorted.push_back(item);
    }
    // The items by name as find(kAnyType, name) finds them: the first model's first, in the
    // order of its lists, the notes last, which map to null. find sorts each list by name, and
    // equal names keep their order, so the first of a name is the same. The nodes live in one
    // arena.
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::unordered_map<std::string_view, DModRep*> byName(&arena);
    byName.reserve(sorted.size());
    for (BaseObj* model : members) {
        auto* rep = static_cast<ModelRep*>(model);
        for (GfxObjList* list : rep->itemLists())
            for (BaseObj* object : *list)
                byName.emplace(object->name, static_cast<DModRep*>(object));
        for (BaseObj* note : rep->labels)
            byName.emplace(note->name, nullptr);
    }
    // Each item with every item it needs, its base first and then its uses, looked up once.
    DependencyWalk walk(sorted);
    for (DModRep* item : sorted) {
        walk.firstNeed.push_back(walk.needs.size());
        if (!item)
            continue;
        auto need = [&](const char* name) {
            const auto found = name && *name ? byName.find(name) : byName.end();
            if (found != byName.end() && found->second)
                walk.needs.push_back(walk.placeOf(found->second));
        };
        need(item->parentName);
        for (const char* use : item->uses)
            need(use);
    }
    walk.firstNeed.push_back(walk.needs.size());
    for (size_t at = 0; at < sorted.size(); ++at)
        walk.depthOf(walk.firstPlace[at]);
    if (!walk.cycle.empty()) {
        std::string names;
        for (const DModRep* item : walk.cycle)
            names += std::string(item->name) + " -> ";
        names += walk.cycle.front()->name;
        TWarningDlg::ShowWarning(
            "", ("Cross-references found in Components/Objects\nCompilation might fail!\n" + names).c_str(), 1);
    }
    // By depth, equal depths in their order: the items of each depth are counted, and each
    // item goes after the shallower ones and the earlier ones of its depth.
    std::vector<size_t> depths(sorted.size());
    std::vector<size_t> starts(1, 0);
    for (size_t at = 0; at < sorted.size(); ++at) {
        depths[at] = sorted[at] ? static_cast<size_t>(sorted[at]->depth) : 0;
        if (starts.size() < depths[at] + 2)
            starts.resize(depths[at] + 2, 0);
        ++starts[depths[at] + 1];
    }
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<BaseObj*> ordered(sorted.size());
    for (size_t at = 0; at < sorted.size(); ++at)
        ordered[starts[depths[at]]++] = (*items)[static_cast<int>(at)];
    items->clean(MKEEP);
    for (BaseObj* object : ordered)
        items->addElem(object, MULTIPLE);
}
