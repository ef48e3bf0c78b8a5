/*
 * Holds the option record of a simulation database and moves it between memory and a text file.
 * Reading takes the items strictly in file order, with the version at the head of the record
 * deciding which items exist and which must be dropped or derived; writing emits one layout, the
 * current one. A new item therefore needs a matching place in the writer and in the reader,
 * guarded there by a version constant. Around this core, setters store texts in fixed or heap
 * fields, the compiler path is matched to a compiler kind, and the options view is painted and
 * hit-tested from one button table. One options object can be published for other code, and it
 * withdraws itself when destroyed.
 */
#include "database/DbOptions.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "core/Canvas.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Format.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/RateTexts.h"
#include "core/SaveFile.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Wording.h"
#include "database/SharedBitmap.h"
#include "launch/DiagramOffset.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kDataModelType = 40;
constexpr int kComponentType = 18;
constexpr int kDefaultBackground = 0xEEEEEE;
constexpr int kWhite = 0xFFFFFF;

// Not owned. Null until an object is published, and null again once the published object is
// destroyed.
DbOptions* published = nullptr;

// Copies text into a fixed field, cut at its capacity.
template <size_t N>
void copyField(char (&field)[N], const char* text)
{
    // At most N - 1 characters are taken, so the terminator fits: a field of 80 keeps 79. A null
    // text empties the field without reaching memmove, and memmove rather than memcpy allows text
    // to lie inside the field itself.
    size_t length = text ? strnlen(text, N - 1) : 0;
    if (length)
        std::memmove(field, text, length);
    field[length] = 0;
}

// As copyField, for a path stored by a Windows build: its backslashes become slashes.
template <size_t N>
void copyPath(char (&field)[N], const char* text)
{
    copyField(field, text);
    strReplaceChar('\\', '/', field);
}

// Replaces a heap text by a copy of text; an empty text leaves null.
void setHeapText(char*& heap, const char* text)
{
    // An equal text returns before the free, which also covers a caller that passes the stored
    // pointer itself. Any other text must not point into the old block, because that block is
    // freed before the copy is made.
    if (heap && text && std::strcmp(heap, text) == 0)
        return;
    std::free(heap);
    heap = text && *text ? strAlloc(text) : nullptr;
}

// Replaces a heap text by one read from a file.
void takeText(char*& heap, char* text)
{
    // Ownership of text passes to the field without a copy, so it must be a block that std::free
    // accepts, or null.
    std::free(heap);
    heap = text;
}

// Returns 0 for a null or empty name and 1 for a name already in the list, which then stays
// unchanged; otherwise the list receives its own copy of the name.
int addUnique(FArray<char>& list, const char* name)
{
    if (!name || !*name)
        return 0;
    for (char* entry : list)
        if (strSame(entry, name))
            return 1;
    return list.addElem(strAlloc(name), UNIQ);
}

// Reads the items of an options record in order. After the first item that cannot be read
// nothing more is read, and the record is reported broken.
class OptionsReader {
public:
    // The file is borrowed: whoever opened it closes it, as DbOptions::read does after parse.
    explicit OptionsReader(FILE* file) : file_(file) {}

    template <class... T>
    void numbers(const char* what, T&... values)
    {
        // A count short of the number of targets breaks the record. Once it is broken the targets
        // are not touched, so they keep the values set before the read.
        if (!broken_ && loadNumbers(file_, values...) != static_cast<int>(sizeof...(T)))
            broken_ = what;
    }
    // The next string token; "" once the record is broken.
    const char* string(const char* what)
    {
        return atValue(what) ? loadString(file_) : "";
    }
    // The next text block (heap text or null); a block cut short breaks the record.
    char* text(const char* what)
    {
        char* block = nullptr;
        if (atValue(what) && !loadText(file_, block))
            broken_ = what;
        return block;
    }
    // Whether every item so far was read.
    bool intact() const { return !broken_; }
    // Reads and drops count strings.
    void dropStrings(const char* what, int count)
    {
        // The values are unwanted, but they must still be consumed so that the next item is read
        // from its own place.
        for (int i = 0; i < count; ++i)
            string(what);
    }

