/*
 * Text notes on logics, knowledges and entities are made, typed into, drawn, saved and read back
 * through the real main window. Most tests make a note with newTextNote or a bar tool, take the
 * newest label of the owner, and reach its dialog through the note's win pointer, which is null
 * once the dialog has closed. OK stores the editor's text or refuses it with an error and stays
 * open; Cancel leaves the stored text alone. The notes depend on shared state such as the current
 * logic, the current attachment and the current tool, so a test sets or resets these before it
 * acts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/CanvasRecorder.h"
#include "core/MessageRecorder.h"
#include "database/FoundWindows.h"
#include "map/TextRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/entities/EntRep.h"
#include "workspace/forms/TUTextProp.h"
#include "DialogControls.h"
#include "WorkspaceCommands.h"

namespace {

// Notes made, drawn, edited and saved through the main window, as a user does.
class TextNotesTest : public WorkspaceCommandsTest {
protected:
    void SetUp() override
    {
        WorkspaceCommandsTest::SetUp();
        // With grid snap off a note lands on the exact pixel pressed, which the position checks
        // rely on.
        database().grid.snapOn = 0;
    }
    void TearDown() override
    {
        // A test may stop with a note tool still chosen or a button still held; both are reset so
        // that the next one starts idle.
        workspace.currentTool = 0;
        workspace.mouseButton = 0;
        WorkspaceCommandsTest::TearDown();
    }
    // Null for a null note, for a note without an open dialog, and for a win of another type, so
    // callers test one result for all three.
    static TUTextProp* dialogOf(TextRep* note) { return note ? dynamic_cast<TUTextProp*>(note->win) : nullptr; }
    static TextRep* lastNote(GfxObjList& labels)
    {
        // Takes the last label as the newest, which holds as long as new notes are appended. The
        // empty list is tested first because index -1 would follow from it.
        return labels.nbElem() ? dynamic_cast<TextRep*>(labels[labels.nbElem() - 1]) : nullptr;
    }
    static std::vector<std::string> linesOf(const TextRep* note)
    {
        std::vector<std::string> lines;
        // Copies each line into a string, so the result stays valid when the note's own lines are
        // replaced.
        for (const char* line : note->lines)
            lines.emplace_back(line);
        return lines;
    }
    // A note of the text made on a new logic "Patrol" at (x, y), its dialog open on the text.
    TextRep* noteOnNewLogic(const char* text, int x = 100, int y = 100)
    {
        LogkRep* logic = logicNode("Patrol");
        EXPECT_EQ(main().newTextNote(currentLogic, x, y), 1);
        TextRep* note = lastNote(logic->labels);
        if (!note || !dialogOf(note))
            return nullptr;
        // The text goes to the note as well as to the editor, so a later Cancel finds it already
        // stored; setting the editor alone would leave the note without it.
        note->setText(text);
        dialogOf(note)->re_Text->setPlainText(QString::fromLatin1(text));
        return note;
    }
    // The made note and its dialog, shown, raised and focused on the editor.
    void expectShownDialog(TextRep* note)
    {
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->selected, 2);
        EXPECT_EQ(currentAttachment, note);
        TUTextProp* dialog = dialogOf(note);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->note(), note);
        EXPECT_EQ(dialog->focusWidget(), dialog->re_Text);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("User Text Properties"));
    }
};

TEST_F(TextNotesTest, ANoteOnTheLogicIsMadeSelectedAndEditedInItsDialog)
{
    LogkRep* logic = logicNode("Patrol");
    ASSERT_EQ(main().newTextNote(currentLogic, 100, 100), 1);
    TextRep* note = lastNote(logic->labels);
    expectShownDialog(note);
    EXPECT_EQ(requested(), (std::vector<std::string>{"TUTextProp"}));
    EXPECT_EQ(note->ownerLogic, logic);

    TUTextProp* dialog = dialogOf(note);
    QTest::keyClicks(dialog->re_Text, QStringLiteral("a"));
    // Two returns put an empty line between the letters. The note keeps "a" and "b" only, so the
    // empty line is dropped when OK stores the text.
    QTest::keyClick(dialog->re_Text, Qt::Key_Return);
    QTest::keyClick(dialog->re_Text, Qt::Key_Return);
    QTest::keyClicks(dialog->re_Text, QStringLiteral("b"));
    QTest::mouseClick(dialog->bt_Ok, Qt::LeftButton);
    EXPECT_EQ(linesOf(note), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(note->win, nullptr);
    // Each stored line is drawn as a text of its own, so "b" is searched for alone and not as part
    // of "a\nb".
    const std::vector<std::string> texts = paint().texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "b"), texts.end());
}

// A note takes every Latin-1 byte through its logic's file, or its dialog refuses it: the text
// block keeps 0xBC and 0xBD only inside a string literal, and a code section is held to the same.
TEST_F(TextNotesTest, EveryLatin1ByteOfANoteIsKeptThroughItsLogicsFileOrRefused)
{
    // A tab separates the note's lines as a line end does.
    std::string everyByte = "Bytes:";
    // Starts at 1 because a zero byte ends a C string. Of the 255 values three are skipped as
    // separators, which leaves 252 on the first line. The counter is an int: an unsigned char
    // could not reach 256 to end the loop.
    for (int c = 1; c < 256; ++c)
        if (c != '\r' && c != '\n' && c != '\t')
            everyByte += static_cast<char>(c);
    everyByte += "\nEnd";
    const std::string refused =
        "|The text of re_Text holds \xBC or \xBD (or a character written with their bytes) outside a string!\n"
        "The database cannot store them.";
    // A string literal ends with its line: in the row with "open" the second line meets 0xBD
    // before any quote of its own, so it is refused. The last row shows that other bytes near 0xBC
    // and 0xBD pass unquoted. Each hex escape is followed by a space or a quote, since a hex digit
    // there would be read as part of it.
    const struct {
        std::string text;
        bool kept;
    } rows[] = {
        // After its double quote every byte lies in a string literal up to the line's end.
        {everyByte, true},
        {"a \xBC quarter", false},
        {"half \xBD", false},
        {"\"a \xBC quarter\" in a string", true},
        {"\"open\nthen \xBD\"", false},
        {"\xA3 \xAC \xBB \xBE", true},
    };
    // The note's text without the line end its last line carries.
    auto held = [](const TextRep* note) {
        std::string text = note->getText();
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    };
    // One note serves all rows, so a row starts from the last accepted text: after the first row
    // is stored, the two refused ones must both leave that long text in place.
    TextRep* note = noteOnNewLogic("before");
    ASSERT_NE(note, nullptr);
    LogkRep* logic = currentLogic;
    int written = 0;
    for (const auto& row : rows) {
        const std::string path = install_.file("notes" + std::to_string(++written) + ".lgk");
        // Read before the dialog opens, as the text a refusal has to leave untouched.
        const std::string before = held(note);
        // Needed in each pass, because the previous row ended with OK or Cancel closing the
        // dialog.
        DialogRegistry::openDialog(note);
        QApplication::processEvents();
        TUTextProp* dialog = dialogOf(note);
        ASSERT_NE(dialog, nullptr);
        dialog->re_Text->setPlainText(QString::fromLatin1(row.text.data(), qsizetype(row.text.size())));
        messages.messages.clear();
        QTest::mouseClick(dialog->bt_Ok, Qt::LeftButton);
        EXPECT_EQ(messages.shown("error"), row.kept ? std::vector<std::string>{} : std::vector<std::string>{refused})
            << row.text;
        EXPECT_EQ(held(note), row.kept ? row.text : before) << row.text;
        if (!row.kept) {
            EXPECT_TRUE(dialog->isVisible());
            // A refusal keeps the dialog open with the refused text in it; Cancel discards that
            // text before the next row.
            QTest::mouseClick(dialog->bt_Cancel, Qt::LeftButton);
        }
        // Carries out the deletions that closing the dialog posted, so the next row does not meet
        // the old dialog.
        runPostedDeletes();
        // The round trip also runs after a refusal, and the copy is compared with the note and not
        // with the row: whatever the note holds must survive export and import.
        ASSERT_EQ(logic->exportFile(path.c_str()), 1);
        LogkRep* copy = database().logics.newLogic("Copy");
        ASSERT_EQ(copy->importFile(path.c_str(), &database().logics), 1);
        TextRep* read = lastNote(copy->labels);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(held(read), held(note)) << row.text;
        // Removes the imported logic so that the next pass can make its "Copy" afresh.
        database().removeLogic(copy, MDELETE);
    }
}

TEST_F(TextNotesTest, ACodeSectionHoldingAQuarterOutsideAStringIsRefused)
{
    LogkRep* logic = logicNode("Patrol");
    // A tree click can leave this flag set to swallow the following press, so it is cleared before
    // the button is clicked.
    workspace.swallowPress = 0;
    click("btn_prop");
    QApplication::processEvents();
    auto* dialog = dynamic_cast<QDialog*>(logic->win);
    ASSERT_NE(dialog, nullptr);
    auto* code = dialog->findChild<QPlainTextEdit*>(QStringLiteral("SrcCode"));
    ASSERT_NE(code, nullptr);
    // A code comment counts as outside a string, so the first text is refused. That row has to
    // come first: the section is still empty then, which is why "" is expected; after the accepted
    // row it would hold that row's text.
    for (const auto& [text, kept] : {std::pair{"x = 1; // \xBC", false}, std::pair{"s = \"\xBC\";", true}}) {
        code->setPlainText(QString::fromLatin1(text));
        messages.messages.clear();
        press(dialog, "btn_Apply");
        EXPECT_EQ(messages.shown("error").size(), kept ? 0u : 1u) << text;
        // A section without code may have a null text, and building a std::string from null is
        // undefined, so null is read as empty. Accepted code gains a line end.
        EXPECT_EQ(std::string(logic->code[BaseCode::kMethods].text ? logic->code[BaseCode::kMethods].text : ""),
                  kept ? std::string(text) + "\n" : "")
            << text;
    }
}

TEST_F(TextNotesTest, TheNoteToolsOfTheLogicAndKnowledgeBarsPlaceANoteAtThePress)
{
    LogkRep* logic = logicNode("Patrol");
    paint();
    click("sl_ltext");
    // The button only chooses the tool; the note is made by the press in the pane, after which the
    // tool is back to 0, so one choice makes one note.
    EXPECT_EQ(currentTool, TextRep::kType);
    QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(200, 150));
    // The press lands on the note's corner, outside it: the selection after the press drops it.
    TextRep* note = lastNote(logic->labels);
    ASSERT_NE(note, nullptr);
    ASSERT_NE(dialogOf(note), nullptr);
    EXPECT_TRUE(dialogOf(note)->isVisible());
    EXPECT_EQ((std::vector<int>{note->x0, note->y0}), (std::vector<int>{200, 150}));
    EXPECT_EQ(currentTool, 0);
    QTest::mouseClick(dialogOf(note)->bt_Cancel, Qt::LeftButton);

    auto* knowledge = static_cast<KnowRep*>(database().knowledges.newKnow("Facts"));
    // The tree must list the new knowledge before its node can be looked up, and routing to that
    // node makes it the object the next tool works on.
    main().designTree->populateKnowledge(false);
    route(treeNode(main(), KnowRep::kType, knowledge->id));
    paint();
    click("sl_ktext");
    EXPECT_EQ(currentTool, TextRep::kType);
    QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(120, 90));
    TextRep* known = lastNote(knowledge->labels);
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->x0, 120);
    ASSERT_NE(dialogOf(known), nullptr);
    EXPECT_TRUE(dialogOf(known)->isVisible());
}

TEST_F(TextNotesTest, TheDoubleClickAndThePropertiesCommandRaiseTheSameDialog)
{
    TextRep* note = noteOnNewLogic("hello", 200, 200);
    ASSERT_NE(note, nullptr);
    TUTextProp* dialog = dialogOf(note);

    paint();
    // The middle of the note's box, because its corner counts as outside and a double click there
    // would miss it.
    const QPoint inside((note->x0 + note->x1) / 2, (note->y0 + note->y1) / 2);
    QTest::mouseDClick(area(), Qt::LeftButton, {}, inside);
    QTest::mouseRelease(area(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(dialogOf(note), dialog);
    EXPECT_TRUE(dialog->isVisible());

    currentAttachment = note;
    main().sel_properties(nullptr);
    EXPECT_EQ(dialogOf(note), dialog);
    // Three requests for one dialog: making the note, the double click and the command. The
    // pointer checks above show that the later two reuse the open dialog.
    EXPECT_EQ(requested(), (std::vector<std::string>{"TUTextProp", "TUTextProp", "TUTextProp"}));
}

TEST_F(TextNotesTest, TheFindWindowOpensAFoundNotesDialog)
{
    TextRep* note = noteOnNewLogic("find me");
    ASSERT_NE(note, nullptr);
    // The dialog that came with the note is closed and the attachment cleared, so what is open
    // afterwards can only come from openFoundObject.
    QTest::mouseClick(dialogOf(note)->bt_Cancel, Qt::LeftButton);
    ASSERT_EQ(note->win, nullptr);
    currentAttachment = nullptr;
    EXPECT_EQ(openFoundObject(note), note);
    ASSERT_NE(dialogOf(note), nullptr);
    EXPECT_TRUE(dialogOf(note)->isVisible());
    // The text comes back with a line end after its last line, so "find me" is shown as "find
    // me\n".
    EXPECT_EQ(dialogOf(note)->re_Text->toPlainText(), QStringLiteral("find me\n"));
    EXPECT_EQ(requested(), (std::vector<std::string>{"TUTextProp", "TUTextProp"}));
}

TEST_F(TextNotesTest, AConfirmedFontStaysWhenTheTextIsCancelled)
{
    TextRep* note = noteOnNewLogic("kept");
    ASSERT_NE(note, nullptr);
    TUTextProp* dialog = dialogOf(note);
    QString family;
    {
        // The font dialog runs inside the click on bt_Font, so the script has to exist before the
        // click and ends with this block.
        ScriptedModals script([&](QDialog& shown) {
            auto* fonts = dynamic_cast<QFontDialog*>(&shown);
            ASSERT_NE(fonts, nullptr);
            EXPECT_EQ(fonts->currentFont().pointSize(), TextRep::kDefaultSize);
            QFont font(QStringLiteral("DejaVu Serif"), 14);
            font.setItalic(true);
            font.setUnderline(true);
            fonts->setCurrentFont(font);
            // Read back from the dialog and not taken from the literal, since a machine without
            // that font may settle on another family.
            family = fonts->currentFont().family();
            fonts->accept();
        });
        QTest::mouseClick(dialog->bt_Font, Qt::LeftButton);
    }
    // Typed after the font was accepted: the font is already on the note and survives the Cancel,
    // while this text exists only in the editor and is lost.
    QTest::keyClicks(dialog->re_Text, QStringLiteral("lost"));
    QTest::mouseClick(dialog->bt_Cancel, Qt::LeftButton);
    EXPECT_EQ(note->size, 14);
    EXPECT_EQ(note->italic, 1);
    EXPECT_EQ(note->underline, 1);
    EXPECT_EQ(note->bold, 0);
    EXPECT_EQ(QString::fromLatin1(note->fontName), family);
    EXPECT_EQ(linesOf(note), (std::vector<std::string>{"kept"}));
}

TEST_F(TextNotesTest, TextOutsideLatin1IsRefusedAndNothingIsStored)
{
    TextRep* note = noteOnNewLogic("old");
    ASSERT_NE(note, nullptr);
    TUTextProp* dialog = dialogOf(note);
    // Hides the fixture's recorder of the same name, so the count below starts from none.
    MessageRecorder messages;
    // The euro sign, U+20AC, lies above 0xFF and so has no Latin-1 byte.
    dialog->re_Text->setPlainText(QStringLiteral("price \u20ac"));
    QTest::mouseClick(dialog->bt_Ok, Qt::LeftButton);
    ASSERT_EQ(messages.of("error").size(), 1u);
    EXPECT_NE(messages.of("error")[0].text.find("re_Text"), std::string::npos);
    EXPECT_EQ(linesOf(note), (std::vector<std::string>{"old"}));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TextNotesTest, TheDialogShownOnALogicClosesAtOnce)
{
    LogkRep* logic = logicNode("Patrol");
    currentAttachment = logic;
    TUTextProp dialog;
    dialog.show();
    // Polls for up to five seconds while events run, so the dialog may close itself after show()
    // has returned.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 5000);
    EXPECT_EQ(dialog.note(), nullptr);
    EXPECT_EQ(logic->win, nullptr);
}

TEST_F(TextNotesTest, AKnowledgeAndAnEntityTakeNotesTheSameWay)
{
    auto* knowledge = static_cast<KnowRep*>(database().knowledges.newKnow("Facts"));
    ASSERT_NE(knowledge, nullptr);
    main().designTree->populateKnowledge(false);
    route(treeNode(main(), KnowRep::kType, knowledge->id));
    ASSERT_EQ(main().newTextNote(currentKnow, 80, 80), 1);
    TextRep* known = lastNote(knowledge->labels);
    expectShownDialog(known);
    QTest::keyClicks(dialogOf(known)->re_Text, QStringLiteral("fact"));
    QTest::mouseClick(dialogOf(known)->bt_Ok, Qt::LeftButton);
    EXPECT_EQ(linesOf(known), (std::vector<std::string>{"fact"}));

    LogkRep* logic = database().logics.newLogic("Patrol");
    EntRep* tank = addEntity("Tank");
    // The entity reaches the logic through this behaviour. It must be shown before the note is
    // made, because the note is tied to the behaviour as well as to the entity, as the holder and
    // attached checks confirm.
    BhvRep* patrol = tank->addLogic(logic, 0, 0, 0);
    ASSERT_NE(patrol, nullptr);
    main().designTree->refreshScenarioNode(true);
    route(treeNode(main(), 14, tank->id));
    ASSERT_EQ(currentEntity, tank);
    tank->showBhv(patrol);
    ASSERT_EQ(main().newTextNote(tank, 60, 60), 1);
    TextRep* label = lastNote(tank->logicLabels);
    expectShownDialog(label);
    EXPECT_EQ(label->holder, tank);
    EXPECT_EQ(label->attached, patrol);
    QTest::keyClicks(dialogOf(label)->re_Text, QStringLiteral("tank"));
    QTest::mouseClick(dialogOf(label)->bt_Ok, Qt::LeftButton);
    EXPECT_EQ(linesOf(label), (std::vector<std::string>{"tank"}));
    const std::vector<std::string> texts = paint().texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "tank"), texts.end());
}

TEST_F(TextNotesTest, TwoNotesAreDrawnSavedAndReopened)
{
    LogkRep* logic = logicNode("Patrol");
    // The pane must be wide enough to show the note at x = 320; the width check below guards that,
    // as the picture is saved from the pane.
    main().resize(1280, 900);
    main().show();
    QTest::mouseClick(main().bt_diagv, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_GT(area()->width(), 400);
    for (const auto& [at, text] : {std::pair{QPoint(150, 120), "Patrol the gate\nat night"},
                                   std::pair{QPoint(320, 260), "Call the guard"}}) {
        ASSERT_EQ(main().newTextNote(currentLogic, at.x(), at.y()), 1);
        TUTextProp* dialog = dialogOf(lastNote(logic->labels));
        ASSERT_NE(dialog, nullptr);
        dialog->re_Text->setPlainText(QString::fromLatin1(text));
        QTest::mouseClick(dialog->bt_Ok, Qt::LeftButton);
    }
    // Clears the selection left from making the notes, so that just the last one is selected when
    // the rectangles are counted.
    logic->unselect();
    lastNote(logic->labels)->select(1);
    const CanvasRecorder canvas = paint();
    EXPECT_EQ(canvas.texts().size(), 4u);
    EXPECT_EQ(canvas.callsOf("rectangle").size(), 1u);
    const QImage shot = area()->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(testPath("TEXT_NOTES_FILE"))));

    click("sl_savedb");
    ASSERT_EQ(database().modified, 0);
    ASSERT_EQ(main().openDatabase(dbFile("A").c_str(), 1), 1);
    // The database was opened again, so the logic is searched for by name and the earlier pointers
    // are not used from here on.
    LogkRep* reopened = nullptr;
    for (BaseObj* member : database().logics.members)
        if (std::string(member->name) == "Patrol")
            reopened = static_cast<LogkRep*>(member);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->labels.nbElem(), 2);
    std::vector<std::string> saved;
    for (BaseObj* label : reopened->labels)
        saved.push_back(static_cast<TextRep*>(label)->getText());
    // Sorted so that the comparison does not depend on the order in which the notes were read
    // back.
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, (std::vector<std::string>{"Call the guard\n", "Patrol the gate\nat night\n"}));
}

} // namespace
