// The viewers page of the main window: its items drawn as a user sees them.

#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "TestPaths.h"
#include "viewers/ViewerList.h"
#include "WorkspaceCommands.h"

namespace {

// Fixture for the viewers page. The viewer list and currentViewers outlive a test, so TearDown
// resets both.
class ViewerWindowTest : public WorkspaceCommandsTest {
protected:
    void TearDown() override
    {
        WorkspaceCommandsTest::TearDown();
        database().viewers.clear();
        currentViewers = nullptr;
    }
    // Compares whole strings: a canvas text "Start all" would not count as "Start".
    static bool hasText(const CanvasRecorder& canvas, const char* text)
    {
        for (const std::string& written : canvas.texts())
            if (written == text)
                return true;
        return false;
    }
};

TEST_F(ViewerWindowTest, TheViewersPageDrawsItsItemsAndIsKeptAsAPicture)
{
    ViewerList& viewers = database().viewers;
    ViewerRep* console = viewers.add(new ViewerRep(90, 200, kConsoleViewer));
    ViewerRep* opengl = viewers.add(new ViewerRep(170, 330, kOpenGlViewer));
    opengl->enabled = 1;
    console->select(1);
    main().designTree->populateViewers(true);
    route(treeNode(main(), kViewerType, console->id));
    ASSERT_EQ(currentViewers, &viewers);
    main().resize(1280, 900);
    main().show();
    QApplication::processEvents();
    const CanvasRecorder canvas = paint();
    for (const char* text : {"Console", "OpenGL", "Start"})
        EXPECT_TRUE(hasText(canvas, text)) << text;
    // "Empty" is looked for twice, here with two viewers listed and at the end with none, so the
    // placeholder is shown to depend on the list.
    EXPECT_FALSE(hasText(canvas, "Empty"));
    const QImage shot = area()->grab().toImage();
    EXPECT_TRUE(shot.save(QString::fromStdString(testPath("VIEWER_LIST_FILE"))));
    main().hide();

    // Nulled ahead of clear(), so that it cannot be left pointing at a viewer the list has
    // dropped. The second paint() then draws the same page without items.
    currentAttachment = nullptr;
    viewers.clear();
    EXPECT_TRUE(hasText(paint(), "Empty"));
}

} // namespace
