#pragma once

#include <cstdio>

#include "core/Array.h"
#include "core/CurrentOptions.h"

class Canvas;

// The options record of one database: how its simulation is built and run, how the map and the
// diagrams show it, what is generated, and which list files and symbol sets it uses. Stored as
// the database's options file, in templates and at the head of the runtime copy.
//
// Texts are fixed fields, filled up to their capacity; the three heap texts are owned (null
// stands for the empty text) and so are the strings of the two lists.
class DbOptions final : public CoreOptions {
public:
    static constexpr int kPathSize = 256;

    // Output kinds of `out`.
    enum Output { kExe = 0, kDll = 1, kCom = 2 };

    DbOptions();
    ~DbOptions();
    DbOptions(const DbOptions&) = delete;
    DbOptions& operator=(const DbOptions&) = delete;

    // Empties the texts and the lists and sets the reset values; the display settings of the map
    // and the diagrams are left alone.
    void reset();
    // The two symbol files of the data folder.
    void defaultSymbolFiles();
    // Resets, then reads the file (the path, when not empty, becomes `file`). 0 when the file
    // cannot be opened or is broken (logged); what was read before the break stays.
    int read(const char* path);
    // Reads an options record from the file's position; the file's version lands in `version`.
    // 0 when the record is broken (logged).
    int parse(FILE* file);
    // Writes the file safely (the path, when not empty, becomes `file`); 0 when it cannot be
    // written. After a write in asynchronous mode the frequencies follow the integration time.
    int write(const char* path);
    // Writes the record at the file's position.
    void writeTo(FILE* file);
    // Rebuilds the cycle-rate texts for the RTC base; after a database is opened.
    void apply();

    void setRuntimePath(const char* text);
    // Keeps the name without its extension.
    void setDbName(const char* text);
    // Tabs become blanks and runs of blanks one blank.
    void setExtraLibs(const char* text);
    void setEnvVars(const char* text);
    void setExtraCmd(const char* text);
    void setWelcomePage(const char* text);

    // Add a heap copy of a list file name unless the list holds it in any case; 1 when it is
    // in the list afterwards.
    int addDml(const char* name);
    int addCmp(const char* name);
    // The default list files of a data model (40) or component (18) list.
    void addDefaultLists(int type);

    // The extension of the built simulation: "" for a program, "so" for a library, "???" for an
    // unknown kind.
    const char* outputExt() const;
    // stem with the extension, or stem alone when the extension is empty (pool text).
    char* outputName(const char* stem) const;

    // The compiler generation of `compName`; the preferences' choice when the path tells none.
    int compilerVersion() const;
    // The path of the environment script of a Windows generation that has one; "" otherwise
    // (pool text).
    char* vsvarsPath() const;
    const char* compilerName() const;

    // Paints the options view: the help text and the buttons of the option views.
    void text(Canvas* canvas);
    // This record when (x, y) lies on the button of the view code, else null.
    DbOptions* pointedBy(int x, int y, int view);

    int preprocessUserCode() const override { return preprocess; }
    int rtcFrequency() const override { return rtcFreq; }

    int monitor = 1;
    int rtIntfc = 1;
    int rtEntHdl = 1;
    int rtcAccuracy = 0;  // 0 "Best for CPU", 1 "Best for Accuracy", 2 "use canTic()"
    int rtcOverrun = 1;   // 0 "Recup Time", 1 "Ignore"
    int rtcStart = 0;     // 0 "Launch Only", 1 "Start and Pause", 2 "Auto-Start"
    int fastTrace = 1;
    int watchers = 1;
    int slave = 0;
    int version = 490;
    int rtcFreq = 30;     // Hz
    int clockFreq = 30;   // Hz
    int intTime = 0;      // ms, asynchronous mode
    int rtMode = 0;       // 0 "Real-Time", 1 "Asynchronous"
    int mfc = 1;
    int out = kExe;
    int wcoord = 0;       // 0 X-Y, 2 latitude-longitude
    int debug = 0;
    int optimize = 2;
    int glbOptimize = 0;
    int feaOptimize = 1;
    int sptOptimize = 1;
    int mdlOptimize = 1;
    int bkgColor = 0xEEEEEE;
    int movingEnt = 1;
    int mcoord = 0;
    int mtypes = 0;       // 0 X-Y, 2 latitude-longitude
    int pacificMap = 0;
    int preprocess = 1;
    int genType = 0;
    int aspectll = 0;
    int ssDyn = 1;
    int wcoordDec = 0;
    int mtypesDec = 0;
    int gridType = 1;     // 0 "None", 1 "Cross", 2 "Grid", 3 "Lat/Lon"
    float gridX = 0.0f;   // m
    float gridY = 0.0f;   // m
    int gridColor = 0x888888;
    int zoomMode = 0;     // 0 "Mouse Centered", 1 "Window Centered"
    float zoomSpeed = 10.0f;
    float zoomPrec = 50.0f;
    char file[kPathSize] = "";
    char symbolFile[kPathSize] = "";
    char symbol2525bFile[kPathSize] = "";
    char compName[256] = "";
    char compOpt[512] = "";
    char compInc[1024] = "";
    char compPath[1024] = "";
    char linkName[256] = "";
    char linkOpt[512] = "";
    char linkInc[1024] = "";
    char linkIgn[512] = "";
    char linkPath[1024] = "";
    char simPath[180] = "";
    char simName[80] = "";
    FArray<char> list_dml;
    FArray<char> list_cmp;
    char* envVar = nullptr;
    char* extraCmd = nullptr;
    char* welcome = nullptr;
    int guiFreq = 1;      // Hz
    char oldText[256] = "";

private:
    // A non-empty path becomes `file`; a path longer than the field is refused (logged), never cut.
    bool takePath(const char* path);
};

// The options of the open database, which the main window publishes after each open; null
// while none is published.
DbOptions* currentDbOptions();
// Publishes the options, for core's services as well.
void setCurrentDbOptions(DbOptions* options);
