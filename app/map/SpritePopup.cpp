/*
 * Fills the map popup with the sprite entries, whose handlers act on the shared database().hmi and
 * then have the main window repaint. The selection decides at build time which entries appear, but
 * the handlers read it again when clicked. They hold the main window by reference, so it must
 * outlive the menu.
 */
#include "app/map/SpritePopup.h"

#include <string>
#include <vector>

#include "app/shell/TMainApp.h"
#include "database/Database.h"
#include "plugins/HmiSprites.h"
#include "plugins/sdk/SpriteMgr.h"
#include "workspace/PopupMenu.h"

namespace {

// The six alignment modes take kAlign + 1 to kAlign + 6, that is 2341 to 2346, just below kForward
// at 2347. A seventh mode would collide with kForward unless the later tags move up.
enum SpritePopupTag { kAlign = 2340, kForward = 2347, kBackward, kDelete, kPlugInWindow, kProperties, kSelectAll };

// The modes of the alignment, in order from 1.
constexpr const char* kAlignModes[] = {"lb_left", "lb_top", "lb_right", "lb_bottom", "lb_center", "lb_middle"};

void addAlignEntries(TMainApp& main, PopupMenu& menu)
{
    PopupItem* align = menu.addItem(Caption::ofKey("lb_align"), kAlign);
    int mode = 0;
    for (const char* key : kAlignModes) {
        // Counting before use makes the first mode 1: "lb_right", third in the table, gets mode 3
        // and tag 2343. The handler captures mode by value, since the loop goes on changing it.
        ++mode;
        menu.addSubItem(*align, Caption::ofKey(key), kAlign + mode)->onClick = [&main, mode](const PopupItem&) {
            HmiSprites& design = database().hmi;
            design.alignSelected(mode);
            design.updateSprites();
            main.repaintAll();
        };
    }
}

// The first selected sprite, or null.
Sprite* firstSelected()
{
    const std::vector<Sprite*>& selection = database().hmi.selection;
    return selection.empty() ? nullptr : selection.front();
}

// The order, the deletion and the plug-in window of the selection, the first selected sprite
// standing for it where one is needed.
void addSelectionEntries(TMainApp& main, PopupMenu& menu, const Sprite& first)
{
    addAlignEntries(main, menu);
    menu.addItem(Caption::ofKey("lb_forward"), kForward)->onClick = [&main](const PopupItem&) {
        // The sprite is looked up at the click rather than captured, so no pointer from the time
        // the menu was built is used.
        database().hmi.moveForward(firstSelected());
        main.repaintAll();
    };
    menu.addItem(Caption::ofKey("lb_backward"), kBackward)->onClick = [&main](const PopupItem&) {
        database().hmi.moveBackward(firstSelected());
        main.repaintAll();
    };
    menu.addItem(Caption::ofKey("lb_delete"), kDelete, 1)->onClick = [&main](const PopupItem&) {
        HmiSprites& design = database().hmi;
        // Each deletion takes its sprite out of the selection.
        const std::vector<Sprite*> chosen = design.selection;
        for (Sprite* sprite : chosen)
            design.deleteSprite(sprite);
        main.repaintAll();
    };
    // A sprite without a manager gets no plug-in entry. The handler keeps its own copy of the name
    // and does not need the manager later.
    if (const SpriteMgr* manager = first.manager)
        menu.addItem(Caption::literal((std::string(manager->name) + "...").c_str()), kPlugInWindow)->onClick =
            [&main, name = std::string(manager->name)](const PopupItem&) { main.callSprite(name.c_str()); };
}

} // namespace

void addSpriteEntries(TMainApp& main, PopupMenu& menu)
{
    // With nothing selected, the popup holds just the properties and select-all entries.
    if (const Sprite* first = firstSelected())
        addSelectionEntries(main, menu, *first);
    menu.addItem(Caption::asking("lb_properties"), kProperties, 122)->onClick = [&main](const PopupItem&) {
        main.spritesDoubleClick(nullptr);
    };
    menu.addItem(Caption::ofKey("lb_select_all"), kSelectAll, 154)->onClick = [&main](const PopupItem&) {
        HmiSprites& design = database().hmi;
        if (design.currentSprites)
            for (Sprite* sprite : *design.currentSprites)
                design.selectSprite(sprite);
        main.repaintAll();
    };
}
