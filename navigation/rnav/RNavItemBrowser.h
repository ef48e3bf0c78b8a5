#pragma once

// What the navigation item list shows and does, without its widgets: the items of one kind,
// filtered by identifier and region, the item of a clicked row, Get's look-up, the three
// deletions and the cleaning of duplicated waypoints and navaids. Told by the database of every
// item it deletes, so that no row or pair is read after its item is gone.

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "navigation/rnav/RNavDb.h"
#include "navigation/rnav/RNavItemWatcher.h"
#include "navigation/rnav/RNavRecords.h"

// A line of the list: identifier, then name or description.
struct RNavListLine {
    std::string key;
    std::string value;
};

// The filter text split as the list applies it; empty parts are no filter.
struct RNavFilter {
    std::string text;
    std::string region;
};
RNavFilter rnavSplitFilter(const char* filterText);

// Get's three fields of the filter text.
struct RNavGetFields {
    std::string first, second, third;
};
RNavGetFields rnavGetFields(const std::string& filterText);

class RNavItemBrowser final : public RNavItemWatcher {
public:
    static constexpr int kHelpContext = 5325;
    static constexpr int kKinds = 11;
    static constexpr int kWaypoints = 1;
    static constexpr int kNavaids = 2;
    static constexpr int kHoldings = 3;
    // The remembered filter text, terminator included.
    static constexpr std::size_t kFilterSize = 48;

    RNavItemBrowser();

    // The kind code, the entry of cb_select and the title of a kind index; RNAV_NONE and empty
    // outside 0 to 10.
    static int kindOf(int index);
    static const char* entryOf(int index);
    static const char* titleOf(int index);
    // Airways and procedures open in the legs window, the other kinds in the item window.
    static bool opensLegs(int kind) { return kind >= RNAV_ENROUTE && kind <= RNAV_APPROACH; }

    // Keeps the database and the kind index; the filters and the current item go.
    void open(RNavDb* database, int index);
    // The text remembered, cut to its field, and the filters taken from it; the list is not
    // filled again.
    void applyFilter(const char* filterText);
    // The lines, rows and pairs of the kind as the filters and the two check boxes leave them.
    void fillList();
    // The row (0-based) becomes the current item, selected in the database; none out of range.
    void selectRow(int row);
    // The current item, or the one the filter text names; selected when found. A miss shows
    // "Cannot find " and the text; null then, and without a database or kind.
    RNavPair get();
    // Each asks first, then deletes, processes the database and fills the list again; false
    // when the user said No.
    bool deleteSelected();
    bool deleteListed();
    bool deleteOthers();
    // Asks, then deletes the duplicates of waypoints or navaids; the count found (0 for the
    // other kinds, -1 when the user said No). The list is filled again.
    int clean();

    // The window closes: no current item, no rows or pairs, no selection in the database.
    void release();

    void itemDeleted(const void* item) override;

    const char* rememberedText() const { return remembered_; }
    int kind() const { return kindOf(index); }
    // The item of a row, null out of range or once deleted.
    void* rowItem(int row) const;

    RNavDb* rnavDb = nullptr;
    int index = 0;
    bool errorsOnly = false;
    bool userOnly = false;
    // Whether "Errors Only" may be checked: holdings are listed.
    bool errorsEnabled = false;
    void* current = nullptr;
    std::vector<RNavListLine> lines;
    std::vector<void*> rows;
    std::vector<RNavPair> listed;
    std::vector<RNavPair> visited;
    // An item of a row or pair was deleted by another hand: the window fills the list again.
    std::function<void()> itemsChanged;

private:
    bool alive(const void* item) const { return item && !gone_.count(item); }
    bool ask(const char* question) const;
    // Deletes the pairs still alive in one deletion, then processes the database and refills.
    void deletePairs(const std::vector<RNavPair>& pairs);
    void finishDeletion();

    char remembered_[kFilterSize] = {};
    RNavFilter filter_;
    std::unordered_set<const void*> shown_;
    std::unordered_set<const void*> gone_;
};

// The duplicates of the items, in list order: for each item A not deleted, each later item of
// equal identifier and ICAO code (any case) at most 1.0 apart is deleted by remove, which may
// take dependants with it (told through the removed set). Progress gets (A + 1) / N x 100.
struct RNavCleanItem {
    const char* ident;
    const char* icao;
    const WCoord* position;
    void* item;
};
int rnavCleanDuplicates(const std::vector<RNavCleanItem>& items, const std::function<void(void*)>& remove,
                        const std::unordered_set<const void*>& removed, const std::function<void(int)>& progress);
// The same result by comparing every pair; for the tests and the benchmark.
int rnavCleanPairwise(const std::vector<RNavCleanItem>& items, const std::function<void(void*)>& remove,
                      const std::unordered_set<const void*>& removed);
// A and B are duplicates: equal identifiers and codes, any case, and at most 1.0 apart.
bool rnavDuplicates(const RNavCleanItem& a, const RNavCleanItem& b);
