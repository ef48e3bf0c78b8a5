#include "database/Finder.h"

#include "database/Database.h"

namespace {

constexpr int kClassesSearched = 1;
constexpr int kEntitiesSearched = 4;
constexpr int kScenarioPass = 0x402;

// A part of the database that answers the common find operation.
template <class Section>
FindScope::Operation sectionOf(Section Database::*section)
{
    return [section](const FindRequest& request, int, KArray<Root>* result) {
        return (database().*section).findText(request.search, request.replacement, request.replace,
                                             request.byName, result);
    };
}

// The scenarios and the shared catalog, with the scope word.
int searchDatabase(const FindRequest& request, int scope, KArray<Root>* result)
{
    return database().findText(request.search, request.replacement, request.replace, request.byName, scope, result);
}

} // namespace

std::vector<FindScope> databaseScopes()
{
    return {
        {"cb_cls", kClassesSearched, 0, sectionOf(&Database::classes)},
        {"cb_ent", kEntitiesSearched, 0, searchDatabase},
        {"cb_scn", 0, kScenarioPass, searchDatabase},
        {"cb_lgk", 0, 0, sectionOf(&Database::logics)},
        {"cb_knw", 0, 0, sectionOf(&Database::knowledges)},
        {"cb_mdl", 0, 0, sectionOf(&Database::models)},
        {"cb_dis", 0, 0, sectionOf(&Database::networks)},
        {"cb_pat", 0, 0, sectionOf(&Database::patterns)},
        {"cb_gph", 0, 0, sectionOf(&Database::graphs)},
        {"cb_nav", 0, 0, sectionOf(&Database::navigation)},
        {"cb_vwr", 0, 0, sectionOf(&Database::viewers)},
        {"cb_bat", 0, 0, sectionOf(&Database::batches)},
        {"cb_hmi", 0, 0, sectionOf(&Database::hmi)},
        {"cb_fea", 0, 0, nullptr},
    };
}

int findInScopes(const std::vector<FindScope>& scopes, const std::function<bool(const char* box)>& chosen,
                 const FindRequest& request, KArray<Root>* result)
{
    int hits = 0;
    int scope = 0;
    for (const FindScope& part : scopes) {
        if (!part.find || !chosen(part.box))
            continue;
        scope |= part.scopeBit;
        hits += part.find(request, scope + part.scopeAdded, result);
    }
    return hits;
}
