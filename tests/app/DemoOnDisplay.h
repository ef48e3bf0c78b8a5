#pragma once

// The main window on a display, started on the Demo database of a copy of the staged data
// folder, as a user starts it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QOpenGLWidget>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <memory>

#include "PluginFolder.h"
#include "TestPaths.h"
#include "app/shell/Application.h"
#include "app/shell/ProgramEntry.h"
#include "app/shell/StartupOptions.h"
#include "app/shell/TMainApp.h"
#include "core/MessageRecorder.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "plugins/Plugin.h"
#include "launch/RuntimeLink.h"
#include "model/scenario/ScnRep.h"
#include "GlDrivers.h"
#include "TestFiles.h"

// Whether every third pixel of every third row has the first pixel's colour.
inline bool oneColour(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

// Whether the colour of any pixel of the 3 x 3 block round (x, y) changed between the frames.
inline bool changedNear(const QImage& before, const QImage& after, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (before.pixel(x + dx, y + dy) != after.pixel(x + dx, y + dy))
                return true;
    return false;
}

// On a display: the main window on a copy of the staged data folder, started on the Demo.
class DemoOnDisplay : public ::testing::Test {
protected:
    DemoOnDisplay()
    {
        keepGlDriversLoaded();
        std::filesystem::copy(stagedPath("/Data"), install_.file("Data"), std::filesystem::copy_options::recursive);
        std::filesystem::copy(stagedPath("/default.db"), install_.file("default.db"));
        freeGlobalStrings();
        std::snprintf(preferences_.databasePath, sizeof preferences_.databasePath, "%s",
                      install_.file("Data/Db").c_str());
        File out(std::tmpfile(), std::fclose);
        parseCommandLine("/nosplash /l Demo", options_, out.get());
    }
    ~DemoOnDisplay() override
    {
        forms_.reset();
        // The start-up's binding of the installed layer drawing ends with the window.
        for (PlugFunc& slot : database().plugins.calls)
            slot.unload();
        closeRuntimeLink();
        endRuntimeLink();
        database().clear();
        showPendingMessages();
        freeGlobalStrings();
    }
    // The staged plug-in folder (the layer-draw library and its links) in the installation, for
    // the start-up to bind.
    void installLayerDrawing()
    {
        std::filesystem::copy(stagedPath("/Plugins"), install_.file("Plugins"),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
    }
    // The window after the start-up beat and the beat after it, its events handled.
    TMainApp& startedWindow()
    {
        forms_ = std::make_unique<ProgramForms>(options_, preferences_);
        forms_->showFirst();
        TMainApp& main = *forms_->mainApp();
        startingUp = 1;
        main.mapBeatTimer();
        main.mapBeatTimer();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        return main;
    }

    // The window of the installation's drawing, its map pane on show at the terrain's focus.
    QOpenGLWidget* startedMap()
    {
        installLayerDrawing();
        main_ = &startedWindow();
        auto* map = main_->findChild<QOpenGLWidget*>(QStringLiteral("MapArea"));
        if (map && currentScenario)
            currentScenario->setMapFocus(ScnRep::kFocusTerrain);
        return map;
    }

    TMainApp* main_ = nullptr;
    TempDir install_;
    PluginFolder plugins_{install_.file("Plugins")};
    EnvironmentValue dir_{"BRINDLEX_DIR", install_.path().c_str()};
    EnvironmentValue data_{"BRINDLEX_DATA", nullptr};
    int argc_ = 1;
    char name_[9] = "brindlex";
    char* argv_[2] = {name_, nullptr};
    Application application_{argc_, argv_};
    MessageRecorder messages_;
    Preferences preferences_;
    StartupOptions options_;
    std::unique_ptr<ProgramForms> forms_;
};
