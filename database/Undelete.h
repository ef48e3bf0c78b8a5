#pragma once

#include "database/CutPaste.h"

class Base;
class Feature;
class Sprite;

// The store of the objects the user deleted, most recent last, which Undelete offers back one
// by one. It holds the objects themselves, never copies, and writes nothing to any file.
//
// An object that no list owns any more belongs to the store while one of its items holds it;
// the items never delete it themselves. The store releases it, once, when its last item goes
// without reviving it: the program forgets it first, then it is deleted. Any kind of object is
// kept: diagram objects, classes, rules, entities, catalog entries and whole scenarios.
class UndeleteObj : public CutPaste {
public:
    UndeleteObj() = default;
    // The end of the run: every object still held is deleted once.
    ~UndeleteObj();

    // Keeps the object in a new item (an object may be kept more than once); 1.
    int push(Base* object);
    // Features and sprites are not kept: 0.
    int pushFeature(Feature* feature);
    int pushSprite(Sprite* sprite);
    // Offers the last object back; 1 when it was put back into the database.
    int revive();
    // Takes the item at the index out of the list without deleting it; null outside the list.
    CutPasteItem* extract(int index);
    // Empties the store, releasing every object it holds.
    void clear();

private:
    // Whether an item of the store holds the object.
    int holds(const Base* object) const;
    // The program and the other objects of the store forget the object, then it is deleted.
    void release(Base* object);
    void forgetKept(Base* object);
    // Deletes the object, unlinked from the owners it was taken from; a unit's members with it.
    void destroy(Base* object);
};

// The one undelete store of the program.
extern UndeleteObj undeleteObj;
