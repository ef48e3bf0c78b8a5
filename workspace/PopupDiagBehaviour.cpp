// The menus of a shown logic or knowledge: the palette of their items placed at the pointer, the
// property dialog of what the diagram shows and the diagram-wide commands.

#include <initializer_list>

#include "core/NamedText.h"
#include "database/CutPaste.h"
#include "database/MainHooks.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/RuleRep.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupDiag.h"

namespace {

// The tags kUp and kPrint share the switch of onLogicDiagramMenu with the creation tags 0 to 9 and
// 12 and the command tags 10, 11 and 14, so a new tag has to differ from all of these.
constexpr int kEditImage = 122;
constexpr int kPasteImage = 31;
constexpr int kUpImage = 8;
constexpr int kSelectAllImage = 154;
constexpr int kUp = 1007;
constexpr int kPrint = 1024;
constexpr int kContextType = 29;
constexpr int kTextType = 71;

// The creations of the logic palette, in menu order.
struct LogicItem {
    // Ties an item to its case in onLogicDiagramMenu, which sees the tag and not the key. The rows
    // can be reordered freely, but a changed tag needs the same change in that switch: tag 3,
    // shown with the text of lb_transition, ends in newLink.
    int tag;
    const char* key;
    int image;
};
constexpr LogicItem kNodeItems[] = {{0, "lb_task", 14},       {1, "lb_state", 85},   {2, "lb_action", 13},
                                    {3, "lb_transition", 15}, {4, "lb_choice", 9},   {5, "lb_synchro", 27},
                                    {6, "lb_splitter", 12},   {7, "lb_delay", 28}};
constexpr LogicItem kNoteItems[] = {{12, "lb_watcher", 93}, {8, "lb_text", 86}, {9, "lb_group", 20}};

// True as soon as one of the types is on the clipboard; an empty list gives false. The menus use
// it to leave out the paste item when nothing there fits the diagram.
bool clipboardHoldsAny(std::initializer_list<int> types)
{
    for (int type : types)
        if (cutPaste.hasType(type))
            return true;
    return false;
}

void openProperties(const char* dialog, BWin* object)
{
    if (MainApp)
        MainApp->openPropertyDialog(dialog, object);
}

} // namespace

// Reads the mouse position at the moment of the call. The handlers call it when an item is chosen,
// so a new object lands where the pointer is then, not where it was while the menu was built. The
// casts cut fractions toward zero.
PanePoint PopupDiag::pointer()
{
    return {int(workspace.mousePos.x), int(workspace.mousePos.y)};
}

// Keeps the first key as the caption's key and joins the texts of both keys with a space, so
// "lb_add" and "lb_task" give one caption with the add text in front of the task text.
Caption Caption::pair(const char* first, const char* second)
{
    return {first, std::string(namedText(first)) + " " + namedText(second)};
}

void PopupDiag::addCreationItem(const char* what, int tag, int image, const PopupHandler& handler)
{
    addItem(Caption::pair("lb_add", what), tag, image)->onClick = handler;
}

// Adds nothing when no logic is current. Items wired to own come back to onLogicDiagramMenu; those
// wired to standardHandler() carry tags that have no case there, so swapping the handlers would
// leave them without effect.
void PopupDiag::buildLogicDiagramMenu()
{
    LogkRep* logic = currentLogic;
    if (!logic)
        return;
    // Captures this, so the PopupDiag has to outlive the items that hold the handler.
    const PopupHandler own = [this](const PopupItem& item) { onLogicDiagramMenu(&item); };
    const bool inGroup = logic->openGroupPath() != nullptr;
    if (inGroup) {
        addItem(Caption::edit(namedText("lb_group")), kProperties, kEditImage)->onClick = own;
    } else {
        // Going back is offered outside a group, while a scenario is current. MainApp is tested
        // before canGoBack() because it may be null.
        if (currentScenario && MainApp && MainApp->canGoBack())
            addItem(Caption::ofKey("lb_goBack"), 11, 11)->onClick = own;
        addItem(Caption::edit(namedText("lb_logic")), kProperties, kEditImage)->onClick = own;
    }
    // A type missing from this list cannot be pasted from this menu unless a listed type is on the
    // clipboard as well.
    if (clipboardHoldsAny({5, 70, 73, 6, 8, 9, 10, 11, 13, kTextType, 7}))
        addItem(Caption::ofKey("lb_paste"), kPaste, kPasteImage)->onClick = standardHandler();
    addSeparator();
    for (const LogicItem& item : kNodeItems)
        addCreationItem(item.key, item.tag, item.image, own);
    addSeparator();
    for (const LogicItem& item : kNoteItems)
        addCreationItem(item.key, item.tag, item.image, own);
    // Leaving and dissolving a group make sense while one is open, so both depend on the same test
    // as the first item.
    if (inGroup) {
        addSeparator();
        addItem(Caption::ofKey("lb_up"), kUp, kUpImage)->onClick = own;
        addItem(Caption::ofKey("lb_ungroup"), kUngroup)->onClick = standardHandler();
    }
    addSeparator();
    addItem(Caption::ofKey("lb_relink"), 14)->onClick = own;
    addItem(Caption::ofKey("lb_makeDocument"), 10, 92)->onClick = own;
    addItem(Caption::ofKey("lb_print"), kPrint, 155)->onClick = own;
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, kSelectAllImage)->onClick = standardHandler();
}

