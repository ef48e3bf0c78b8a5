/*
 * Drives the values dialog of a behaviour with simulated clicks and key strokes, then compares
 * what its grid shows with what the behaviour's items store. A test attaches a behaviour, prepares
 * item values, opens the dialog, types into rows found by caption and ends with a button or the
 * Enter check. Handlers for modal dialogs and scripted answers to questions must be in place
 * before the click that raises them, because they run or are used during that click. The last
 * tests also fill the same grid in a window for nested sets and on its own, without a dialog.
 */
#include <QColorDialog>
#include <QListWidget>
#include <QPushButton>

#include "GuiEventCapture.h"
#include "GuiInterfaceCapture.h"
#include "ParameterValues.h"
#include "core/forms/ModalRunner.h"
#include "model/behaviour/PatternRep.h"
#include "model/entities/GraphRep.h"
#include "model/entities/EntRecord.h"
#include "model/entities/forms/TDefvaluesWin.h"
#include "navigation/Navigation.h"

namespace {

using Rows = std::vector<std::string>;

class BehaviourValuesTest : public ParameterValuesTest {
protected:
    static void click(QWidget* form, const char* button)
    {
        // The press and release pass through the widget's own event handling, so a disabled button
        // does not react, as it would not for a user.
        QTest::mouseClick(control<QAbstractButton>(form, button), Qt::LeftButton);
    }
    // A second class "Extra" with the item "gain" of value "1".
    static void addExtraClass(BhvRep& behaviour)
    {
        // Callers add the class before opening the dialog, which then finds two classes and
        // enables its class list; with one class the list stays disabled.
        auto* extra = new CInterface("Extra");
        extra->addItem(new CIntfcItem("gain", "1"));
        behaviour.userInterface->add(extra);
    }
};

TEST_F(BehaviourValuesTest, EachRowShowsItsItemAndStoresIntoIt)
{
    EntLogkRep* walk = attach("Walk", patrol);
    // Range has a value before the dialog opens, so its row shows that number with its unit, 12 m.
    // Rows whose item is empty show the default, such as 3 for Mode.
    item(*walk, "range").setValue("12");
    TBehavProp* dialog = openValues(walk);
    ASSERT_NE(dialog, nullptr);
    ValuesGrid* grid = dialog->vl_bvalues;
    // The item gap has no row, so row numbers and item numbers drift apart after it. This is why
    // rows are looked up by caption.
    EXPECT_EQ(column(grid, 0), (Rows{"Mode", "Label", "Tint", "Level", "Range", "+ Spot"}));
    EXPECT_EQ(column(grid, 1), (Rows{"3", "none", "65280", "Low", "12 m", "[1]"}));
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_FALSE(dialog->cb_vClass->isEnabled());
    QWidget* levels = openEditor(grid, rowOf(grid, "Level"));
    EXPECT_EQ(picks(levels), (Rows{"Low", "High"}));
    // Escape leaves the list without a choice, which lets the end of the test expect that level
    // has no value.
    QTest::keyClick(levels, Qt::Key_Escape);

    // The text typed and the text stored can differ: 15 m goes into the item as 15, without the
    // unit. All rows are typed before OK, so an edit that disturbed another row would show up as
    // well.
    struct {
        const char* row;
        const char* typed;
        const char* item;
        const char* stored;
    } cases[] = {
        {"Label", "x", "label", "x"},   // the row after the item without a row
        {"Range", "15 m", "range", "15"},
        {"Mode", "3", "mode", "3"},     // the default typed becomes the value
    };
    for (const auto& c : cases)
        type(grid, c.row, c.typed);
    click(dialog, "btn_OK");
    for (const auto& c : cases)
        EXPECT_STREQ(item(*walk, c.item).value, c.stored) << c.row;
    // A default on display must not be written back by OK: Tint shows 65280, yet its item stays
    // empty.
    for (const char* untouched : {"gap", "tint", "level"})
        EXPECT_STREQ(item(*walk, untouched).value, "") << untouched << " keeps no value";
    EXPECT_EQ(walk->win, nullptr) << "closed";
}

// The two empty states look different. A definition without items gives one blank row in a
// disabled grid, while a behaviour without a definition gives no rows and an empty, disabled class
// list.
TEST_F(BehaviourValuesTest, AClassWithoutItemsOrABehaviourWithoutSetsShowsNoItem)
{
    LogkRep* idle = database().logics.newLogic("Idle");
    idle->isNew = 0;
    TBehavProp* empty = openValues(attach("Rest", idle));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(column(empty->vl_bvalues, 0), Rows{""});
    EXPECT_EQ(column(empty->vl_bvalues, 1), Rows{""});
    EXPECT_FALSE(empty->vl_bvalues->isEnabled());
    click(empty, "btn_Cancel");

    // The handler has to exist before the window opens, so that a selector raised during opening
    // gets an answer. It rejects, which leaves the behaviour without a definition.
    ScriptedModals cancel([](QDialog& selector) { selector.reject(); });
    TBehavProp* none = openValues(attach("Lost", nullptr));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->vl_bvalues->rowCount(), 0);
    EXPECT_EQ(none->cb_vClass->count(), 0);
    EXPECT_FALSE(none->cb_vClass->isEnabled());
}

