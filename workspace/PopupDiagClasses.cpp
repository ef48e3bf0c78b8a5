// The menus of the database folders, the class list and the class sections.

#include <cstring>
#include <iterator>

#include "core/Ui.h"
#include "database/BaseCode.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/CutPaste.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "model/behaviour/RoutineList.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupDiag.h"

namespace {

constexpr int kDatabaseImage = 75;
constexpr int kCodeImage = 76;
// Shares a switch in onClassSectionMenu with the section numbers 0 to 2 and the common tags, so
// the value must differ from all of them.
constexpr int kAddEntityClass = 12;
constexpr int kAddPlayerClass = 13;

// Takes null as nothing to open, so callers can pass on a lookup result unchecked.
void openCode(BaseCode* code)
{
    if (code && MainApp)
        MainApp->openCodeWindow(code);
}

// The section the class diagram shows: 0 global, 1 scenario, 2 entity and player.
int shownSection()
{
    return workspace.diagramMode - 1030;
}

// Compares exactly and by case: "Entity" counts as built in, "entity" does not. The name must not
// be null.
bool isDefaultBaseName(const char* name)
{
    for (const char* builtIn : {"Global", "Scenario", "Entity", "Player"})
        if (std::strcmp(name, builtIn) == 0)
            return true;
    return false;
}

void disableRepositoryButton()
{
    if (MainApp)
        MainApp->setControlEnabled("btn_torep", false);
}

} // namespace

// An item's tag is its position in the list, and onDatabaseMenu switches on that number, so
// inserting or moving a key shifts the meaning of those after it.
void PopupDiag::buildDatabaseMenu()
{
    static constexpr const char* kItems[] = {"lb_settings", "lb_plugins", "lb_validation",
                                             "lb_templates", "lb_channels", "lb_events"};
    const PopupHandler handler = [this](const PopupItem& item) { onDatabaseMenu(&item); };
    for (int tag = 0; tag < int(std::size(kItems)); ++tag)
        addItem(Caption::asking(kItems[tag]), tag, kDatabaseImage)->onClick = handler;
}

void PopupDiag::onDatabaseMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    // Indexed by tag. Entry 0 is a placeholder that is never read, because case 0 calls
    // showDatabaseProperties() instead of running a command.
    static constexpr const char* kCommands[] = {nullptr, "MM_PluginsClick", "MM_ValidationsClick"};
    switch (sender->tag) {
    case 0:
        MainApp->showDatabaseProperties();
        MainApp->runCommand("showCurrentObject");
        break;
    case 1:
    case 2:
        MainApp->runCommand(kCommands[sender->tag]);
        MainApp->runCommand("showCurrentObject");
        break;
    case 3: MainApp->runCommand("MM_MakeTmplClick"); break;
    default: break;
    }
}

// The section number itself is the tag, which the handler then uses as an index.
void PopupDiag::buildClassListMenu()
{
    const PopupHandler handler = [this](const PopupItem& item) { onClassListMenu(&item); };
    addItem(Caption::asking("lb_globalCode"), ClassList::kGlobal, kCodeImage)->onClick = handler;
    addItem(Caption::asking("lb_scenarioCode"), ClassList::kScenario, kCodeImage)->onClick = handler;
    addItem(Caption::asking("lb_entityCode"), ClassList::kEntity, kCodeImage)->onClick = handler;
}

void PopupDiag::onClassListMenu(const PopupItem* sender)
{
    // The tag indexes sections below, so anything outside the three is refused first. MainApp
    // needs no test here because both helpers check it.
    if (!sender || sender->tag < ClassList::kGlobal || sender->tag > ClassList::kEntity)
        return;
    disableRepositoryButton();
    DArray<ClassDef>& section = database().classes.sections[sender->tag];
    // Opens the code of the first class in the section; an empty section opens nothing, though the
    // button has been disabled by then.
    if (section.nbElem() > 0)
        openCode(&section[0]->code);
}

