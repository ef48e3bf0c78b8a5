/*
 * Lists the items of one navigation kind, narrows them by a text filter, and selects, finds,
 * deletes or cleans them in the database. A table of function pointers, one entry per kind, hides
 * the record types behind void pointers, so the browser's methods need few special cases. After
 * open has set the database and kind, applyFilter stores the text and fillList rebuilds the lines
 * together with the item lists that selection and deletion read. Those lists hold plain pointers
 * into the database, so itemDeleted notes what has gone and fillList has to run again after a
 * deletion. The duplicate search at the end works on plain records and reports through callbacks.
 */
#include "navigation/rnav/RNavItemBrowser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "core/ProgressWindow.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "navigation/rnav/RNavDb.h"

namespace {

using Fields = std::array<const char*, 3>;

// How the list shows, filters and finds one kind of item.
struct BrowsedKind {
    // Travels with the item pointer in each RNavPair and tells the database which record type the
    // pointer stands for.
    int code;
    const char* entry;
    // Heads the error shown when Get finds nothing.
    const char* title;
    // The items of the kind in the database's order.
    void (*collect)(const RNavDb&, std::vector<void*>&);
    // The two texts of a row: the key, then a name, description or segment count.
    RNavListLine (*line)(const void*);
    // The region filter's field, null for a kind without one.
    const char* (*region)(const void*);
    // The text filter's fields; the second may be null.
    std::array<const char*, 2> (*texts)(const void*);
    // Nonzero keeps the item listed while userOnly is set.
    char (*added)(const void*);
    // The fields Get compares with its first, second and third field; null: not compared.
    Fields (*keys)(const void*);
};

// The cast is unchecked. An entry's collect and its other functions must therefore agree on the
// record type R.
template <class R>
const R& as(const void* item)
{
    return *static_cast<const R*>(item);
}

// A null list adds nothing, so a database without the section gives an empty list instead of a
// failure.
template <class T>
void collectList(const DArray<T>* list, std::vector<void*>& items)
{
    if (list)
        items.insert(items.end(), list->begin(), list->end());
}

// Text beyond 159 characters is cut. Forms with fewer than three marks leave the remaining
// arguments unused, which printf allows.
std::string format(const char* form, const char* a, const char* b = "", const char* c = "")
{
    char text[160];
    std::snprintf(text, sizeof text, form, a, b, c);
    return text;
}

std::string segments(int count)
{
    return std::to_string(count) + " segments";
}

template <class R>
char addedOf(const void* item)
{
    return as<R>(item).added;
}

// The key has the same order as procedureKeys, so text in this form splits into the three fields
// that get compares.
RNavListLine procedureLine(const void* item)
{
    const auto& p = as<AirRefProcedure>(item);
    return {format("%s, %s, %s", p.ident, p.airportIdent, p.airportIcao), segments(p.legs.nbElem())};
}

const char* procedureRegion(const void* item)
{
    return as<AirRefProcedure>(item).airportIcao;
}

// A filter text that leads either the airport's ident or the procedure's own keeps the row.
std::array<const char*, 2> procedureTexts(const void* item)
{
    return {as<AirRefProcedure>(item).airportIdent, as<AirRefProcedure>(item).ident};
}

// All three fields count: text without two commas leaves the first one empty, and that matches
// only a procedure with an empty ident.
Fields procedureKeys(const void* item)
{
    const auto& p = as<AirRefProcedure>(item);
    return {p.ident, p.airportIdent, p.airportIcao};
}

// Airports, waypoints and navaids: "ident, ICAO=name", filtered on the ICAO code and the ident or
// name, found by ident and ICAO code.
template <class R>
BrowsedKind placedKind(int code, const char* entry, const char* title,
                       void (*collect)(const RNavDb&, std::vector<void*>&))
{
    // The lambdas capture nothing, which lets them convert to the plain function pointers of the
    // table.
    return {code,
            entry,
            title,
            collect,
            [](const void* item) -> RNavListLine {
                std::string key = as<R>(item).ident;
                key.append(", ").append(as<R>(item).icao);
                return {std::move(key), as<R>(item).name};
            },
            [](const void* item) -> const char* { return as<R>(item).icao; },
            [](const void* item) -> std::array<const char*, 2> { return {as<R>(item).ident, as<R>(item).name}; },
            &addedOf<R>,
            [](const void* item) -> Fields { return {nullptr, as<R>(item).ident, as<R>(item).icao}; }};
}

// The position in this table is the kind index that open, kindOf, entryOf and titleOf take. Moving
// an entry changes what an index means, also for kWaypoints and kNavaids in clean.
const std::array<BrowsedKind, RNavItemBrowser::kKinds>& kinds()
{
    // Built on the first call and shared by all later ones, so pointers from kindAt stay valid.
    static const std::array<BrowsedKind, RNavItemBrowser::kKinds> all = [] {
        std::array<BrowsedKind, RNavItemBrowser::kKinds> made{};
        made[0] = placedKind<GndRefAirport>(RNAV_AIRPORT, "Airports", "Airport",
                                            [](const RNavDb& db, std::vector<void*>& items) {
                                                collectList(db.gndRef() ? &db.gndRef()->airports : nullptr, items);
                                            });
        made[1] = placedKind<GeoRefWaypoint>(RNAV_WAYPOINT, "Waypoints", "Waypoint",
                                             [](const RNavDb& db, std::vector<void*>& items) {
                                                 collectList(db.geoRef() ? &db.geoRef()->waypoints : nullptr, items);
                                             });
        made[2] = placedKind<GeoRefNavaid>(RNAV_NAVAID, "Navaids", "Navaid",
                                           [](const RNavDb& db, std::vector<void*>& items) {
                                               collectList(db.geoRef() ? &db.geoRef()->navaids : nullptr, items);
                                           });
        // A holding is listed and found by its fix, while the text filter also accepts the
        // holding's own name.
        made[3] = {RNAV_HOLDING,
                   "Holdings",
                   "Holding Pattern",
                   [](const RNavDb& db, std::vector<void*>& items) {
                       collectList(db.geoRef() ? &db.geoRef()->holdings : nullptr, items);
                   },
                   [](const void* item) -> RNavListLine {
                       const auto& h = as<GeoRefHolding>(item);
                       return {format("%s, %s", h.fixIdent, h.fixIcao), h.name};
                   },
                   [](const void* item) -> const char* { return as<GeoRefHolding>(item).fixIcao; },
                   [](const void* item) -> std::array<const char*, 2> {
                       return {as<GeoRefHolding>(item).fixIdent, as<GeoRefHolding>(item).name};
                   },
                   &addedOf<GeoRefHolding>,
                   [](const void* item) -> Fields {
                       return {nullptr, as<GeoRefHolding>(item).fixIdent, as<GeoRefHolding>(item).fixIcao};
                   }};
        // With no region function, the part of the filter after the comma is ignored in the list.
        // Get compares the ident alone.
        made[4] = {RNAV_ENROUTE,
                   "Enroutes",
                   "Enroute",
                   [](const RNavDb& db, std::vector<void*>& items) {
                       collectList(db.airways() ? &db.airways()->enroutes : nullptr, items);
                   },
                   [](const void* item) -> RNavListLine {
                       return {as<AirRefEnroute>(item).ident, segments(as<AirRefEnroute>(item).legs.nbElem())};
                   },
                   nullptr,
                   [](const void* item) -> std::array<const char*, 2> { return {as<AirRefEnroute>(item).ident, nullptr}; },
                   &addedOf<AirRefEnroute>,
                   [](const void* item) -> Fields { return {nullptr, as<AirRefEnroute>(item).ident, nullptr}; }};
        const char* procedureEntries[][2] = {{"SIDs", "SID"}, {"STARs", "STAR"}, {"Approaches", "Approach"}};
        using Collect = void (*)(const RNavDb&, std::vector<void*>&);
        const Collect procedureLists[] = {
            [](const RNavDb& db, std::vector<void*>& items) {
                collectList(db.airways() ? &db.airways()->sids : nullptr, items);
            },
            [](const RNavDb& db, std::vector<void*>& items) {
                collectList(db.airways() ? &db.airways()->stars : nullptr, items);
            },
            [](const RNavDb& db, std::vector<void*>& items) {
                collectList(db.airways() ? &db.airways()->approaches : nullptr, items);
            }};
        // Fills places 5, 6 and 7. The codes are counted up from RNAV_SID, so those for SID, STAR
        // and approach must stay consecutive and in this order.
        for (int i = 0; i < 3; ++i)
            made[static_cast<std::size_t>(5 + i)] = {RNAV_SID + i,        procedureEntries[i][0], procedureEntries[i][1],
                                                     procedureLists[i],   &procedureLine,         &procedureRegion,
                                                     &procedureTexts,     &addedOf<AirRefProcedure>,        &procedureKeys};
        // The text filter looks at the airport's ident first and then at the runway's, so an
        // airport's ident brings up its runways.
        made[8] = {RNAV_RUNWAY,
                   "Runways",
                   "Runway",
                   [](const RNavDb& db, std::vector<void*>& items) {
                       collectList(db.gndRef() ? &db.gndRef()->runways : nullptr, items);
                   },
                   [](const void* item) -> RNavListLine {
                       const auto& r = as<GndRefRunway>(item);
                       return {format("%s, %s, %s", r.ident, r.airportIdent, r.airportIcao), r.description};
                   },
                   [](const void* item) -> const char* { return as<GndRefRunway>(item).airportIcao; },
                   [](const void* item) -> std::array<const char*, 2> {
                       return {as<GndRefRunway>(item).airportIdent, as<GndRefRunway>(item).ident};
                   },
                   &addedOf<GndRefRunway>,
                   [](const void* item) -> Fields {
                       const auto& r = as<GndRefRunway>(item);
                       return {r.ident, r.airportIdent, r.airportIcao};
                   }};
        // Like enroutes, regions are filtered and found by ident only.
        made[9] = {RNAV_REGION,
                   "FIR/UIRs",
                   "FIR/UIR",
                   [](const RNavDb& db, std::vector<void*>& items) {
                       collectList(db.spaces() ? &db.spaces()->regions : nullptr, items);
                   },
                   [](const void* item) -> RNavListLine { return {as<RNavRegion>(item).ident, as<RNavRegion>(item).name}; },
                   nullptr,
                   [](const void* item) -> std::array<const char*, 2> { return {as<RNavRegion>(item).ident, nullptr}; },
                   &addedOf<RNavRegion>,
                   [](const void* item) -> Fields { return {nullptr, as<RNavRegion>(item).ident, nullptr}; }};
        // The list ignores the region part of the filter here, but Get does compare its third
        // field with the area's icao.
        made[10] = {RNAV_RESTRICT,
                    "Restricted Areas",
                    "Restricted Area",
                    [](const RNavDb& db, std::vector<void*>& items) {
                        collectList(db.spaces() ? &db.spaces()->restricts : nullptr, items);
                    },
                    [](const void* item) -> RNavListLine {
                        return {as<RNavRestrict>(item).designation, as<RNavRestrict>(item).name};
                    },
                    nullptr,
                    [](const void* item) -> std::array<const char*, 2> {
                        return {as<RNavRestrict>(item).designation, nullptr};
                    },
                    &addedOf<RNavRestrict>,
                    [](const void* item) -> Fields {
                        return {nullptr, as<RNavRestrict>(item).designation, as<RNavRestrict>(item).icao};
                    }};
        return made;
    }();
    return all;
}

// Null for an index outside the table. The callers test for it, so a bad index gives empty results
// instead of a read past the end.
const BrowsedKind* kindAt(int index)
{
    return index >= 0 && index < RNavItemBrowser::kKinds ? &kinds()[static_cast<std::size_t>(index)] : nullptr;
}

// Strips spaces and tabs only. Text made of nothing else is caught first, because there is no
// first character to cut from.
std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string trimmedLeft(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first);
}

