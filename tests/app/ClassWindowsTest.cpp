// The code dialog of the user classes, opened from the class pages, and the diagram pane's menus
// of the database folders, the class list and the class sections, on the real main window.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "codeedit/forms/TExtendEdit.h"
#include "codegen/forms/TCodeProp.h"
#include "database/BaseCode.h"
#include "database/CodeItem.h"
#include "database/ClassDef.h"
#include "database/TypeIds.h"
#include "database/forms/TDbProp.h"
#include "launch/DiagramOffset.h"
#include "model/behaviour/RoutineList.h"
#include "model/entities/EntRep.h"
#include "workspace/PopupDiag.h"
#include "workspace/forms/PopupMenuView.h"
#include "WorkspaceCommands.h"

namespace {

// Adds to the workspace fixture what the class pages need: classes at known positions, double
// clicks on the pane, and the pane's menu rebuilt as a real QMenu whose actions can be triggered.
class ClassWindowsTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // The page is static and outlives a dialog, so a page chosen in an earlier test would
        // otherwise decide which one opens here.
        TCodeProp::sharedPage = -1;
        // With no offset, a point in the pane equals a class position: a click at 300, 200 hits
        // the class placed there.
        setDiagOffset(0, 0);
    }
    void TearDown() override
    {
        // These values live outside the fixture, and currentCode may point into a class of the
        // database, so they are reset before the base class takes down the rest.
        popupDiag().clear();
        currentCode = nullptr;
        workspace.mouseButton = 0;
        WorkspaceCommandsTest::TearDown();
    }

    ClassDef* entityClass(const char* name, int x, int y)
    {
        ClassDef* cls = database().classes.addEntityClass();
        cls->rename(name, 0);
        cls->setPosition(x, y);
        return cls;
    }
    // The class section's page, as chosen in the tree.
    void showSection(int kind) { route(nodeOfKind(kind)); }
    void doubleClickAt(QPoint at)
    {
        // A plain click precedes the double click at the same point, as with a real mouse, and the
        // final release leaves no button held.
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(area(), Qt::LeftButton, {}, at);
    }
    // Gives null both when no window is open and when the window is of another type, so a null
    // result serves as the test for a closed dialog.
    TCodeProp* codeWindow(BaseCode& code) { return dynamic_cast<TCodeProp*>(code.editor.win); }
    static std::string textOf(TExtendEdit* editor) { return editor->code().toStdString(); }

    // The menu the pane shows for the page and the object under the pointer.
    void openMenu(int mode, Base* object)
    {
        // The mode has to be set before the popup is built, since it decides the items. The new
        // menu replaces the previous one, so actions obtained from an earlier call must not be
        // used afterwards.
        workspace.diagramMode = mode;
        popupDiag().showDiagramPopup(object);
        menu = std::make_unique<QMenu>();
        fillMenu(*menu, popupDiag());
    }
    std::vector<std::string> keys() const
    {
        // Reads the popup's own items, not the QMenu, and writes a separator as a dash so that its
        // place in the order is compared too.
        std::vector<std::string> found;
        for (const auto& item : popupDiag().items())
            found.push_back(item->separator ? "-" : item->key);
        return found;
    }
    QAction* actionOf(int tag) const
    {
        // A separator without data would read as 0 and be taken for the item with tag 0, so
        // separators are skipped. Null means that the menu has no such item.
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->data().toInt() == tag)
                return action;
        return nullptr;
    }
    // Answers the name dialog with the text, or cancels it for null.
    static ScriptedModals nameAnswer(const char* text)
    {
        // The caller has to keep the returned object alive while it triggers the action, hence the
        // small blocks around its uses. The text is captured as a pointer and must live as long.
        return ScriptedModals([text](QDialog& shown) {
            auto* field = control<QLineEdit>(&shown, "tf_name");
            if (!text) {
                QTest::keyClick(field, Qt::Key_Escape);
                return;
            }
            field->clear();
            QTest::keyClicks(field, fromLatin1(text));
            QTest::keyClick(field, Qt::Key_Return);
        });
    }

    std::unique_ptr<QMenu> menu;
};

