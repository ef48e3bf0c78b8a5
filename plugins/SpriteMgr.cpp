/*
 * Saves, loads, copies and searches sprites, and keeps a manager's list of them in step with the
 * owner, which holds them in lists of its own. Ids follow the list position from 1: addSprite
 * gives the new count, and removeSpriteByName renumbers after its deletions. Single deletions go
 * through deleteAt, so the owner hears of them while the sprite still exists. relinkSprites drops
 * later doubles of a name and sets the manager pointer of those that stay.
 */
#include "plugins/sdk/SpriteMgr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/CodeText.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"
#include "plugins/AddOnItems.h"
#include "plugins/HmiSprites.h"

namespace {

// Record versions of the sprite record.
constexpr int kSpriteRecordRoot = 13;     // the Root record; before, name and a four-value line
constexpr int kSpriteRecordCodes = 13;    // codes 1 to 3
constexpr int kSpriteRecordOrder = 14;    // drawOrder on the second line
constexpr int kSpriteRecordAttrB = 20;    // attrB on the second line
constexpr int kSpriteRecordRate = 8;      // the cycle rate

constexpr const char* kKindNames[kSpriteKinds] = {
    "Void",      "TexShape",  "Rotator",   "Lamp",  "Knob",    "Switch", "Slider", "Label",  "CheckBox",
    "TextField", "ValueList", "ImageList", "Strip", "Horizon", "Gdi",    "GdiMap", "GdiOsg",
};

// Index 0 is the main code, 1 to 3 are the extra ones; i must lie in that range. save and load
// both walk this order, so it is part of the record's layout.
CodeItem* codesOf(Sprite& sprite, int i)
{
    CodeItem* codes[] = {&sprite.mainCode, &sprite.code1, &sprite.code2, &sprite.code3};
    return codes[i];
}

// A runtime file name that stays inside its folder.
bool plainFileName(const char* file)
{
    // The ".." test matches anywhere in the name, so "a..b" is refused too.
    return file && *file && !std::strchr(file, '/') && !std::strchr(file, '\\') && !std::strstr(file, "..");
}

} // namespace

const char* spriteKindName(int kind)
{
    return kind >= 0 && kind < kSpriteKinds ? kKindNames[kind] : "Unknown or user SpriteManager";
}

Sprite::~Sprite()
{
    // No derived clear can run here: the derived part is already destroyed when this destructor
    // starts.
    Sprite::clear();
}

void Sprite::clear()
{
    mainCode.clear();
}

// Writes the newest layout, the one load expects from record version 20 on. A field added here
// needs a new version and a matching branch there.
void Sprite::save(FILE* file)
{
    Root::save(file);
    saveNumbers(file, kindCode, attrF, attrA);
    saveNumbers(file, attrC, drawOrder, attrB);
    CycleRate::save(file);
    for (int i = 0; i < 4; ++i)
        codesOf(*this, i)->save(file);
}

// Stops at the first part that fails; fields read before it keep their new values.
int Sprite::load(FILE* file, int recordVersion, int databaseVersion)
{
    if (recordVersion < kSpriteRecordRoot) {
        if (!loadName(file, name))
            return recordBroken(name, "a name");
        // The old layout carries the id on this line, so four values are expected instead of
        // three.
        if (loadNumbers(file, id, kindCode, attrF, attrA) != 4)
            return recordBroken(name, "the id, kind and attributes after the name");
    } else {
        if (!Root::load(file, databaseVersion))
            return 0;
        if (loadNumbers(file, kindCode, attrF, attrA) != 3)
            return recordBroken(name, "the kind and attributes");
    }
    // Runs after either branch, so names from old and new records obey one rule: "a/b" or "a..b"
    // ends the load.
    if (std::strpbrk(name, "/\\") || std::strstr(name, ".."))
        return recordBroken(name, "a name without a separator or \"..\"");
    // Version 13 gives 1 value (attrC), 14 to 19 give 2 (with drawOrder), 20 and later give 3
    // (with attrB). Fields that are not read keep what they held.
    const int expected = recordVersion < kSpriteRecordOrder ? 1 : recordVersion < kSpriteRecordAttrB ? 2 : 3;
    const int got = expected == 1 ? loadNumbers(file, attrC)
                    : expected == 2 ? loadNumbers(file, attrC, drawOrder)
                                    : loadNumbers(file, attrC, drawOrder, attrB);
    if (got != expected)
        return recordBroken(name, "the second attribute line");
    if (recordVersion >= kSpriteRecordRate && !CycleRate::load(file, databaseVersion))
        return recordBroken(name, "the cycle rate");
    // Records before version 13 hold only the main code; the other three stay untouched.
    const int sections = recordVersion >= kSpriteRecordCodes ? 4 : 1;
    for (int i = 0; i < sections; ++i)
        if (!codesOf(*this, i)->load(file, databaseVersion))
            return recordBroken(name, "a code section");
    return 1;
}