// A null field never matches, which is what the kinds with only one filter text rely on.
bool leads(const std::string& filter, const char* field)
{
    return field && strIsLeading(filter.c_str(), field, true);
}

// An empty field equals only an empty record field; otherwise equal ignoring case.
bool sameKey(const std::string& field, const char* key)
{
    // The null test has to come first, since the empty-field case reads the key's first character.
    return !key || (field.empty() ? !*key : strSame(field.c_str(), key));
}

} // namespace

// Splits at the first comma only and trims both parts: "PON , LF" gives "PON" and "LF", while
// "a,b,c" gives "a" and "b,c". Null text counts as empty.
RNavFilter rnavSplitFilter(const char* filterText)
{
    const std::string text = filterText ? filterText : "";
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return {trimmed(text), {}};
    return {trimmed(text.substr(0, comma)), trimmed(text.substr(comma + 1))};
}

// Fills the fields from the right: "27, PG, LFPG" sets all three, and "PON, LF" leaves the first
// empty and sets the second to "PON" and the third to "LF". Only leading blanks are dropped, so
// trailing ones take part in the comparison.
RNavGetFields rnavGetFields(const std::string& filterText)
{
    // Starting with one part makes empty text count as one empty part, and a closing comma adds
    // another empty one.
    std::vector<std::string> parts(1);
    for (char c : filterText)
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    if (parts.size() == 3)
        return {trimmedLeft(parts[0]), trimmedLeft(parts[1]), trimmedLeft(parts[2])};
    if (parts.size() == 2)
        return {{}, trimmedLeft(parts[0]), trimmedLeft(parts[1])};
    // Without a comma, or with more than two, the whole text becomes the second field unchanged,
    // leading blanks included.
    return {{}, filterText, {}};
}

