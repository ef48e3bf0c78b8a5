#pragma once

// What the legs window shows and does, without its widgets: the caption, the columns and the rows
// of one airway or terminal procedure, a separator row wherever the sequence numbers stop rising;
// the highlight of one leg and the deletion of a leg. Told by the database when the airway or
// procedure, or one of its legs, is deleted.

#include <functional>
#include <string>
#include <vector>

#include "navigation/rnav/RNavItemWatcher.h"
#include "navigation/rnav/RNavRecords.h"

class RNavRep;

// One row: the cells, the caption first; the leg, null on a separator row.
struct RNavLegRow {
    std::vector<std::string> cells;
    void* leg = nullptr;
};

class RNavLegList final : public RNavItemWatcher {
public:
    static constexpr int kHelpContext = 8754;
    static constexpr int kEnrouteWidth = 100;
    static constexpr int kProcedureWidth = 70;

    void open(RNavRep* database, int kind, void* route);
    // The caption, the columns and the rows of the airway or procedure; none for another kind.
    void fillLegs();
    // The highlight mark on the row's leg only, among the legs shown.
    void selectRow(int row);
    // The leg of the row; null for a separator, a row out of range or a leg deleted since.
    void* legAt(int row) const;
    // 2401 for the legs of an airway, 2400 for those of a procedure.
    int legKind() const { return itemKind == RNAV_ENROUTE ? RNAV_ROUTE_LEG : RNAV_PROC_LEG; }
    // Asks, then deletes the row's leg from its airway or procedure; true when the user said Yes
    // (a separator deletes nothing). The list is filled again then.
    bool removeRow(int row);

    void itemDeleted(const void* item) override;

    RNavRep* rnavDb = nullptr;
    int itemKind = RNAV_NONE;
    void* item = nullptr;
    std::string caption;
    std::vector<std::string> columns;
    int columnWidth = 0;
    std::vector<RNavLegRow> rows;
    // The airway or procedure was deleted: the window closes.
    std::function<void()> itemGone;
    // One of the legs shown was deleted by another hand: the window fills the list again.
    std::function<void()> legsChanged;

private:
    template <class Leg>
    void addRows(const DArray<Leg>& legs, std::vector<std::string> (*cells)(const Leg&));
    // Each leg of the airway or procedure shown.
    template <class Step>
    void forEachLeg(Step step) const;
};
