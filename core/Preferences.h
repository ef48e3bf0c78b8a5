#pragma once

#include "core/Array.h"

#include <cstdio>

// Compiler kinds: the Windows generations (options made on Windows must still read) and g++.
enum CompilerKind : int {
    kCompilerUnknown = 0,
    kCompilerVc8 = 3,
    kCompilerVc9 = 4,
    kCompilerVc10 = 5,
    kCompilerVc12 = 6,
    kCompilerVc2017 = 7,
    kCompilerVc10x64 = 8,
    kCompilerVc14x64 = 9,
    kCompilerGcc = 10,
};

// The workstation's software preferences: working folders, compiler and linker, pool sizes,
// editor, grid, globe and skin settings, the user profile, the language and the recent databases.
// Texts are fixed fields; every copy into one is bounded.
class Preferences {
public:
    Preferences();
    // The defaults, then the named preferences file (see load).
    explicit Preferences(const char* file);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int version = 490;
    int showRepository = 1;
    int doubleClickMode = 1;          // 0 jump to the definition, 1 edit the behaviour
    int toolRepeat = 0;
    int chineseFonts = 0;
    int autoSaveMinutes = 20;         // 0 off
    int autoLoadDatabase = 0;
    int autoBackup = 1;
    int autoLoadRepository = 0;
    int saveAtGeneration = 0;
    int maxEntities = 100;
    int simGuiEvents = 50;
    int guiSimEvents = 10;
    int maxIterations = 256;
    int userProfile = 0;              // 0 Developper, 1 Power-User, 2 User, 3 Guest
    int oneFilePackaging = 1;
    int gisViewer = 0;
    int codeInsight = 1;
    int codeIndent = 1;
    int codeColor = 1;
    int editorMaxLength = 0;          // 0: the limit of CODE_MLENGTH holds
    int tabSize = 8;
    int highlightFade = 6;
    int notLoaded = 0;
    int windows64 = 0;
    int showHints = 1;
    int daylight = 0;
    int terminator = 0;
    int checkUpdates = 0;
    int gridShow = 1;
    int gridStep = 12;
    int gridSnap = 1;
    int defaultSkin = 0;
    int ctrlMoveMap = 0;
    int rightClickSelect = 1;
    int defaultSetters = 1;
    FArray<char> recentDatabases;     // most recent first; owns its strings
    int lanEnabled = 0;
    char guiIp[20] = "";
    int guiPort = 0;
    char simIp[20] = "";
    int simPort = 0;
    int simHostUnix = 0;
    int textColor = 0;
    int backColor = -16777211;        // the system window colour
    char fontName[32] = "Courier New";
    int fontHeight = -11;
    int fontSize = 14;
    int compilerKind = kCompilerGcc;
    char fileName[256] = "";
    char language[80] = "english";
    char skinName[20] = "WEB2";
    char repositoryName[80] = "";
    char databaseName[80] = "";
    char databasePath[180] = "";
    char repositoryPath[180] = "";
    char generationPath[180] = "";
    char pluginsPath[180] = "";
    char spritePath[180] = "";
    char libraryPath[180] = "";
    char validationPath[180] = "";
    char importPath[180] = "";
    char runtimePath[180] = "";
    char modelPath[180] = "";
    char snapshotPath[180] = "";
    char compilerPath[256] = "/usr/bin/g++";
    char linkerPath[256] = "/usr/bin/g++";
    char* globeMapPath = nullptr;     // heap text; null for the default map

    // The globe map relative to the data folder: the default "Map/Globe/earth.map" when asked
    // for the default only or when none is stored.
    const char* globeMap(bool defaultOnly = false) const;
    // Stores a globe map; the data folder is taken off the front, and an empty path or the
    // default clears the stored one.
    void setGlobeMap(const char* path);

    // The preferences file; a name without a folder is in the installation folder. A given name
    // becomes fileName. load: false, with notLoaded set and the fields unchanged, when the file
    // cannot be opened. save: written safely; false when it cannot be written. saveChanged: as
    // save, but a file that holds these bytes already is left as it is.
    bool load(const char* file);
    bool save(const char* file);
    bool saveChanged(const char* file);
    // The body of the file. A file that ends early leaves the later fields as they are.
    void read(FILE* file);
    void write(FILE* file) const;

    // The recent databases, kept in "<installation folder>/lastdb.lst". loadRecent: false when the
    // list cannot be read. addRecent: moves the name to the front, once. saveRecent: the first 11;
    // false when the list cannot be written.
    bool loadRecent();
    void addRecent(const char* name);
    bool saveRecent() const;

    // The kind the compiler path belongs to; the stored kind when the path tells none.
    int detectCompilerKind() const;
    // The stored kind is a 64-bit Windows kind.
    bool isX64() const;
    const char* compilerName() const;
    static const char* compilerKindName(int kind);
    // 0 both files exist, -1 the compiler is missing, -2 the linker, -3 both.
    int checkCompiler() const;
};

// The program-wide preferences, read from "default.db" of the installation folder on first use
// (not before main); notLoaded tells whether that file was read.
Preferences& programPreferences();
