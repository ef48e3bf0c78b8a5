#pragma once

// The runtime settings of a publishing federation item: the rows of the first set of its
// parameter tree as the settings window edits them, the check of an edited value, the store of
// the edited texts into the items, and the message that sends the values to the running
// simulation for one of the entities that took the item.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class BaseObj;
class CIntfcItem;
class FedRep;
class RtInterface;
class UsrInterface;

class FedSettings {
public:
    static constexpr int kHelpId = 808;
    static constexpr const char* kIncorrect = "Incorrect Value!!";
    static constexpr int kItemRecord = 53;
    static constexpr int kEntityRecord = 82;
    static constexpr int kValueRecord = 84;

    enum class Editor { kPlain, kPickList, kEllipsis };
    struct Row {
        std::string name;
        std::string value;
        Editor editor = Editor::kPlain;
        std::vector<std::string> picks;
    };
    struct Player {
        int32_t id;
        std::string name;
    };

    // The tree to edit, kept until the next call (null: the item's own); an item given makes
    // the settings those of its nested set.
    void setObject(CIntfcItem* parentItem, UsrInterface* tree);
    // The run stopped or the database closed: the item and the given tree are gone.
    void forget();

    // The attachment becomes the item (null when it is no federation item); the tree, the
    // class, the players (the first selected) and the rows are taken again. Edits count once
    // setLoaded is called.
    void activate(BaseObj* attachment);
    void setLoaded() { loaded_ = true; }

    bool nested() const { return nested_; }
    // Whether the button sends: a top-level window while the simulation runs or is paused.
    bool sends() const;
    // The lexical key of the button's caption.
    const char* buttonKey() const;
    // "<settings> <item>"; empty without a set.
    std::string caption() const;
    const std::string& className() const { return className_; }

    const std::vector<Player>& players() const { return players_; }
    // The player of the index becomes the receiver; an index outside the list: none.
    void selectPlayer(int index);

    // Row r shows item r - 1 of the set; row 0 is the title row.
    const std::vector<Row>& rows() const { return rows_; }
    int currentRow() const { return currentRow_; }
    void selectRow(int row) { currentRow_ = row; }
    CIntfcItem* itemOf(int row) const;
    // The default text of the row's item, "" for an item with allowed values or no item.
    std::string hint(int row) const;
    // The user changed the current row's text: false when the value is refused ("Incorrect
    // Value!!" on the output pane); the item counts as picked either way. Ignored while the
    // rows are filled.
    bool edited(const char* text);
    // The nested tree of the row's item, null for none.
    UsrInterface* nestedOf(int row) const;
    // After the nested window: the row's new text when the nested tree changed.
    std::optional<std::string> nestedSummary(int row) const;

    // The texts of the value cells, one per item, into the items without a nested tree; false
    // when a text does not fit (said on the output pane, that item kept).
    bool store(const std::vector<std::string>& cells);
    // The button: sends when sends(), else stores.
    void apply(const std::vector<std::string>& cells, RtInterface& ring);
    // Stores, then with the interface rings on pushes the item's message and waits out the
    // overflow list; the tree is reset. A value that cannot be sent whole stops it all, the
    // values staying stored and marked.
    void send(const std::vector<std::string>& cells, RtInterface& ring);

    FedRep* item() const { return item_; }
    UsrInterface* tree() const { return tree_; }

private:
    void fillRows();
    const char* receiverName() const;
    // The item whose value cannot go into a record, said on the output pane; false for none.
    bool unsendableValue() const;
    void pushValues(const UsrInterface& tree, RtInterface& ring) const;

    bool nested_ = false;
    UsrInterface* given_ = nullptr;
    UsrInterface* tree_ = nullptr;
    FedRep* item_ = nullptr;
    std::string className_;
    std::vector<Player> players_;
    std::optional<int32_t> receiver_;
    std::vector<Row> rows_;
    int currentRow_ = 0;
    bool loaded_ = false;
};