RNavItemBrowser::RNavItemBrowser() = default;

int RNavItemBrowser::kindOf(int kindIndex)
{
    const BrowsedKind* browsed = kindAt(kindIndex);
    return browsed ? browsed->code : RNAV_NONE;
}

const char* RNavItemBrowser::entryOf(int kindIndex)
{
    const BrowsedKind* browsed = kindAt(kindIndex);
    return browsed ? browsed->entry : "";
}

const char* RNavItemBrowser::titleOf(int kindIndex)
{
    const BrowsedKind* browsed = kindAt(kindIndex);
    return browsed ? browsed->title : "";
}

// Only sets the state: the old rows stay until fillList runs. The filter is reset but the
// remembered text is not, so get would still search for it.
void RNavItemBrowser::open(RNavDb* database, int kindIndex)
{
    rnavDb = database;
    index = kindIndex;
    filter_ = {};
    current = nullptr;
}

void RNavItemBrowser::applyFilter(const char* filterText)
{
    // The text is kept whole as well as split, because get divides it by different rules.
    setField(remembered_, filterText);
    filter_ = rnavSplitFilter(remembered_);
}

// Lines, rows and listed grow together, so a line's number is also the index of its item. Without
// a database or a valid kind, all the lists stay empty.
void RNavItemBrowser::fillList()
{
    lines.clear();
    rows.clear();
    listed.clear();
    visited.clear();
    shown_.clear();
    gone_.clear();
    current = nullptr;
    errorsEnabled = false;
    const BrowsedKind* browsed = kindAt(index);
    if (!rnavDb || !browsed)
        return;
    // The errors filter applies to holdings alone, which is also what makes the cast to
    // GeoRefHolding in the loop valid.
    errorsEnabled = browsed->code == RNAV_HOLDING;
    std::vector<void*> items;
    browsed->collect(*rnavDb, items);
    visited.reserve(items.size());
    shown_.reserve(items.size());
    for (void* item : items) {
        // Recorded before any filter is applied: deleteOthers needs the items that are left out,
        // and itemDeleted must recognise them too.
        visited.push_back({browsed->code, item});
        shown_.insert(item);
        if (userOnly && !browsed->added(item))
            continue;
        // With errorsOnly set, a holding whose link has a reference is left out.
        if (errorsEnabled && errorsOnly && static_cast<const GeoRefHolding*>(item)->link.ref)
            continue;
        if (!filter_.region.empty() && browsed->region && !leads(filter_.region, browsed->region(item)))
            continue;
        const std::array<const char*, 2> texts = browsed->texts(item);
        // One matching text is enough. An empty filter text lets the item through.
        if (!filter_.text.empty() && !leads(filter_.text, texts[0]) && !leads(filter_.text, texts[1]))
            continue;
        lines.push_back(browsed->line(item));
        rows.push_back(item);
        listed.push_back({browsed->code, item});
    }
}

