#include "database/Undelete.h"

#include <string>

#include "core/Ui.h"
#include "database/BaseObj.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/TypeIds.h"

UndeleteObj undeleteObj;

namespace {

constexpr const char* kTitle = "Undelete";

} // namespace

UndeleteObj::~UndeleteObj()
{
    // The database is gone by now: nothing is left to forget the objects.
    while (items.nbElem() > 0) {
        CutPasteItem* item = extract(items.nbElem() - 1);
        BaseObj* object = item->clone;
        delete item;
        if (object && !holds(object)) {
            object->unlinkOwners();
            object->clear();
            delete object;
        }
    }
}

int UndeleteObj::push(BaseObj* object)
{
    auto* item = new CutPasteItem(nullptr);
    item->clone = object;
    items.addElem(item, MULTIPLE);
    return 1;
}

int UndeleteObj::pushFeature(Feature*)
{
    return 0;
}

int UndeleteObj::pushSprite(Sprite*)
{
    return 0;
}

int UndeleteObj::revive()
{
    if (items.nbElem() == 0) {
        TWarningDlg::ShowWarning(kTitle, "Nothing left to revive", 1);
        return 0;
    }
    cutPaste.clearPasted();
    int last = items.nbElem() - 1;
    CutPasteItem* item = items[last];
    BaseObj* object = item->clone;
    std::string question = std::string("Undelete ") + getTypeName(object->type) + " <" + object->name + "> ";
    if (TQuestionDlg::AskQuestion(kTitle, question.c_str(), nullptr) != 1) {
        delete extract(last);
        if (!holds(object))
            release(object);
        return 0;
    }
    if (!MainApp || !MainApp->pasteItem(item, 0)) {
        TWarningDlg::ShowWarning(kTitle, "Failed to Undelete", 1);
        return 0;
    }
    Database& db = database();
    db.unselectAll();
    db.modified = 1;
    delete extract(last);
    // The object is the database's again: no other item may offer it back or release it.
    for (int i = items.nbElem() - 1; i >= 0; --i)
        if (items[i]->clone == object)
            delete extract(i);
    MainApp->refreshAll();
    return 1;
}

CutPasteItem* UndeleteObj::extract(int index)
{
    return items.extract(index);
}

void UndeleteObj::clear()
{
    clearPasted();
    while (items.nbElem() > 0) {
        CutPasteItem* item = extract(items.nbElem() - 1);
        BaseObj* object = item->clone;
        delete item;
        if (object && !holds(object))
            release(object);
    }
}

int UndeleteObj::holds(const BaseObj* object) const
{
    for (CutPasteItem* item : items)
        if (item->clone == object)
            return 1;
    return 0;
}

void UndeleteObj::release(BaseObj* object)
{
    database().forget(object);
    cutPaste.forget(object);
    for (CutPasteItem* item : items)
        if (item->clone)
            item->clone->forget(object);
    // The owners it was taken from may be gone by now.
    object->unlinkOwners();
    object->clear();
    delete object;
}
