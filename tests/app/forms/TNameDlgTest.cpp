/*
 * Drives one name dialog with key and mouse events inside its modal loop, then checks the answer
 * it leaves in accepted, cancelled and newName. The calls that show the dialog block until it
 * closes, so each test sets up its script or timer first and reads the results afterwards. The
 * fixture fills a database with two logics, and names are checked against that database. The
 * closing tests call nameExists directly, with typeId, currentScenario and the run state choosing
 * where it looks.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

#include "GuiTest.h"
#include "app/forms/TNameDlg.h"
#include "core/forms/ModalRunner.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/LogkRep.h"
#include "tests/model/scenario/ScenarioFixture.h"

namespace {

class TNameDlgTest : public ScenarioTest {
protected:
    void SetUp() override
    {
        // A fatal failure leaves SetUp at this point and the test body is skipped, so the checks
        // on wording never run without their texts.
        ASSERT_TRUE(texts.loaded);
        ScenarioTest::SetUp();
        db.logics.newLogic("Patrol");
        db.logics.newLogic("Guard");
    }
    void TearDown() override
    {
        // The dialog is a member and outlives TearDown, so it is taken off the screen before the
        // base fixture cleans up.
        dialog.hide();
        ScenarioTest::TearDown();
    }

    QLineEdit* name() { return control<QLineEdit>(&dialog, "tf_name"); }
    QLabel* error() { return control<QLabel>(&dialog, "lb_error"); }
    QLabel* prompt() { return control<QLabel>(&dialog, "lb_name"); }

    // Asks for a name of the type with initial as the proposal; the script types text and
    // presses the key inside the modal window. Returns whether the window was still open
    // after the key.
    bool ask(int type, const char* initial, const char* text, Qt::Key key = Qt::Key_Return)
    {
        std::snprintf(dialog.initialName, sizeof dialog.initialName, "%s", initial);
        bool stayedOpen = false;
        // Has to exist before askNewName, which returns only after the window has closed.
        ScriptedModals script([&](QDialog& shown) {
            name()->clear();
            QTest::keyClicks(name(), fromLatin1(text));
            QTest::keyClick(name(), key);
            // Read before done(), which hides the window itself. A window still open must be
            // rejected here, or the modal loop would not end and ask would not return.
            stayedOpen = shown.isVisible();
            if (stayedOpen)
                shown.done(QDialog::Rejected);
        });
        dialog.askNewName(type);
        return stayedOpen;
    }

    EnglishTexts texts;
    TNameDlg dialog;
};

TEST_F(TNameDlgTest, ATakenNameIsReportedInTheDialogWhichStaysOpen)
{
    // "Patrol" is one of the two logics from SetUp and differs from the proposal "Lgk", so Return
    // is refused. The window is then rejected by ask, which leaves newName empty.
    EXPECT_TRUE(ask(1, "Lgk", "Patrol"));
    EXPECT_EQ(latin1(error()->text()), "This name already exists!");
    EXPECT_EQ(dialog.accepted, 0);
    EXPECT_STREQ(dialog.newName, "");
}

TEST_F(TNameDlgTest, TheObjectsOwnNameIsAccepted)
{
    // The same taken name passes once it equals initialName, so an object can keep the name it
    // has.
    EXPECT_FALSE(ask(1, "Patrol", "Patrol"));
    EXPECT_EQ(dialog.accepted, 1);
    EXPECT_EQ(dialog.cancelled, 0);
    EXPECT_STREQ(dialog.newName, "Patrol");
    EXPECT_EQ(latin1(error()->text()), "");
}

TEST_F(TNameDlgTest, EscapeCancelsWithAnEmptyName)
{
    EXPECT_FALSE(ask(1, "Lgk", "Scout", Qt::Key_Escape));
    EXPECT_EQ(dialog.cancelled, 1);
    EXPECT_EQ(dialog.accepted, 0);
    EXPECT_STREQ(dialog.newName, "");
}

TEST_F(TNameDlgTest, FreeTextAcceptsAnyTextAlsoAnEmptyOne)
{
    // Type 0 makes no check for taken names: "Patrol" is a logic and still passes. The same dialog
    // serves all three rounds and accepted reads 1 in each, so a new show resets it.
    for (const char* text : {"Patrol", "", "Alarm, 3"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ask(0, "", text));
        EXPECT_EQ(dialog.accepted, 1);
        EXPECT_STREQ(dialog.newName, text);
    }
}

TEST_F(TNameDlgTest, TheNameFieldHoldsAtMost79Characters)
{
    // Of the 100 keys typed the first 79 stay and the other 21 are dropped, without an error that
    // would hold the window open.
    const std::string longName(100, 'n');
    EXPECT_FALSE(ask(0, "", longName.c_str()));
    EXPECT_EQ(std::string(dialog.newName), std::string(79, 'n'));
}

TEST_F(TNameDlgTest, ShowingProposesTheInitialNameSelectedAndClearsTheLastAnswer)
{
    // Leaves an error text and a refused name behind, which the next show has to clear.
    ask(1, "Lgk", "Patrol");
    std::snprintf(dialog.initialName, sizeof dialog.initialName, "%s", "Lgk1");
    bool selected = false;
    // Differs from the expected empty text, so the check at the end fails if the script never ran.
    std::string shownError = "<unset>";
    ScriptedModals script([&](QDialog& shown) {
        selected = name()->selectedText() == name()->text() && name()->hasSelectedText();
        shownError = latin1(error()->text());
        EXPECT_EQ(latin1(name()->text()), "Lgk1");
        shown.done(QDialog::Rejected);
    });
    dialog.askNewName(1);
    EXPECT_TRUE(selected);
    EXPECT_EQ(shownError, "");
}

TEST_F(TNameDlgTest, NullPromptAndCaptionShowTheNamedTexts)
{
    ScriptedModals script([](QDialog& shown) { shown.done(QDialog::Rejected); });
    dialog.askName(nullptr, nullptr, 0);
    EXPECT_EQ(latin1(prompt()->text()), "Name");
    EXPECT_EQ(latin1(dialog.windowTitle()), "Manual Entry");

    dialog.askName("Event name (, parameters)", "Raise Event:", 0);
    // Passes no texts of its own, and the prompt and caption given to askName just before are
    // still there afterwards.
    dialog.askNewName(0);
    EXPECT_EQ(latin1(prompt()->text()), "Event name (, parameters)");
    EXPECT_EQ(latin1(dialog.windowTitle()), "Raise Event:");
}

TEST_F(TNameDlgTest, TheRealDialogAnswersAKeyFromASingleShotTimer)
{
    std::snprintf(dialog.initialName, sizeof dialog.initialName, "%s", "Lgk");
    // The timer fires in the event loop that askName runs, so it must be armed before that
    // blocking call. The typed "1" replaces the selected "Lgk", giving "1" and not "Lgk1".
    QTimer::singleShot(0, &dialog, [this] {
        QTest::keyClicks(name(), QStringLiteral("1"));
        QTest::mouseClick(control<QPushButton>(&dialog, "bt_ok"), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.askName(nullptr, nullptr, 1), QDialog::Accepted);
    EXPECT_STREQ(dialog.newName, "1");
}

TEST_F(TNameDlgTest, NamesAreTakenPerKind)
{
    ScnRep* scenario = addScenario("Coast");
    add(*scenario, "Tank");
    db.knowledges.newKnow("Rules");
    db.sqlDbs.create("Stock");
    // "Patrol" exists as a logic, so types such as 28 and 38 leave it free, and "guard" beside
    // "Guard" shows that case counts. "Tank" is free in its row because currentScenario does not
    // yet point at the scenario that holds it.
    const struct {
        int type;
        const char* name;
        bool taken;
    } rows[] = {
        {17, "Coast", true}, {17, "Sea", false}, {1, "Guard", true}, {1, "guard", false},
        {28, "Rules", true}, {28, "Patrol", false}, {102, "Stock", true}, {38, "Patrol", false},
        {41, "Patrol", false}, {98, "Patrol", false}, {5, "Patrol", false}, {14, "Tank", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.type) + " " + row.name);
        dialog.typeId = row.type;
        EXPECT_EQ(dialog.nameExists(row.name), row.taken);
    }
    currentScenario = scenario;
    dialog.typeId = 14;
    EXPECT_TRUE(dialog.nameExists("Tank"));
}

TEST_F(TNameDlgTest, WhileRunningOnlyRuntimePlayerNamesAreTaken)
{
    ScnRep* scenario = addScenario("Coast");
    add(*scenario, "Tank");
    currentScenario = scenario;
    dialog.typeId = 14;
    // In both run states the edited entity "Tank" no longer counts as taken, while a name in
    // runtimePlayers does.
    for (int state : {4, 6}) {
        setRunState(state);
        EXPECT_FALSE(dialog.nameExists("Tank"));
        auto* player = new EntRep(scenario, 60);
        player->copyName("Rover", 0);
        scenario->runtimePlayers.addElem(player, 0);
        EXPECT_TRUE(dialog.nameExists("Rover"));
        scenario->runtimePlayers.clean(-1);
    }
}

} // namespace
