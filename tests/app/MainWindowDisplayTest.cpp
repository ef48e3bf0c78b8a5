#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <memory>

#include "app/Application.h"
#include "app/ProgramEntry.h"
#include "app/StartupOptions.h"
#include "app/TMainApp.h"
#include "core/MessageRecorder.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "launch/RuntimeLink.h"
#include "GlDrivers.h"
#include "TestFiles.h"

namespace {

bool oneColour(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// On a display: the main window shown on the Demo database, its grab kept as a picture.
TEST(MainWindowDisplayTest, TheMainWindowShowsTheDemo)
{
    keepGlDriversLoaded();
    TempDir install;
    std::filesystem::copy(BRX_STAGED_INSTALL "/Data", install.file("Data"), std::filesystem::copy_options::recursive);
    std::filesystem::copy(BRX_STAGED_INSTALL "/default.db", install.file("default.db"));
    EnvironmentValue dir("BRINDLEX_DIR", install.path().c_str());
    EnvironmentValue data("BRINDLEX_DATA", nullptr);
    freeGlobalStrings();
    int argc = 1;
    char name[] = "brindlex";
    char* argv[] = {name, nullptr};
    Application application(argc, argv);
    MessageRecorder messages;
    Preferences preferences;
    std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", install.file("Data/Db").c_str());
    StartupOptions options;
    File out(std::tmpfile(), std::fclose);
    parseCommandLine("/nosplash /l Demo", options, out.get());
    {
        ProgramForms forms(options, preferences);
        forms.showFirst();
        TMainApp& main = *forms.mainApp();
        startingUp = 1;
        main.mapBeatTimer();
        EXPECT_STREQ(preferences.databaseName, "Demo");
        EXPECT_EQ(database().scenarios.nbElem(), 1);
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        const QImage grab = main.grab().toImage();
        ASSERT_FALSE(grab.isNull());
        EXPECT_FALSE(oneColour(grab));
        EXPECT_TRUE(grab.save(QStringLiteral(BRX_GRAB_FILE)));
    }
    closeRuntimeLink();
    endRuntimeLink();
    database().clear();
    showPendingMessages();
    freeGlobalStrings();
}

} // namespace