// Null for a row outside the list and for an item that is no longer alive, so callers never get a
// pointer to a deleted record.
void* RNavItemBrowser::rowItem(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return nullptr;
    void* item = rows[static_cast<std::size_t>(row)];
    return alive(item) ? item : nullptr;
}

// A row without a live item clears the selection, in the database as well.
void RNavItemBrowser::selectRow(int row)
{
    current = rowItem(row);
    if (rnavDb)
        rnavDb->select(current, kind());
}

// A live current item wins over the text. Otherwise the first item in database order whose keys
// all match is taken, selected and returned. The pair is empty if nothing is found.
RNavPair RNavItemBrowser::get()
{
    const BrowsedKind* browsed = kindAt(index);
    if (!rnavDb || !browsed)
        return {};
    void* found = alive(current) ? current : nullptr;
    if (!found) {
        const RNavGetFields fields = rnavGetFields(remembered_);
        // Searches the database's full list and not the rows, so items hidden by the filter or by
        // userOnly can still be found.
        std::vector<void*> items;
        browsed->collect(*rnavDb, items);
        for (void* item : items) {
            const Fields keys = browsed->keys(item);
            if (sameKey(fields.first, keys[0]) && sameKey(fields.second, keys[1]) && sameKey(fields.third, keys[2])) {
                found = item;
                break;
            }
        }
    }
    if (!found) {
        TErrorDlg::ShowError(browsed->title, (std::string("Cannot find ") + remembered_).c_str(), 1);
        return {};
    }
    rnavDb->select(found, browsed->code);
    return {browsed->code, found};
}