    // Logs the label of the first item that failed; path serves only the message.
    int finish(const char* path) const
    {
        if (!broken_)
            return 1;
        guiLogPrintf("Cannot read the options <%s>: expected %s\n", path, broken_);
        return 0;
    }

private:
    bool atValue(const char* what)
    {
        if (broken_)
            return false;
        int c;
        // Skips blanks and line ends to see whether an item follows, then puts its first character
        // back for the loader. A record that stops after a newline thus reaches EOF here and is
        // marked broken, instead of yielding an empty item that looks valid.
        while ((c = std::getc(file_)) == ' ' || c == '\t' || c == '\r' || c == '\n') {
        }
        if (c == EOF) {
            broken_ = what;
            return false;
        }
        std::ungetc(c, file_);
        return true;
    }

    FILE* file_;
    // Label of the first item that failed, null while the record is intact. Only the pointer is
    // kept, so labels must outlive the reader; the callers pass literals.
    const char* broken_ = nullptr;
};

// Line 3 and the lines of the build settings, by the record's version.
void readRunFlags(OptionsReader& in, DbOptions& o, int v)
{
    // Takes the numbers of old layouts that have no field any more. One call may name it several
    // times, since its value is never used.
    int dropped = 0;
    const char* flags = "the run flags";
    // The tests must stay in ascending order of version, because each branch relies on the earlier
    // ones having failed. A flag that a layout lacks keeps its value from before: after reset(), a
    // record older than kVersionOptionsRtcOverrun leaves rtcOverrun at 1.
    if (v < kVersionOptionsOldText) {
        in.numbers(flags, o.monitor, o.fastTrace, o.slave, dropped, dropped, o.mfc, o.out, o.movingEnt,
                   dropped, dropped);
    } else if (v < kVersionOptionsRtcAccuracy) {
        copyField(o.oldText, in.string("a text before the run flags"));
        in.numbers(flags, o.monitor, o.fastTrace, o.slave, dropped, o.mfc, o.out, o.movingEnt, dropped);
    } else if (v < kVersionOptionsRtcOverrun) {
        copyField(o.oldText, in.string("a text before the run flags"));
        in.numbers(flags, o.monitor, o.rtcAccuracy, o.fastTrace, o.slave, dropped, o.mfc, o.out, o.movingEnt,
                   dropped);
    } else if (v < kVersionOptionsBuildLine) {
        copyField(o.oldText, in.string("a text before the run flags"));
        in.numbers(flags, o.monitor, o.rtcAccuracy, o.rtcOverrun, o.fastTrace, o.slave, dropped);
        in.numbers("the build flags", o.mfc, o.out, o.movingEnt, dropped);
    } else if (v < kVersionOptionsRtIntfc) {
        in.numbers(flags, o.monitor, o.rtcAccuracy, o.rtcOverrun, o.fastTrace, o.slave);
    } else if (v < kVersionOptionsMouseCoord) {
        in.numbers(flags, o.monitor, o.rtIntfc, o.rtcAccuracy, o.rtcOverrun, o.fastTrace, o.slave);
    } else if (v < kVersionOptionsMouseTypes) {
        // From here on the order matters for two branches alike: rtcStart exists in the single
        // version kVersionOptionsRtcStart and again from kVersionOptionsRtcStartBack on. The
        // versions between them have a line without it.
        in.numbers(flags, o.monitor, o.rtIntfc, o.rtcAccuracy, o.rtcOverrun, o.fastTrace, o.slave, o.mcoord);
    } else if (v == kVersionOptionsRtcStart || v >= kVersionOptionsRtcStartBack) {
        in.numbers(flags, o.monitor, o.rtIntfc, o.rtcAccuracy, o.rtcOverrun, o.rtcStart, o.fastTrace, o.slave,
                   o.mcoord, o.mtypes);
    } else {
        in.numbers(flags, o.monitor, o.rtIntfc, o.rtcAccuracy, o.rtcOverrun, o.fastTrace, o.slave, o.mcoord,
                   o.mtypes);
    }
    // Older records carried mfc, out and movingEnt in the branches above but had no guiFreq, which
    // then keeps its earlier value.
    if (v >= kVersionOptionsBuildLine)
        in.numbers("the build flags", o.mfc, o.out, o.movingEnt, o.guiFreq);
    if (v >= kVersionOptionsDecimalDegrees)
        in.numbers("the decimal-degree flags", o.wcoordDec, o.mtypesDec);
    if (v >= kVersionOptionsRtEntHdl)
        in.numbers("the entity handle flag", o.rtEntHdl);
}