TEST_F(BehaviourValuesTest, AClassChangeStoresTheEditsOfTheClassShownFirst)
{
    EntLogkRep* walk = attach("Walk", patrol);
    addExtraClass(*walk);
    TBehavProp* dialog = openValues(walk);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->cb_vClass->isEnabled());
    EXPECT_EQ(latin1(dialog->cb_vClass->currentText()), "Patrol");
    type(dialog->vl_bvalues, "Mode", "5");
    // No Apply or OK comes between the typing and the change of class, so the 5 has to be in mode
    // by the time the grid holds the single row of Extra.
    dialog->cb_vClass->setCurrentIndex(dialog->cb_vClass->findText(QStringLiteral("Extra")));
    EXPECT_STREQ(item(*walk, "mode").value, "5");
    EXPECT_EQ(column(dialog->vl_bvalues, 0), Rows{"gain"});
}

TEST_F(BehaviourValuesTest, AnotherDefinitionShowsItsOwnClass)
{
    LogkRep* guard = database().logics.newLogic("Guard");
    guard->isNew = 0;
    // One declaration with its marked comment yields one item: the variable alert becomes the row
    // Alert.
    guard->setCode3("int alert; //&& DEF[1]\n");
    TBehavProp* dialog = openValues(attach("Walk", patrol));
    ScriptedModals choose([](QDialog& selector) {
        auto* list = control<QListWidget>(&selector, "lb_AvailLogk");
        // Taking element 0 needs a match, so Guard must be in the database before the selector
        // opens.
        list->findItems(QStringLiteral("Guard"), Qt::MatchExactly)[0]->setSelected(true);
        QTest::mouseClick(control<QAbstractButton>(&selector, "bt_Ok"), Qt::LeftButton);
    });
    click(dialog, "changeObj");
    EXPECT_EQ(latin1(dialog->cb_vClass->currentText()), "Guard");
    EXPECT_EQ(column(dialog->vl_bvalues, 0), Rows{"Alert"});
}

TEST_F(BehaviourValuesTest, TheColourDialogStartsOnTheValueAndBackspaceClearsIt)
{
    EntLogkRep* walk = attach("Walk", patrol);
    item(*walk, "tint").setValue("255");
    TBehavProp* dialog = openValues(walk);
    ValuesGrid* grid = dialog->vl_bvalues;
    const int tint = rowOf(grid, "Tint");
    QColor started;
    ScriptedModals chooseBlue([&started](QDialog& shown) {
        auto* colours = qobject_cast<QColorDialog*>(&shown);
        // A failed assertion here leaves the handler, not the test, which goes on after the click.
        ASSERT_NE(colours, nullptr);
        started = colours->currentColor();
        colours->setCurrentColor(Qt::blue);
        colours->accept();
    });
    ASSERT_NE(grid->ellipsisOf(tint), nullptr);
    QTest::mouseClick(grid->ellipsisOf(tint), Qt::LeftButton);
    // Red is the lowest byte of the stored number, so 255 is pure red. Blue counts 65536 times as
    // much: 255 * 65536 = 16711680, the text expected after the choice.
    EXPECT_EQ(started, QColor(Qt::red));
    EXPECT_EQ(grid->valueText(tint), "16711680");

    // The key goes to the grid itself with no editor open, so it acts on the current row and
    // empties the whole value.
    grid->setCurrentCell(tint, 0);
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(grid->valueText(tint), "");
    click(dialog, "btn_Apply");
    EXPECT_STREQ(item(*walk, "tint").value, "");
    // Apply stores the empty text, and the refilled row falls back to its default. The row is
    // looked up again because the grid may have been filled anew.
    EXPECT_EQ(grid->valueText(rowOf(grid, "Tint")), "65280") << "the default shows again";
}

