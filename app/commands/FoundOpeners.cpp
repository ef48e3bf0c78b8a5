// The windows the find window opens on a found object, by the object's type, and the diagram
// that shows a found diagram object.

#include "app/shell/DialogRegistry.h"
#include "app/shell/TMainApp.h"
#include "database/ClassDef.h"
#include "database/CurrentObjects.h"
#include "database/FoundWindows.h"
#include "database/TypeIds.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"

namespace {

// The types whose found objects open their property window on themselves.
struct FoundForm {
    int type;
    const char* className;
};
constexpr FoundForm kFoundForms[] = {
    {14, "TEntProp"},      {17, "TScnProp"},      {18, "TComponentProp"}, {40, "TDataModelProp"},
    {46, "TMFileProp"},    {105, "TSimulinkProp"}, {106, "TGlStudioProp"}, {53, "TFedProp"},
    {90, "TOmtObjProp"},   {88, "TFedItemProp"},  {125, "TStnMsgProp"},   {126, "TStnDefProp"},
    {85, "THlaProp"},      {87, "TDisProp"},      {124, "TStn4586Prop"},  {86, "TLanProp"},
    {54, "TSocketProp"},   {127, "TCigiPktProp"},
};

void openRoutines(Root* object)
{
    auto* routine = dynamic_cast<RoutineRep*>(object);
    if (RoutineList* list = routine ? routine->list : nullptr)
        DialogRegistry::openProperties("TRoutineProp", list);
}

void openClassCode(Root* object)
{
    if (auto* cls = dynamic_cast<ClassDef*>(object))
        DialogRegistry::openCodeWindow(&cls->code);
}

} // namespace

void TMainApp::addFoundWindows()
{
    FoundWindows& windows = foundWindows();
    for (const FoundForm& row : kFoundForms)
        windows.add(row.type, [className = row.className](Root* object) {
            DialogRegistry::openProperties(className, object);
        });
    // The found behaviour is the current attachment while it opens.
    for (int kind : {BaseBhv::kLogicKind, BaseBhv::kKnowledgeKind, BaseBhv::kModelKind})
        windows.add(kind, [this](Root*) { openBehaviorProp(); });
    for (int kind : {kScenarioCode, kEntityCode, kGlobalCode})
        windows.add(kind, openClassCode);
    windows.add(RoutineRep::kType, openRoutines);
    windows.setDiagramOpener([this](BaseObj* object, BaseObj* owner) { showFoundInDiagram(*object, owner); });
}

void TMainApp::showFoundInDiagram(BaseObj& object, BaseObj* owner)
{
    auto* logic = dynamic_cast<LogkRep*>(owner);
    if (!logic)
        return;
    currentLogic = logic;
    showLogic();
    logic->openGroup(nullptr);
    if (object.folder && *object.folder)
        logic->openGroupByName(object.folder);
    logic->unselect();
    object.select(1);
    refreshAll();
    logicDoubleClick(nullptr);
}