void readTiming(OptionsReader& in, DbOptions& o, int v)
{
    int reserved = 0;
    const char* timing = "the timing line";
    if (v < kVersionOptionsWatchers) {
        in.numbers(timing, o.rtcFreq, o.intTime, reserved, o.rtMode, o.wcoord, o.bkgColor);
        o.watchers = 1;
    } else if (v < kVersionOptionsClockFreq) {
        in.numbers(timing, o.rtcFreq, o.intTime, reserved, o.rtMode, o.wcoord, o.bkgColor, o.watchers);
    } else {
        in.numbers(timing, o.rtcFreq, o.clockFreq, o.intTime, reserved, o.rtMode, o.wcoord, o.bkgColor,
                   o.watchers);
    }
    // Records without a clock frequency of their own take over the other one: a stored rtcFreq of
    // 50 gives a clockFreq of 50, not the 30 of reset(). This must follow the read of the timing
    // line.
    if (v < kVersionOptionsClockFreq)
        o.clockFreq = o.rtcFreq;
}

void readListFiles(OptionsReader& in, DbOptions& o, int v)
{
    if (v < kVersionOptionsDefaultLists)
        return;
    // The default names go in before those of the file, so a default that the file lists too is
    // recognised by addUnique and not stored twice. Records older than kVersionOptionsDefaultLists
    // get no names at all.
    o.addDefaultLists(kDataModelType);
    o.addDefaultLists(kComponentType);
    if (v < kVersionOptionsListNames) {
        in.dropStrings("the list files", 2);
        return;
    }
    // A count the file does not hold stops at its end.
    int count = 0;
    in.numbers("the number of data-model lists", count);
    for (int i = 0; i < count && in.intact(); ++i)
        o.addDml(in.string("a data-model list"));
    count = 0;
    in.numbers("the number of component lists", count);
    for (int i = 0; i < count && in.intact(); ++i)
        o.addCmp(in.string("a component list"));
}

void readOptimisation(OptionsReader& in, DbOptions& o, int v)
{
    const char* levels = "the optimisation line";
    // A record without optimisation levels forces mfc to 1, whatever its run flags said. The later
    // branches read as many levels as their version stored, and the rest keep their values.
    if (v < kVersionOptionsOptimize)
        o.mfc = 1;
    else if (v < kVersionOptionsGlbOptimize)
        in.numbers(levels, o.optimize);
    else if (v < kVersionOptionsMdlOptimize)
        in.numbers(levels, o.optimize, o.glbOptimize);
    else
        in.numbers(levels, o.optimize, o.glbOptimize, o.mdlOptimize);
    if (v >= kVersionOptionsFeaOptimize)
        in.numbers("the feature and sprite optimisation", o.feaOptimize, o.sptOptimize);
}

void readDisplay(OptionsReader& in, DbOptions& o, int v)
{
    // Each group was appended to the record by a later version, so the tests are independent and
    // their order is the order in the file.
    if (v >= kVersionOptionsZoom)
        in.numbers("the zoom line", o.zoomMode, o.zoomSpeed, o.zoomPrec);
    if (v >= kVersionOptionsAspectLL)
        in.numbers("the latitude-longitude aspect flag", o.aspectll);
    if (v >= kVersionOptionsSsDyn)
        in.numbers("the dynamic surface flag", o.ssDyn);
    if (v >= kVersionOptionsPacificMap)
        in.numbers("the Pacific map flag", o.pacificMap);
    if (v >= kVersionOptionsSymbolFiles) {
        copyPath(o.symbolFile, in.string("the symbol file"));
        copyPath(o.symbol2525bFile, in.string("the 2525B symbol file"));
    }
}

const char* const kDefaultDataModelLists[] = {"default_dm.lst", "user_dm.lst"};
const char* const kDefaultComponentLists[] = {"default_cp.lst", "military_cp.lst", "user_cp.lst"};

