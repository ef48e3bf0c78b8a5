#pragma once

// The rows of a grid of parameter values, name and value, one per item of a parameter class:
// what each row shows, how its value is edited, which item it stands for, and the store of the
// edited texts back into the items. The behaviour values page and the default values window
// both show their class through it.

#include <string>
#include <vector>

#include "database/CIntfcItem.h"

class BaseBhv;
class CInterface;
class EntRep;
class UsrInterface;

// The feature manager that holds the features of a kind: point 1, path 10, trajectory 3,
// search pattern 14, zone 4; 0 for any other kind.
int featureManagerOfKind(int kind);

// Closes the windows open on the nested sets of the items of the sets, innermost first.
void closeNestedWindows(UsrInterface& sets);

class ValueRows {
public:
    // The longest text an item value holds.
    static constexpr int kMaxValue = CIntfcItem::kValueSize - 1;

    enum class Editor { kPlain, kPickList, kEllipsis };
    enum class Filled { kNoClass, kNoItems, kItems };

    struct Row {
        int item = 0;            // index of the item in its class
        std::string name;        // the label; "+ label" for a nested set
        std::string value;       // the text of the value cell
        Editor editor = Editor::kPlain;
        std::vector<std::string> picks;
        bool showsDefault = false;  // the cell shows the default of an item without value
    };

    // Rebuilds the rows of the class of the sets (the first for an empty name). A behaviour
    // with an owning entity first gives its entity kinds the values of the entity's record and
    // fills the pick lists of the entity kinds.
    Filled fill(UsrInterface* sets, const char* className, BaseBhv* behaviour);
    // The same for sets the entity holds directly (a plan point's parameters).
    Filled fill(UsrInterface* sets, const char* className, EntRep* entity);
    void clear();

    const std::vector<Row>& rows() const { return rows_; }
    int count() const { return static_cast<int>(rows_.size()); }
    // The item a row shows; null for a row outside the rows.
    CIntfcItem* itemOf(int row) const;
    bool showsDefault(int row) const { return valid(row) && rows_[row].showsDefault; }

    // The user typed text into the row: the default mark goes and the item counts as changed.
    // The answer is whether the text is acceptable.
    bool edited(int row, const char* text);
    // The row's pick list was opened: the item counts as changed when the list has entries.
    void pickListOpened(int row);
    // Null when the row may take the text, else why not (pool).
    const char* refusal(int row, const char* text) const;

    // Writes the cell texts, one per row, into the items changed since the last reset whose
    // row no longer shows the default; entity kinds move the owning entity's record too.
    // Texts the rows refuse are not written.
    void store(const std::vector<std::string>& cells);

    UsrInterface* sets() const { return sets_; }
    CInterface* shownClass() const { return class_; }

private:
    Filled fillRows(UsrInterface* sets, const char* className);
    bool valid(int row) const { return row >= 0 && row < count(); }
    void pick(int row);
    EntRep* owningEntity() const;
    void takeEntityValue(CIntfcItem& item) const;
    void storeEntityValue(const CIntfcItem& item, double number) const;
    std::vector<std::string> pickList(const CIntfcItem& item, bool& applies) const;

    UsrInterface* sets_ = nullptr;
    CInterface* class_ = nullptr;
    BaseBhv* behaviour_ = nullptr;
    EntRep* entity_ = nullptr;
    std::string className_;
    std::vector<Row> rows_;
};