TEST_F(BehaviourValuesTest, TheEllipsisOfANestedItemOpensItsWindowBelowTheDialog)
{
    EntLogkRep* walk = attach("Walk", patrol);
    TBehavProp* dialog = openValues(walk);
    ValuesGrid* grid = dialog->vl_bvalues;
    const int spot = rowOf(grid, "+ Spot");
    ASSERT_NE(grid->ellipsisOf(spot), nullptr);

    // The order matters: Cancel comes first and must leave the summary at [1]; then 7 is typed
    // into East and OK turns the summary into [7]. A null east means that nothing is typed.
    struct {
        const char* east;
        const char* button;
        const char* summary;
    } cases[] = {
        {nullptr, "btn_Cancel", "[1]"},
        {"7", "btn_OK", "[7]"},
    };
    for (const auto& c : cases) {
        QPoint shownAt;
        std::string caption;
        // The handler runs inside the click on the ellipsis, so position and caption are already
        // filled in when they are compared after it. It is made anew for each case because it
        // reads the current one.
        ScriptedModals nested([&](QDialog& shown) {
            auto* values = dynamic_cast<TDefvaluesWin*>(&shown);
            ASSERT_NE(values, nullptr);
            shownAt = values->pos();
            caption = latin1(values->windowTitle());
            EXPECT_FALSE(values->bt_rebuild->isEnabled()) << "nested";
            if (c.east)
                type(values->vl_bvalues, "East", c.east);
            click(values, c.button);
        });
        QTest::mouseClick(grid->ellipsisOf(spot), Qt::LeftButton);
        // The nested window is placed 20 pixels right of and 20 below the dialog's own position.
        EXPECT_EQ(shownAt, dialog->pos() + QPoint(20, 20));
        EXPECT_EQ(caption, "Spot");
        EXPECT_EQ(grid->valueText(spot), c.summary);
    }
    grid->setCurrentCell(spot, 0);
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(grid->valueText(spot), "");
}

TEST_F(BehaviourValuesTest, RefusedTextsShowIncorrectValueAndStayInTheCell)
{
    EntLogkRep* walk = attach("Walk", patrol);
    TBehavProp* dialog = openValues(walk);
    ValuesGrid* grid = dialog->vl_bvalues;
    // Refused and stored are separate results. The label of 128 characters never reaches its item,
    // while 500 is stored although it is refused; in both cases the cell keeps the typed text.
    struct {
        const char* row;
        std::string typed;
        bool refused;
        const char* item;
        const char* stored;
    } cases[] = {
        {"Mode", "4", false, "mode", "4"},
        {"Label", std::string(128, 'a'), true, "label", ""},  // longer than a value holds: not stored
        {"Range", "500", true, "range", "500"},              // outside MMX: stored as typed
    };
    for (const auto& c : cases) {
        type(grid, c.row, c.typed.c_str());
        // Comparing two truth values lets one line cover both directions: the notice must appear
        // for a refused text and must be absent for an accepted one.
        EXPECT_EQ(latin1(dialog->tf_infos->text()) == "Incorrect Value!!", c.refused) << c.row;
        EXPECT_EQ(grid->valueText(rowOf(grid, c.row)), c.typed) << c.row;
        EXPECT_STREQ(item(*walk, c.item).value, c.stored) << c.row;
    }
    // Two texts are refused but one message appears. The check reads the stored values, and the
    // long label was not stored, so Range(500) is all it can find.
    ASSERT_EQ(messages.of("error").size(), 1u) << "Enter checks the stored values";
    EXPECT_EQ(messages.of("error")[0].title, "Value Error!");
    EXPECT_EQ(messages.of("error")[0].text, "Patrol: Range(500) is outbound [0,100]");
}

