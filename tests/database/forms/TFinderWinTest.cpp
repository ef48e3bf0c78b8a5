/*
 * Drives the find and replace dialog and checks which parts of the database a search reaches, what
 * it lists and which window a double click on a result opens. The fixture gives the dialog the
 * real scope table, but with each find operation replaced by a spy that logs its arguments and
 * then runs findText() on the objects a test has put in contents. A test fills contents, types a
 * text, clicks, and reads the logged calls, the count label or the result list. The last test uses
 * the unchanged table on the program's own database.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "../DiagramKinds.h"
#include "GuiTest.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/FoundWindows.h"
#include "database/MainHooksRecorder.h"
#include "database/forms/TFinderWin.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace {

// The names follow the order of the scope table, which is also the order in which the parts are
// searched. The last one, cb_fea, can be checked but leads to no search.
constexpr const char* kBoxes[] = {"cb_cls", "cb_ent", "cb_scn", "cb_lgk", "cb_knw", "cb_mdl", "cb_dis",
                                  "cb_pat", "cb_gph", "cb_nav", "cb_vwr", "cb_bat", "cb_hmi", "cb_fea"};

// One call of a part's find operation as the spy saw it.
struct Call {
    std::string box;
    // The bits of the chosen boxes up to and including this part; see the worked cases in the
    // scope test.
    int scope;
    // Copied into strings, so a call can still be checked after its request is gone.
    std::string search;
    std::string replacement;
    int replace;
    int byName;
};

class TFinderWinTest : public ::testing::Test {
protected:
    // The dialog is the last member, so calls and contents exist before it and outlive it; the
    // spies it holds refer to both through this.
    TFinderWinTest() : dialog(spyScopes()) {}

    // The registry of windows is program-wide, and tests put callbacks in it that refer to their
    // own locals. It must be empty before the next test.
    void TearDown() override { foundWindows().clear(); }

    // Every part of the table, each answering with the real find operation of its objects.
    std::vector<FindScope> spyScopes()
    {
        std::vector<FindScope> scopes = databaseScopes();
        for (FindScope& scope : scopes) {
            // A part without a find operation stays without one, so the dialog has to skip it
            // itself and no call is logged.
            if (!scope.find)
                continue;
            // The lambda keeps its own copy of the name, because scope refers to an element of a
            // vector that is handed on after the loop.
            std::string box = scope.box;
            scope.find = [this, box](const FindRequest& request, int word, KArray<Root>* result) {
                calls.push_back({box, word, request.search, request.replacement, request.replace, request.byName});
                int hits = 0;
                // A box with no entry in contents gets an empty one here and yields 0 hits. An
                // object listed under two boxes is searched twice, and both results count.
                for (Base* object : contents[box])
                    hits += object->findText(request.search, request.replacement, request.replace,
                                             request.byName, result);
                return hits;
            };
        }
        return scopes;
    }

    QCheckBox* box(const char* name) { return control<QCheckBox>(&dialog, name); }
    QLineEdit* edit(const char* name) { return control<QLineEdit>(&dialog, name); }
    QTreeWidget* results() { return control<QTreeWidget>(&dialog, "lv_result"); }
    void click(const char* button) { QTest::mouseClick(control<QPushButton>(&dialog, button), Qt::LeftButton); }

    void chooseOnly(std::vector<const char*> names)
    {
        // Has to go off first: while it is checked, a search covers every part whatever the single
        // boxes show.
        if (box("cb_all")->isChecked())
            box("cb_all")->click();
        for (const char* name : kBoxes)
            box(name)->setChecked(false);
        for (const char* name : names)
            box(name)->setChecked(true);
    }

    void searchFor(const char* text)
    {
        edit("tf_motif")->setText(fromLatin1(text));
        click("bt_search");
    }

    std::vector<std::string> searchedBoxes() const
    {
        std::vector<std::string> boxes;
        for (const Call& call : calls)
            boxes.push_back(call.box);
        return boxes;
    }

    // Double-clicks the result line of an object.
    void open(const char* name)
    {
        // Column 1 holds the name, column 0 the type. The match is exact, so "Truck" does not also
        // find "TruckEvents"; the line must exist and be unique before it is clicked.
        QList<QTreeWidgetItem*> lines = results()->findItems(fromLatin1(name), Qt::MatchExactly, 1);
        ASSERT_EQ(lines.size(), 1) << name;
        // A line scrolled out of sight has a rectangle outside the viewport, and the click would
        // miss it.
        results()->scrollToItem(lines[0]);
        QRect place = results()->visualItemRect(lines[0]);
        // The item view treats a double click as one only on the line that took the press before
        // it, so a plain click goes first.
        QTest::mouseClick(results()->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(results()->viewport(), Qt::LeftButton, {}, place.center());
    }

    EnglishTexts texts;
    MessageRecorder messages;
    MainHooksRecorder mainWindow;
    IdCounter ids;
    std::vector<Call> calls;
    // Box name to the objects its search goes through. The pointers are not owned; they refer to
    // locals of the test, which must exist while a search runs.
    std::map<std::string, std::vector<Base*>> contents;
    TFinderWin dialog;
};

TEST_F(TFinderWinTest, ItsTextsComeFromTheTableAndEverywhereIsChecked)
{
    EXPECT_EQ(latin1(dialog.windowTitle()), "Find & Replace");
    EXPECT_EQ(latin1(box("cb_bat")->text()), "Batchs");
    EXPECT_EQ(latin1(control<QLabel>(&dialog, "lb_replace")->text()), "Replace With:");
    EXPECT_EQ(latin1(control<QPushButton>(&dialog, "btn_OK")->text()), "Close");
    EXPECT_TRUE(box("cb_case")->isChecked());
    EXPECT_TRUE(box("cb_all")->isChecked());
    for (const char* name : kBoxes)
        EXPECT_TRUE(box(name)->isChecked()) << name;

    // The box works both ways: clicking it off clears all the single boxes, clicking it on checks
    // them all.
    box("cb_all")->click();
    for (const char* name : kBoxes)
        EXPECT_FALSE(box(name)->isChecked()) << name;
    box("cb_all")->click();
    for (const char* name : kBoxes)
        EXPECT_TRUE(box(name)->isChecked()) << name;
}

TEST_F(TFinderWinTest, TheScopeBoxesReachOnlyTheirPartsWithTheScopeWords)
{
    struct Case {
        std::vector<const char*> chosen;
        std::vector<std::string> searched;
        std::vector<int> words;
    };
    // The words add up in table order. With all three boxes chosen, classes get 1, entities 1 | 4
    // = 5 and scenarios 5 | 0x402 = 0x407, so a part sees only the bits of the parts before it and
    // its own. Other parts get 0 here. The pair cb_hmi and cb_lgk is chosen in reverse to show
    // that the table, not the choice, sets the order.
    const std::vector<Case> cases = {
        {{"cb_cls"}, {"cb_cls"}, {1}},
        {{"cb_ent"}, {"cb_ent"}, {4}},
        {{"cb_scn"}, {"cb_scn"}, {0x402}},
        {{"cb_cls", "cb_ent", "cb_scn"}, {"cb_cls", "cb_ent", "cb_scn"}, {1, 5, 0x407}},
        {{"cb_ent", "cb_scn"}, {"cb_ent", "cb_scn"}, {4, 0x406}},
        {{"cb_pat"}, {"cb_pat"}, {0}},
        {{"cb_dis"}, {"cb_dis"}, {0}},
        {{"cb_hmi", "cb_lgk"}, {"cb_lgk", "cb_hmi"}, {0, 0}},
        {{"cb_fea"}, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.chosen.front());
        calls.clear();
        chooseOnly(test.chosen);
        searchFor("x");
        EXPECT_EQ(searchedBoxes(), test.searched);
        std::vector<int> words;
        for (const Call& call : calls)
            words.push_back(call.scope);
        EXPECT_EQ(words, test.words);
    }

    // Everywhere searches every part whatever the boxes show.
    calls.clear();
    // The last case left cb_fea as the only single box chosen. setChecked() sends no clicked()
    // signal, yet the search must still reach all 13 parts that can be searched.
    box("cb_all")->setChecked(true);
    searchFor("x");
    EXPECT_EQ(searchedBoxes(), (std::vector<std::string>{"cb_cls", "cb_ent", "cb_scn", "cb_lgk", "cb_knw", "cb_mdl",
                                                         "cb_dis", "cb_pat", "cb_gph", "cb_nav", "cb_vwr", "cb_bat",
                                                         "cb_hmi"}));
}

TEST_F(TFinderWinTest, TheCountSumsTheHitsAndEachObjectIsListedOnce)
{
    PlainObj logic(1, "Patrol");
    logic.desc.set("go to the gate, then back to the gate", "No Description");
    PlainObj model(38, "Gate");
    model.desc.set("gate keeper", "No Description");
    contents["cb_lgk"] = {&logic};
    // The logic is listed under a second box on purpose. The hits are 2 for it under cb_lgk, then
    // 1 for the model and 2 for the logic again under cb_mdl, 5 in all. The model's name adds
    // none, as the case box is checked and "Gate" differs from "gate". The list still has only two
    // lines.
    contents["cb_mdl"] = {&model, &logic};
    searchFor("gate");
    EXPECT_EQ(latin1(control<QLabel>(&dialog, "lb_result")->text()), "5");
    ASSERT_EQ(results()->topLevelItemCount(), 2);
    EXPECT_EQ(latin1(results()->topLevelItem(0)->text(0)), "Logic");
    EXPECT_EQ(latin1(results()->topLevelItem(0)->text(1)), "Patrol");
    EXPECT_EQ(latin1(results()->topLevelItem(1)->text(0)), "Model");
    EXPECT_EQ(latin1(results()->topLevelItem(1)->text(1)), "Gate");

    // A search without hits must clear the lines of the one before it and show "0", not an empty
    // label.
    searchFor("nowhere");
    EXPECT_EQ(latin1(control<QLabel>(&dialog, "lb_result")->text()), "0");
    EXPECT_EQ(results()->topLevelItemCount(), 0);
}

TEST_F(TFinderWinTest, SearchReplaceAndNameOnlyPassTheirArguments)
{
    PlainObj logic(1, "Patrol");
    logic.desc.set("old road, old bridge", "No Description");
    contents["cb_lgk"] = {&logic};
    chooseOnly({"cb_lgk"});

    edit("tf_replace")->setText(QStringLiteral("new"));
    // Search ignores the replacement already typed: the spy gets an empty one with replace 0, and
    // the description stays as it was.
    searchFor("old");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].search, "old");
    EXPECT_EQ(calls[0].replacement, "");
    EXPECT_EQ(calls[0].replace, 0);
    EXPECT_STREQ(logic.description(), "old road, old bridge");

    // Replace is a search of its own, so it adds a second call. Both occurrences in the one
    // description change, and the label counts 2.
    click("bt_replace");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].replacement, "new");
    EXPECT_EQ(calls[1].replace, 1);
    EXPECT_STREQ(logic.description(), "new road, new bridge");
    EXPECT_EQ(latin1(control<QLabel>(&dialog, "lb_result")->text()), "2");

    // Searching by name allows no replacement, so the three controls for it are disabled until the
    // box is clicked off again.
    box("cb_name")->click();
    for (const char* name : {"lb_replace", "tf_replace", "bt_replace"})
        EXPECT_FALSE(control<QWidget>(&dialog, name)->isEnabled()) << name;
    // "Pat" begins the name "Patrol" and is absent from the description, so the single line comes
    // from the name.
    searchFor("Pat");
    EXPECT_EQ(calls.back().byName, 1);
    EXPECT_EQ(results()->topLevelItemCount(), 1);
    box("cb_name")->click();
    EXPECT_TRUE(control<QWidget>(&dialog, "bt_replace")->isEnabled());
}

TEST_F(TFinderWinTest, ATextOutsideLatin1IsRefused)
{
    // An ordinary search first shows that the spies are reached; the log is then cleared, so an
    // empty log after the next click means the text was refused.
    searchFor("x");
    calls.clear();
    edit("tf_motif")->setText(QStringLiteral("\u20ac"));
    click("bt_search");
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, "error");
}

TEST_F(TFinderWinTest, ReopeningShowsTheLastTextsAndAnEmptyList)
{
    PlainObj logic(1, "Patrol");
    logic.desc.set("old road", "No Description");
    contents["cb_lgk"] = {&logic};
    dialog.show();
    edit("tf_motif")->setText(QStringLiteral("old"));
    edit("tf_replace")->setText(QStringLiteral("new"));
    click("bt_replace");
    // Typed after the last run and never used. Reopening must bring back "old", the text last
    // searched for, and not this one.
    edit("tf_motif")->setText(QStringLiteral("typed but not searched"));
    ASSERT_EQ(results()->topLevelItemCount(), 1);
    dialog.close();

    dialog.show();
    EXPECT_EQ(latin1(edit("tf_motif")->text()), "old");
    EXPECT_EQ(latin1(edit("tf_replace")->text()), "new");
    // A reopened dialog shows no count at all, which differs from the "0" of a search without
    // hits.
    EXPECT_EQ(control<QLabel>(&dialog, "lb_result")->text(), QString());
    EXPECT_EQ(results()->topLevelItemCount(), 0);
    EXPECT_EQ(dialog.foundObject(), nullptr);
    dialog.close();
}

// What a registered window saw when it was opened.
struct Opening {
    Root* object;
    // These three are the program's current objects as they stood during the call. They have to be
    // noted then, since the dialog puts the former ones back afterwards.
    EntRep* entity;
    ScnRep* scenario;
    BaseObj* attachment;
};

TEST_F(TFinderWinTest, ADoubleClickOpensTheWindowOfTheTypeWithTheObjectCurrent)
{
    std::vector<Opening> openings;
    auto record = [&openings](Root* object) {
        openings.push_back({object, currentEntity, currentScenario, currentAttachment});
    };
    // Three types get a window. The rule (30) and the text (71) get none, so a double click on
    // them must open nothing.
    for (int type : {14, 17, 40})
        foundWindows().add(type, record);
    std::vector<std::pair<BaseObj*, BaseObj*>> diagramOpenings;
    foundWindows().setDiagramOpener(
        [&diagramOpenings](BaseObj* object, BaseObj* owner) { diagramOpenings.push_back({object, owner}); });

    EntRep entity;
    entity.rename("Truck", 0);
    ScnRep scenario;
    scenario.rename("Harbour", 0);
    // Events and triggers have no window in this test; a double click on one opens its owner's
    // window, here the entity's.
    PlainObj events(75, "TruckEvents");
    events.owner = &entity;
    PlainObj dataModel(40, "Engine");
    PlainObj trigger(78, "Ignition");
    trigger.owner = &dataModel;
    PlainObj rule(30, "Speeding");
    PlainObj logic(1, "Patrol");
    PlainObj task(5, "Drive");
    task.ownerLogic = &logic;
    // Like the task, the text has an owner logic, but it must not reach the diagram opener.
    PlainObj text(71, "Note");
    text.ownerLogic = &logic;
    contents["cb_ent"] = {&events, &entity, &scenario, &dataModel, &trigger, &rule, &task, &text};
    // All eight objects share one text, so a single search lists them all.
    for (Base* object : contents["cb_ent"])
        object->desc.set("find me here", "No Description");

    // Distinct objects that are not null make both steps visible: the switch to the found object
    // during the call and the return to these afterwards.
    EntRep formerEntity;
    ScnRep formerScenario;
    PlainObj formerObject(40, "Former");
    currentEntity = &formerEntity;
    currentScenario = &formerScenario;
    currentAttachment = &formerObject;
    dialog.show();
    searchFor("find");
    ASSERT_EQ(results()->topLevelItemCount(), 8);

    struct Case {
        const char* line;
        Root* opened;  // null: no window
        // Tells which of the current objects must be the opened one during the call; the other two
        // must keep their former values. It has no meaning where no window opens.
        int slot;      // 0 entity, 1 scenario, 2 object
    };
    const Case cases[] = {
        {"TruckEvents", &entity, 0}, {"Truck", &entity, 0},      {"Harbour", &scenario, 1},
        {"Engine", &dataModel, 2},   {"Ignition", &dataModel, 2}, {"Speeding", nullptr, 0},
        {"Note", nullptr, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        openings.clear();
        open(test.line);
        if (!test.opened) {
            EXPECT_TRUE(openings.empty());
            continue;
        }
        ASSERT_EQ(openings.size(), 1u);
        EXPECT_EQ(openings[0].object, test.opened);
        // For "TruckEvents" the slot is 0, so the current entity must be the truck while the
        // scenario and the attachment are still the former ones.
        EXPECT_EQ(openings[0].entity, test.slot == 0 ? static_cast<EntRep*>(test.opened) : &formerEntity);
        EXPECT_EQ(openings[0].scenario, test.slot == 1 ? static_cast<ScnRep*>(test.opened) : &formerScenario);
        EXPECT_EQ(openings[0].attachment,
                  test.slot == 2 ? static_cast<BaseObj*>(test.opened) : static_cast<BaseObj*>(&formerObject));
        EXPECT_EQ(currentEntity, &formerEntity);
        EXPECT_EQ(currentScenario, &formerScenario);
        EXPECT_EQ(currentAttachment, &formerObject);
    }
    // A trigger stands for its owner from then on.
    open("Ignition");
    EXPECT_EQ(dialog.foundObject(), &dataModel);

    // A diagram object without a window of its own opens in its owner's diagram.
    EXPECT_TRUE(diagramOpenings.empty());
    open("Drive");
    ASSERT_EQ(diagramOpenings.size(), 1u);
    EXPECT_EQ(diagramOpenings[0].first, &task);
    EXPECT_EQ(diagramOpenings[0].second, &logic);

    dialog.close();
    // The three globals point to locals of this test and must not outlive them.
    currentEntity = nullptr;
    currentScenario = nullptr;
    currentAttachment = nullptr;
}

// With the database's own scopes: "By Name" lists the entity whose name begins with the text, not
// the scenario whose code holds it; without it both are listed.
TEST(TFinderWinDatabaseTest, ByNameListsTheNamedEntityAndNotTheScenarioCode)
{
    EnglishTexts texts;
    MessageRecorder messages;
    IdCounter ids;
    const int startedUp = startingUp;
    startingUp = 0;
    // The scenario and its entity go into the program-wide database, because the unchanged scopes
    // search there and not in contents.
    auto* scenario = new ScnRep(&database());
    scenario->rename("Field", 0);
    // "Drone" stands in the scenario's code but not in its name "Field", so only a search through
    // the texts can find the scenario.
    scenario->callbackCode.set("// the Drone takes off\n", nullptr);
    database().addScenario(scenario);
    auto* drone = new EntRep(scenario, 14);
    drone->rename("Drone_1", 0);
    drone->desc.set("a Drone on patrol", nullptr);
    drone->newId();
    scenario->entities.addElem(drone, MULTIPLE);
    {
        // The block ends the dialog's life before database().clear(), since the dialog can still
        // refer to objects it has found.
        TFinderWin dialog(databaseScopes());
        dialog.show();
        struct Row {
            bool byName;
            std::vector<std::string> found;
        };
        // "Dro" begins "Drone_1", so the entity is found either way. With byName off, the code of
        // "Field" matches as well, and two lines are expected.
        for (const Row& row : {Row{true, {"Drone_1"}}, Row{false, {"Field", "Drone_1"}}}) {
            control<QCheckBox>(&dialog, "cb_name")->setChecked(row.byName);
            control<QLineEdit>(&dialog, "tf_motif")->setText(fromLatin1("Dro"));
            QTest::mouseClick(control<QPushButton>(&dialog, "bt_search"), Qt::LeftButton);
            std::vector<std::string> found;
            auto* lines = control<QTreeWidget>(&dialog, "lv_result");
            for (int n = 0; n < lines->topLevelItemCount(); ++n)
                found.push_back(latin1(lines->topLevelItem(n)->text(1)));
            // Both lists are sorted before they are compared, so the order of the result lines is
            // not part of the test.
            std::sort(found.begin(), found.end());
            std::vector<std::string> expected = row.found;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(found, expected) << (row.byName ? "by name" : "in the texts");
        }
        dialog.close();
    }
    // Empties the shared database, so later tests do not find this scenario and entity in it.
    database().clear();
    startingUp = startedUp;
}

} // namespace
