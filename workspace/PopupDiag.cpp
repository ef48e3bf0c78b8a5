/*
 * Chooses which items the diagram pane's right-click menu receives. showDiagramPopup empties the
 * menu, stores the picked object, then consults three sources in order: a nonzero diagram mode,
 * the object's type number, and finally the container or list the workspace holds as current. The
 * last source may narrow further, by the attachment kind of the entity diagram or by the section
 * of the network item. Click handlers read the picked object back through object() when they run.
 */
#include "workspace/PopupDiag.h"

#include "core/NamedText.h"
#include "database/Base.h"
#include "database/MainHooks.h"
#include "database/TypeIds.h"
#include "interop/Networks.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/RuleRep.h"
#include "model/entities/CurvesRep.h"
#include "navigation/orbit/OrbitRep.h"
#include "workspace/InteractionState.h"

void PopupDiag::showDiagramPopup(Base* object)
{
    clear();
    setObject(object);
    // A nonzero mode wins even when an object was picked: with mode 1002 and an object of type 30
    // the scenario list menu is built and the rule menu is not.
    if (workspace.diagramMode != 0)
        buildByMode(workspace.diagramMode);
    else if (object)
        buildByType(*object);
    else
        buildForShownContent();
}

void PopupDiag::buildByMode(int mode)
{
    switch (mode) {
    case 1001: case 1033: case 1034: case 1041: case 1044: case 1068: case 1069: buildDatabaseMenu(); break;
    case 1002: buildScenarioListMenu(); break;
    case 1005: buildLogicListMenu(); break;
    case 1016: buildKnowledgeListMenu(); break;
    case 1019: buildClassListMenu(); break;
    case 1020: buildModelListMenu(); break;
    case 1022: buildGraphListMenu(); break;
    case 1024: buildNetworksMenu(); break;
    case 1027: case 1029: buildEntityListMenu(); break;
    case 1030: case 1031: case 1032: buildClassSectionMenu(); break;
    case 1045: buildPatternListMenu(); break;
    case 1048: buildSqlListMenu(); break;
    case 1055: buildNavigationMenu(); break;
    default: break;
    }
}

// An open curve family shows the curves menu and an open formation the formation menu; an orbit
// of two-line elements offers its conversion after the edit menu.
void PopupDiag::buildByType(Base& object)
{
    switch (object.type) {
    case 42:
        // The cast guards the read of open: an object numbered 42 that is no CurvesRep gets the
        // edit menu, as a closed family does.
        if (auto* family = dynamic_cast<CurvesRep*>(&object); family && family->open)
            buildCurvesMenu();
        else
            buildEditMenu(object);
        break;
    case 1: case 2: case 3: case 28: case 29: case 38: case 41: case 43: case 47: case 54: case 65:
    case 99:
        if (auto* formation = dynamic_cast<FormPattern*>(&object); formation && formation->open)
            buildFormationMenu();
        else
            buildEditMenu(object);
        break;
    case 71: case 80: case 81: case 98: case 102: case 119: case 123: case 127:
        buildEditMenu(object);
        break;
    case 131:
        buildEditMenu(object);
        if (auto* orbit = dynamic_cast<OrbitRep*>(&object))
            addTleOrbitItem(*orbit);
        break;
    case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 13: case 70: case 73:
        buildLogicNodeMenu(object);
        break;
    case 30: buildRuleMenu(); break;
    case 15: case 16: case 39:
        // The same attachment types get the design menu or the run-time one, decided when the menu
        // is filled.
        if (simulationActive())
            buildRuntimeBehaviorMenu();
        else
            buildBehaviorMenu();
        break;
    case 18: case 40: case 46: case 105: case 106: buildComponentMenu(); break;
    case 53:
        if (simulationActive())
            buildFedItemRunMenu();
        else
            buildFedItemMenu();
        break;
    case 90: buildObjectModelItemMenu(); break;
    case 103:
        if (object.win)
            buildSqlTableMenu();
        else
            buildEditMenu(object);
        break;
    case 125: buildStnMessageMenu(); break;
    case 126: buildStnDefinitionMenu(); break;
    default: break;
    }
}