TEST_F(ClassWindowsTest, ADoubleClickedClassShowsItsFiveSectionsAndAppliesOnlyChanges)
{
    ClassDef* cls = entityClass("C", 300, 200);
    cls->code.setCode2("void C::run() {}\n");
    showSection(1032);
    doubleClickAt({300, 200});

    TCodeProp* dialog = codeWindow(cls->code);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(currentCode, &cls->code);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Entity Class - C");
    // The pages do not follow the numbers of the sections: in page order they show the codes 0, 3,
    // 4, 1 and 2. Page 1, for example, is VarDef with code 3.
    const struct {
        const char* name;
        TExtendEdit* editor;
        const char* text;
    } pages[] = {{"IncDef", dialog->IncDef, cls->code.getCode0()},   {"VarDef", dialog->VarDef, cls->code.getCode3()},
                 {"InlineDef", dialog->InlineDef, cls->code.getCode4()}, {"InitCode", dialog->InitCode, cls->code.getCode1()},
                 {"SrcCode", dialog->SrcCode, "void C::run() {}\n"}};
    for (int page = 0; page < 5; ++page) {
        TExtendEdit* editor = pages[page].editor;
        EXPECT_EQ(latin1(editor->objectName()), pages[page].name);
        EXPECT_EQ(dialog->PageCtrl->widget(page)->isAncestorOf(editor), true) << pages[page].name;
        EXPECT_EQ(textOf(editor), pages[page].text) << pages[page].name;
        EXPECT_EQ(editor->contextClass().toStdString(), "C") << pages[page].name;
    }

    // The templates shown stay templates, the other sections as they were; an edit is kept by
    // Apply.
    auto stored = [&] {
        std::vector<std::string> texts;
        for (const CodeItem& section : cls->code.code)
            texts.push_back(section.text ? section.text : "<none>");
        return texts;
    };
    std::vector<std::string> before = stored();
    // The page shows what getCode0 returns although nothing is stored for it. Without this
    // precondition, the comparison after Apply could not prove that a displayed template stays out
    // of the database.
    ASSERT_EQ(before[BaseCode::kIncludes], "<none>");
    dialog->SrcCode->set("void C::stop() {}\n");
    QTest::mouseClick(dialog->btn_Apply, Qt::LeftButton);
    // The expected state differs from the earlier one in the edited section alone, so comparing
    // the whole list also catches a write to any other section.
    before[BaseCode::kMethods] = "void C::stop() {}\n";
    EXPECT_EQ(stored(), before);

    // A second open raises the same dialog without reloading it.
    dialog->VarDef->set("int pending;\n");
    doubleClickAt({300, 200});
    // The unsaved line in VarDef is the witness: loading the sections again would have overwritten
    // it.
    EXPECT_EQ(codeWindow(cls->code), dialog);
    EXPECT_EQ(textOf(dialog->VarDef), "int pending;\n");

    QTest::mouseClick(dialog->btn_Cancel, Qt::LeftButton);
    EXPECT_EQ(cls->code.editor.win, nullptr);
    // Cancel drops the pending line but does not take back what Apply had stored before.
    EXPECT_EQ(stored(), before);
}

TEST_F(ClassWindowsTest, ADoubleClickedRoutineListAsksForTheRoutineDialog)
{
    ClassDef* cls = entityClass("C", 200, 100);
    cls->methods = std::make_unique<RoutineList>(cls, "C");
    cls->methods->newRoutine("go");
    showSection(1032);
    database().classes.unselectAll();
    // The point lies 64 right of and 40 above the class at 200, 100. It hits the routine list
    // drawn there, so the routine dialog is requested and the code window of the class stays
    // closed.
    doubleClickAt({264, 60});
    EXPECT_EQ(requested(), std::vector<std::string>{"TRoutineProp"});
    EXPECT_EQ(cls->code.editor.win, nullptr);
}

TEST_F(ClassWindowsTest, TheGlobalCodeShowsTheLastChosenPageAndLockedCodeCannotBeStored)
{
    ClassDef* global = database().classes.sections[ClassList::kGlobal][0];
    DialogRegistry::openCodeWindow(&global->code);
    TCodeProp* dialog = codeWindow(global->code);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Simulation Global Code");
    EXPECT_EQ(dialog->PageCtrl->currentIndex(), 0);
    EXPECT_EQ(latin1(dialog->PageCtrl->tabText(0)), "Definitions");
    // Page 3 is left open when OK closes the window. The windows opened below must start on it,
    // even the one of another class.
    dialog->PageCtrl->setCurrentIndex(3);
    QTest::mouseClick(dialog->btn_OK, Qt::LeftButton);
    EXPECT_EQ(global->code.editor.win, nullptr);

    ClassDef* scenario = database().classes.sections[ClassList::kScenario][0];
    scenario->locked = 1;
    // Either condition is enough to block storing: the scenario class is locked outside repository
    // mode, and the global class is opened in repository mode without being locked here.
    const struct {
        ClassDef* cls;
        int repository;
    } rows[] = {{scenario, 0}, {global, 1}};
    for (const auto& row : rows) {
        repositoryMode = row.repository;
        DialogRegistry::openCodeWindow(&row.cls->code);
        dialog = codeWindow(row.cls->code);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->PageCtrl->currentIndex(), 3);
        EXPECT_FALSE(dialog->btn_OK->isEnabled());
        EXPECT_FALSE(dialog->btn_Apply->isEnabled());
        EXPECT_TRUE(dialog->btn_Cancel->isEnabled());
        EXPECT_TRUE(dialog->btn_Help->isEnabled());
        // Closes the window before the next row opens its own; OK cannot do it, being disabled.
        QTest::mouseClick(dialog->btn_Cancel, Qt::LeftButton);
    }
}

