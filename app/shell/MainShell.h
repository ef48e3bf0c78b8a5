#pragma once

// The main window's start-up sequence and beat, without the window: the Qt main window owns a
// MainShell, forwards its timer and handlers to it, and implements the window calls it makes
// through MainHooks.

#include <functional>
#include <string>
#include <vector>

#include "app/run/RunControl.h"
#include "codeedit/CodeInsight.h"

class Base;
class Draw;
class Preferences;
struct StartupOptions;

// What the splash window tells the beat: its fade state (1 fading, -1 faded).
struct SplashState {
    int fading = 0;
};

// The beat's calls on the runtime link and the clock; tests replace them.
struct BeatLink {
    std::function<int()> pollSimQueues;
    std::function<int()> pollIdleEvents;
    std::function<void(int)> sleepMs;
    // The real link and a real sleep.
    static BeatLink live();
};

class MainShell {
public:
    static constexpr int kCaptionCount = 20;
    static const char* const kCaptionKeys[kCaptionCount];
    // The cached tab names by their index in kCaptionKeys; each starts as kCaptionDefaults says.
    enum Caption {
        kVoid, kLogics, kKnowledge, kModels, kDiagram, kTerrain, kWinds, kMap, kWelcome, kHmi,
        kMeshes, kRoads, kRNav, kFeatures, kSom, kOmt, kMessages, kDefinitions, kPdus, kClasses
    };
    static const char* const kCaptionDefaults[kCaptionCount];
    // The map pane's mode tab of the 3-D editor.
    static constexpr int kEditor3DTab = 3;

    MainShell(const StartupOptions& options, Preferences& preferences, BeatLink link);

    void RunStartupSequence();
    // A tick of mapBeat with a sender (the timer), or only the body without one.
    void mapBeatTimer(bool sender);
    void BeatWorker();
    void sl_simSpeedChange(int position);
    void sl_normSpeedClick();
    const char* mapStatusText();
    const char* runStatusText();
    void forgetObject(Base* object);
    void followSimSelection(const char* name);
    // Whether a map position lies less than 50 pixels from the view's centre on both axes.
    bool isNearViewCentre(double x, double y) const;
    // Plan view: the scroll bars and pan reset, the terrain's offsets put the position in the
    // centre. Only while the map shows the current scenario's terrain.
    void centreMapOn(double x, double y);
    void checkCompilers();
    // Opens the database name of the preferences' database folder through the main window's
    // open, which then becomes the preferences' databaseName and the first recent database.
    // kNotLoaded: its file is there but did not load (the open said so).
    enum OpenResult { kNoDatabase, kNotLoaded, kOpened };
    int openDatabase(const char* name);

    // The code-insight engine's definitions and the database header; false when the header
    // cannot be parsed.
    bool prepareCodeInsight();
    // The hint that the database header is missing, which a generation makes.
    static void showCodeInsightHint();
    // The start-up's quiet version answer, once, as the Update Manager hint when it tells of
    // something new; the answer is then dropped.
    void showVersionNotice();
    // Waits through the link's sleeper.
    void sleepMs(int ms) { link_.sleepMs(ms); }

    const char* caption(int index) const { return captions_[index].c_str(); }
    CodeInsight& codeInsight() { return codeInsight_; }

    int beatBusy = 1;
    SplashState* splash = nullptr;
    int lastRunState = -1;
    float speedFactor = 1.0f;
    int cursorResetPending = 1;
    int resizePending = 0;
    int mapRefitPending = 0;
    int treeRebuildPending = 0;
    int fitMapPending = 0;
    int mapPageShown = 1;
    int spritePageShown = 0;
    // Set while a long database operation runs: the map shows "Working...".
    int working = 0;
    // The map's symbol size factor and the sprite design's zoom.
    float symbolSize = 1.0f;
    float spriteZoom = 1.0f;
    // The welcome page's addresses from the installation folder, set at start-up.
    void computeWelcomeAddresses();
    struct WelcomeAddresses {
        std::string releaseNotes;
        std::string helpIndex;
        std::string webSite;
    } welcome;
    // The run commands; they sleep through the link.
    RunControl run{[this](int ms) { link_.sleepMs(ms); }};

    // The warning of each plug-in family with a library that did not load.
    void reportPluginErrors();

private:
    void closeSplash();
    void checkInstallation();
    void resetToolBars();
    void openStartupDatabase();
    void openStartupRepository();
    void showUpdateNotes();
    void openEditor3D();
    void runCommandLine();
    void applySkin();
    void reportCodeLength();
    void checkPools();
    void showRunButtons(int state);
    void followRun();
    void readSelectionMailbox();
    void followCurrentEntity();
    void followInPerspective(Draw& draw);

    const StartupOptions& options_;
    Preferences& preferences_;
    BeatLink link_;
    CodeInsight codeInsight_;
    std::string captions_[kCaptionCount];
    std::vector<Base*> forgetting_;
    std::string mapStatus_;
    std::string runStatus_;
    std::string versionNotice_;
};
