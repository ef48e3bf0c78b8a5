/*
 * Adapts the shared definition dialog to knowledge definitions. DefinitionProp supplies the dialog
 * itself, and the overrides give it the current KnowRep from the workspace, the database list that
 * holds it, and its flag, reaction, items and file transfer. Most work is passed on to the
 * KnowRep.
 */
#include "editors/behaviour/forms/TKnowProp.h"

#include <QListWidget>

#include "database/Database.h"
#include "model/behaviour/KnowRep.h"
#include "model/entities/EntRep.h"
#include "workspace/WorkspaceState.h"

namespace {

const DefinitionKind kKnowledge{"KnowProp", KnowRep::kType, 6846, "lb_CtxList", "_Knw", "Qx_Knowledge", "Knowledge",
                                "Knowledge Files (*.knw)", ".knw"};
} // namespace

int TKnowProp::rememberedPage = -1;

TKnowProp::TKnowProp(QWidget* parent) : DefinitionProp(kKnowledge, rememberedPage, parent) {}

KnowRep* TKnowProp::knowledge() const
{
    // The cast is unchecked and relies on the dialog being bound to a KnowRep.
    return static_cast<KnowRep*>(object_);
}

Base* TKnowProp::shownObject() const
{
    return currentKnow;
}

void TKnowProp::markTree()
{
    knowledgeTreeDirty = 1;
}

bool TKnowProp::listed() const
{
    return database().knowledges.members.hasElem(object_);
}

void TKnowProp::rename(const char* oldName, const char* newName)
{
    database().knowledges.rename(oldName, newName);
}

int32_t& TKnowProp::disabledFlag()
{
    // Returned by reference, so the caller can write the definition's own field as well as read
    // it.
    return knowledge()->disabled;
}

ReactRep& TKnowProp::reaction()
{
    return knowledge()->reaction;
}

void TKnowProp::showReaction()
{
    showThrowCaption(lb_react, bt_react, knowledge()->reaction, Flavour::kPlain);
}

GfxObjList* TKnowProp::listedItems()
{
    // The list from getAll() is sorted in place, and the caller gets that same list.
    GfxObjList* items = knowledge()->getAll();
    items->sortByName();
    return items;
}

void TKnowProp::itemClick()
{
    selectedItem_ = selectedLiveItem();
}

void TKnowProp::openItem(BaseObj* item)
{
    // The item must be set before the command runs, because the command text does not name it.
    currentAttachment = item;
    if (MainApp)
        MainApp->runCommand("sel_properties");
}

void TKnowProp::unselectItems()
{
    knowledge()->unselect();
}

void TKnowProp::deleteItem(BaseObj* item)
{
    knowledge()->delItem(item);
}

void TKnowProp::dropBehaviours(EntRep& user)
{
    user.updateKnow(object_, 1);
}

int TKnowProp::exportFile(const char* path)
{
    return knowledge()->exportFile(path);
}

int TKnowProp::importFile(const char* path)
{
    return knowledge()->importFile(path);
}