// Any answer other than 1 counts as a refusal.
bool RNavItemBrowser::ask(const char* question) const
{
    return TQuestionDlg::AskQuestion("Confirm", question, "") == 1;
}

// The database is processed before the refill, so the new list is built from its updated state.
// The refill also drops the old pointers and the current item.
void RNavItemBrowser::finishDeletion()
{
    if (rnavDb)
        rnavDb->process();
    fillList();
}

void RNavItemBrowser::deletePairs(const std::vector<RNavPair>& pairs)
{
    if (rnavDb) {
        std::vector<RNavPair> held;
        // Items deleted since the list was filled are passed over, since their pointers must not
        // reach the database again.
        for (const RNavPair& pair : pairs)
            if (alive(pair.item))
                held.push_back(pair);
        rnavDb->deleteItems(held);
    }
    finishDeletion();
}

// Deletes the selection held by the database, as last set by selectRow or get, and not the
// browser's own current item. The result tells only whether the user agreed.
bool RNavItemBrowser::deleteSelected()
{
    if (!ask("Delete the selected Item"))
        return false;
    if (rnavDb)
        rnavDb->deleteSelected();
    finishDeletion();
    return true;
}

bool RNavItemBrowser::deleteListed()
{
    if (!ask("Delete all listed Items"))
        return false;
    // Passes a copy, so a change to listed during the deletion cannot disturb the pairs being
    // worked on.
    deletePairs(std::vector<RNavPair>(listed));
    return true;
}