// The items depend on the shown section and on how many classes are selected. With nothing
// selected, only the entity section has a menu: the two ways to add a class and, if the clipboard
// holds anything, paste.
void PopupDiag::buildClassSectionMenu()
{
    ClassList& classes = database().classes;
    const int section = shownSection();
    const PopupHandler handler = [this](const PopupItem& item) { onClassSectionMenu(&item); };
    const int selected = classes.countSelected();
    if (selected == 0) {
        if (section != ClassList::kEntity)
            return;
        addItem(Caption::ofKey("lb_addEntityClass"), kAddEntityClass)->onClick = handler;
        addItem(Caption::ofKey("lb_addPlayerClass"), kAddPlayerClass)->onClick = handler;
        if (cutPaste.items.nbElem() > 0)
            addItem(Caption::ofKey("lb_paste"), kPaste, 31)->onClick = standardHandler();
        return;
    }
    if (section != ClassList::kEntity) {
        // The tag is the shown section, so the handler knows whether to open the selected code
        // directly or to look at the kind of item first.
        addItem(Caption::asking("lb_open"), section, kCodeImage)->onClick = handler;
        addSeparator();
        addItem(Caption::ofKey("lb_copy"), kCopy, 30)->onClick = standardHandler();
        return;
    }
    // Open and rename concern one item; with several selected, the standard items are all that is
    // offered.
    if (selected == 1) {
        addItem(Caption::asking("lb_open"), ClassList::kEntity, kCodeImage)->onClick = handler;
        Base* item = classes.getSelected();
        // A routine list gets open and delete alone, and the return keeps the rename and the
        // standard items away from it.
        if (item && item->type == RoutineList::kType) {
            addItem(Caption::ofKey("lb_delete"), kDelete, 1)->onClick = handler;
            return;
        }
        addItem(Caption::asking("lb_rename"), kRename)->onClick = handler;
        addSeparator();
    }
    addStandardItems(kDiagramKind, object(), true, true, false);
}

void PopupDiag::onClassSectionMenu(const PopupItem* sender)
{
    if (!sender || !MainApp)
        return;
    disableRepositoryButton();
    ClassList& classes = database().classes;
    switch (sender->tag) {
    case ClassList::kGlobal:
    case ClassList::kScenario: openCode(classes.selectedCode()); break;
    case ClassList::kEntity: {
        // In the entity section the selection may be a class or a routine list. The list has a
        // property dialog, the class a code window; with no selection both casts give null and
        // nothing opens.
        Base* item = classes.getSelected();
        if (auto list = dynamic_cast<RoutineList*>(item))
            MainApp->openPropertyDialog("TRoutineProp", list);
        else if (auto cls = dynamic_cast<ClassDef*>(item))
            openCode(&cls->code);
        break;
    }
    case kAddEntityClass:
    case kAddPlayerClass: {
        ClassDef* cls = sender->tag == kAddEntityClass ? classes.addEntityClass() : classes.addPlayerClass();
        // Uses the point where the mouse was pressed, not the current pointer position. The class
        // is placed before its name is asked, and the refresh comes last so that it shows both.
        cls->setPosition(workspace.pressPoint.x, workspace.pressPoint.y);
        MainApp->askNewObjectName(*cls, cls->type);
        MainApp->refreshAll();
        break;
    }
    case kDelete: {
        // The selected item is the list, but the routines are removed through the class that owns
        // it. Without a list or an owning class no question is asked.
        auto list = dynamic_cast<RoutineList*>(classes.getSelected());
        auto cls = list ? dynamic_cast<ClassDef*>(list->owner) : nullptr;
        // Only the answer 1 removes the routines; any other leaves class and selection as they
        // were, and just the refresh follows.
        if (cls && TQuestionDlg::AskQuestion("Deleting", "Remove all Routines", nullptr) == 1) {
            cls->removeRoutines();
            classes.unselectAll();
        }
        MainApp->refreshAll();
        break;
    }
    case kRename: {
        Base* cls = classes.getSelected();
        if (!cls)
            break;
        // The check comes before the name is asked, so a built-in base class gets the error
        // message and keeps its name.
        if (isDefaultBaseName(cls->name)) {
            TErrorDlg::ShowError("", "Cannot rename default Base Class!", 1);
            break;
        }
        MainApp->askNewObjectName(*cls, cls->type);
        MainApp->refreshAll();
        break;
    }
    default: break;
    }
}