void saveList(FILE* file, const FArray<char>& list)
{
    // The count goes first because readListFiles uses it to know how many names follow.
    saveNumbers(file, list.nbElem());
    for (char* name : list)
        saveString(file, name);
}

bool contains(const char* text, const char* sub)
{
    return strFind(sub, text, false) != nullptr;
}

// The compiler path names a g++ driver: "g++", "g++-12", "c++", also with a target prefix.
bool isGnuCompiler(const char* path)
{
    // Only the file name counts, so a folder cannot decide: "/opt/g++/bin/cl" is not taken for a
    // GNU compiler.
    const char* name = fileOfPath(path);
    return contains(name, "g++") || contains(name, "c++");
}

// The buttons of the options view, each leading to the view of its code.
struct ViewButton {
    const char* labelKey;
    int view;
    // Top left corner relative to the diagram offset. Painting adds that offset; pointedBy
    // compares directly and so expects a point that is already relative to it.
    int x;
    int y;
};

// Rows are 60 apart and buttons 50 high, which leaves a gap of 10 between hit areas: the first
// covers y 50 to 100, the second starts at 110. Keep this gap when adding a row, since both edges
// count as hits.
constexpr ViewButton kViewButtons[] = {
    {"lb_settings", 1033, 50, 50},    {"lb_plugins", 1034, 50, 110}, {"lb_validation", 1044, 50, 170},
    {"lb_templates", 1041, 50, 230}, {"lb_channels", 1068, 50, 290}, {"lb_events", 1069, 50, 350},
};
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 50;
constexpr int kBlack = 0;

// Paints the help text of the options view, one line per sentence.
void paintHelp(Canvas* canvas, int left, int top)
{
    char* help = readFile(strAdd(getDataDir(), "/Resource/hdatabase.txt"));
    FArray<char> lines("DbOptions::text");
    strExplodeTo(help, '.', lines);
    std::free(help);
    canvas->setFontColor(kBlack);
    canvas->setBrushColor(diagramBackground);
    int i = 0;
    // The first sentence stands at top + 460, below the last button, which ends at 400; each
    // further one is 20 lower, so the fourth stands at top + 520.
    for (char* line : lines)
        canvas->textOut(left + 20, top + 460 + 20 * i++, line);
}

} // namespace

// reset() frees the three heap texts before setting them, so they must already be null when it
// runs here. It does not touch the symbol file names, hence the separate call.
DbOptions::DbOptions() : list_dml("DbOptions::list_dml"), list_cmp("DbOptions::list_cmp")
{
    reset();
    defaultSymbolFiles();
}

void DbOptions::defaultSymbolFiles()
{
    std::snprintf(symbolFile, sizeof symbolFile, "%s/Resource/ent_symbol.def", getDataDir());
    std::snprintf(symbol2525bFile, sizeof symbol2525bFile, "%s/Resource/ent_2525b.def", getDataDir());
}

// reset() releases the heap texts. The published pointer is withdrawn only if it names this
// object, so destroying a temporary record leaves another published one in place.
DbOptions::~DbOptions()
{
    reset();
    if (published == this)
        setCurrentDbOptions(nullptr);
}

// The remembered file path and the two symbol file names are left alone. read() depends on the
// first: it resets and may then reopen the same file when called without a path.
void DbOptions::reset()
{
    for (char* text : {compName, compOpt, compInc, compPath, linkName, linkOpt, linkInc, linkIgn, linkPath,
                       simPath, simName})
        *text = 0;
    list_dml.clean(-1);
    list_cmp.clean(-1);
    setHeapText(envVar, nullptr);
    setHeapText(extraCmd, nullptr);
    setHeapText(welcome, nullptr);
    monitor = 1;
    rtIntfc = 1;
    rtcAccuracy = 0;
    rtcOverrun = 1;
    rtcStart = 0;
    fastTrace = 1;
    watchers = 1;
    slave = 0;
    version = kFormatVersion;
    rtcFreq = 30;
    clockFreq = 30;
    intTime = 0;
    rtMode = 0;
    mfc = 1;
    out = kExe;
    debug = 0;
    optimize = 2;
    glbOptimize = 0;
    feaOptimize = 1;
    sptOptimize = 1;
    mdlOptimize = 1;
    movingEnt = 1;
    pacificMap = 0;
    gridType = 1;
    gridX = 0.0f;
    gridY = 0.0f;
    gridColor = 0x888888;
    guiFreq = 1;
}