// Takes the visited items that have no row. With 10 visited and 3 listed, the other 7 go,
// whichever filter hid them.
bool RNavItemBrowser::deleteOthers()
{
    if (!ask("Delete all except listed Items"))
        return false;
    const std::unordered_set<const void*> kept(rows.begin(), rows.end());
    std::vector<RNavPair> others;
    for (const RNavPair& pair : visited)
        if (!kept.count(pair.item))
            others.push_back(pair);
    deletePairs(others);
    return true;
}

namespace {

// The position points into the record itself, so these entries are usable only while the records
// exist.
template <class R>
std::vector<RNavCleanItem> cleanItems(const DArray<R>* list)
{
    std::vector<RNavCleanItem> items;
    if (list)
        for (R* item : *list)
            items.push_back({item->ident, item->icao, &item->link.world, item});
    return items;
}

} // namespace

// Returns -1 if the user declines, otherwise the number of duplicates. Kinds other than waypoints
// and navaids are not searched and give 0.
int RNavItemBrowser::clean()
{
    if (TQuestionDlg::AskQuestion("Confirm", (std::string("Clean all duplicated ") + entryOf(index)).c_str(), "") != 1)
        return -1;
    int found = 0;
    const int code = kind();
    if (rnavDb && (index == kWaypoints || index == kNavaids)) {
        RNavGeoRef* geo = rnavDb->geoRef();
        const std::vector<RNavCleanItem> items = !geo ? std::vector<RNavCleanItem>()
                                                 : index == kWaypoints ? cleanItems(&geo->waypoints)
                                                                       : cleanItems(&geo->navaids);
        const int count = static_cast<int>(items.size());
        // An empty list never opens the progress window, and the same count test guards finish
        // below, so the two calls stay paired.
        if (count > 0 && progressWindow)
            progressWindow->start("Cleaning...", false);
        // Duplicates are only marked during the walk, then go in one deletion.
        std::unordered_set<const void*> removed;
        std::vector<RNavPair> duplicates;
        found = rnavCleanDuplicates(
            items,
            [&](void* item) {
                // The walk reads this same set, so an item marked here is skipped from then on,
                // both as a duplicate and as a base for comparison.
                removed.insert(item);
                duplicates.push_back({code, item});
            },
            removed,
            [](int percent) {
                if (progressWindow)
                    progressWindow->step(percent);
            });
        // Must wait until the walk is over, because the walk still reads positions inside the
        // records.
        rnavDb->deleteItems(duplicates);
        if (count > 0 && progressWindow)
            progressWindow->finish();
        if (found > 0)
            rnavDb->process();
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d duplicated items found", found);
    TInformDlg::ShowInform("Cleaning", text, 0);
    fillList();
    return found;
}

// Drops every item pointer and then the database's selection. The database and kind stay set, so
// fillList can build the list again.
void RNavItemBrowser::release()
{
    current = nullptr;
    lines.clear();
    rows.clear();
    listed.clear();
    visited.clear();
    shown_.clear();
    gone_.clear();
    if (rnavDb)
        rnavDb->select(nullptr, RNAV_NONE);
}

// Reacts once per item, and only to items seen by the last fillList. The pointer serves as a key
// and is not followed, so the record need not exist any more.
void RNavItemBrowser::itemDeleted(const void* item)
{
    if (!shown_.count(item) || gone_.count(item))
        return;
    gone_.insert(item);
    if (current == item)
        current = nullptr;
    if (itemsChanged)
        itemsChanged();
}

// Equal idents and icao codes are not enough: the positions must also lie within 1 of each other,
// so distant items sharing a name are both kept.
bool rnavDuplicates(const RNavCleanItem& a, const RNavCleanItem& b)
{
    if (!strSame(a.ident, b.ident) || !strSame(a.icao, b.icao))
        return false;
    const WCoord& p = *a.position;
    const WCoord& q = *b.position;
    // Only the first position's kind decides the formula, so both positions should be of the same
    // kind.
    const double distance = p.kind != WC_XYZ ? WCoord::distanceTo(p, q)
                                             : std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y)
                                                         + (p.z - q.z) * (p.z - q.z));
    // Rounding to float comes before the comparison, so a distance such as 1.00000001 still counts
    // as 1.
    return static_cast<float>(distance) <= 1.0f;
}