TEST_F(ClassWindowsTest, TheEntityDialogOpensTheCodeOfItsClass)
{
    ClassDef* cls = entityClass("Vehicle", 300, 200);
    EntRep* jeep = addEntity("Jeep");
    // The entity refers to its class by name, so this text has to equal the name of the class made
    // above for the button to find its code.
    jeep->className.set("Vehicle");
    DialogRegistry::openEntityDialog(jeep);
    auto* entityDialog = dynamic_cast<TEntProp*>(jeep->win);
    ASSERT_NE(entityDialog, nullptr);
    QTest::mouseClick(control<QToolButton>(entityDialog, "bt_editClass"), Qt::LeftButton);
    TCodeProp* dialog = codeWindow(cls->code);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(latin1(dialog->windowTitle()), "Entity Class - Vehicle");
}

TEST_F(ClassWindowsTest, TheDatabaseAndClassListMenus)
{
    openMenu(1001, nullptr);
    EXPECT_EQ(keys(), (std::vector<std::string>{"lb_settings", "lb_plugins", "lb_validation", "lb_templates",
                                                "lb_channels", "lb_events"}));
    // The tags run from 0 to 5 in the order of the keys above, so tag 4 is lb_channels and tag 5
    // is lb_events.
    for (int tag = 0; tag < 6; ++tag) {
        ASSERT_NE(actionOf(tag), nullptr);
        EXPECT_EQ(popupDiag().findItem(tag)->image, 75);
        EXPECT_TRUE(latin1(actionOf(tag)->text()).ends_with("..."));
    }
    // Emptied first, so that the check below sees nothing but the two items triggered here.
    main().notBuiltCalls.clear();
    actionOf(4)->trigger();
    actionOf(5)->trigger();
    EXPECT_TRUE(main().notBuiltCalls.empty());
    EXPECT_TRUE(requested().empty());
    std::vector<bool> shownDialogs;
    {
        // The handler closes the dialog, without which the trigger would not return. Its block
        // ends before the next handler is made, so that one handler answers at a time.
        ScriptedModals close([&](QDialog& shown) {
            shownDialogs.push_back(dynamic_cast<TDbProp*>(&shown) != nullptr);
            shown.reject();
        });
        actionOf(0)->trigger();
    }
    EXPECT_EQ(shownDialogs, std::vector<bool>{true});
    std::vector<std::string> modals;
    {
        ScriptedModals close([&](QDialog& shown) {
            modals.push_back(latin1(shown.windowTitle()));
            shown.reject();
        });
        actionOf(1)->trigger();
        actionOf(2)->trigger();
    }
    // The two items are seen from both sides: by the name of the requested dialog and by the title
    // of the window that was shown.
    EXPECT_EQ(requested(), (std::vector<std::string>{"TPlugProp", "TValidProp"}));
    EXPECT_EQ(modals, (std::vector<std::string>{"Plugin Editor", "Validation Routines"}));

    // The class list opens the first class of the section, whatever is selected.
    ClassDef* other = entityClass("C", 300, 200);
    // Selecting a different class is the trap: the menu must still open element 0 of each section,
    // and the code of this class must stay closed.
    other->select(1);
    openMenu(1019, nullptr);
    EXPECT_EQ(keys(), (std::vector<std::string>{"lb_globalCode", "lb_scenarioCode", "lb_entityCode"}));
    // The tags of this menu are the section numbers themselves, so one variable picks both the
    // action and the expected class.
    for (int section = ClassList::kGlobal; section <= ClassList::kEntity; ++section) {
        actionOf(section)->trigger();
        ClassDef* first = database().classes.sections[section][0];
        EXPECT_EQ(currentCode, &first->code);
        EXPECT_NE(codeWindow(first->code), nullptr);
    }
    EXPECT_EQ(codeWindow(other->code), nullptr);
}

