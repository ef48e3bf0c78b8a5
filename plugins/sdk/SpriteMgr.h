#pragma once

// The base classes of a sprite plug-in: its manager derives from SpriteMgr, its sprites from
// Sprite. The workstation drives them only through the virtual operations and fields below, in
// this order; a slot the workstation never calls is reservedN(). The classes and those they
// derive from or hold are defined once, in the program that loads the plug-in.

#include <cstdint>
#include <cstdio>

#include "core/Array.h"
#include "database/CodeItem.h"
#include "database/CycleRate.h"
#include "database/DynStr.h"
#include "database/Root.h"

class Draw;
class HmiSprites;
class SpriteMgr;

// The kind codes of managers and their sprites.
enum SpriteKind {
    kSpriteVoid,
    kSpriteTexShape,
    kSpriteRotator,
    kSpriteLamp,
    kSpriteKnob,
    kSpriteSwitch,
    kSpriteSlider,
    kSpriteLabel,
    kSpriteCheckBox,
    kSpriteTextField,
    kSpriteValueList,
    kSpriteImageList,
    kSpriteStrip,
    kSpriteHorizon,
    kSpriteGdi,
    kSpriteGdiMap,
    kSpriteGdiOsg,
    kSpriteKinds
};

// The HMI pane's mouse event, handed to the sprites' pick: the pointer in screen units.
struct HmiMouse {
    float x = 0.0f;
    float y = 0.0f;
};

// The name of a kind code; "Unknown or user SpriteManager" for another.
const char* spriteKindName(int kind);

class Sprite : public Root, public CycleRate {
public:
    Sprite() = default;
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    using Root::copyTo;
    using Root::load;

    // Empties the main code section.
    void clear() override;
    // The sprite record.
    void save(FILE* file) override;
    virtual void draw(Draw* drawing) = 0;
    virtual const char* className(int id) = 0;
    virtual const char* generateText(int pass) = 0;
    virtual void bounds(int& left, int& right, int& top, int& bottom) = 0;
    virtual void position(float& x, float& y) = 0;
    virtual Sprite* clone(int a, int b) = 0;
    virtual int canClone() = 0;
    // This sprite when both match, else null.
    virtual Sprite* matchId(int kind, int spriteId);
    virtual Sprite* matchName(int kind, const char* spriteName);
    virtual void reserved18() = 0;
    virtual void* pick(void* mouseEvent) = 0;
    virtual int mouseMove(std::intptr_t a, std::intptr_t b) = 0;
    virtual int mouseUp(int x, int y) = 0;
    virtual int showProperties() = 0;
    virtual void moveBy(int dx, int dy) = 0;
    virtual void update() = 0;
    virtual void reserved25() {}
    virtual void reserved26() {}
    virtual void reserved27() {}
    virtual int reserved28() { return 0; }
    virtual void setSelected(int flag) { selected = flag; }
    // The sprite record of a record version; 0 when it is broken (logged).
    virtual int load(FILE* file, int recordVersion, int databaseVersion);
    virtual void relink() {}
    virtual void start() {}
    virtual void stop() {}
    virtual void setId(int value) { id = value; }
    virtual void unselect() { setSelected(0); }
    virtual void setAttrA(int value) { attrA = value; }
    virtual void setAttrB(int value) { attrB = value; }
    virtual void setAttrC(int value) { attrC = value; }
    // Forgets the container when it is that sprite.
    virtual void forget(Sprite* sprite);
    // Every field, the text deeply; the copy has id -1, attrF and the word after attrE 0.
    virtual void copyTo(Sprite* other);
    virtual int reserved41() { return 0; }
    virtual int reserved42() { return 0; }
    virtual int reserved43(int value) { return value; }
    virtual const char* defaultPrefix() { return "Spt"; }
    virtual void setAttrD(int value) { attrD = value; }
    virtual void setAttrE(int value) { attrE = value; }
    virtual int exportFile(const char*) { return 0; }
    virtual const char* exportFilter() { return nullptr; }
    // byName 0: the text's occurrences in the four code sections (replaced when asked); byName
    // set: 1 when the name starts with the text. A hit adds the sprite to found once.
    virtual int find(const char* text, const char* replacement, int replace, int byName, KArray<Sprite>* found);
    virtual void reserved50() {}

