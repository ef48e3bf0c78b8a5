#pragma once

// The main window: the frame of the workstation. It owns the start-up sequence and the beat
// (MainShell), forwards its timers and handlers to it, and is the window that model code and
// the shell reach through MainHooks.

#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

#include <string>
#include <vector>

#include "app/DialogRegistry.h"
#include "app/MainShell.h"
#include "database/MainHooks.h"

class QPlainTextEdit;
class QScrollBar;
class QSlider;
class QTabBar;
class QToolButton;
class QTreeWidget;
class TSplashForm;
class TWarnBox;

class TMainApp : public QMainWindow, public MainHooks {
    Q_OBJECT
public:
    TMainApp(const StartupOptions& options, Preferences& preferences, BeatLink link = BeatLink::live());
    ~TMainApp() override;

    // Timers.
    void mapBeatTimer();
    void autoSaveTimer();
    // The 5000 ms timer: its first tick after start-up shows the collected messages.
    void startupTimerTimer();

    // Quit.
    bool confirmQuit();
    void MM_ExitClick(QObject* sender);
    void OnClose(QObject* sender);

    // Window handlers.
    void OnActivate();
    void FullResize();
    void setSplash(TSplashForm* form);
    TSplashForm* splash() const { return splash_; }
    void bt_CenterAllClick();
    void HDiagScrollChange();
    void VDiagScrollChange();

    // Not built yet: the Save commands of the database and of the repository save under the
    // preferences' names; true when nothing is left modified.
    bool sl_savedbClick();
    bool sl_saverpClick();
    // Not built yet: records its call.
    void sl_stopClick(QObject* sender);

    // MainHooks.
    void registerDialog(Form* form) override { dialogs.registerDialog(form); }
    void registerOwnedDialog(Form* form) override { dialogs.registerOwnedDialog(form); }
    void unregisterDialog(Form* form) override { dialogs.unregisterDialog(form); }
    void refreshAll() override;
    void showHelp(int) override {}
    void showSplashInfo(const char* text, const char* prefix) override;
    void forget(Base* object) override { shell.forgetObject(object); }
    void setCaption() override;
    int pasteItem(CutPasteItem*, int) override { return 0; }
    void setMapBeat(int interval, bool on) override;
    void showWindow(int mode) override;
    void setWaitCursor(bool on) override;
    void resetCursor() override;
    void closeSplash() override;
    void releaseSplash() override;
    void setControlEnabled(const char* name, bool on) override;
    void setControlDown(const char* name, bool on) override;
    void setTrackPosition(const char* name, int position) override;
    bool isMenuChecked(const char* name) override;
    void runCommand(const char* handler) override;
    void setControlText(const char* name, const char* text) override;
    void setAutoSaveInterval(int ms) override { autoSave.setInterval(ms); }
    void applySkin(const char* folder, const char* name) override;
    void addOutput(const char* text) override;
    void unzoomMap() override;
    void paintMap() override;
    int diagFocusOnLogics() override { return 0; }
    int diagFocusOnKnowledge() override { return 0; }
    int diagFocusOnModels() override { return 0; }

    // A call of a command that is not built yet, as it was made.
    struct Call {
        std::string handler;
        QObject* sender;
    };
    std::vector<Call> notBuiltCalls;

    MainShell shell;
    DialogRegistry dialogs;

    QTimer mapBeat;
    QTimer autoSave;
    QTimer sbBeat;
    QTimer autoHint;
    QTimer WheelTimer;
    QTimer startupTimer;

    QWidget* DrawArea;
    QWidget* MapArea;
    QTreeWidget* DesignEnv;
    QTreeWidget* Repository;
    QScrollBar* sb_DiagH;
    QScrollBar* sb_DiagV;
    QScrollBar* sb_MapH;
    QScrollBar* sb_MapV;
    QToolButton* sl_start;
    QToolButton* sl_pause;
    QToolButton* sl_stop;
    QToolButton* sl_maxSpeed;
    QSlider* sl_simSpeed;
    QToolButton* sl_normSpeed;
    QToolButton* sl_launch;
    TWarnBox* warnBox;
    QPlainTextEdit* tf_warnBox;
    QTabBar* ts_warnBox;

    // The diagram view: offsets in diagram units, two further view floats and an integer.
    float diagOffsetX = 0.0f;
    float diagOffsetY = 0.0f;
    float diagViewA = 0.0f;
    float diagViewB = 0.0f;
    int diagViewValue = 0;
    int windowClosing = 0;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildRunControls();
    QWidget* buildDiagramPane();
    QWidget* buildMapPane();
    void buildMenus();
    void makeTimer(QTimer& timer, const char* name, int interval, bool on);
    void recordCall(const char* handler, QObject* sender);
    void readBitmaps();

    const StartupOptions& options_;
    Preferences& preferences_;
    TSplashForm* splash_ = nullptr;
    int waitCursors_ = 0;
    bool bitmapsRead_ = false;
    QPixmap hook_;
    QPixmap focus_;
    QPixmap handle_;
};
