#include "database/Undelete.h"

#include <string>
#include <vector>

#include "core/Ui.h"
#include "database/Base.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/TypeIds.h"
#include "model/entities/EntScnRep.h"

UndeleteObj undeleteObj;

namespace {

constexpr const char* kTitle = "Undelete";

// The members of a unit kept whole: they left their scenario with it and go with it.
std::vector<Base*> unitMembers(Base* object)
{
    std::vector<Base*> members;
    if (auto* unit = dynamic_cast<EntScnRep*>(object))
        for (EntScnRep* member : unit->members)
            members.push_back(member);
    return members;
}

} // namespace

UndeleteObj::~UndeleteObj()
{
    // The database is gone by now: nothing is left to forget the objects.
    while (items.nbElem() > 0) {
        CutPasteItem* item = extract(items.nbElem() - 1);
        Base* object = item->clone;
        delete item;
        if (object && !holds(object))
            destroy(object);
    }
}

int UndeleteObj::push(Base* object)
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
    Base* object = item->clone;
    std::string question = std::string("Undelete ") + getTypeName(object->type) + " <" + object->name + "> ";
    if (TQuestionDlg::AskQuestion(kTitle, question.c_str(), nullptr) != 1) {
        delete extract(last);
        if (!holds(object))
            release(object);
        return 0;
    }
    const int pasted = MainApp ? MainApp->pasteItem(item, 0) : 0;
    if (pasted != 1) {
        if (pasted == 0)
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
        Base* object = item->clone;
        delete item;
        if (object && !holds(object))
            release(object);
    }
}

int UndeleteObj::holds(const Base* object) const
{
    for (CutPasteItem* item : items)
        if (item->clone == object)
            return 1;
    return 0;
}

void UndeleteObj::release(Base* object)
{
    forgetKept(object);
    destroy(object);
}

void UndeleteObj::forgetKept(Base* object)
{
    database().forget(object);
    cutPaste.forget(object);
    for (CutPasteItem* item : items)
        if (item->clone)
            item->clone->forget(object);
    for (Base* member : unitMembers(object))
        if (!holds(member))
            forgetKept(member);
}

void UndeleteObj::destroy(Base* object)
{
    const std::vector<Base*> members = unitMembers(object);
    // The owners it was taken from may be gone by now.
    object->unlinkOwners();
    object->clear();
    delete object;
    for (Base* member : members)
        if (!holds(member))
            destroy(member);
}
