#pragma once

// The database's HMI: the HMI design with one sprite manager per loaded sprite plug-in. The
// sprites live in their managers; the design's lists and the selection only refer to them.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Array.h"
#include "plugins/AddOnList.h"
#include "plugins/sdk/brx_addon.h"
#include "viewers/HmiRep.h"

class BaseSprites;
class Draw;
class Root;
class ScnRep;

class HmiSprites final : public HmiRep {
public:
    static constexpr int kManagerNameLength = 79;

    HmiSprites() = default;
    ~HmiSprites() override = default;
    HmiSprites(const HmiSprites&) = delete;
    HmiSprites& operator=(const HmiSprites&) = delete;

    void setDefinitions(BaseSprites* table) { definitions = table; }
    // A manager from each definition without one of its name ("Adding SpriteMgr %s\n").
    void addManagers();
    // Stores the GUI-to-simulation ring and relinks, which hands it to every manager.
    void setEvents(void* ring);
    // Each manager back to the dataClean of the library that made it, then the design reset.
    void clear();
    // Managers and sprites owned again, the current list in drawing order, then the design's.
    void relink();
    // After a change of the design area: every manager's updateAll.
    void centre() override { updateSprites(); }

    SpriteMgr* findManagerByName(const char* name) const;
    SpriteMgr* findManager(int kind) override;
    Sprite* findSprite(int kind, int id) override;
    Sprite* findSpriteByName(int kind, const char* name) override;
    const char* kindName(int kind) override;
    SptInfo referenceOf(const Sprite* sprite) const override;
    int countSprites() const;
    int countOfKind(int kind);
    int countActiveManagers() const;
    void bounds(int& left, int& right, int& top, int& bottom) const;
    // Whether a manager of the kind (its name, "GdiMap") holds sprites.
    int managerInUse(const char* kind) const;

    void selectSprite(Sprite* sprite);
    void unselectSprite(Sprite* sprite);
    void unselectAll();
    int selectedCount() const { return static_cast<int>(selection.size()); }
    const char* selectedName() const;
    void addToCurrent(Sprite* sprite);
    void moveForward(Sprite* sprite);
    void moveBackward(Sprite* sprite);
    void sortByOrder();
    // Every selected sprite's moveBy; the selection count.
    int moveSelected(int dx, int dy);
    int alignSelected(int mode);

    // Unselected and out of the design's lists, then destroyed by its manager.
    void deleteSprite(Sprite* sprite);
    // Unselected and out of every list of the design (the manager destroys it).
    void forgetSprite(Sprite* sprite);
    void deleteAllSprites();
    void removeManagerSprites(SpriteMgr* manager);

    void drawSprites(Draw* drawing);
    // The last sprite of the current list that the event hits, or null.
    Sprite* pickSprite(void* mouseEvent);
    // The picked sprite selected: added to the selection with shift, else alone; null for none.
    Sprite* selectPicked(void* mouseEvent, int shift);
    // The design's own press, move and release of the pane.
    using HmiRep::mouseMove;
    using HmiRep::mouseUp;
    int mouseMove(std::intptr_t a, std::intptr_t b);
    int mouseUp(int x, int y);
    int showSpriteProperties();
    void updateSprites();

    void runStart();
    void runStop();
    // The managers' texts of the pass (a pool text).
    const char* genCode(int pass);
    // One use of the definition of each manager that holds sprites.
    void countUses();
    int findText(const char* text, const char* replacement, int replace, int byName, KArray<Root>* found);

    // The design record.
    using HmiRep::load;
    using HmiRep::save;
    // The managers' files in the folder: the number of managers that could not save.
    int save(const char* folder, const char* name);
    // Those of the managers the sprite lists (getSpriteConfig, read once for all the loads of an
    // open) enable.
    int load(const char* folder, const char* name, int merge, const std::vector<SpriteCfg>& lists);
    void loadScenario(const char* scenario, const char* folder, const char* name, const std::vector<SpriteCfg>& lists);
    // Appends the HMI part of the runtime copy "<folder>/<name>.rt".
    void saveRuntime(const char* folder, const char* name);

    // The ".hmi" file: 1 written or read, else 0.
    int exportHmi(const char* path);
    int importHmi(const char* path, int merge);

    void* events = nullptr;
    std::vector<Sprite*> selection;
    std::vector<SpriteMgr*> managers;
    BaseSprites* definitions = nullptr;
    ScnRep* scenario = nullptr;  // the scenario the HMI shows

private:
    // The folder (without its last separator) and base name of an ".hmi" path, with the file
    // name given ".hmi" when it has no extension.
    struct HmiPath {
        std::string folder;
        std::string file;
        std::string base;
    };
    static HmiPath splitHmiPath(const char* path);
    int writeHmi(FILE* file, const HmiPath& where);
    int readManagers(FILE* file, const HmiPath& where, int count, int merge);
    // Every list of the design that may hold a sprite.
    std::vector<SpriteList*> spriteLists();

    std::vector<BrxDataClean> cleaners_;  // the dataClean of each manager's own library
};