// The reset comes first, so a refused path or a file that cannot be opened leaves default values
// rather than the old record. Returns 1 only when every expected item was read; after a break, the
// items read before it stay in place.
int DbOptions::read(const char* path)
{
    reset();
    if (!takePath(path))
        return 0;
    FILE* in = std::fopen(file, "r");
    if (!in)
        return 0;
    int ok = parse(in);
    std::fclose(in);
    return ok;
}

// The steps follow the file order and still run after a break: numbers then keep their values,
// string fields become empty and heap texts null. The result of 0 is what tells the caller not to
// rely on the record.
int DbOptions::parse(FILE* input)
{
    OptionsReader in(input);
    in.numbers("the version", version);
    int v = version;
    // Copied without turning backslashes into slashes, because compilerVersion() looks for folder
    // names such as "\vc7" with their backslash.
    copyField(compName, in.string("the compiler"));
    copyField(linkName, in.string("the linker"));
    char path[sizeof simPath];
    // Counterpart of installRelativePath in writeTo: the file may hold a folder relative to the
    // installation, while simPath holds the resolved one.
    copyPath(path, in.string("the runtime path"));
    setRuntimePath(installAbsolutePath(path));
    copyField(compOpt, in.string("the compiler options"));
    copyField(linkOpt, in.string("the linker options"));
    setDbName(in.string("the simulation name"));
    copyField(compInc, in.string("the extra C++ files"));
    copyField(compPath, in.string("the include path"));
    setExtraLibs(in.string("the extra libraries"));
    copyField(linkIgn, in.string("the ignored libraries"));
    copyField(linkPath, in.string("the library path"));
    readRunFlags(in, *this, v);
    takeText(envVar, in.text("the environment variables"));
    takeText(extraCmd, in.text("the extra programs"));
    readTiming(in, *this, v);
    readListFiles(in, *this, v);
    if (v >= kVersionOptionsGrid) {
        in.numbers("the grid line", gridType, gridX, gridY, gridColor);
        if (v >= kVersionOptionsGridText && v < kVersionOptionsListNames)
            in.dropStrings("a text after the grid line", 1);
    }
    // Must come after readTiming, which reads wcoord; records this old have no mtypes in their run
    // flags.
    if (v < kVersionOptionsMouseTypes)
        mtypes = wcoord;
    if (v >= kVersionOptionsGenType)
        in.numbers("the generated language line", genType, preprocess);
    if (v >= kVersionOptionsDebug)
        in.numbers("the debug flag", debug);
    if (v >= kVersionOptionsWelcome) {
        // The stored text is read even when the next step replaces it, since otherwise the items
        // after it would be read from the wrong place.
        takeText(welcome, in.text("the welcome page"));
        if (v < kVersionOptionsWelcomeKept)
            setWelcomePage(strAdd3("file:///", getInstallDir(), "/Doc/release_notes_6.htm"));
    }
    readOptimisation(in, *this, v);
    readDisplay(in, *this, v);

    setDecimalDegrees(wcoordDec);
    // White is changed only in records older than kVersionOptionsWhiteBackground; from that
    // version on, a stored white is kept as a chosen colour.
    if (v < kVersionOptionsWhiteBackground && bkgColor == kWhite)
        bkgColor = kDefaultBackground;
    return in.finish(file);
}

// Without a path the remembered file is written; with neither, nothing is done and 0 is returned.
// The fields are not changed when opening or committing fails.
int DbOptions::write(const char* path)
{
    if (!takePath(path) || !*file)
        return 0;
    SaveFile saver(file, SaveFile::NoBackup, SaveFile::LeaveSame);
    if (!saver.open())
        return 0;
    writeTo(saver.file());
    if (!saver.commit()) {
        guiLogPrintf("%s\n", saver.errorText().c_str());
        return 0;
    }
    // Recomputed in memory after the record has been written. The division truncates: an intTime
    // of 40 gives 25, and 30 gives 33. The test for 0 keeps the division defined.
    if (rtMode == 1 && intTime != 0) {
        rtcFreq = static_cast<int>(1000.0 / intTime);
        clockFreq = rtcFreq;
    }
    return 1;
}

