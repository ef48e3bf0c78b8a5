#pragma once

// The work of the federation item's property dialog without its widgets: the controls as texts
// and flags, filled from the item and written back in the dialog's orders, the two trees of its
// SOM page, the SOM commands, the used-by list and the FedItem files.

#include <functional>
#include <string>
#include <vector>

class EntRep;
class FedRep;
class ScnRep;
class SomEntry;
struct FomItem;

// A node of one of the SOM page's trees, in the order the tree lists them: its parent is an
// earlier node, -1 for a root. A node names what it shows instead of pointing at it, so that a
// node left over from before a change finds nothing rather than something else.
struct SomNode {
    std::string text;
    int parent = -1;
    int image = 0;
    // Selected entries: the entry's object id.
    int entryId = 0;
    // Available records: the record's name, class and kind.
    std::string recordName;
    std::string recordParent;
    int recordKind = -1;
};

// A class name and its node while a tree is built.
struct SomBranch {
    std::string name;
    int node;
};

class FedItemSettings {
public:
    static constexpr int kHelpId = 532;
    static constexpr int kNameSize = 80;

    // The controls' contents, as the user sees and types them.
    struct Fields {
        std::string name;
        int mode = 0;
        int category = 0;
        bool fixedHz = false;
        std::string rate;
        std::string event;
        bool disabled = false;
        bool trace = false;
        bool allowRuntimeEntities = false;
        std::string localData, callback, help;
        std::string dataModel;  // "" for none
    };

    // A line of the used-by list and the user it shows.
    struct UsedByLine {
        std::string text;
        bool checked;
        int user;
    };

    explicit FedItemSettings(FedRep& item) : item_(item) {}

    // The controls from the item, in the dialog's load order.
    Fields load() const;
    // "<properties> <name> (<id>)".
    std::string caption(const char* properties) const;
    // The generated class the code editors complete in: "FedP_<name>" or "FedS_<name>".
    std::string editorClass() const;
    static constexpr const char* kEditorBase = "Qx_FedItem";

    // Writes the controls into the item in the dialog's Apply order. A name the siblings hold
    // is refused by the rename; texts cut to their fields are warned of.
    void apply(const Fields& fields);
    // Apply's button: Apply, then unless the event check fails the entries fitted and the SOM
    // rebuilt; false after the event error.
    bool applyButton(const Fields& fields);
    // OK: as Apply's button, then the warning of an object item without an active class, the
    // HLA tree refreshed after SOM changes and the main window refreshed; whether the dialog
    // closes.
    bool ok(const Fields& fields);

    // The texts of the mode's group and event label as lexical keys of the translator.
    static const char* modeGroupKey(int mode);
    static const char* eventLabelKey(int mode);
    // The event field a user's switch to the mode leaves: a subscriber's empty one takes the
    // item's name.
    std::string eventAfterModeChange(int mode, const std::string& event) const;
    // Whether a rate text waits for an event: it holds "event" in any case.
    static bool waitsForEvent(const std::string& rate);
    // A publisher's rate chosen: unless it waits for an event the period is stored at once.
    void chooseRate(const std::string& rate);
    // The text the rate box shows: "On Interaction" for a subscriber, else the period's text.
    std::string rateText() const;
    // The labels of the rate box: none while the rate is typed in Hz.
    static std::vector<std::string> rateLabels(bool fixedHz);
    // The category chosen, stored at once.
    void chooseCategory(int category);
    // The data models the item may use: those of every model that are not "Model Only".
    std::vector<std::string> dataModels() const;

    // The FOM records of the item's category, system records left out when asked.
    std::vector<SomNode> availableTree(bool excludeSystem) const;
    // The item's entries.
    std::vector<SomNode> selectedTree() const;
    // What a node stands for now; null when it is gone.
    SomEntry* entryOf(const SomNode& node) const;
    const FomItem* recordOf(const SomNode& node) const;
    // Whether the merge (up and down) commands suit the entry.
    static bool canMerge(const SomEntry& entry);
    static bool canMove(const SomEntry& entry);

    // The SOM commands; each answers whether the entries changed.
    bool add(const SomNode& availableNode);
    bool remove(const SomNode& selectedNode);
    bool merge(const SomNode& selectedNode);
    bool moveUp(const SomNode& selectedNode);
    bool moveDown(const SomNode& selectedNode);
    bool rename(const SomNode& selectedNode, const std::string& text);
    // SOM changes since the last refresh of the main window's HLA tree.
    int changes() const { return changes_; }
    void forgetChanges() { changes_ = 0; }
    // Refreshes the HLA tree when there were changes.
    void refreshHlaTree();
    std::function<void()> populateHla;

    // The used-by list: the users of the scenario's entities.
    std::vector<UsedByLine> usedBy(const ScnRep* scenario) const;
    void setUserChecked(int user, bool checked);
    void addUsers(const std::vector<EntRep*>& entities);
    void removeUser(int user);

    // "*.f<p|s><o|i>" of the stored mode and category, and the file dialogs' filter of it.
    std::string filePattern() const;
    std::string fileFilter() const;
    // Reads a FedItem file into the item and tells how it went; then the items renumbered, the
    // scenario's links fixed and the HLA tree refreshed either way.
    bool importFile(const char* path);
    // Writes the item; a success goes to the output pane, a failure to an error.
    bool exportFile(const char* path);

    FedRep& item() const { return item_; }

private:
    // The rename, refused with a warning when another item holds the name.
    void renameItem(const std::string& name);
    bool eventMissing() const;
    // The nearest class record before the member that is its class; null for none.
    const FomItem* classOf(const FomItem& member) const;
    void fitEntries();
    bool changed(bool done);

    FedRep& item_;
    int changes_ = 0;
};
