#pragma once

// The main window on an installation folder of the test's own (its Data copied from the staged
// one, its database folder "Data/Db"), with the messages recorded, the waits of the link's
// sleeper noted instead of taken and the output pane handed over.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <sys/mman.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PluginFolder.h"
#include "TestPaths.h"
#include "app/shell/StartupOptions.h"
#include "app/shell/TMainApp.h"
#include "core/MessageRecorder.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "launch/RuntimeLink.h"
#include "launch/SharedMem.h"
#include "launch/WarnBox.h"
#include "launch/forms/TWarnBox.h"
#include "model/scenario/ScnRep.h"
#include "workspace/InteractionState.h"
#include "workspace/forms/EnvData.h"
#include "GuiTest.h"
#include "TestFiles.h"

inline constexpr const char* kSavingControls[] = {"sl_savedb", "MM_SaveDb", "MM_DeleteDb", "MM_RevertDb"};

class DatabaseWindowTest : public ::testing::Test {
protected:
    DatabaseWindowTest()
    {
        std::filesystem::copy(stagedPath("/Data"), install_.file("Data"), std::filesystem::copy_options::recursive);
        std::filesystem::copy(stagedPath("/default.db"), install_.file("default.db"));
        freeGlobalStrings();
        // The database outlives the tests: its symbol files must lie in this test's data folder.
        database().options.defaultSymbolFiles();
        std::snprintf(preferences.databasePath, sizeof preferences.databasePath, "%s", dbFolder().c_str());
        std::snprintf(preferences.generationPath, sizeof preferences.generationPath, "%s", install_.path().c_str());
        preferences.defaultSkin = 1;
        startedUp_ = startingUp;
        startingUp = 0;
        previousCounter_ = setIdCounter(&idCounter_);
        setIdMode(1);
    }
    ~DatabaseWindowTest() override
    {
        if (window_)
            WarnBox::forget(window_->warnBox);
        window_.reset();
        closeRuntimeLink();
        endRuntimeLink();
        // Each test starts from the interaction state of a program just started.
        workspace = InteractionState();
        database().clear();
        database().modified = 0;
        startingUp = startedUp_;
        clearIdFile();
        setIdMode(0);
        setIdCounter(previousCounter_);
        for (uint32_t key : {rtcKey(), updKey(), eventPoolKey("sim"), eventPoolKey("gui"), entityKey()})
            shm_unlink(shmName(key).c_str());
        freeGlobalStrings();
    }

    TMainApp& window()
    {
        if (!window_) {
            BeatLink link{[] { return 0; }, [] { return 0; }, [this](int ms) { sleeps.push_back(ms); }};
            if (livePolls) {
                link.pollSimQueues = pollSimQueues;
                link.pollIdleEvents = pollIdleEvents;
            }
            window_ = std::make_unique<TMainApp>(options, preferences, std::move(link));
            // The tests tick the beat themselves: a timer firing inside a slow test would serve
            // the requests the test looks at.
            for (QTimer* timer : {&window_->mapBeat, &window_->autoSave, &window_->startupTimer})
                timer->stop();
            WarnBox::init(window_->warnBox);
        }
        return *window_;
    }

    std::string dbFolder() const { return install_.file("Data/Db"); }
    std::string dbFile(const char* name) const { return dbFolder() + "/" + name + "/" + name + ".db"; }

    // A database of scenarios saved under folder; start names the start scenario by its index
    // (-1: an id that matches none). The global database is left empty.
    void makeDatabase(const std::string& folder, const char* name, std::vector<const char*> scenarios,
                      int start = 0, int guiRate = 10)
    {
        Database& db = database();
        db.clear();
        for (const char* scenarioName : scenarios) {
            auto* scenario = new ScnRep(&db);
            scenario->setName(scenarioName);
            db.addScenario(scenario);
        }
        db.defaultScenario = start >= 0 && start < db.scenarios.nbElem() ? db.scenarios[start]->id : 999999;
        db.options.guiFreq = guiRate;
        std::filesystem::create_directories(folder);
        ASSERT_EQ(db.save(folder.c_str(), name), 1) << name;
        db.clear();
        db.modified = 0;
    }

    static bool enabled(TMainApp& main, const char* name)
    {
        if (auto* action = main.findChild<QAction*>(fromLatin1(name)))
            return action->isEnabled();
        return main.findChild<QWidget*>(fromLatin1(name))->isEnabled();
    }
    static bool recorded(const TMainApp& main, const std::string& call)
    {
        for (const TMainApp::Call& made : main.notBuiltCalls)
            if (made.handler == call)
                return true;
        return false;
    }
    // The design tree's node of an object of the kind, at any level; null when none.
    static QTreeWidgetItem* treeNode(TMainApp& main, int kind, int id)
    {
        for (QTreeWidgetItemIterator it(main.DesignEnv); *it; ++it)
            if (treeNodeKind(*it) == kind && treeNodeRef(*it) == id)
                return *it;
        return nullptr;
    }
    static bool isSelectedNode(TMainApp& main, int kind, int id)
    {
        QTreeWidgetItem* node = main.DesignEnv->currentItem();
        return node && treeNodeKind(node) == kind && treeNodeRef(node) == id;
    }
    static std::vector<std::string> reopenEntries(TMainApp& main)
    {
        std::vector<std::string> captions;
        for (QAction* action : main.findChild<QMenu*>(QStringLiteral("MM_ReopenDb"))->actions())
            captions.push_back(latin1(action->text()));
        return captions;
    }
    std::string output() { return latin1(window().tf_warnBox->toPlainText()); }
    std::vector<std::string> shown(const char* kind) const { return messages.shown(kind); }
    void setState(int state) { runtimeLink().rtc.setInt32(rtc::kState, state); }
    int runState() { return runtimeLink().rtc.int32(rtc::kState); }

    TempDir install_;

    PluginFolder plugins_{testPath("STUB_PLUGINS")};
    EnvironmentValue dir_{"BRINDLEX_DIR", install_.path().c_str()};
    EnvironmentValue data_{"BRINDLEX_DATA", nullptr};
    Preferences preferences;
    StartupOptions options;
    MessageRecorder messages;
    std::vector<int> sleeps;
    // The beat polls the rings of the runtime link instead of finding them empty.
    bool livePolls = false;
    std::unique_ptr<TMainApp> window_;

private:
    int startedUp_ = 0;
    int idCounter_ = 0;
    int* previousCounter_ = nullptr;
};
