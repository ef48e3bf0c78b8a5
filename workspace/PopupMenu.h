#pragma once

// A context menu as plain data: items with a caption, a command tag, an image of the tool-bar
// image list, their states, sub-items and the handler that runs when one is picked. The panes
// turn it into their toolkit's menu (workspace/forms/PopupMenuView.h); tests read it as it is.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Base;

// A caption and the LexicalList key it was made from; no key for literal and data captions.
struct Caption {
    std::string key;
    std::string text;

    // The key's text.
    static Caption ofKey(const char* key);
    // The key's text and "...": the item opens a window or asks for more.
    static Caption asking(const char* key);
    // "<lb_edit text> <what>...".
    static Caption edit(const char* what);
    // The two keys' texts joined by a blank ("Add Task"), under the first key.
    static Caption pair(const char* first, const char* second);
    static Caption literal(const char* text);
};

struct PopupItem;
using PopupHandler = std::function<void(const PopupItem&)>;

struct PopupItem {
    std::string key;
    std::string caption;
    int tag = -1;
    int image = -1;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    // None for separators and sub-menu parents.
    PopupHandler onClick;
    std::vector<std::unique_ptr<PopupItem>> children;
};

class PopupMenu {
public:
    // The standard commands' tags.
    static constexpr int kCopy = 1000;
    static constexpr int kCut = 1001;
    static constexpr int kPaste = 1002;
    static constexpr int kDuplicate = 1003;
    static constexpr int kPopulate = 1004;
    static constexpr int kDelete = 1005;
    static constexpr int kProperties = 1006;
    static constexpr int kGroup = 1008;
    static constexpr int kUngroup = 1009;
    static constexpr int kRename = 1010;
    static constexpr int kSelectAll = 1023;
    // The kind of the diagram pane's menus.
    static constexpr int kDiagramKind = 13;

    // Removes every item and forgets the object the menu was opened on.
    void clear();
    // The first item with the tag, depth-first, each item before its sub-items; null when none.
    PopupItem* findItem(int tag) const;
    // Appends at the top level, unchecked, enabled, without handler.
    PopupItem* addItem(const Caption& caption, int tag, int image = -1);
    // Appends under the item findItem gives for parentTag (-1: the top level); adds nothing and
    // gives null when there is no such item.
    PopupItem* addSubItem(int parentTag, const Caption& caption, int tag, int image = -1);
    // Appends under the parent item itself, whatever tags other items bear.
    PopupItem* addSubItem(PopupItem& parent, const Caption& caption, int tag, int image = -1);
    PopupItem* addSeparator();
    PopupItem* addCheckItem(const Caption& caption, int tag, bool checked);
    // A separator, then rename (with an object under the mouse), cut (a kind that can be cut),
    // copy, paste (clipboard not empty), duplicate, populate, a separator and delete, and select
    // all (allowed, no object under the mouse, diagram kind), each with onStandardItem.
    void addStandardItems(int kind, Base* object, bool selectAll, bool withDelete, bool withPopulate);
    // Runs the main window's command of a standard tag; other tags and no item do nothing.
    void onStandardItem(const PopupItem* sender);

    // Runs the item's handler when it belongs to the menu of that build.
    void click(unsigned build, const PopupItem* item);

    const std::vector<std::unique_ptr<PopupItem>>& items() const { return items_; }
    PopupItem* lastItem() const { return last_; }
    // The object the menu was opened on; null on empty space.
    Base* object() const { return object_; }
    // Counts the clears: an item handed out by an earlier build is stale.
    unsigned build() const { return build_; }

protected:
    void setObject(Base* object) { object_ = object; }
    PopupHandler standardHandler();

private:
    PopupItem* append(std::vector<std::unique_ptr<PopupItem>>& level, const Caption& caption, int tag, int image);
    void renameObject();

    std::vector<std::unique_ptr<PopupItem>> items_;
    PopupItem* last_ = nullptr;
    Base* object_ = nullptr;
    unsigned build_ = 0;
};