    int word1 = 0;
    int word2 = 0;
    int attrC = 0;
    int drawOrder = -1;
    int attrD = 0;
    Sprite* container = nullptr;
    SpriteMgr* manager = nullptr;
    CodeItem code1;
    CodeItem code2;
    CodeItem code3;
    int word3 = 0;
    int word4 = 0;
    CodeItem mainCode;
    DynStr text;
    int attrE = 0;
    int word5 = 0;
    int kindCode = 0;
    int selected = 0;
    int attrA = 0;
    int attrB = 0;
    int attrF = 0;
    int word6 = 0;
};

// A sprite plug-in's manager: made by its dataFactory, deleted only by its dataClean (the
// destructor is protected and not virtual, so the workstation cannot delete one).
class SpriteMgr {
public:
    SpriteMgr(const SpriteMgr&) = delete;
    SpriteMgr& operator=(const SpriteMgr&) = delete;

    virtual void reserved0() {}
    // The first sprite's matchId / matchName.
    virtual Sprite* findSprite(int kind, int spriteId);
    virtual Sprite* findSpriteByName(int kind, const char* spriteName);
    virtual void reserved3() {}
    // Null when the plug-in accepts the name, else its error text.
    virtual const char* newSprite(const char* spriteName, int flag) = 0;
    virtual void reserved5() {}
    virtual void reserved6() {}
    virtual int save(const char* folder, const char* file) = 0;
    virtual void load(const char* folder, const char* file, int merge) = 0;
    virtual void loadScenario(const char* scenario, const char* folder, const char* database) = 0;
    // "<folder>/<name>" ("<name>.rt" without an extension) opened for appending, the manager's
    // name line, writeRuntime; 0 when it cannot be opened or the name leaves the folder.
    virtual int saveRuntime(const char* folder, const char* file);
    virtual void writeRuntime(FILE* file) = 0;
    virtual void reserved12() {}
    virtual void clearSprites();
    virtual void start();
    virtual void stop();
    // The sprites' hull; (99999, -99999, -99999, 99999) without sprites.
    virtual void bounds(int& left, int& right, int& top, int& bottom);
    // The sprites' texts of the pass (a pool text, valid until the pool turns over).
    virtual const char* generateText(int pass);
    virtual void applyToSelected(int value);
    virtual void moveAll(int dx, int dy);
    // Appends the sprite once and numbers it with the new count.
    virtual void addSprite(Sprite* sprite);
    virtual void removeSprite(Sprite* sprite);
    // Deletes every sprite of the name and numbers the rest 1..n.
    virtual void removeSpriteByName(const char* spriteName);
    // The source's clone under a unique identifier name, added; null when it cannot clone.
    virtual Sprite* cloneSprite(Sprite* source, int a, int b);
    virtual int importFile(const char*, int, int) { return 0; }
    virtual const char* importFilter() { return nullptr; }
    virtual int exportFile(const char*, int) { return 0; }
    virtual const char* exportFilter() { return nullptr; }
    // The name of the manager class in the plug-in's header for the generated simulation.
    virtual const char* className() = 0;

    // The sprites whose find reports a hit; the list is valid until the next call.
    KArray<Sprite>* finder(const char* search, const char* replacement, int replace, int byName);
    void updateAll();
    void unselectAll();
    Sprite* findSpriteNamed(const char* spriteName) const;
    // Exchanges the sprite with the one before (after) it: 1, or 0 at the list's end.
    int moveUp(Sprite* sprite);
    int moveDown(Sprite* sprite);
    // The name, or name part plus the first free number after its own (a pool text).
    const char* uniqueName(const char* spriteName) const;
    // Deletes later sprites repeating an earlier name, then links, relinks and updates each.
    void relinkSprites();

    int running = 0;
    char name[80] = "";
    HmiSprites* owner = nullptr;
    void* events = nullptr;
    int (*draw)(void* item, Draw* drawing, int mode) = nullptr;
    DArray<Sprite> sprites{"SpriteMgr::sprites"};
    int kindCode = 0;

protected:
    SpriteMgr() = default;
    ~SpriteMgr();

private:
    // The sprite at the index out of the owner HMI's lists and selection, then destroyed.
    void deleteAt(int index);
};
