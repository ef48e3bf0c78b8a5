#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MainShell.h"
#include "core/CanvasRecorder.h"
#include "interop/stanag4586/StnDef.h"
#include "WorkspaceCommands.h"

namespace {

// The STANAG 4586 node of the tree and its definitions tab, as a user opens them.
class StanagWindowTest : public WorkspaceCommandsTest {
protected:
    // A click on the diagram tab of the caption.
    void clickTab(const char* caption)
    {
        QTabBar* tabs = main().DiagramControl;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String(caption)) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return;
            }
        ADD_FAILURE() << "no tab " << caption;
    }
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
    EXPECT_FALSE(hasText(canvas, "Emitters"));
    EXPECT_TRUE(area()->grab().toImage().save(QStringLiteral(BRX_STANAG_DEFINITIONS_FILE)));

    // A press on a box selects it on this tab.
    QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(100, 190));
    EXPECT_EQ(database().networks.getSelected(), defs.defs[1]);

    clickTab(main().shell.caption(MainShell::kMessages));
    EXPECT_EQ(database().networks.shownSection, 125);
    EXPECT_TRUE(hasText(paint(), "Emitters"));
    main().hide();
}

} // namespace
