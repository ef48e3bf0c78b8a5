#pragma once

// The work of the member code dialog without its widgets: the user code, data type and flags of
// one SOM entry of a federation item, the pages the entry's kind shows, the load and Apply
// orders, the switch to a sibling entry and the two wizards that write ready-made code.
//
// The entry is kept by its id and looked up in the item at each use, so that an entry the
// federation item dialog deleted is found missing instead of being touched.

#include <string>
#include <vector>

#include "hla/federation/SomEntry.h"

class FedRep;

class FedItemCode {
public:
    static constexpr int kHelpId = 941;
    static constexpr const char* kEditorBase = "Qx_FedItem";

    // The pages the entry shows and the spy box's rules.
    struct Pages {
        bool registerPage = false;
        bool parameters = false;
        bool discover = false;
        bool remove = false;
        bool gui = false;
        bool spyShown = false;
        bool spyEnabled = false;
        bool operator==(const Pages&) const = default;
    };

    // A list control: its items and the one selected, -1 none.
    struct Choice {
        std::vector<std::string> items;
        int selected = -1;
        bool operator==(const Choice&) const = default;
    };

    // The controls' contents. The code texts are indexed by SomEntry::Section.
    struct Fields {
        std::string code[SomEntry::kSections];
        std::string localData;  // shown, never written back
        std::string help;
        Choice dataTypes;
        std::string dataType;
        Choice names;
        std::string name;
        Choice parents;
        bool membersOnly = false;  // the data type and the parent are enabled
        bool active = false;
        bool spy = false;
        bool automatic = false;
    };

    // What a wizard writes: the refusal shown under "Wizard", else the text, which replaces the
    // editor's or is appended to it; activates asks for "Activated" to be checked.
    struct WizardAnswer {
        std::string refusal;
        std::string text;
        bool append = false;
        bool activates = false;
        bool wrote() const { return refusal.empty() && !text.empty(); }
    };

    FedItemCode(FedRep& item, const SomEntry& entry);

    // The entry edited; null once it is gone from the item.
    SomEntry* entry() const;
    FedRep& item() const { return item_; }

    // "Publishing code for <parent>::<path> (<id>)", "Subscribing ..." for a subscriber.
    std::string caption() const;
    // "FedP_<item>" or "FedS_<item>".
    std::string editorClass() const;
    Pages pages() const;

    // The controls from the entry; the sibling names only with names.
    Fields load(bool names) const;
    // Writes the controls into the entry in the dialog's Apply order. An inactive entry asks
    // whether to activate it; whether the entry is active at the end.
    bool apply(const Fields& fields);
    // "Activated" clicked: the entry's flag at once.
    void setActive(bool active);
    // Apply, then the sibling of that name becomes the entry; false when the name is the
    // entry's own or no entry has it.
    bool switchTo(const std::string& name, const Fields& fields);

    // The block of the code wizard, from the stored runtime Code section: a top-level entry's
    // replaces the editor's text, a member's is appended to it.
    WizardAnswer codeWizard() const;
    // The lines the discover wizard appends to the Discover editor.
    WizardAnswer discoverWizard() const;

    // A key typed or a flag clicked since the show; the owner then rebuilds its tree.
    void markChanged() { changed_ = true; }
    void forgetChanges() { changed_ = false; }
    bool changed() const { return changed_; }

private:
    const char* defaultText(const SomEntry& entry, int section) const;
    // The section's stored text, else its default.
    std::string storedText(const SomEntry& entry, int section) const;
    int fomVersion() const;
    Choice dataTypes() const;
    std::string shownDataType(const SomEntry& entry) const;
    Choice siblings(const SomEntry& entry) const;
    Choice parentClasses(const SomEntry& entry) const;
    WizardAnswer topLevelBlock(const SomEntry& entry, const std::string& stored) const;
    WizardAnswer memberBlock(const SomEntry& entry) const;

    FedRep& item_;
    int entryId_;
    bool changed_ = false;
};

// Whether text may stand as a C++ type name in generated code: identifiers joined by "::",
// with '*' and blanks.
bool isCodeTypeName(const char* text);
