#pragma once

// The diagram pane's right-click menu: filled anew at each right press from what the pane shows
// and the object under the pointer. The pane then shows it (workspace/forms/PopupMenuView.h).

#include "workspace/PopupMenu.h"

class Base;

class PopupDiag : public PopupMenu {
public:
    // Empties the menu, then fills it for the pane's content and the object (null for none).
    void showDiagramPopup(Base* object);

    // The menus of the tree folders, by diagram mode.
    void buildDatabaseMenu();
    void buildScenarioListMenu();
    void buildLogicListMenu();
    void buildKnowledgeListMenu();
    void buildClassListMenu();
    void buildModelListMenu();
    void buildGraphListMenu();
    void buildNetworksMenu();
    void buildEntityListMenu();
    void buildClassSectionMenu();
    void buildPatternListMenu();
    void buildSqlListMenu();
    void buildNavigationMenu();
    // The menus of a picked object.
    void buildBehaviorMenu();
    void buildRuntimeBehaviorMenu();
    void buildComponentMenu();
    void buildFedItemMenu();
    void buildFedItemRunMenu();
    void buildObjectModelItemMenu();
    void buildStnMessageMenu();
    void buildStnDefinitionMenu();
    // The menus of the shown container or list.
    void buildLogicDiagramMenu();
    void buildKnowledgeDiagramMenu();
    void buildModelDiagramMenu();
    void buildCurvesMenu();
    void buildFormationMenu();
    void buildFlightPlanMenu();
    void buildOrbitListMenu();
    void buildSqlTableMenu();
    void buildViewerListMenu();
    void buildBatchListMenu();
    void buildEntityLogicsMenu();
    void buildEntityKnowledgeMenu();
    void buildEntityModelsMenu();
    void buildSocketListMenu();
    void buildCigiPacketListMenu();
    void buildFedItemListMenu();
    void buildObjectModelMenu();
    void buildStnMessageListMenu();
    void buildStnDefinitionListMenu();

    // Moves the picked rule up (tag 0) or down (tag 1) in its context's order.
    void onRuleMenu(const PopupItem* sender);

private:
    void buildByMode(int mode);
    void buildByType(Base& object);
    void buildForShownContent();
    void buildByFocusKind(int kind);
    void buildByNetworkSection(int section);
    // "Edit <kind>..." (tag 1006) and the standard items.
    void buildEditMenu(Base& object);
    void buildLogicNodeMenu(Base& node);
    void buildRuleMenu();
    void addEditItem(const char* what, int image);
    void addObjectStandardItems();
};

// The one menu of the run.
PopupDiag& popupDiag();