TEST_F(BehaviourValuesTest, EveryEntryThePickListOffersPassesTheCheck)
{
    EntLogkRep* walk = attach("Walk", patrol);
    TBehavProp* dialog = openValues(walk);
    ASSERT_NE(dialog, nullptr);
    ValuesGrid* grid = dialog->vl_bvalues;
    QWidget* levels = openEditor(grid, rowOf(grid, "Level"));
    // The entries are copied while the editor is open; after Escape the editor is not used again.
    const Rows offered = picks(levels);
    QTest::keyClick(levels, Qt::Key_Escape);
    ASSERT_EQ(offered, (Rows{"Low", "High"}));
    for (const std::string& entry : offered) {
        SCOPED_TRACE(entry);
        type(grid, "Level", entry.c_str());
        EXPECT_NE(latin1(dialog->tf_infos->text()), "Incorrect Value!!");
        EXPECT_STREQ(item(*walk, "level").value, entry.c_str());
    }
    // The first message is read only if the expectation fails, and then the list has a first
    // element.
    EXPECT_TRUE(messages.of("error").empty()) << messages.of("error")[0].text;
    // Medium is no entry of the list, so both the notice and a message appear. The message names
    // the entries with their numbers, whereas the item stores the entry's name.
    type(grid, "Level", "Medium");
    EXPECT_EQ(latin1(dialog->tf_infos->text()), "Incorrect Value!!");
    ASSERT_EQ(messages.of("error").size(), 1u);
    EXPECT_EQ(messages.of("error")[0].text, "Patrol: Level: Medium not in [Low=0, High=1]");
    // A valid entry replaces the refused one, so OK can close the window and the number of errors
    // stays at 1.
    type(grid, "Level", "High");
    click(dialog, "btn_OK");
    EXPECT_EQ(messages.of("error").size(), 1u) << "High passes the check";
    EXPECT_STREQ(item(*walk, "level").value, "High");
    EXPECT_EQ(walk->win, nullptr) << "closed";
}

TEST_F(BehaviourValuesTest, DefaultAllAndRebuildAllAskFirst)
{
    EntLogkRep* walk = attach("Walk", patrol);
    addExtraClass(*walk);
    item(*walk, "mode").setValue("5");
    TBehavProp* dialog = openValues(walk);

    // The first number of a scripted answer is the button: 0 for No, 1 for Yes. The script is set
    // before the click because the question is answered during it.
    messages.script({{0, 0}});
    click(dialog, "bt_clearall");
    ASSERT_EQ(messages.of("question").size(), 1u);
    const auto asked = messages.of("question")[0];
    EXPECT_EQ(asked.title, "Warning");
    EXPECT_EQ(asked.text, "Clear the Interface?");
    EXPECT_EQ(asked.checkText, "Recursive Clean");
    EXPECT_EQ(asked.checked, 0);
    EXPECT_STREQ(item(*walk, "mode").value, "5") << "No changes nothing";

    messages.script({{1, 0}});
    click(dialog, "bt_clearall");
    EXPECT_STREQ(item(*walk, "mode").value, "");
    // Clearing empties mode but leaves gain at 1, since Extra is not the class on display.
    EXPECT_EQ(walk->userInterface->find("Extra")->item(0)->value, std::string("1")) << "only the class shown";

    // Mode gets a value again, so that the rebuild has something to remove.
    item(*walk, "mode").setValue("6");
    messages.script({{1, 0}});
    click(dialog, "bt_rebuild");
    EXPECT_EQ(messages.of("question").back().text, "Rebuild the Interface?");
    // The rebuild starts from the definition, which does not contain Extra, so the added class
    // disappears. Mode loses its 6 and its row shows the default 3 again.
    EXPECT_EQ(walk->userInterface->find("Extra"), nullptr);
    EXPECT_STREQ(item(*walk, "mode").value, "");
    EXPECT_EQ(column(dialog->vl_bvalues, 1)[0], "3");
}