// An empty path means "keep the remembered one" and succeeds. A path that does not fit with its
// terminator is refused instead of cut, because a cut path would name a different file; the
// remembered path then stays.
bool DbOptions::takePath(const char* path)
{
    if (!path || !*path)
        return true;
    if (std::strlen(path) >= sizeof file) {
        guiLogPrintf("Options file path too long: %s\n", path);
        return false;
    }
    copyField(file, path);
    return true;
}

// The order here is the format and must match parse(). The current format version is written
// rather than the version field, so a record read from an older file is stored in the present
// layout.
void DbOptions::writeTo(FILE* f)
{
    saveNumbers(f, kFormatVersion);
    // A simulation folder inside the installation folder is kept relative to it.
    const char* runtimeFolder = installRelativePath(simPath);
    for (const char* text : std::initializer_list<const char*>{compName, linkName, runtimeFolder, compOpt, linkOpt,
                                                                simName, compInc, compPath, linkInc, linkIgn, linkPath})
        saveString(f, text);
    saveNumbers(f, monitor, rtIntfc, rtcAccuracy, rtcOverrun, rtcStart, fastTrace, slave, mcoord, mtypes);
    saveNumbers(f, mfc, out, movingEnt, guiFreq);
    saveNumbers(f, wcoordDec, mtypesDec);
    saveNumbers(f, rtEntHdl);
    saveText(f, envVar);
    saveText(f, extraCmd);
    // The literal 0 fills the position that readTiming reads into its reserved variable; without
    // it the numbers after it would shift by one.
    saveNumbers(f, rtcFreq, clockFreq, intTime, 0, rtMode, wcoord, bkgColor, watchers);
    saveList(f, list_dml);
    saveList(f, list_cmp);
    saveNumbers(f, gridType, gridX, gridY, gridColor);
    saveNumbers(f, genType, preprocess);
    saveNumbers(f, debug);
    saveText(f, welcome);
    saveNumbers(f, optimize, glbOptimize, mdlOptimize);
    saveNumbers(f, feaOptimize, sptOptimize);
    saveNumbers(f, zoomMode, zoomSpeed, zoomPrec);
    saveNumbers(f, aspectll);
    saveNumbers(f, ssDyn);
    saveNumbers(f, pacificMap);
    saveString(f, symbolFile);
    saveString(f, symbol2525bFile);
}

void DbOptions::apply()
{
    rebuildRateTexts();
}

void DbOptions::setRuntimePath(const char* text)
{
    copyField(simPath, text);
}

// Each pass cuts the last extension: "radar.v2.db" becomes "radar.v2" and then "radar".
void DbOptions::setDbName(const char* text)
{
    copyField(simName, text);
    // Every extension goes: a name read back drops one again, so one of several would lose one at each read.
    while (hasExtension(simName))
        simName[std::strlen(simName) - std::strlen(extOfPath(simName))] = 0;
}

void DbOptions::setExtraLibs(const char* text)
{
    // Spaces are reduced in the stored copy, not in the caller's text. The cut to the field's
    // capacity comes first, so surplus spaces count towards it.
    copyField(linkInc, text);
    strOneSpace(linkInc);
}

void DbOptions::setEnvVars(const char* text)
{
    setHeapText(envVar, text);
}

void DbOptions::setExtraCmd(const char* text)
{
    setHeapText(extraCmd, text);
}

void DbOptions::setWelcomePage(const char* text)
{
    setHeapText(welcome, text);
}

int DbOptions::addDml(const char* name)
{
    return addUnique(list_dml, name);
}

int DbOptions::addCmp(const char* name)
{
    return addUnique(list_cmp, name);
}

// A type other than the two known ones adds nothing. Repeated calls do not add a name twice,
// because addDml and addCmp skip names already present.
void DbOptions::addDefaultLists(int type)
{
    if (type == kDataModelType)
        for (const char* name : kDefaultDataModelLists)
            addDml(name);
    if (type == kComponentType)
        for (const char* name : kDefaultComponentLists)
            addCmp(name);
}