void PopupDiag::buildForShownContent()
{
    const InteractionState& ws = workspace;
    // The first pointer that is set decides, so the order is a priority: with both a current logic
    // and a current entity, the logic's menu is built. With none set, nothing is added.
    if (ws.currentLogic)
        buildLogicDiagramMenu();
    else if (ws.currentKnowledge)
        buildKnowledgeDiagramMenu();
    else if (ws.currentModel)
        buildModelDiagramMenu();
    else if (ws.currentGraph)
        buildCurvesMenu();
    else if (ws.currentPattern)
        buildFormationMenu();
    else if (ws.currentFlightPlan)
        buildFlightPlanMenu();
    else if (ws.currentOrbit)
        buildOrbitListMenu();
    else if (ws.currentSqlDb)
        buildSqlTableMenu();
    else if (ws.currentViewer)
        buildViewerListMenu();
    else if (ws.currentBatch)
        buildBatchListMenu();
    else if (ws.currentEntity)
        buildByFocusKind(MainApp ? MainApp->diagramAttachmentKind() : 0);
    else if (ws.currentNetItem)
        buildByNetworkSection(ws.currentNetItem->shownSection);
}

void PopupDiag::buildByFocusKind(int kind)
{
    switch (kind) {
    case 15: buildEntityLogicsMenu(); break;
    case 16: buildEntityKnowledgeMenu(); break;
    case 39: buildEntityModelsMenu(); break;
    default: break;
    }
}

void PopupDiag::buildByNetworkSection(int section)
{
    // Some of these numbers are also object types in buildByType, with another result: section 53
    // gives the menu of the item list, a picked object of type 53 the menu of that one item.
    switch (section) {
    case 54: buildSocketListMenu(); break;
    case 127: buildCigiPacketListMenu(); break;
    case 53: buildFedItemListMenu(); break;
    case 90: buildObjectModelMenu(); break;
    case 125: buildStnMessageListMenu(); break;
    case 126: buildStnDefinitionListMenu(); break;
    default: break;
    }
}

void PopupDiag::addEditItem(const char* what, int image)
{
    addItem(Caption::edit(what), kProperties, image)->onClick = standardHandler();
}

void PopupDiag::addObjectStandardItems()
{
    addStandardItems(kDiagramKind, object(), true, true, false);
}

void PopupDiag::buildEditMenu(Base& object)
{
    addEditItem(getTypeName(object.type), 122);
    addObjectStandardItems();
}

void PopupDiag::buildLogicNodeMenu(Base& node)
{
    addEditItem(getTypeName(node.type), 18);
    addObjectStandardItems();
    LogkRep* logic = workspace.currentLogic;
    if (logic && logic->checkSelected()) {
        addSeparator();
        addItem(Caption::ofKey("lb_group"), kGroup)->onClick = standardHandler();
    }
    // Ungroup does not depend on the selection: a node of type 7 gets it even with no current
    // logic, while a node of type 5 gets it when the logic has an open group path.
    if (node.type == 7 || (logic && logic->openGroupPath())) {
        addSeparator();
        addItem(Caption::ofKey("lb_ungroup"), kUngroup)->onClick = standardHandler();
    }
}

void PopupDiag::buildRuleMenu()
{
    addEditItem(namedText("lb_rule"), 122);
    // The handler keeps a bare this pointer, so the menu must outlive its items. Tags 0 and 1
    // below are the values onRuleMenu tests.
    const PopupHandler order = [this](const PopupItem& item) { onRuleMenu(&item); };
    addItem(Caption::ofKey("lb_moveUp"), 0)->onClick = order;
    addItem(Caption::ofKey("lb_moveDown"), 1)->onClick = order;
    addObjectStandardItems();
}

void PopupDiag::onRuleMenu(const PopupItem* sender)
{
    // The rule is read again at click time rather than captured. A picked object that is no rule,
    // a rule without a context, or a tag other than 0 and 1 changes nothing.
    auto* rule = dynamic_cast<RuleRep*>(object());
    if (!sender || !rule || !rule->context || (sender->tag != 0 && sender->tag != 1))
        return;
    if (sender->tag == 0)
        rule->context->moveRuleUp(rule);
    else
        rule->context->moveRuleDown(rule);
    if (MainApp)
        MainApp->refreshAll();
}

PopupDiag& popupDiag()
{
    static PopupDiag menu;
    return menu;
}