Sprite* Sprite::matchId(int kind, int spriteId)
{
    return kind == kindCode && spriteId == id ? this : nullptr;
}

Sprite* Sprite::matchName(int kind, const char* spriteName)
{
    return kind == kindCode && spriteName && std::strcmp(spriteName, name) == 0 ? this : nullptr;
}

void Sprite::forget(Sprite* sprite)
{
    if (container == sprite)
        container = nullptr;
}

// Copies content but not identity: the id, word5 and attrF are reset. container and manager are
// copied as plain pointers, so the copy names the source's manager until addSprite sets another.
void Sprite::copyTo(Sprite* other)
{
    if (!other || other == this)
        return;
    Root::copyTo(other);
    CycleRate::copyTo(*other);
    other->word1 = word1;
    other->word2 = word2;
    other->attrC = attrC;
    other->drawOrder = drawOrder;
    other->attrD = attrD;
    other->container = container;
    other->manager = manager;
    for (int i = 0; i < 4; ++i) {
        codesOf(*other, i)->clear();
        codesOf(*this, i)->copyTo(codesOf(*other, i));
    }
    other->word3 = word3;
    other->word4 = word4;
    copyDynText(text, other->text);
    other->attrE = attrE;
    other->word5 = 0;
    other->kindCode = kindCode;
    other->selected = selected;
    other->attrA = attrA;
    other->attrB = attrB;
    other->attrF = 0;
    other->word6 = word6;
    // addSprite hands out ids from 1, so -1 marks a copy that has no place in a list yet.
    other->id = -1;
}

// With byName set only the name is tested and replacement is ignored; otherwise the answer is the
// sum over the four code sections.
int Sprite::find(const char* search, const char* replacement, int replace, int byName, KArray<Sprite>* found)
{
    int count = 0;
    if (byName) {
        count = nameStartsWith(name, search);
    } else {
        for (int i = 0; i < 4; ++i)
            count += codesOf(*this, i)->replace(search, replacement, replace);
    }
    if (count && found)
        found->addElem(this, 1);
    return count;
}

SpriteMgr::~SpriteMgr()
{
    SpriteMgr::clearSprites();
}

Sprite* SpriteMgr::findSprite(int kind, int spriteId)
{
    for (Sprite* sprite : sprites)
        if (Sprite* found = sprite->matchId(kind, spriteId))
            return found;
    return nullptr;
}

Sprite* SpriteMgr::findSpriteByName(int kind, const char* spriteName)
{
    for (Sprite* sprite : sprites)
        if (Sprite* found = sprite->matchName(kind, spriteName))
            return found;
    return nullptr;
}

int SpriteMgr::saveRuntime(const char* folder, const char* file)
{
    if (!plainFileName(file)) {
        guiLogPrintf("SpriteMgr %s: runtime file name refused: %s\n", name, file ? file : "");
        return 0;
    }
    std::string path = std::string(folder ? folder : "") + "/" + file;
    // Any dot counts as an ending: "hud" becomes "hud.rt", while "hud.txt" stays.
    if (!std::strchr(file, '.'))
        path += ".rt";
    // Append mode keeps what earlier calls wrote, so the parts of several managers can follow one
    // another in one file.
    FILE* out = std::fopen(path.c_str(), "ab+");
    if (!out)
        return 0;
    // The simulation finds each manager's part by this line.
    saveLine(out, name);
    writeRuntime(out);
    std::fclose(out);
    return 1;
}

void SpriteMgr::clearSprites()
{
    // The owner does the removal because it lists the sprites too; without an owner the call does
    // nothing.
    if (owner)
        owner->removeManagerSprites(this);
}

void SpriteMgr::start()
{
    running = 1;
    for (Sprite* sprite : sprites)
        sprite->start();
}

void SpriteMgr::stop()
{
    running = 0;
    for (Sprite* sprite : sprites)
        sprite->stop();
}

void SpriteMgr::bounds(int& left, int& right, int& top, int& bottom)
{
    // The start values are inverted so that the first sprite replaces them. Boxes with left 10,
    // right 50 and left -20, right 30 give left -20, right 50. Top is the largest value and bottom
    // the smallest. With no sprites, left stays greater than right.
    left = 99999;
    right = -99999;
    top = -99999;
    bottom = 99999;
    for (Sprite* sprite : sprites) {
        int l = 0, r = 0, t = 0, b = 0;
        sprite->bounds(l, r, t, b);
        left = std::min(left, l);
        right = std::max(right, r);
        top = std::max(top, t);
        bottom = std::min(bottom, b);
    }
}

