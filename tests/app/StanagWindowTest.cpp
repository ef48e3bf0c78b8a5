/*
 * Drives the STANAG 4586 page of the real main window by clicks and menus, then checks both the
 * data and what was drawn. Each test sizes and shows the window, routes to the tree node and works
 * on one of its two tabs, messages or definitions. Drawing is read back as the texts and calls
 * recorded by paint(), while the stored definitions and messages are read from the database's
 * networks. The node opens on the messages tab, so a test of the definitions has to click its tab
 * first.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/shell/MainShell.h"
#include "app/forms/TTextWin.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/CanvasRecorder.h"
#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "DiagramMenus.h"

namespace {

// The STANAG 4586 node of the tree and its definitions tab, as a user opens them.
class StanagWindowTest : public DiagramMenusTest {
protected:
    // Compares whole texts, not parts: "100" is not found in a drawn "1002".
    static bool hasText(const CanvasRecorder& canvas, const char* text)
    {
        const std::vector<std::string> texts = canvas.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(StanagWindowTest, TheDefinitionsTabDrawsTheDefinitionsAndTheMessagesTabTheBand)
{
    StnDefList& defs = database().networks.stanag.defs;
    int msgType = 100;
    for (const char* name : {"Vehicle", "Payload", "Mission"}) {
        // The three definitions get the types 100, 200 and 300, and all start at the same place;
        // arrange(0) below lays them out before they are drawn.
        defs.newDef(0, 0, name)->msgType = msgType;
        msgType += 100;
    }
    defs.arrange(0);
    main().resize(1280, 900);
    main().show();
    route(root(1066));
    EXPECT_EQ(database().networks.shownSection, 125);
    EXPECT_TRUE(hasText(paint(), "STANAG 4586 - No Edition"));

    clickTab(main().shell.caption(MainShell::kDefinitions));
    EXPECT_EQ(database().networks.shownSection, StnDef::kType);
    const CanvasRecorder canvas = paint();
    for (const char* name : {"Vehicle", "Payload", "Mission", "100", "300"})
        EXPECT_TRUE(hasText(canvas, name)) << name;
    // "Emitters" belongs to the band of the messages tab, so its absence shows that the band is
    // not drawn here.
    EXPECT_FALSE(hasText(canvas, "Emitters"));
    EXPECT_TRUE(area()->grab().toImage().save(QString::fromStdString(testPath("STANAG_DEFINITIONS_FILE"))));

    // A press on a box selects it on this tab.
    QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(100, 190));
    EXPECT_EQ(database().networks.getSelected(), defs.defs[1]);

    clickTab(main().shell.caption(MainShell::kMessages));
    EXPECT_EQ(database().networks.shownSection, 125);
    EXPECT_TRUE(hasText(paint(), "Emitters"));
    main().hide();
}

TEST_F(StanagWindowTest, TheDefinitionsTabsMenuImportsTheChosenDefinitionFile)
{
    // Set before the import, as the files chosen below are of edition 3.
    database().networks.stanag.link.edition = 3;
    main().resize(1280, 900);
    main().show();
    route(root(1066));
    clickTab(main().shell.caption(MainShell::kDefinitions));
    ASSERT_EQ(database().networks.shownSection, StnDef::kType);
    std::string file = "messages_ed3.def";
    // The name is captured by reference, so assigning file later changes the answer for the second
    // import. The checks of the query run at each import.
    ScriptedFiles chosen([&file](const FileQuery& query) {
        EXPECT_FALSE(query.save);
        EXPECT_EQ(query.folder, std::string(getDataDir()) + "/4586");
        EXPECT_EQ(query.filter, "Definitions (def,xml) (*.def *.xml)");
        return fixturePath() + "/interop/stanag4586/" + file;
    });
    // Used for both imports: paints the page, opens the menu by a right click and chooses its
    // action 1.
    auto importChosen = [this] {
        paint();
        rightClick(QPoint(600, 600));
        QMenu& menu = *main().popupMenu();
        choose(menu, actionOf(menu, 1));
    };
    importChosen();
    EXPECT_EQ(shown("inform"), std::vector<std::string>{"STANAG 4586 Importer|3 Definitions imported\n"});
    EXPECT_EQ(database().networks.stanag.defs.defs.nbElem(), 3);
    const CanvasRecorder canvas = paint();
    for (const char* text : {"VehicleId", "Position", "Status", "1002", "3000"})
        EXPECT_TRUE(hasText(canvas, text)) << text;

    // A message set with errors asks to see them; Yes shows them in the text window.
    file = "field_types_ed3.xml";
    messages.script({{1, 0}});
    std::string errors;
    // Keeps the text of the window before rejecting it; a modal dialog left open would hold up the
    // import.
    ScriptedModals script([&errors](QDialog& dialog) {
        if (auto* window = dynamic_cast<TTextWin*>(&dialog))
            errors = latin1(window->re_text->toPlainText());
        dialog.reject();
    });
    importChosen();
    EXPECT_EQ(shown("question").back(), "Importer|Definitions imported with errors\nDo you want to see them?");
    EXPECT_EQ(errors.rfind("Unsupported type: msgSet3:RepeatedFields\n#2001: Size 6 not defined for: ", 0), 0u) << errors;
    // Errors do not cancel the import: the list grows from 3 definitions to 5.
    EXPECT_EQ(database().networks.stanag.defs.defs.nbElem(), 5);
    main().hide();
}
// The "Msg" tool places a message at the press: below the band it is a receiver.
TEST_F(StanagWindowTest, TheMessageToolPlacesAReceiverBelowTheBand)
{
    StnMsgList& stanag = database().networks.stanag;
    main().resize(1280, 900);
    main().show();
    route(root(1066));
    ASSERT_EQ(database().networks.shownSection, StnMsg::kType);
    EXPECT_TRUE(hasText(paint(), "Empty"));

    click("sl_aMsg");
    // Half the width across and 120 below the midline of the band, far enough down to count as
    // below it.
    const QPoint at(area()->width() / 2, StnMsg::panelMidline() + 120);
    QTest::mouseClick(area(), Qt::LeftButton, {}, at);
    ASSERT_EQ(stanag.items.nbElem(), 1);
    auto* message = static_cast<StnMsg*>(stanag.items[0]);
    EXPECT_EQ(message->mode, StnMsg::kReceiver);
    EXPECT_EQ(std::string(message->name).rfind("Msg", 0), 0u) << message->name;
    // The press marks the middle of the message, while its offset runs from the midline to its top
    // edge. A height of 40 would give 120 - 20 = 100.
    EXPECT_EQ(message->offset, 120 - message->height / 2);
    const CanvasRecorder canvas = paint();
    EXPECT_TRUE(hasText(canvas, message->name));
    EXPECT_FALSE(hasText(canvas, "Empty"));
    // One rounded box for the one message; the band itself draws none.
    EXPECT_EQ(canvas.callsOf("roundRect").size(), 1u);
    EXPECT_TRUE(area()->grab().toImage().save(QString::fromStdString(testPath("STANAG_MESSAGES_FILE"))));
    database().networks.remove(message);
    main().hide();
}

} // namespace