// Looks up the current logic again instead of relying on the one the menu was built for, and does
// nothing if it has gone. Tags without a case are ignored.
void PopupDiag::onLogicDiagramMenu(const PopupItem* sender)
{
    LogkRep* logic = currentLogic;
    if (!sender || !MainApp || !logic)
        return;
    MainHooks& main = *MainApp;
    const auto [x, y] = pointer();
    switch (sender->tag) {
    case 0: main.newTask(x, y, nullptr); break;
    case 1: main.newState(x, y, nullptr); break;
    case 2: main.newAction(x, y, nullptr); break;
    case 3: main.newLink(x, y, nullptr); break;
    case 4: main.newChoice(x, y, nullptr); break;
    case 5: main.newSynchro(x, y, nullptr); break;
    case 6: main.newSplitter(x, y, nullptr); break;
    case 7: main.newDelay(x, y, nullptr); break;
    case 12: main.newWatcher(x, y, nullptr); break;
    case 8: main.newTextNote(logic, x, y); break;
    case 9: main.newGroup(1, x, y, nullptr); break;
    case 10: main.runCommand("makeDocument"); break;
    case 11: main.GoBack(); break;
    // The repaint follows the relinking, so that the diagram is drawn from the new links.
    case 14:
        logic->relink();
        main.repaintAll();
        break;
    case kProperties:
        // The open group is tested again at the click. Inside a group the dialog is for the group,
        // which first becomes the current attachment; if getOpenGroup() returns null, the
        // attachment is cleared and no dialog opens.
        if (logic->openGroupPath()) {
            GroupRep* group = logic->getOpenGroup();
            currentAttachment = group;
            if (group)
                openProperties("TGroupProp", group);
        } else {
            openProperties("TLogkProp", logic);
        }
        break;
    case kUp: main.runCommand("sl_grpupClick"); break;
    case kPrint: main.runCommand("printDiagram"); break;
    default: break;
    }
}

// currentKnow is held as a base pointer, hence the cast; null or an object of another class gives
// no items. An open context replaces the whole menu with its own: it takes rules, while the
// knowledge itself takes contexts and texts.
void PopupDiag::buildKnowledgeDiagramMenu()
{
    auto* knowledge = dynamic_cast<KnowRep*>(currentKnow);
    if (!knowledge)
        return;
    const PopupHandler own = [this](const PopupItem& item) { onKnowledgeDiagramMenu(&item); };
    if (knowledge->getOpenContext()) {
        addItem(Caption::edit(namedText("lb_context")), kProperties, kEditImage)->onClick = own;
        // Inside a context rules are the one type that makes paste available; the outer menu tests
        // for contexts and texts instead.
        if (clipboardHoldsAny({RuleRep::kType}))
            addItem(Caption::ofKey("lb_paste"), kPaste, kPasteImage)->onClick = standardHandler();
        addSeparator();
        addCreationItem("lb_rule", 1, 36, own);
        addSeparator();
        addItem(Caption::ofKey("lb_up"), kUp, kUpImage)->onClick = own;
        return;
    }
    addItem(Caption::edit(namedText("lb_knowledge")), kProperties, kEditImage)->onClick = own;
    if (clipboardHoldsAny({kContextType, kTextType}))
        addItem(Caption::ofKey("lb_paste"), kPaste, kPasteImage)->onClick = standardHandler();
    addSeparator();
    addCreationItem("lb_context", 0, 35, own);
    addCreationItem("lb_text", 2, 86, own);
    addItem(Caption::ofKey("lb_select_all"), kSelectAll, kSelectAllImage)->onClick = standardHandler();
}

// The tags restart at 0 and mean other things than in the logic menu: 1 creates a rule here and a
// state there. Each menu must therefore keep its own handler.
void PopupDiag::onKnowledgeDiagramMenu(const PopupItem* sender)
{
    auto* knowledge = dynamic_cast<KnowRep*>(currentKnow);
    if (!sender || !MainApp || !knowledge)
        return;
    MainHooks& main = *MainApp;
    const auto [x, y] = pointer();
    switch (sender->tag) {
    case 0: main.newContext(x, y, nullptr); break;
    // The one creation here that takes no pointer position.
    case 1: main.newRule(nullptr); break;
    case 2: main.newTextNote(knowledge, x, y); break;
    case kProperties:
        // As in the logic menu, the open inner object takes precedence over the diagram that holds
        // it and becomes the current attachment before its dialog opens.
        if (CntxtRep* context = knowledge->getOpenContext()) {
            currentAttachment = context;
            openProperties("TContextProp", context);
        } else {
            openProperties("TKnowProp", knowledge);
        }
        break;
    case kUp: main.runCommand("sl_grpupClick"); break;
    default: break;
    }
}