// The extension comes without its dot; outputName adds the dot only when there is an extension.
const char* DbOptions::outputExt() const
{
    switch (out) {
    case kExe: return "";
    case kDll:
    case kCom: return "so";
    default: return "???";
    }
}

// With the stem "radar", kExe gives "radar" and kDll gives "radar.so".
char* DbOptions::outputName(const char* stem) const
{
    const char* ext = outputExt();
    return *ext ? strAdd3(stem, ".", ext) : strGetCopy(stem ? stem : "");
}

// The first match wins, so the order matters: the GNU test looks at the file name alone, the
// others at the whole path. A path that matches nothing falls back to the compiler kind of the
// preferences.
int DbOptions::compilerVersion() const
{
    const char* path = compName;
    if (isGnuCompiler(path))
        return kCompilerGcc;
    if (contains(path, "\\vc98"))
        return 1;
    if (contains(path, "\\vc7") || contains(path, "2003"))
        return 2;
    if (contains(path, "studio 8"))
        return kCompilerVc8;
    if (contains(path, "Visual Studio 9.0"))
        return kCompilerVc9;
    if (contains(path, "Studio 10.0"))
        return contains(path, "amd64") ? kCompilerVc10x64 : kCompilerVc10;
    if (contains(path, "Visual Studio 11.0"))
        return kCompilerVc12;
    // Both separators are tested because the compiler path is stored as it was given.
    if (contains(path, "2017"))
        return contains(path, "/x64") || contains(path, "\\x64") ? kCompilerVc14x64 : kCompilerVc2017;
    return programPreferences().compilerKind;
}

// Gives an empty text for compiler kinds outside the switch, among them kCompilerVc10x64. The
// folder numbers must agree with compilerVersion(), where kCompilerVc12 likewise belongs to
// "11.0".
char* DbOptions::vsvarsPath() const
{
    const char* release;
    switch (compilerVersion()) {
    case kCompilerVc9: release = "9.0"; break;
    case kCompilerVc10: release = "10.0"; break;
    case kCompilerVc12: release = "11.0"; break;
    default: return strGetCopy("");
    }
    // On 64-bit Windows, 32-bit programs are installed under "Program Files (x86)".
    const char* programs = programPreferences().windows64 ? "C:\\Program Files (x86)" : "C:\\Program Files";
    char* path = strGetNew(200);
    std::snprintf(path, 201, "%s\\Microsoft Visual Studio %s\\Common7\\Tools\\vsvars32.bat", programs, release);
    return path;
}

const char* DbOptions::compilerName() const
{
    return Preferences::compilerKindName(compilerVersion());
}

void DbOptions::text(Canvas* canvas)
{
    int left = getDiagOffsetX();
    int top = getDiagOffsetY();
    // Painted before the bold style is set. It also sets the font and brush colours that the
    // button labels below then use.
    paintHelp(canvas, left, top);
    const SharedBitmap& icon = resourceBitmap("settings.bmp");
    canvas->setFontStyle(FontBold);
    for (const ViewButton& button : kViewButtons) {
        // Without the icon the label is still painted at its usual place, so the button stays
        // recognisable.
        if (icon.loaded)
            canvas->drawBitmap(left + button.x, top + button.y, icon.path.c_str());
        canvas->textOut(left + button.x + 70, top + button.y + 20,
                        wording().getText(kLabelWord, "LexicalList", button.labelKey));
    }
    canvas->setFontStyle(FontPlain);
}

// Tests only the button that leads to the given view, edges included. For view 1034 the area is x
// 50 to 170 and y 110 to 160, so (60, 120) returns this object, while the same point with view
// 1033 returns null.
DbOptions* DbOptions::pointedBy(int x, int y, int view)
{
    for (const ViewButton& button : kViewButtons)
        if (button.view == view && x >= button.x && x <= button.x + kButtonWidth && y >= button.y
            && y <= button.y + kButtonHeight)
            return this;
    return nullptr;
}

DbOptions* currentDbOptions()
{
    return published;
}

// Keeps the local pointer and the one behind setCurrentOptions on the same object; null withdraws
// both. The caller keeps ownership.
void setCurrentDbOptions(DbOptions* options)
{
    published = options;
    setCurrentOptions(options);
}
