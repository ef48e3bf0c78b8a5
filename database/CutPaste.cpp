#include "database/CutPaste.h"

#include "database/BaseObj.h"
#include "database/GfxObjList.h"

CutPaste cutPaste;

CutPasteItem::CutPasteItem(Base* object)
{
    if (object)
        set(object);
}

CutPasteItem::~CutPasteItem()
{
    clear();
}

void CutPasteItem::set(Base* object)
{
    clone = object->clone();
    source = object;
    owned = 1;
}

void CutPasteItem::clear()
{
    if (owned && clone) {
        clone->clear();
        delete clone;
    }
    owned = 0;
    clone = nullptr;
    source = nullptr;
}

void CutPasteItem::forget(Base* object)
{
    if (owned && clone)
        clone->forget(object);
}

CutPaste::CutPaste() : items("CutPaste::items"), pasted("CutPaste::pasted") {}

CutPaste::~CutPaste() = default;

void CutPaste::add(Base* object)
{
    if (object)
        items.addElem(new CutPasteItem(object), MULTIPLE);
}

void CutPaste::addAll(GfxObjList* list)
{
    for (BaseObj* member : *list)
        add(member);
}

void CutPaste::clear()
{
    items.clean(-1);
    pasted.clean(MKEEP);
}

void CutPaste::removeType(int type)
{
    for (int i = 0; i < items.nbElem();)
        if (items[i]->clone && items[i]->clone->type == type)
            items.delElem(i, -1);
        else
            ++i;
    removePastedType(type);
}

int CutPaste::hasType(int type) const
{
    for (CutPasteItem* item : items)
        if (item->clone && item->clone->type == type)
            return 1;
    return 0;
}

void CutPaste::forget(Base* object)
{
    for (CutPasteItem* item : items)
        item->forget(object);
    for (int i = pasted.nbElem() - 1; i >= 0; --i)
        if (pasted[i] == object)
            pasted.delElem(i, MKEEP);
    for (Base* pastedObject : pasted)
        pastedObject->forget(object);
}

void CutPaste::dropSources()
{
    for (CutPasteItem* item : items)
        item->source = nullptr;
}

void CutPaste::resetFlags()
{
    for (CutPasteItem* item : items)
        item->owned = 0;
}

void CutPaste::addPasted(Base* object)
{
    pasted.addElem(object, MULTIPLE);
}

void CutPaste::clearPasted()
{
    pasted.clean(MKEEP);
}

void CutPaste::removePastedType(int type)
{
    for (int i = pasted.nbElem() - 1; i >= 0; --i)
        if (pasted[i]->type == type)
            pasted.delElem(i, MKEEP);
}

void CutPaste::selectPasted()
{
    for (Base* object : pasted)
        object->select(1);
}

void CutPaste::relink()
{
    GfxObjList clones("CutPaste::relink");
    for (CutPasteItem* item : items)
        if (auto* clone = dynamic_cast<BaseObj*>(item->clone))
            clones.addElem(clone, UNIQ);
    for (BaseObj* clone : clones)
        clone->relink(&clones);
}

int CutPaste::canCut(const Base* object)
{
    switch (object->type) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 13:
    case 15: case 16: case 18: case 29: case 30: case 39: case 40: case 42: case 46: case 53:
    case 54: case 65: case 70: case 80: case 81: case 90: case 98: case 99: case 102: case 103:
    case 105: case 106: case 119: case 123: case 125: case 126: case 127: case 131:
        return 1;
    default:
        return 0;
    }
}

int CutPaste::isCopyable(const BaseObj* object)
{
    switch (object->type) {
    case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13:
    case 15: case 16: case 18: case 29: case 30: case 36: case 37: case 39: case 40: case 42:
    case 43: case 46: case 47: case 48: case 53: case 54: case 55: case 59: case 70: case 71:
    case 72: case 73: case 80: case 90: case 93: case 99: case 103: case 105: case 106: case 110:
    case 123: case 125: case 126: case 127:
        return 1;
    default:
        return 0;
    }
}