TEST_F(ClassWindowsTest, TheClassSectionMenus)
{
    database().classes.unselectAll();
    // With nothing selected, the first two pages offer no items at all; the entity page alone
    // offers to add classes.
    const struct {
        int mode;
        std::vector<std::string> keys;
    } empty[] = {{1030, {}}, {1031, {}}, {1032, {"lb_addEntityClass", "lb_addPlayerClass"}}};
    for (const auto& row : empty) {
        openMenu(row.mode, nullptr);
        EXPECT_EQ(keys(), row.keys) << row.mode;
    }

    // A new class at the pointer keeps its name when the name dialog is cancelled.
    workspace.pressPoint = {250, 320};
    const int before = database().classes.sections[ClassList::kEntity].nbElem();
    {
        // Cancelling the name dialog does not undo the creation: the class remains, with its
        // generated name starting with Class.
        ScriptedModals cancel = nameAnswer(nullptr);
        actionOf(12)->trigger();
    }
    DArray<ClassDef>& entities = database().classes.sections[ClassList::kEntity];
    ASSERT_EQ(entities.nbElem(), before + 1);
    // The new class is expected at the end of the list, and its position is the point that was
    // pressed, 250, 320.
    ClassDef* made = entities[entities.nbElem() - 1];
    EXPECT_EQ(std::string(made->name).rfind("Class", 0), 0u);
    EXPECT_EQ(made->x, 250);
    EXPECT_EQ(made->y, 320);
    openMenu(1032, nullptr);
    {
        ScriptedModals name = nameAnswer("Truck");
        actionOf(13)->trigger();
    }
    EXPECT_NE(database().classes.find(kPlayerCode, "Truck"), nullptr);

    // A name longer than the field is refused with the limit named, never cut to fit.
    const std::string longName(93, 'K');
    std::string refusal;
    openMenu(1032, nullptr);
    {
        // The refusal has to be read inside the handler, while the dialog still exists. The dialog
        // stays open after Return, so Escape is needed to end it.
        ScriptedModals name([&](QDialog& shown) {
            auto* field = control<QLineEdit>(&shown, "tf_name");
            field->clear();
            QTest::keyClicks(field, fromLatin1(longName.c_str()));
            QTest::keyClick(field, Qt::Key_Return);
            refusal = latin1(control<QLabel>(&shown, "lb_error")->text());
            EXPECT_TRUE(shown.isVisible());
            QTest::keyClick(field, Qt::Key_Escape);
        });
        actionOf(13)->trigger();
    }
    EXPECT_EQ(refusal, "The name is too long: a name has at most 79 characters!");
    // Searches for the first 79 of the 93 characters, the name that a silent cut would have
    // produced.
    EXPECT_EQ(database().classes.find(kPlayerCode, longName.substr(0, 79).c_str()), nullptr);

    // Two selected classes: only the standard items.
    database().classes.unselectAll();
    ClassDef* c = entityClass("C", 300, 200);
    // With two classes selected, the items for a single object, such as rename with tag 1010, are
    // missing, which shows as null.
    c->select(1);
    made->select(1);
    openMenu(1032, nullptr);
    EXPECT_EQ(actionOf(2), nullptr);
    EXPECT_EQ(actionOf(1010), nullptr);
    EXPECT_NE(actionOf(1000), nullptr);

    // One class named like a default base class cannot be renamed.
    database().classes.unselectAll();
    // Calling rename directly is accepted; the refusal tested here comes from the menu item, which
    // looks at the name the class has now.
    made->rename("Player", 0);
    made->select(1);
    openMenu(1032, nullptr);
    EXPECT_EQ(keys()[0], "lb_open");
    EXPECT_EQ(keys()[1], "lb_rename");
    actionOf(1010)->trigger();
    // Messages are written as title, bar and text, so the leading bar stands for an empty title.
    EXPECT_EQ(shown("error").back(), "|Cannot rename default Base Class!");
    EXPECT_STREQ(made->name, "Player");

    // A selected routine list: open and delete only.
    database().classes.unselectAll();
    c->methods = std::make_unique<RoutineList>(c, "C");
    c->methods->newRoutine("go");
    c->methods->select(1);
    openMenu(1032, nullptr);
    EXPECT_EQ(keys(), (std::vector<std::string>{"lb_open", "lb_delete"}));
    actionOf(2)->trigger();
    EXPECT_EQ(requested(), std::vector<std::string>{"TRoutineProp"});
    // The same item is triggered twice: answered with No, it leaves the list in place; answered
    // with Yes, it removes the list, and the pointer in the class becomes null.
    messages.script({{0, 0}});
    actionOf(1005)->trigger();
    ASSERT_NE(c->methods, nullptr);
    messages.script({{1, 0}});
    actionOf(1005)->trigger();
    EXPECT_EQ(c->methods, nullptr);
    // The parentheses build a list of two equal texts, one for each time the question was asked.
    EXPECT_EQ(messages.shown("question"), (std::vector<std::string>(2, "Deleting|Remove all Routines?")));

    // The global section's selected class opens its code.
    database().classes.sections[ClassList::kGlobal][0]->select(1);
    openMenu(1030, nullptr);
    // The global class can be opened and copied, but its menu has no item to rename or delete it.
    EXPECT_EQ(keys(), (std::vector<std::string>{"lb_open", "-", "lb_copy"}));
    actionOf(0)->trigger();
    EXPECT_NE(codeWindow(database().classes.sections[ClassList::kGlobal][0]->code), nullptr);
}

} // namespace
