/*
 * Drives the logic and knowledge property dialogs through their widgets and checks what reaches
 * the model objects behind them. A dialog binds to the global current object, not to the pointer
 * handed to the opener, so the fixture's open helpers set that global first. The tests then fill
 * controls, click buttons by object name, and compare the model's fields, its window pointer, the
 * tree flags and the recorded main window and message calls. Answers to questions are scripted
 * before the click that asks them. A logic that still has a window gets that window back
 * unrefilled, so a test that wants a freshly filled dialog has to close the old one first.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <cstring>

#include "BehaviourDialogs.h"
#include "TestFiles.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FileChooser.h"
#include "database/TypeIds.h"
#include "editors/behaviour/forms/TKnowProp.h"
#include "editors/behaviour/forms/TLogkProp.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/TaskRep.h"

namespace {

class TLogkPropTest : public BehaviourDialogTest {
protected:
    void SetUp() override
    {
        BehaviourDialogTest::SetUp();
        // The remembered pages are static and outlive a dialog, so a page left by one test would
        // choose the opening page of the next. With -1 nothing is remembered and a new logic opens
        // on page 0.
        TLogkProp::rememberedPage = -1;
        TKnowProp::rememberedPage = -1;
        logic = database().logics.newLogic("Patrol");
        // Tests start from a logic that counts as existing; the one about new logics sets the flag
        // back to 1 itself.
        logic->isNew = 0;
    }

    // The global has to be set before opening, because the dialog closes itself when it finds null
    // there. If the logic already has a window, the pointer returned is that same dialog with its
    // unsaved input.
    TLogkProp* openLogic(LogkRep* shown)
    {
        currentLogic = shown;
        return open<TLogkProp>(shown);
    }

    // Same order as for a logic, with the knowledge's own global. Both dialogs can be open at
    // once, since each has its own current object.
    TKnowProp* openKnowledge(KnowRep* shown)
    {
        currentKnow = shown;
        return open<TKnowProp>(shown);
    }

    static TExtendEdit* editor(const QWidget* dialog, const char* name) { return control<TExtendEdit>(dialog, name); }
    static QTabWidget* pages(const QWidget* dialog) { return control<QTabWidget>(dialog, "PageCtrl"); }
    // Tries a line edit, then a button, then a label under the given name. The name must belong to
    // one of the three, as the result of the last lookup is used without a test.
    static std::string text(const QWidget* dialog, const char* name)
    {
        if (auto field = control<QLineEdit>(dialog, name))
            return latin1(field->text());
        if (auto button = control<QAbstractButton>(dialog, name))
            return latin1(button->text());
        return latin1(control<QLabel>(dialog, name)->text());
    }

    // Makes the entity a user of the definition: the behaviour knows its entity from the
    // constructor, its logic from definition, and the entity lists it in logics. The used-by list
    // and the deletion of behaviours are tested on entities prepared this way.
    void attach(EntRep* entity, BaseObj* definition)
    {
        auto* behaviour = new EntLogkRep(entity);
        behaviour->definition = definition;
        entity->logics.add(behaviour);
    }

    LogkRep* logic = nullptr;
};

TEST_F(TLogkPropTest, WithoutCurrentLogicTheDialogClosesUnbound)
{
    currentLogic = nullptr;
    // The logic is handed over although the global is null. Its window pointer staying null shows
    // that the dialog did not fall back on the argument.
    auto* dialog = open<TLogkProp>(logic);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(logic->win, nullptr);

    // A global that is set is not enough: here it holds a logic, and the knowledge dialog closes
    // as well without touching the logic's window pointer.
    currentKnow = logic;
    TKnowProp other;
    other.show();
    // The dialog is shown directly here and not through the open helper, so pending events are run
    // by hand before its visibility is read.
    QApplication::processEvents();
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(logic->win, nullptr);
}

TEST_F(TLogkPropTest, ASecondOpenRaisesTheSameWindowWithoutRefilling)
{
    auto* dialog = openLogic(logic);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(logic->win, dialog);
    EXPECT_EQ(mainWindow.owned.size(), 1u);
    // The typed name is not stored, and the logic is still called Patrol. A refill on the second
    // open would therefore replace it and show up below.
    control<QLineEdit>(dialog, "tf_Name")->setText(QStringLiteral("Typed"));

    EXPECT_EQ(openLogic(logic), dialog);
    EXPECT_EQ(text(dialog, "tf_Name"), "Typed");
    EXPECT_EQ(mainWindow.owned.size(), 1u);
    EXPECT_EQ(currentAttachment, logic);
}

TEST_F(TLogkPropTest, ANewLogicOpensOnGeneralWithItsNameSelectedAndLaterOnTheRememberedPage)
{
    logic->isNew = 1;
    auto* dialog = openLogic(logic);
    EXPECT_EQ(pages(dialog)->currentIndex(), 0);
    EXPECT_EQ(latin1(control<QLineEdit>(dialog, "tf_Name")->selectedText()), "Patrol");
    // The page left here is the one that the next openings go by, for other logics too.
    pages(dialog)->setCurrentIndex(3);
    click(dialog, "btn_OK");
    EXPECT_EQ(logic->isNew, 0);

    // Also marked new, yet it opens on page 3: the remembered page wins over the first page as
    // soon as there is one.
    LogkRep* other = database().logics.newLogic("Guard");
    other->isNew = 1;
    EXPECT_EQ(pages(openLogic(other))->currentIndex(), 3);
    EXPECT_EQ(pages(openLogic(logic))->currentIndex(), 3);
}

TEST_F(TLogkPropTest, ALockedLogicOrTheRepositoryCannotBeStored)
{
    // Each flag alone is enough to disable OK and Apply. Cancel and Help stay usable in all three
    // cases.
    struct {
        int locked;
        int repository;
        bool storing;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}};
    for (const auto& c : cases) {
        logic->locked = static_cast<int16_t>(c.locked);
        repositoryMode = c.repository;
        auto* dialog = openLogic(logic);
        EXPECT_EQ(control<QPushButton>(dialog, "btn_OK")->isEnabled(), c.storing);
        EXPECT_EQ(control<QPushButton>(dialog, "btn_Apply")->isEnabled(), c.storing);
        EXPECT_TRUE(control<QPushButton>(dialog, "btn_Cancel")->isEnabled());
        EXPECT_TRUE(control<QPushButton>(dialog, "btn_Help")->isEnabled());
        click(dialog, "btn_Help");
        // Cancel closes the dialog so that the next pass opens a new one. With the window left
        // open, the next open would merely raise it, and the buttons would keep the state of the
        // previous case.
        click(dialog, "btn_Cancel");
    }
    // One help request per case, so Help also answers where storing is not allowed.
    EXPECT_EQ(mainWindow.helpContexts, (std::vector<int>{6129, 6129, 6129}));
}

TEST_F(TLogkPropTest, CaptionContextsAndApplyKeepTheMethodsEditorFocused)
{
    auto* dialog = openLogic(logic);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Logic Properties (Patrol)");
    // The four code editors complete against a class named after the logic, Patrol giving
    // Patrol_Lgk, with a general class to fall back on. HelpDef holds the description, which is
    // prose, and has completion off.
    for (const char* name : {"IncDef", "VarDef", "InitCode", "SrcCode"}) {
        EXPECT_EQ(editor(dialog, name)->contextClass().toStdString(), "Patrol_Lgk");
        EXPECT_EQ(editor(dialog, name)->contextFallbackClass().toStdString(), "Qx_Logic");
        EXPECT_TRUE(editor(dialog, name)->completion);
    }
    EXPECT_FALSE(editor(dialog, "HelpDef")->completion);

    dialog->activateWindow();
    // A widget has the focus only while its window is active. Without this wait the focus check
    // after Apply would depend on how fast the window system activates the dialog.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    pages(dialog)->setCurrentIndex(4);
    click(dialog, "btn_Apply");
    EXPECT_TRUE(editor(dialog, "SrcCode")->hasFocus());
    EXPECT_EQ(logicTreeDirty, 1);
    EXPECT_EQ(mainWindow.refreshes, 1);
    EXPECT_TRUE(dialog->isVisible());

    // Put back to 0 so that the next 1 can only come from OK. The refresh counter is left running
    // and therefore goes from 1 to 2.
    logicTreeDirty = 0;
    click(dialog, "btn_OK");
    EXPECT_EQ(logicTreeDirty, 1);
    EXPECT_EQ(mainWindow.refreshes, 2);
    // OK marks the tree and refreshes just as Apply does, and in addition hides the dialog and
    // clears the logic's window pointer.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(logic->win, nullptr);
}

TEST_F(TLogkPropTest, TheSectionsAndTheDescriptionGoToTheirEditorsAndBack)
{
    // Sections 0 to 3 belong to IncDef, InitCode, SrcCode and VarDef, in that order. Each text
    // ends with a line end that its editor does not show.
    logic->setCode0("#include <a.h>\n");
    logic->setCode1("_phase = 1;\n");
    logic->setCode2("void go() {}\n");
    logic->setCode3("int speed;\n");
    logic->desc.set("Walks around", nullptr);
    auto* dialog = openLogic(logic);
    EXPECT_EQ(latin1(editor(dialog, "IncDef")->toPlainText()), "#include <a.h>");
    EXPECT_EQ(latin1(editor(dialog, "InitCode")->toPlainText()), "_phase = 1;");
    EXPECT_EQ(latin1(editor(dialog, "SrcCode")->toPlainText()), "void go() {}");
    EXPECT_EQ(latin1(editor(dialog, "VarDef")->toPlainText()), "int speed;");
    EXPECT_EQ(latin1(editor(dialog, "HelpDef")->toPlainText()), "Walks around");

    editor(dialog, "VarDef")->setPlainText(QStringLiteral("int speed;\nint heading;"));
    // Two texts stand for nothing written: the default methods and "No Description". Both are
    // stored as a null text, as the expectations after OK show, and not as the words themselves.
    editor(dialog, "SrcCode")->setPlainText(fromLatin1(logic->defaultMethods()));
    editor(dialog, "HelpDef")->setPlainText(QStringLiteral("No Description"));
    click(dialog, "btn_OK");
    // The section's final line end stays.
    EXPECT_STREQ(logic->code[BaseCode::kClasses].text, "int speed;\nint heading;\n");
    EXPECT_EQ(logic->code[BaseCode::kMethods].text, nullptr);
    // IncDef was not edited, so its section comes back with the line end that the editor had left
    // out.
    EXPECT_STREQ(logic->code[BaseCode::kIncludes].text, "#include <a.h>\n");
    EXPECT_EQ(logic->desc.text, nullptr);
}

TEST_F(TLogkPropTest, UntouchedCodeIsStoredAsItsOwnBytes)
{
    // The bytes C3 A9 are UTF-8 for the single character E9. The line also ends in two spaces and
    // a line end, none of which the editor shows, so storing the visible text would alter the
    // section.
    logic->code[BaseCode::kClasses].text = strdup("char* s = \"\xC3\xA9\";  \n");
    auto* dialog = openLogic(logic);
    EXPECT_EQ(editor(dialog, "VarDef")->toPlainText(), QStringLiteral("char* s = \"%1\";").arg(QChar(0xE9)));
    click(dialog, "btn_OK");
    // Both the two-byte character and the trailing spaces survive OK, because a section whose
    // editor was not touched keeps its bytes instead of being written from the shown text.
    EXPECT_STREQ(logic->code[BaseCode::kClasses].text, "char* s = \"\xC3\xA9\";  \n");
    EXPECT_TRUE(messagesOf("error").empty());
}

TEST_F(TLogkPropTest, ItemsListWithTheirGroupPathAndTypeName)
{
    BaseObj* group = logic->newItem(GroupRep::kType, 10, 10, "Inner");
    BaseObj* task = logic->newItem(TaskRep::kType, 50, 10, "Walk");
    // New items go into the group that is open, so the task made next lands inside Inner while
    // Walk stays at the top level.
    logic->openGroup(group);
    BaseObj* inside = logic->newItem(TaskRep::kType, 90, 10, "Look");
    auto* dialog = openLogic(logic);
    // The list shows the open group's own items, each with the group path before its type name.
    // Inner and Walk are missing because they lie one level up.
    EXPECT_EQ(rows(control<QListWidget>(dialog, "lb_ObjList")),
              (std::vector<std::string>{std::string("Inner::") + getTypeName(TaskRep::kType) + " (Look) " +
                                        std::to_string(inside->id)}));
    click(dialog, "btn_Cancel");

    // Null leads back to the top level. The dialog was cancelled before this, since a second open
    // of a live window would have kept the old list.
    logic->openGroup(nullptr);
    dialog = openLogic(logic);
    // At the top level there is no path prefix, and the group appears as an item while its
    // content, Look, does not.
    EXPECT_EQ(rows(control<QListWidget>(dialog, "lb_ObjList")),
              (std::vector<std::string>{std::string(getTypeName(GroupRep::kType)) + " (Inner) " + std::to_string(group->id),
                                        std::string(getTypeName(TaskRep::kType)) + " (Walk) " + std::to_string(task->id)}));
}

TEST_F(TLogkPropTest, UsersAreListedByKindUnlessTheRepositoryIsShown)
{
    EntRep* tank = addEntity("Tank");
    attach(tank, logic);
    // The two catalog entities differ in their owner. Spare has none and is listed under
    // "[Catalog]"; Kept belongs to the scenario and is listed under its name with "Cat", where the
    // scenario's own entity Tank gets "Ent".
    EntRep* loose = new EntRep(nullptr, 63);
    loose->copyName("Spare", 0);
    scenario->catalog->addElem(loose, MULTIPLE);
    attach(loose, logic);
    EntRep* owned = new EntRep(nullptr, 63);
    owned->copyName("Kept", 0);
    owned->owner = scenario;
    scenario->catalog->addElem(owned, MULTIPLE);
    attach(owned, logic);

    auto* dialog = openLogic(logic);
    EXPECT_EQ(rows(control<QListWidget>(dialog, "lb_UsedBy")),
              (std::vector<std::string>{"Scn - Ent - Tank", "[Catalog] - Spare", "Scn - Cat - Kept"}));
    click(dialog, "btn_Cancel");

    repositoryMode = 1;
    dialog = openLogic(logic);
    // isHidden tells the state of the box itself. isVisible would also be false whenever the box
    // merely sits on a tab page that is not in front.
    EXPECT_TRUE(control<QGroupBox>(dialog, "gp_UsedBy")->isHidden());
    EXPECT_EQ(control<QListWidget>(dialog, "lb_UsedBy")->count(), 0);
}

TEST_F(TLogkPropTest, ARenameToATakenNameKeepsTheOldOneSilently)
{
    database().logics.newLogic("Guard");
    // Stored with an underscore, while the test types the name with a space. The collision is
    // found only if the typed name is compared in the form it would be stored in.
    database().logics.newLogic("Night_Guard");
    auto* dialog = openLogic(logic);
    // Taken as typed, or as it would be stored.
    for (const char* taken : {"Guard", "Night Guard"}) {
        control<QLineEdit>(dialog, "tf_Name")->setText(QString::fromLatin1(taken));
        // Apply keeps the dialog open, so the field can be seen going back to Patrol and the same
        // dialog can take the next name.
        click(dialog, "btn_Apply");
        EXPECT_STREQ(logic->name, "Patrol") << taken;
        EXPECT_EQ(text(dialog, "tf_Name"), "Patrol") << taken;
    }
    control<QLineEdit>(dialog, "tf_Name")->setText(QStringLiteral("Scout"));
    click(dialog, "btn_OK");
    EXPECT_STREQ(logic->name, "Scout");
    // The two refused names before the accepted one left no message of any kind.
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TLogkPropTest, TheThrownReactionReadsInFixedTextsForALogicAndTranslatedOnesForAKnowledge)
{
    KnowRep* rules = database().knowledges.newKnow("Rules");
    rules->isNew = 0;
    // Types 34 and 35 show the reaction's name on the button. With type 0 the button reads
    // "Nothing", although the name "Go" is set in that case too.
    struct {
        int type;
        const char* label;
        const char* button;
    } cases[] = {{34, "Raise Event", "Go"}, {35, "Raise Fact", "Go"}, {0, "Throw", "Nothing"}};
    for (const auto& c : cases) {
        // Both reactions are set before either dialog opens, as the texts are filled in on
        // opening. The two cancels at the end of the pass make the next case open new dialogs.
        for (ReactRep* reaction : {&logic->reaction, &rules->reaction}) {
            reaction->type = c.type;
            reaction->setName("Go");
        }
        auto* logicDialog = openLogic(logic);
        EXPECT_EQ(text(logicDialog, "lb_react"), c.label);
        EXPECT_EQ(text(logicDialog, "bt_react"), c.button);
        auto* knowledgeDialog = openKnowledge(rules);
        EXPECT_EQ(text(knowledgeDialog, "lb_react"), c.label);
        EXPECT_EQ(text(knowledgeDialog, "bt_react"), c.button);
        click(logicDialog, "btn_Cancel");
        click(knowledgeDialog, "btn_Cancel");
    }
}

TEST_F(TLogkPropTest, ACheckedDisabledBoxTakesTheTooltipColourAndIsStoredByOk)
{
    logic->disabled = 1;
    auto* dialog = openLogic(logic);
    auto* box = control<QCheckBox>(dialog, "cb_disabled");
    EXPECT_TRUE(box->isChecked());
    // The colour follows the tick and not the model: ToolTipBase while checked, and Button right
    // after the click, when the logic's flag is still 1.
    EXPECT_EQ(box->palette().color(QPalette::Window), QApplication::palette().color(QPalette::ToolTipBase));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(logic->disabled, 1);
    // The flag changes from 1 to 0 only here, when OK stores the box.
    click(dialog, "btn_OK");
    EXPECT_EQ(logic->disabled, 0);
}

TEST_F(TLogkPropTest, DeletingAnItemAsksAndClosesItsDialogFirst)
{
    BaseObj* walk = logic->newItem(TaskRep::kType, 50, 10, "Walk");
    auto* dialog = openLogic(logic);
    auto* items = control<QListWidget>(dialog, "lb_ObjList");
    chooseRow(items, 0);
    // Choosing a row also selects the item in the model.
    EXPECT_EQ(walk->selected, 1);

    // Renamed after the list was filled. The question takes the item's current name, while the row
    // goes on showing "(Walk)", which makes a refill detectable.
    walk->setName("Renamed");
    // A first value of 0 answers No and 1 answers Yes, here and in the scripts below.
    messages.script({{0, 0}});
    click(dialog, "pb_Del");
    ASSERT_EQ(messagesOf("question").size(), 1u);
    EXPECT_EQ(messagesOf("question")[0].text, "Delete Object: Renamed?");
    EXPECT_EQ(logic->count(TaskRep::kType), 1);
    EXPECT_NE(rows(items)[0].find("(Walk)"), std::string::npos) << "no refill after No";

    // Stands in for the item's own open dialog and counts the requests to close it. It is a local
    // that lives to the end of the test, so the item's window pointer stays valid through the
    // deletion.
    FakeForm open;
    walk->win = &open;
    messages.script({{1, 0}});
    click(dialog, "pb_Del");
    EXPECT_EQ(open.closed, 1);
    EXPECT_EQ(logic->count(TaskRep::kType), 0);
    EXPECT_TRUE(rows(items).empty());
}

TEST_F(TLogkPropTest, TheKnowledgeDialogRefillsWhateverTheAnswer)
{
    KnowRep* rules = database().knowledges.newKnow("Rules");
    rules->isNew = 0;
    BaseObj* context = rules->newItem(CntxtRep::kType, 100, 100, "Watch");
    auto* dialog = openKnowledge(rules);
    auto* items = control<QListWidget>(dialog, "lb_CtxList");
    chooseRow(items, 0);
    // Renamed behind the filled list, so that a refill can be told from a list left alone. After
    // No the row reads "(Guard)" although nothing was deleted; the logic dialog leaves its list as
    // it was in that situation.
    context->setName("Guard");
    messages.script({{0, 0}});
    click(dialog, "pb_Del");
    EXPECT_EQ(rows(items),
              (std::vector<std::string>{std::string(getTypeName(CntxtRep::kType)) + " (Guard) " + std::to_string(context->id)}));
    EXPECT_EQ(rules->count(CntxtRep::kType), 1);
    EXPECT_EQ(editor(dialog, "SrcCode")->contextClass().toStdString(), "Rules_Knw");
    EXPECT_EQ(editor(dialog, "SrcCode")->contextFallbackClass().toStdString(), "Qx_Knowledge");
    click(dialog, "btn_OK");
    // OK marks the tree of the kind that was edited; the logic tree's flag stays 0.
    EXPECT_EQ(knowledgeTreeDirty, 1);
    EXPECT_EQ(logicTreeDirty, 0);
}

TEST_F(TLogkPropTest, ExportAndImportReportInTheirOwnWays)
{
    TempDir folder;
    std::string chosen = folder.file("Patrol.lgk");
    // The chooser returns the variable captured by reference, so assigning to chosen changes what
    // the next export or import is given.
    ScriptedFiles chooser([&chosen](const FileQuery&) { return chosen; });
    logic->setCode3("int exported;\n");
    auto* dialog = openLogic(logic);
    click(dialog, "bt_export");
    // A successful export is reported as a line of main window output, whereas a successful import
    // shows a message that does not block.
    EXPECT_EQ(mainWindow.outputs, (std::vector<std::string>{"Logic exported successfully"}));

    LogkRep* other = database().logics.newLogic("Guard");
    auto* importer = openLogic(other);
    click(importer, "bt_import");
    ASSERT_EQ(messagesOf("inform").size(), 1u);
    EXPECT_EQ(messagesOf("inform")[0].title, "Importer");
    EXPECT_EQ(messagesOf("inform")[0].text, "Logic imported successfully");
    EXPECT_FALSE(messagesOf("inform")[0].modal);
    EXPECT_EQ(latin1(editor(importer, "VarDef")->toPlainText()), "int exported;");

    // The folder "missing" does not exist, so the same path makes both the writing and the reading
    // fail.
    chosen = folder.file("missing/Patrol.lgk");
    click(dialog, "bt_export");
    click(importer, "bt_import");
    const auto errors = messagesOf("error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].text, "Cannot Export Logic!");
    EXPECT_EQ(errors[1].title, "Importer");
    EXPECT_EQ(errors[1].text, "Cannot Import Logic!");

    // An empty path means that no file was chosen. Neither click adds a message then, and the
    // total stays at three: one import report and two errors.
    chosen.clear();
    click(dialog, "bt_export");
    click(importer, "bt_import");
    EXPECT_EQ(messages.messages.size(), 3u);
}

TEST_F(TLogkPropTest, DeletingBehavioursRemovesTheLogicsOnesFromThatEntityAndClosesTheirDialogs)
{
    EntRep* tank = addEntity("Tank");
    EntRep* jeep = addEntity("Jeep");
    attach(tank, logic);
    attach(jeep, logic);
    FakeForm open;
    // The window is set on Tank's behaviour alone, the one about to be deleted.
    tank->logics[0]->win = &open;
    auto* dialog = openLogic(logic);
    auto* users = control<QListWidget>(dialog, "lb_UsedBy");
    ASSERT_EQ(rows(users), (std::vector<std::string>{"Scn - Ent - Tank", "Scn - Ent - Jeep"}));
    // One of two rows is selected, so Jeep's behaviour by the same logic has to survive.
    users->item(0)->setSelected(true);
    messages.script({{1, 0}});
    click(dialog, "pb_delUsed");
    EXPECT_EQ(messagesOf("question")[0].text, "Delete Behavior: Patrol?");
    EXPECT_EQ(open.closed, 1);
    EXPECT_EQ(tank->logics.nbElem(), 0);
    EXPECT_EQ(jeep->logics.nbElem(), 1);
    // The list is filled again after the deletion and shows the remaining user only.
    EXPECT_EQ(rows(users), (std::vector<std::string>{"Scn - Ent - Jeep"}));
}

TEST_F(TLogkPropTest, ClosingUnselectsTheItemsAndSelectsTheLogic)
{
    BaseObj* walk = logic->newItem(TaskRep::kType, 50, 10, "Walk");
    // Selected in advance, so that the 0 after closing has to come from the dialog's closing.
    walk->select(1);
    auto* dialog = openLogic(logic);
    click(dialog, "btn_Cancel");
    EXPECT_EQ(walk->selected, 0);
    EXPECT_GT(logic->selected, 0);
    EXPECT_EQ(logic->win, nullptr);
}

TEST_F(TLogkPropTest, TheMainWindowsCloseAllClosesWithoutStoringAndDeactivationWithoutSenderStores)
{
    auto* dialog = openLogic(logic);
    control<QLineEdit>(dialog, "tf_Name")->setText(QStringLiteral("Scout"));
    // Closing from outside discards the input, unlike OK. The logic keeps its name Patrol, and the
    // dialog has to be opened and filled again for the second half.
    dialog->closeForm();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_STREQ(logic->name, "Patrol");

    dialog = openLogic(logic);
    control<QLineEdit>(dialog, "tf_Name")->setText(QStringLiteral("Scout"));
    // With a sender the call leaves the dialog open. With null it stores the typed name and
    // closes, as OK would.
    dialog->FormDeactivate(dialog);
    EXPECT_TRUE(dialog->isVisible());
    dialog->FormDeactivate(nullptr);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_STREQ(logic->name, "Scout");
}

} // namespace

namespace {

// The opener still makes the object the current attachment when its kind has no dialog, so a null
// result does not mean that nothing changed. A null object gives null as well.
TEST_F(TLogkPropTest, AKindWithoutDialogOpensNothing)
{
    // A node's leg has no dialog of its own.
    BaseObj* walk = static_cast<TaskRep*>(logic->newItem(TaskRep::kType, 50, 10, "Walk"))->exitLink;
    EXPECT_EQ(DialogRegistry::openDialog(walk), nullptr);
    EXPECT_EQ(currentAttachment, walk);
    EXPECT_TRUE(mainWindow.owned.empty());
    EXPECT_EQ(DialogRegistry::openDialog(nullptr), nullptr);
}

} // namespace