const char* SpriteMgr::generateText(int pass)
{
    std::string text;
    for (Sprite* sprite : sprites)
        if (const char* part = sprite->generateText(pass))
            text += part;
    // The local string ends with this call, so the caller gets a copy.
    return strGetCopy(text.c_str());
}

void SpriteMgr::applyToSelected(int value)
{
    for (Sprite* sprite : sprites)
        if (sprite->selected)
            sprite->setAttrA(value);
}

void SpriteMgr::moveAll(int dx, int dy)
{
    for (Sprite* sprite : sprites)
        sprite->moveBy(dx, dy);
}

void SpriteMgr::addSprite(Sprite* sprite)
{
    if (!sprite || sprites.hasElem(sprite))
        return;
    sprites.addElem(sprite, 0);
    // Taken after the insertion: the third sprite gets id 3.
    sprite->setId(sprites.nbElem());
    sprite->manager = this;
    if (owner)
        owner->addToCurrent(sprite);
}

void SpriteMgr::removeSprite(Sprite* sprite)
{
    // Goes by name, so other sprites of that name are removed as well. Do not use the pointer
    // afterwards.
    if (sprite)
        removeSpriteByName(sprite->name);
}

void SpriteMgr::removeSpriteByName(const char* spriteName)
{
    // Each goes through deleteAt, which takes it out of the HMI's lists first.
    const std::string doomed = spriteName ? spriteName : "";
    // Runs backwards, so a deletion shifts only elements already visited. The name was copied
    // because spriteName may be the field of a sprite destroyed here, as it is when removeSprite
    // calls.
    for (int i = sprites.nbElem() - 1; i >= 0; --i)
        if (doomed == sprites[i]->name)
            deleteAt(i);
    // Closes the gaps: when id 2 of 1, 2, 3 is gone, the former 3 becomes 2.
    for (int i = 0; i < sprites.nbElem(); ++i)
        sprites[i]->setId(i + 1);
}

Sprite* SpriteMgr::cloneSprite(Sprite* source, int a, int b)
{
    if (!source || !source->canClone())
        return nullptr;
    Sprite* copy = source->clone(a, b);
    if (!copy)
        return nullptr;
    // Must come before addSprite: once listed, the copy would be found under its own name.
    const std::string unique = uniqueName(copy->name);
    const char* identifier = strToIdent(unique.c_str());
    if (identifier && *identifier && std::strcmp(identifier, copy->name) != 0)
        copy->copyName(identifier, 0);
    addSprite(copy);
    return copy;
}

KArray<Sprite>* SpriteMgr::finder(const char* search, const char* replacement, int replace, int byName)
{
    // One static list serves all managers. Use the result up before the next call, which empties
    // it, and do not free it.
    static KArray<Sprite> found("SpriteMgr::finder");
    found.clean(MKEEP);
    for (Sprite* sprite : sprites)
        sprite->find(search, replacement, replace, byName, &found);
    return &found;
}

void SpriteMgr::deleteAt(int index)
{
    // The owner needs a live sprite here; delElem then destroys it. Ids are left alone.
    if (owner)
        owner->forgetSprite(sprites[index]);
    sprites.delElem(index, MDELETE);
}

void SpriteMgr::updateAll()
{
    for (Sprite* sprite : sprites)
        sprite->update();
}

void SpriteMgr::unselectAll()
{
    for (Sprite* sprite : sprites)
        sprite->unselect();
}

// Looks at the name alone, whatever the kind, unlike findSpriteByName.
Sprite* SpriteMgr::findSpriteNamed(const char* spriteName) const
{
    for (Sprite* sprite : sprites)
        if (spriteName && std::strcmp(sprite->name, spriteName) == 0)
            return sprite;
    return nullptr;
}

int SpriteMgr::moveUp(Sprite* sprite)
{
    return moveItemUp(sprites, sprite);
}

int SpriteMgr::moveDown(Sprite* sprite)
{
    return moveItemDown(sprites, sprite);
}

const char* SpriteMgr::uniqueName(const char* spriteName) const
{
    return freeNumberedName(spriteName, sprites.nbElem(), [this](const char* candidate) { return findSpriteNamed(candidate); });
}

void SpriteMgr::relinkSprites()
{
    // Compares each sprite with those before it, from the end. For names A, B, A the last A
    // matches the first and is deleted, so the earliest stays. After deleteAt the inner loop must
    // break, since index i no longer means the same sprite.
    for (int i = sprites.nbElem() - 1; i > 0; --i)
        for (int j = 0; j < i; ++j)
            if (std::strcmp(sprites[i]->name, sprites[j]->name) == 0) {
                deleteAt(i);
                break;
            }
    for (Sprite* sprite : sprites) {
        sprite->manager = this;
        sprite->relink();
        sprite->update();
    }
}