// Keeps the first of each set of duplicates in list order and returns how many it passed to
// remove. That callback must add the item to removed, or the item could be reported again.
// Closeness does not carry over: with equal keys at 0, 0.8 and 1.6, the first removes the second,
// and the third stays because it is 1.6 from the first.
int rnavCleanDuplicates(const std::vector<RNavCleanItem>& items, const std::function<void(void*)>& remove,
                        const std::unordered_set<const void*>& removed, const std::function<void(int)>& progress)
{
    // The items in groups of equal keys (any case), list order kept inside a group.
    auto lower = [](const char* text) {
        std::string made(text);
        std::transform(made.begin(), made.end(), made.begin(), [](unsigned char c) {
            // Folds only the letters A to Z, whatever the locale.
            return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        });
        return made;
    };
    const std::size_t n = items.size();
    std::vector<std::pair<std::string, std::string>> keys;
    keys.reserve(n);
    for (const RNavCleanItem& item : items)
        keys.emplace_back(lower(item.ident), lower(item.icao));
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i)
        order[i] = i;
    // Sorts indices and leaves the items in place. Stability is what keeps list order within a
    // group, so a later place there means a later item.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    // place gives an item's position in the sorted order, and groupEnd the position just past its
    // group. Keys B, A, B give order 1, 0, 2, place 1, 0, 2 and groupEnd 1, 3, 3, so item 0 is
    // compared only with item 2.
    std::vector<std::size_t> place(n), groupEnd(n);
    // Runs backwards because each entry copies the group end from the one after it. The test
    // before the decrement stops the unsigned index at zero.
    for (std::size_t at = n; at-- > 0;) {
        place[order[at]] = at;
        groupEnd[at] = at + 1 < n && keys[order[at + 1]] == keys[order[at]] ? groupEnd[at + 1] : at + 1;
    }
    int found = 0;
    int shown = -1;
    // Goes through the list order, not the sorted one, so progress follows the list. Looking only
    // at later group members is enough, since an earlier survivor has already been compared with
    // this item.
    for (std::size_t a = 0; a < n; ++a) {
        if (!removed.count(items[a].item))
            for (std::size_t at = place[a] + 1; at < groupEnd[place[a]]; ++at) {
                const RNavCleanItem& b = items[order[at]];
                if (!removed.count(b.item) && rnavDuplicates(items[a], b)) {
                    remove(b.item);
                    ++found;
                }
            }
        // Counting from a + 1 makes the last item report 100: three items give 33, 66 and 100. An
        // empty list never reaches the division.
        const int percent = static_cast<int>((a + 1) * 100 / n);
        // Reports only a changed percentage, so a long list causes at most 101 calls.
        if (percent != shown && progress)
            progress(shown = percent);
    }
    return found;
}

// The plain form of the same search: it tries each ordered pair, so its time grows with the square
// of the list. Here too remove must add to removed, as both items are checked again for every
// pair. Without that, a pair would be counted from both sides.
int rnavCleanPairwise(const std::vector<RNavCleanItem>& items, const std::function<void(void*)>& remove,
                      const std::unordered_set<const void*>& removed)
{
    int found = 0;
    for (std::size_t a = 0; a < items.size(); ++a)
        for (std::size_t b = 0; b < items.size(); ++b)
            if (a != b && !removed.count(items[a].item) && !removed.count(items[b].item)
                && rnavDuplicates(items[a], items[b])) {
                remove(items[b].item);
                ++found;
            }
    return found;
}