TEST_F(BehaviourValuesTest, RebuildAllFirstClosesTheWindowsOnTheNestedSets)
{
    EntLogkRep* walk = attach("Walk", patrol);
    TBehavProp* dialog = openValues(walk);
    UsrInterface* nested = item(*walk, "spot").nested;
    ASSERT_NE(nested, nullptr);
    auto* values = new TDefvaluesWin;
    // The window is handed over here and is not deleted by the test.
    window().registerOwnedDialog(values);
    values->setObject(&item(*walk, "spot"), patrol, walk, nested);
    values->show();
    QApplication::processEvents();
    ASSERT_EQ(nested->win, values);

    messages.script({{1, 0}});
    click(dialog, "bt_rebuild");
    // Both are checked straight after the click, before further events run: the window must
    // already be hidden and detached from the nested set that the rebuild replaces.
    EXPECT_FALSE(values->isVisible());
    EXPECT_EQ(values->interface(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(column(dialog->vl_bvalues, 0).back(), "+ Spot");
}

TEST_F(BehaviourValuesTest, EntityRowsWhileRunningMoveThePoolRecord)
{
    LogkRep* mover = database().logics.newLogic("Mover");
    mover->isNew = 0;
    mover->setCode3("double x; //&& TYPE[ent-x]\ndouble z; //&& TYPE[ent_z]\n");
    // The record gets its position before the dialog opens, because the rows are expected to show
    // it, with six decimals. The two items spell their type with a hyphen and an underscore; both
    // spellings have to work.
    tank->rec->setX(5);
    tank->rec->setZ(1);
    GuiInterfaceCapture ring;
    GuiEventCapture events;
    setRun(kRunRunning);
    EntLogkRep* drive = attach("Drive", mover);
    TBehavProp* dialog = openValues(drive);
    ValuesGrid* grid = dialog->vl_bvalues;
    EXPECT_EQ(column(grid, 1), (Rows{"5.000000", "1.000000"}));

    type(grid, "Z", "250");
    // The notice is emptied first, so that the text found afterwards can only come from the abc
    // typed into X.
    dialog->tf_infos->clear();
    type(grid, "X", "abc");
    EXPECT_EQ(latin1(dialog->tf_infos->text()), "Incorrect Value!!");
    click(dialog, "btn_Apply");
    EXPECT_DOUBLE_EQ(tank->rec->z(), 250);
    EXPECT_DOUBLE_EQ(tank->rec->x(), 5) << "a text that is no number is not written";
    // The refused abc does not stay in the item either: it holds the record's 5 again.
    EXPECT_STREQ(drive->userInterface->sets[0]->findItem("x")->value, "5.000000");
}

TEST_F(BehaviourValuesTest, PickListsOfferTheObjectsOfTheirKind)
{
    GraphRep* graph = database().graphs.newGraph("G");
    // One graph holds items of two kinds, so the lists must tell them apart: Curve offers G::F and
    // Chart offers G::C, each as container and item name.
    graph->newItem(42, 0, 0, "F");
    graph->newItem(80, 0, 0, "C");
    database().patterns.newPattern("P")->newItem(99, 0, 0, "F");
    auto* jeep = new EntRep(currentScenario, 14);
    jeep->copyName("Jeep", 0);
    currentScenario->addEntity(jeep, 1);
    ModelRep* parts = database().models.newModel("Parts");
    BaseObj* radar = parts->newItem(18, 100, 100, "Radar");
    radar->rename("Radar", 0);
    // Both definitions are attached to the tank, yet the Part row is expected to offer Radar
    // alone.
    for (BaseObj* definition : {radar, database().models.find(40, "Pos")})
        ASSERT_NE(tank->addModel(definition, 0, 0), nullptr);
    OrbitList& orbits = database().navigation.orbits;
    // The orbits and the flight plans are created in reverse order of name, so the expected lists
    // also prove the sorting.
    orbits.create(0, 0, 0, "Sat2");
    orbits.create(0, 0, 1, "Sat1");
    FPlanList& plans = database().navigation.fplans;
    plans.create(0, 0, "West");
    plans.create(0, 0, "East");
    LogkRep* picker = database().logics.newLogic("Picker");
    picker->isNew = 0;
    picker->setCode3("int curve; //&& TYPE[curve] DEF[none]\nint chart; //&& TYPE[chart]\n"
                     "int shape; //&& TYPE[formation]\nint target; //&& TYPE[entity]\n"
                     "int plan; //&& TYPE[ent-logics]\nint part; //&& TYPE[ent-components]\n"
                     "int sat; //&& TYPE[orbit]\nint route; //&& TYPE[flight-plan]\n");
    EntLogkRep* aim = attach("Aim", picker);
    // This behaviour belongs to no entity. Its set is built by hand below, and the lists that
    // depend on an entity, Plan and Part, must come out empty for it.
    EntLogkRep loose(nullptr);
    loose.rename("Loose", 0);
    loose.definition = picker;
    loose.userInterface->build(picker);

    struct {
        const char* row;
        Rows withEntity;
        Rows withoutEntity;
    } cases[] = {
        {"Curve", {"G::F"}, {"G::F"}},
        {"Chart", {"G::C"}, {"G::C"}},
        {"Shape", {"P::F"}, {"P::F"}},
        {"Target", {"Jeep", "Tank"}, {"Jeep", "Tank"}},
        {"Plan", {"Aim"}, {}},
        {"Part", {"Radar"}, {}},
        {"Sat", {"Sat1", "Sat2"}, {"Sat1", "Sat2"}},
        {"Route", {"East", "West"}, {"East", "West"}},
    };
    TBehavProp* dialog = openValues(aim);
    auto* values = new TDefvaluesWin;
    window().registerOwnedDialog(values);
    values->setObject(nullptr, picker, &loose, loose.userInterface);
    values->show();
    QApplication::processEvents();
    for (const auto& c : cases)
        for (ValuesGrid* grid : {dialog->vl_bvalues, values->vl_bvalues}) {
            QWidget* editor = openEditor(grid, rowOf(grid, c.row));
            ASSERT_NE(qobject_cast<QComboBox*>(editor), nullptr) << c.row;
            EXPECT_EQ(picks(editor), grid == dialog->vl_bvalues ? c.withEntity : c.withoutEntity) << c.row;
            QTest::keyClick(editor, Qt::Key_Escape);
        }

    ValuesGrid* grid = dialog->vl_bvalues;
    const int curve = rowOf(grid, "Curve");
    auto* list = qobject_cast<QComboBox*>(openEditor(grid, curve));
    ASSERT_NE(list, nullptr);
    list->showPopup();
    list->hidePopup();
    // The count is 1 in total, although the loop above had already opened an editor on this row.
    EXPECT_EQ(aim->userInterface->sets[0]->findItem("curve")->pickCount, 1) << "opening the list marks the item";
    EXPECT_TRUE(grid->rows().showsDefault(curve)) << "the default mark stays";
    QTest::keyClick(list, Qt::Key_Escape);
    // The window was given the address of loose, a local object, so it is closed before that
    // object goes out of scope.
    values->close();
    orbits.clear();
    plans.clear();
}

TEST_F(BehaviourValuesTest, EditsBeforeTheWindowIsArmedCheckAndMarkNothing)
{
    EntLogkRep* walk = attach("Walk", patrol);
    // Declared before the grid, which keeps a pointer to it, so it is destroyed after the grid.
    QLineEdit infos;
    ValuesGrid grid(&infos, nullptr);
    bool armed = false;
    // The flag is captured by reference, so setting it later arms the grid without filling it
    // again.
    grid.armed = [&armed] { return armed; };
    grid.fill(walk->userInterface, "", walk);
    const int range = rowOf(&grid, "Range");
    grid.setValueText(range, QStringLiteral("500"));
    EXPECT_EQ(walk->userInterface->pickCount, 0);
    EXPECT_TRUE(infos.text().isEmpty());
    EXPECT_TRUE(grid.rows().showsDefault(range));

    armed = true;
    // 500 and 501 both lie outside [0,100], so the flag alone makes the difference: this edit
    // counts as a pick, shows the notice and removes the default mark. A new number makes sure
    // that the text really changes.
    grid.setValueText(range, QStringLiteral("501"));
    EXPECT_EQ(walk->userInterface->pickCount, 1);
    EXPECT_EQ(latin1(infos.text()), "Incorrect Value!!");
    EXPECT_FALSE(grid.rows().showsDefault(range));
}

} // namespace
