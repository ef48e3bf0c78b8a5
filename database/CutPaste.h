#pragma once

#include "core/Array.h"

class Base;
class BaseObj;
class GfxObjList;

// One object of the clipboard: the clipboard's own copy of it and the object it was made from.
// The undelete store's items hold the removed object itself, of any kind, as their clone.
class CutPasteItem {
public:
    // An item for the object, null for an empty one.
    explicit CutPasteItem(Base* object);
    ~CutPasteItem();

    CutPasteItem(const CutPasteItem&) = delete;
    CutPasteItem& operator=(const CutPasteItem&) = delete;

    // Clones the object and owns the clone.
    void set(Base* object);
    // Deletes an owned clone; the item becomes empty.
    void clear();
    // Has an owned clone forget an object that goes away.
    void forget(Base* object);

    int owned = 0;
    Base* clone = nullptr;
    Base* source = nullptr;
};

// The clipboard: private clones of the objects copied, handed to the target lists by a paste
// and re-armed with fresh clones, and the objects placed by the last paste.
class CutPaste {
public:
    CutPaste();
    ~CutPaste();

    CutPaste(const CutPaste&) = delete;
    CutPaste& operator=(const CutPaste&) = delete;

    // Appends an item for the object (null does nothing).
    void add(Base* object);
    void addAll(GfxObjList* list);
    // Deletes every item and empties the pasted list.
    void clear();
    // Deletes the items of a type and takes the objects of the type out of the pasted list.
    void removeType(int type);
    int hasType(int type) const;
    // The object goes away: the clones and the pasted objects forget it, and it leaves the
    // pasted list.
    void forget(Base* object);
    // The sources are gone (after a cut).
    void dropSources();
    // The clones now belong to the lists they were pasted into.
    void resetFlags();
    void addPasted(Base* object);
    void clearPasted();
    void removePastedType(int type);
    void selectPasted();
    // Re-attaches the links among the clones.
    void relink();
    // Whether objects of this kind may be copied.
    static int isCopyable(const BaseObj* object);
    // Whether a cut removes objects of this kind from their owner; any other kind is only copied.
    static int canCut(const Base* object);

    int mode = 0;
    DArray<CutPasteItem> items;
    KArray<Base> pasted;
};

// The one clipboard of the program.
extern CutPaste cutPaste;
