#pragma once

// The diagram pane's right-click menu: filled anew at each right press from what the pane shows
// and the object under the pointer. The pane then shows it (workspace/forms/PopupMenuView.h).

#include <functional>
#include <memory>
#include <string>

#include "workspace/InteractionState.h"
#include "workspace/PopupMenu.h"

class Base;
class BaseBhv;
class BaseObj;
class EntRep;
class FedRep;
class FlightPlan;
class OrbitRep;
class PlotRep;
class ScnRep;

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

    // Tag 0 the database properties, 1 the plug-ins, 2 the validation routines, 3 a database
    // template; 4 and 5 do nothing.
    void onDatabaseMenu(const PopupItem* sender);
    // Opens the code of the first class of the global (0), scenario (1) or entity (2) section.
    void onClassListMenu(const PopupItem* sender);
    // Opens the selected class (0-2), adds an entity (12) or player (13) class at the pointer,
    // deletes the selected routine list (delete) or renames the selected class (rename).
    void onClassSectionMenu(const PopupItem* sender);
    // Moves the picked rule up (tag 0) or down (tag 1) in its context's order.
    void onRuleMenu(const PopupItem* sender);
    // The palette of a shown logic or knowledge: its items made at the pointer, the property
    // dialog of what the diagram shows, the way up and the diagram-wide commands.
    void onLogicDiagramMenu(const PopupItem* sender);
    void onKnowledgeDiagramMenu(const PopupItem* sender);
    // The catalogues of all logics and all knowledge: the selected definition given, opened,
    // renamed or deleted, or a definition added, imported or a folder added at the pointer.
    void onLogicListMenu(const PopupItem* sender);
    void onKnowledgeListMenu(const PopupItem* sender);
    // The graph level and the open family's curves and points: families and charts added at
    // the pointer, point plotting entered and left, a curve added for a new Z, a curve's
    // dialog, moved or duplicated.
    void onCurvesMenu(const PopupItem* sender);
    // The shown model: items added from the library, imported or a note at the pointer, the
    // way back and the connector switches. The models pane: a model added at the pointer, the
    // selected one opened, renamed or deleted. A picked model item: given to the selected
    // entities (the player and single entities are given by their own items).
    void onModelDiagramMenu(const PopupItem* sender);
    void onModelListMenu(const PopupItem* sender);
    void onComponentMenu(const PopupItem* sender);
    // The scenarios folder: the selected scenario's window, activation, diagram, rename and
    // delete; a scenario added at the pointer or the folder's boxes arranged.
    void onScenarioListMenu(const PopupItem* sender);
    // The entities and catalog folders: the selected entity's window, diagram, rename, delete,
    // move or copy to the catalog; an entity added or imported at the pointer, the entities
    // selected or arranged.
    void onEntityListMenu(const PopupItem* sender);
    // A picked attachment at design time: its definition shown, a group dissolved, the
    // selected attachments moved one group level up.
    void onBehaviorMenu(const PopupItem* sender);
    // The graph and pattern lists: one added at the pointer, the selected one opened or
    // renamed, the selected ones deleted. The SQL schema list likewise, with the connection
    // dialog and the selected schema's dialog.
    void onGraphListMenu(const PopupItem* sender);
    void onPatternListMenu(const PopupItem* sender);
    void onSqlListMenu(const PopupItem* sender);
    // A shown SQL schema: a table at the pointer, or the schema dialog.
    void onSqlTableMenu(const PopupItem* sender);
    // An open pattern: a formation at the pointer; its open formation's slot tool, selected slot
    // duplicated or deleted, its dialog and the way up.
    void onFormationMenu(const PopupItem* sender);
    // The viewer list: a viewer of a kind at the pointer; the batch list: a batch there.
    void onViewerListMenu(const PopupItem* sender);
    void onBatchListMenu(const PopupItem* sender);
    // The definitions tab: a definition added at the pointer, edited or all laid out again, a
    // "def" or msgSet3 file imported (the number read told), the export (which writes nothing).
    void onStnDefinitionListMenu(const PopupItem* sender);
    // The messages tab: a message at the pointer, the manager's settings.
    void onStnMessageListMenu(const PopupItem* sender);
    // The networks folder: a manager's window (the start-up forms modally).
    void onNetworksMenu(const PopupItem* sender);
    // The sockets' and the packets' pages: an item at the pointer, every item laid out, the
    // manager's window.
    void onSocketListMenu(const PopupItem* sender);
    void onCigiPacketListMenu(const PopupItem* sender);
    // The navigation folder: the flight-plan list (1) or the orbit list (2) shown.
    void onNavigationMenu(const PopupItem* sender);
    // The flight-plan page: a plan at the pointer, the navigation database's dialog and item
    // lists, a file chosen or the bulk import, the arrangement switched.
    void onFlightPlanMenu(const PopupItem* sender);
    // The orbit page and a two-line orbit: an orbit at the pointer, the satellite catalogue,
    // the tracks computed, shown or hidden, the selected two-line orbits made Keplerian, the
    // arrangement switched.
    void onOrbitListMenu(const PopupItem* sender);
    // A new plan named after the file at (x, y), read by the file's extension: the reader's
    // result; 0 when no plan could be made.
    int importFlightPlanFile(int x, int y, const char* path);
    // A federation item: its settings window (1), the entities using it (2) and its RTI
    // instances (3), each modal. An object-model item: made into models (2).
    void onFedItemMenu(const PopupItem* sender);
    // The federation items' page: an item at the pointer, the HLA manager's settings.
    void onFedItemListMenu(const PopupItem* sender);
    void onObjectModelItemMenu(const PopupItem* sender);
    // The object model: its dialog, the MOM and inherited switches, the layout, the FOM save and
    // the conversion tool, an item of the page's kind added at the pointer.
    void onObjectModelMenu(const PopupItem* sender);
    // A copy of the curve's fields and points; an empty curve for none.
    static std::unique_ptr<PlotRep> newPlotCopy(const PlotRep* curve);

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
    // The diagram point the menu was opened at, truncated toward zero.
    static PanePoint pointer();
    void addCreationItem(const char* what, int tag, int image, const PopupHandler& handler);

    struct Catalogue;
    static const Catalogue& logicCatalogue();
    static const Catalogue& knowledgeCatalogue();
    static BaseObj* selectedDefinition(const Catalogue& kind);
    PopupHandler catalogueHandler(const Catalogue& kind);
    void buildCatalogueMenu(const Catalogue& kind);
    void buildCatalogueSpaceMenu(const Catalogue& kind);
    // The give-to submenu over the scenario's player and entities, or its selected entities.
    void addGiveToMenu(ScnRep& scenario, const std::function<void(EntRep&)>& give, const PopupHandler& toSelected);
    void addImportMenu(const Catalogue& kind);
    void onCatalogueMenu(const Catalogue& kind, const PopupItem* sender);
    void deleteSelected(const Catalogue& kind);
    // Makes a definition under a name proposed from the file, reads the file into it and keeps
    // the chosen name; nothing when the name is cancelled.
    void importDefinition(const Catalogue& kind, const std::string& proposed, const std::string& path);
    void giveTo(const Catalogue& kind, EntRep& entity);
    void giveToSelected(const Catalogue& kind);

    struct MemberList;
    static const MemberList& graphList();
    static const MemberList& patternList();
    static const MemberList& sqlList();
    static BaseObj* selectedMember(const MemberList& kind);
    void buildMemberListMenu(const MemberList& kind);
    void addMemberItems(const MemberList& kind, const PopupHandler& own);
    // Paste (with an object of the type on the clipboard) and select all.
    void addListSpaceItems(int type);
    void addPasteItem(int type);
    void addSelectAllItem();
    void onMemberListMenu(const MemberList& kind, const PopupItem* sender);
    void addMember(const MemberList& kind);
    void deleteSelectedMembers(const MemberList& kind);

    void addModelImportMenu(int tag, int kind, int image, int browseTag);
    // An item of the kind (18, 40) at the pointer: blank, from the library or read from a file.
    void addLibraryItem(int kind);
    void importModelItem(int kind, const std::string& name, const std::string& path);
    void deleteSelectedModels();
    void giveModelTo(EntRep& entity);
    void giveModelToSelected();

    static std::string sharedFolder();
    // A listed file name that could reach outside its folder.
    static bool leavesFolder(const std::string& name);
    // Under the menu, one entry per file of the folder whose name holds the pattern, captioned
    // without its first occurrence and tagged from firstTag; each imports its own path. Names
    // that could leave the folder are not offered; past limit entries the rest are reported in
    // the GUI log. How many were listed.
    int addFileEntries(PopupItem& menu, const std::string& folder, const char* pattern, int firstTag, int limit,
                       int image, const std::function<void(const std::string&)>& import);
    // The import submenu over the folder's files holding the pattern, then "..." (browse).
    void addSharedFilesMenu(const std::string& folder, const char* pattern, int image,
                            const std::function<void(const std::string&)>& import, const PopupHandler& browse);
    void newScenarioAtPointer(const char* path, int useTemplate);
    void importScenario(const std::string& path);
    void browseShared(const char* filter, void (PopupDiag::*import)(const std::string&));
    EntRep* newEntityAtPointer(int useTemplate);
    void placeNewEntity(EntRep& entity);
    void importEntity(const std::string& path);

    // A plan made at (x, y) without a name dialog; null when none was made.
    static FlightPlan* newFlightPlanAt(int x, int y, const char* name);
    void importSharedFlightPlan(const std::string& path);
    void importSharedOrbit(const std::string& path);
    // The FOM's classes of a kind under an insert sub-menu; each makes an item bound to it.
    void addFomClassEntries(int tag, int fomKind, int kind);
    // An item of the kind (0 objects, 1 interactions) at the pointer; null when none was made.
    static FedRep* newFedItemAt(int kind);
    // A new item read from the item file of the extension, named after the file.
    void importFedItem(int kind, const std::string& path, const std::string& extension);
    void insertFomClass(int fomKind, int kind, int index);
    struct ItemPage;
    static const ItemPage& socketPage();
    static const ItemPage& packetPage();
    void buildItemPageMenu(const ItemPage& page);
    void onItemPageMenu(const ItemPage& page, const PopupItem* sender);
    // A new message at the pointer read from the shared message file, named after it.
    void importStnMessage(const std::string& path, const std::string& extension);
    // A message at the pointer named after the definition of the index; nothing for an index
    // gone.
    void insertStnDefinition(int index);
    void editStnDefinition(int index);
    // An item of the shown page's kind at the pointer for its add tag, refused without MOM.
    void addObjectModelItem(int tag);
    // The page's item of the index by name, selected, its dialog opened; nothing for one gone.
    void editObjectModelItem(int index);
    // "Keplerian Orbit" after the edit menu of an orbit of two-line elements.
    void addTleOrbitItem(const OrbitRep& orbit);

    // The groups of the kind that the selection can move into, all but the clicked one.
    void addMoveToGroupMenu(EntRep& entity, int kind, const BaseBhv* clicked);
    void moveSelectedIntoGroup(int kind, int groupId);
    // The empty space of the entity diagram's view of a kind (15, 16, 39).
    void buildEntityDiagramMenu(int kind);
    void onEntityDiagramMenu(int kind, const PopupItem* sender);
    void addDefinitionMenu(int kind);
    void addModelItemMenus();
    static void attachModelItem(int type, const std::string& name);
};

// The one menu of the run.
PopupDiag& popupDiag();
