/*
 * Builds a menu as a tree of owned items and carries out the standard commands picked from it. The
 * add methods all end in append, which creates the item and remembers it as the last one; callers
 * then attach a handler to the pointer they get back. A pick comes in through click, which checks
 * the build number and runs the item's handler; for standard items that leads to onStandardItem
 * and a named command of the main window. Clearing destroys the items and starts a new build.
 */
#include "workspace/PopupMenu.h"

#include "core/NamedText.h"
#include "database/Base.h"
#include "database/CutPaste.h"
#include "database/MainHooks.h"

Caption Caption::ofKey(const char* key)
{
    return {key, namedText(key)};
}

Caption Caption::asking(const char* key)
{
    return {key, std::string(namedText(key)) + "..."};
}

Caption Caption::edit(const char* what)
{
    return {"lb_edit", std::string(namedText("lb_edit")) + " " + what + "..."};
}

Caption Caption::literal(const char* text)
{
    return {"", text};
}

void PopupMenu::clear()
{
    items_.clear();
    last_ = nullptr;
    object_ = nullptr;
    // The new number makes click refuse item pointers handed out earlier, which now point to
    // destroyed items.
    ++build_;
}

namespace {

PopupItem* findIn(const std::vector<std::unique_ptr<PopupItem>>& level, int tag)
{
    for (const auto& item : level) {
        if (item->tag == tag)
            return item.get();
        // Sub-items are searched before the next sibling, so when a tag occurs twice, a match
        // inside an earlier item wins over a later top-level one.
        if (PopupItem* below = findIn(item->children, tag))
            return below;
    }
    return nullptr;
}

} // namespace

PopupItem* PopupMenu::findItem(int tag) const
{
    return findIn(items_, tag);
}

PopupItem* PopupMenu::append(std::vector<std::unique_ptr<PopupItem>>& level, const Caption& caption, int tag,
                             int image)
{
    auto item = std::make_unique<PopupItem>();
    item->key = caption.key;
    item->caption = caption.text;
    item->tag = tag;
    item->image = image;
    // The item lives on the heap and only its owner moves into the vector, so this pointer stays
    // valid when the level grows. It holds until the next clear.
    last_ = item.get();
    level.push_back(std::move(item));
    return last_;
}

PopupItem* PopupMenu::addItem(const Caption& caption, int tag, int image)
{
    return append(items_, caption, tag, image);
}

PopupItem* PopupMenu::addSubItem(int parentTag, const Caption& caption, int tag, int image)
{
    // Separators also bear the tag -1, but here it means the top level, so a separator never
    // becomes a parent.
    if (parentTag == -1)
        return addItem(caption, tag, image);
    PopupItem* parent = findItem(parentTag);
    return parent ? append(parent->children, caption, tag, image) : nullptr;
}

PopupItem* PopupMenu::addSubItem(PopupItem& parent, const Caption& caption, int tag, int image)
{
    return append(parent.children, caption, tag, image);
}

PopupItem* PopupMenu::addSeparator()
{
    PopupItem* item = addItem(Caption::literal("-"), -1);
    item->separator = true;
    return item;
}

PopupItem* PopupMenu::addCheckItem(const Caption& caption, int tag, bool checked)
{
    PopupItem* item = addItem(caption, tag);
    item->checked = checked;
    return item;
}

PopupHandler PopupMenu::standardHandler()
{
    // The handler holds a plain pointer to this menu, so it must not be run after the menu is
    // gone.
    return [this](const PopupItem& item) { onStandardItem(&item); };
}

void PopupMenu::addStandardItems(int kind, Base* object, bool selectAll, bool withDelete, bool withPopulate)
{
    const PopupHandler handler = standardHandler();
    addSeparator();
    // Rename looks at the object set through setObject, while cut looks at the parameter. A caller
    // that wants rename must call setObject first.
    if (object_)
        addItem(Caption::asking("lb_rename"), kRename)->onClick = handler;
    if (object && CutPaste::canCut(object))
        addItem(Caption::ofKey("lb_cut"), kCut, 29)->onClick = handler;
    addItem(Caption::ofKey("lb_copy"), kCopy, 30)->onClick = handler;
    if (cutPaste.items.nbElem() > 0)
        addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = handler;
    addItem(Caption::ofKey("lb_duplicate"), kDuplicate)->onClick = handler;
    if (withPopulate)
        addItem(Caption::asking("lb_populate"), kPopulate)->onClick = handler;
    if (withDelete) {
        addSeparator();
        addItem(Caption::ofKey("lb_delete"), kDelete, 1)->onClick = handler;
    }
    if (selectAll && !object_ && kind == kDiagramKind)
        addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = handler;
}

void PopupMenu::onStandardItem(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    auto run = [](const char* command) { MainApp->runCommand(command); };
    switch (sender->tag) {
    case kCopy: run("sl_copyClick"); break;
    case kCut: run("sl_cutClick"); break;
    case kPaste:
        // The mode is set before the command starts: 1 for a plain paste, 0 for duplicate and
        // populate.
        cutPaste.mode = 1;
        run("sl_pasteClick");
        break;
    case kDuplicate:
        // Duplicating is a copy followed by a paste, so it goes through the clipboard commands as
        // well.
        cutPaste.mode = 0;
        run("sl_copyClick");
        run("sl_pasteClick");
        break;
    case kPopulate:
        cutPaste.mode = 0;
        run("MM_PopulateClick");
        break;
    case kDelete: run("eraseSelection"); break;
    case kProperties: run("sel_properties"); break;
    case kGroup: run("sel_group"); break;
    case kUngroup: run("sel_ungroup"); break;
    case kRename: renameObject(); break;
    case kSelectAll: run("sel_selectall"); break;
    default: break;
    }
}

void PopupMenu::renameObject()
{
    // MainApp needs no check here because onStandardItem, the only caller, has already made it.
    if (!object_)
        return;
    MainApp->askNewObjectName(*object_, object_->type);
    MainApp->refreshAll();
}

void PopupMenu::click(unsigned build, const PopupItem* item)
{
    // The build numbers are compared first, so a pointer from an earlier build is rejected without
    // being dereferenced.
    if (build == build_ && item && item->onClick)
        item->onClick(*item);
}
