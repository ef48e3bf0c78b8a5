/*
 * Turns a scenario into a versioned record and back, in three containers: the database or the
 * scenario's own file beside it, an exchange file, and a template. Writers produce the current
 * layout alone, while readers pick the fields to expect from the file's version, so each writer
 * and its reader must keep the same order. save pairs with load; writeTemplateBody pairs with
 * readTemplateBody, whose order differs. Imports and template reads run first on a scratch
 * scenario through recordReadsWhole, and touch this one after that trial succeeds.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "database/MainHooks.h"
#include "database/ObjectRecord.h"
#include "database/OwnFile.h"
#include "database/SqlExchange.h"
#include "database/TemplateLists.h"
#include "model/scenario/ScnRep.h"
#include "navigation/flightplan/FPlanList.h"

namespace {

// Kind numbers given to records of the entity list and of the catalogue. The loaders pass them to
// the constructor and set them again after reading.
constexpr int kEntityType = 14;
constexpr int kCatalogType = 63;
constexpr const char* kExtension = "scn";
constexpr const char* kTemplatePrefix = "Scn_";

// Scenario record: where each field came in.
constexpr int kVersionScnReservedWord = 15;   // the display line starts with the word
constexpr int kVersionScnFacts = 15;          // facts and terrain
constexpr int kVersionScnModelFlags = 26;     // All Models and All Graphs
constexpr int kVersionScnPlayer = 35;
constexpr int kVersionScnCatalog = 37;
constexpr int kVersionScnBox = 39;
constexpr int kVersionScnOrders = 51;
constexpr int kVersionScnStandalone = 64;
constexpr int kVersionScnRuntimeTree = 90;
constexpr int kVersionScnEntityNames = 97;    // All Entity Names
constexpr int kVersionScnVerticalScale = 122;
constexpr int kVersionScnEditor3D = 163;
constexpr int kVersionScnHmiFirst = 198;      // files 198 to 306 hold the database's HMI
constexpr int kVersionScnHmiLast = 306;
constexpr int kVersionScnOldTextGone = 204;
constexpr int kVersionScnCompilerAsked = 216;
constexpr int kVersionScnTemplateCatalog = 228;
constexpr int kVersionScnSharedCatalog = 276;
constexpr int kVersionScnView = 280;
constexpr int kVersionScnFlightPlansFirst = 288;  // files 288 to 291 hold a flight-plan list
constexpr int kVersionScnFlightPlansLast = 291;
constexpr int kVersionScnFlightPlanFlags = 288;   // All Patterns and All Flight-Plans
constexpr int kVersionScnRawDate = 294;
constexpr int kVersionScnWholeRawDate = 397;
constexpr int kVersionScnDateLines = 404;
constexpr int kVersionScnMuteSharedMem = 426;
constexpr int kVersionScnOrbitFlag = 465;
constexpr int kVersionScnStartModeKept = 477;
constexpr int kVersionScnTemplateEditor3D = 482;
constexpr int kVersionScnCompilerAskedKept = 490;

// Values of the database's rtcStart option, which loadRunOptions compares and changes for old
// stand-alone scenarios.
constexpr int kLaunchOnly = 0;
constexpr int kAutoStart = 2;

// The two short integers of some old files, read and dropped.
bool hasRetiredShorts(int version)
{
    // The bounds are exclusive, so the integers are expected in versions 352 to 369 and 388 to
    // 401; 351 and 370 do not have them.
    return (version > 351 && version < 370) || (version > 387 && version < 402);
}

bool inRange(int version, int first, int last)
{
    return version >= first && version <= last;
}

// Whether the file's first line ends in CR LF: a file written on Windows in text mode, whose raw
// blocks hold CR LF for every LF byte. The position is kept.
bool linesEndInCrLf(FILE* file)
{
    const long at = std::ftell(file);
    // When the position cannot be told or the file cannot be rewound, the file is treated as
    // having plain LF line ends.
    if (at < 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return false;
    int previous = 0;
    int c = 0;
    while ((c = std::fgetc(file)) != EOF && c != '\n')
        previous = c;
    // The caller is in the middle of a record, so its position has to be restored before the
    // answer is given.
    std::fseek(file, at, SEEK_SET);
    // A file without any line end leaves c at EOF and gives false.
    return c == '\n' && previous == '\r';
}

// size bytes as they stand in the file, CR LF read as LF in a CR LF file.
bool readRawBlock(FILE* file, unsigned char* out, int size)
{
    // Asked once before the loop, because the test moves to the start of the file and back.
    const bool crLf = linesEndInCrLf(file);
    // size counts bytes after translation: a block holding three LF bytes takes size + 3 bytes
    // from a CR LF file.
    for (int i = 0; i < size; ++i) {
        int c = std::fgetc(file);
        if (c == EOF)
            return false;
        // A CR that is not followed by LF is real data. The pair 0D 0A gives 0A, while 0D 41 gives
        // 0D and pushes 41 back for the next turn.
        if (crLf && c == '\r') {
            const int next = std::fgetc(file);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, file);
        }
        out[i] = static_cast<unsigned char>(c);
    }
    return true;
}

// A scenario without a database of its own falls back to the program's global one.
Database& owningDatabase(Database* database)
{
    return database ? *database : ::database();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The record

void ScnRep::save(FILE* file)
{
    // The order of these writes is the file format: load reads the same fields in the same order,
    // with nothing in between to resynchronise on. A field added here needs a new version constant
    // and a matching branch in the reader.
    Base::save(file);
    BaseList::save(file);
    const int16_t* f = displayFlags;
    // Eleven numbers, as loadDisplayLine expects from version 465 on; the 0 before the orbit flag
    // fills the place it reads into ignored.
    saveNumbers(file, displayWord, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], 0, f[kAllOrbits]);
    saveNumbers(file, boxX, boxY, standalone, muteSharedMem, compilerAsked);
    saveNumbers(file, runtimeSorted, runtimeTreeView, verticalScale);
    events.save(file);
    callbackCode.save(file);
    cycleCode.save(file);
    displayCode.save(file);
    saveNumbers(file, entities.nbElem());
    for (EntRep* entity : entities)
        entity->save(file);
    // A catalogue shared with the database is written as the count -1 and its entries are left
    // out. loadCatalog turns that mark back into a pointer to the database's catalogue.
    if (catalog && !ownsCatalog()) {
        saveNumbers(file, -1);
    } else {
        // A scenario with no catalogue writes 0, which reads back as an empty catalogue of its
        // own.
        saveNumbers(file, catalog ? catalog->nbElem() : 0);
        if (catalog)
            for (EntRep* entry : *catalog)
                entry->save(file);
    }
    facts.save(file);
    terrain->save(file);
    editor3D.save(file);
    player.save(file);
    orders.save(file);
    saveDate(file);
    viewCentre.save(file);
    saveNumbers(file, viewZoom);
}

void ScnRep::saveDate(FILE* file) const
{
    // Twelve values in groups of five, three and four, the same grouping loadDate reads.
    saveNumbers(file, date.year(), date.month(), date.day(), date.hour(), date.minute());
    saveNumbers(file, date.seconds(), date.timeValue(), date.julian());
    saveNumbers(file, date.wallClock(), date.utc(), date.startAtTime(), date.enabled());
}

// Returns 1 when the whole record was read and 0 at the first failure. Fields are overwritten as
// they are read, so a failure leaves the scenario partly changed; importScn makes a trial read
// first for that reason.
int ScnRep::load(FILE* file, int version)
{
    const int v = version;
    // Forgets the word of an earlier load, so that it cannot be applied at the end of this one.
    readDisplayWord_.reset();
    if (!Base::load(file, v) || !BaseList::load(file, v))
        return 0;
    if (!loadDisplayLine(file, v, false) || !loadRunOptions(file, v))
        return 0;
    if (!events.load(file, v) || !callbackCode.load(file, v) || !cycleCode.load(file, v)
        || !displayCode.load(file, v))
        return readFailure(file, "the events and code of a scenario");
    if (!loadEntities(file, v) || !loadCatalog(file, v))
        return 0;
    numberEntities();
    if (v >= kVersionScnFacts) {
        if (!facts.load(file, v))
            return readFailure(file, "the facts of a scenario");
        if (MainApp)
            MainApp->showSplashInfo("terrain layers...", nullptr);
        if (!terrain->load(file, v))
            return 0;
    }
    // A trial read passes false here, which sends the old HMI into a throwaway object and keeps
    // the database's own unchanged.
    if (!loadOldHmi(file, v, !trialRead_))
        return 0;
    if (v >= kVersionScnEditor3D && !editor3D.load(file))
        return 0;
    if (!loadPlayerAndOrders(file, v))
        return 0;
    // Files before version 294 hold no date, so whatever date the scenario had must be cleared
    // before reading.
    date.clear();
    if (!loadDate(file, v) || !loadView(file, v))
        return 0;
    mapFocus = kFocusTerrain;
    // The word from the display line was held back until now, when every part of the record has
    // been read.
    if (readDisplayWord_)
        displayWord = *readDisplayWord_;
    return 1;
}

// Reads the display flags in the layout of version v. Each branch compares the count of numbers
// read with the full count it expects, so a short line fails instead of leaving some flags stale.
// Templates skip the two oldest layouts and take the six-number form for every version below 97.
int ScnRep::loadDisplayLine(FILE* file, int v, bool inTemplate)
{
    int16_t* f = displayFlags;
    int reserved = 0;
    int ignored = 0;
    bool read = false;
    // Before version 15 the line has two flags followed by a text word, which is read to move past
    // it and then dropped.
    if (!inTemplate && v < kVersionScnReservedWord) {
        char word[Root::kNameSize];
        read = loadNumbers(file, f[kAllEntities], f[kAllLogics]) == 2 && loadWord(file, word, sizeof word);
    } else if (!inTemplate && v < kVersionScnModelFlags) {
        read = loadNumbers(file, reserved, f[kAllEntities], f[kAllLogics], f[kAllKnowledge]) == 4;
    } else if (v < kVersionScnEntityNames) {
        read = loadNumbers(file, reserved, f[kAllEntities], f[kAllLogics], f[kAllKnowledge], f[kAllModels],
                           f[kAllGraphs]) == 6;
    } else if (v < kVersionScnFlightPlanFlags) {
        // The entity names flag stands second among the flags in the file, so the targets are
        // named one by one here.
        read = loadNumbers(file, reserved, f[kAllEntities], f[kAllEntityNames], f[kAllLogics], f[kAllKnowledge],
                           f[kAllModels], f[kAllGraphs]) == 7;
    } else if (v < kVersionScnOrbitFlag) {
        read = loadNumbers(file, reserved, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]) == 9;
    } else {
        // Version 464 still has nine numbers; 465 has eleven, the tenth being skipped.
        read = loadNumbers(file, reserved, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], ignored, f[kAllOrbits])
               == 11;
    }
    if (!read)
        return readFailure(file, "the display line of a scenario");
    // The word is kept for load to apply. In a template, and in a trial read, it is read and
    // dropped.
    if (!inTemplate && v >= kVersionScnReservedWord && !trialRead_)
        readDisplayWord_ = reserved;
    return 1;
}

int ScnRep::loadRunOptions(FILE* file, int v)
{
    if (v >= kVersionScnBox) {
        // Cleared first because versions 39 to 215 have no such number on this line.
        compilerAsked = 0;
        bool read = false;
        if (v < kVersionScnStandalone)
            read = loadNumbers(file, boxX, boxY) == 2;
        else if (v < kVersionScnCompilerAsked)
            read = loadNumbers(file, boxX, boxY, standalone) == 3;
        else if (v < kVersionScnMuteSharedMem)
            read = loadNumbers(file, boxX, boxY, standalone, compilerAsked) == 4;
        else
            read = loadNumbers(file, boxX, boxY, standalone, muteSharedMem, compilerAsked) == 5;
        if (!read)
            return readFailure(file, "the diagram and run options of a scenario");
    }
    // The number is consumed above to keep the reading position right, but its value counts from
    // version 490 on. A version 300 file reads four numbers and then loses the fourth here.
    if (v < kVersionScnCompilerAskedKept)
        compilerAsked = 0;
    // Before version 477, a stand-alone scenario turns the database's launch-only start into an
    // automatic one. This changes the database and not the scenario, so a trial read must not do
    // it.
    if (v < kVersionScnStartModeKept && standalone && database && !trialRead_
        && database->options.rtcStart == kLaunchOnly)
        database->options.rtcStart = kAutoStart;
    if (v >= kVersionScnRuntimeTree) {
        // The vertical scale joined this line in version 122; older files leave verticalScale as
        // it was.
        const bool read = v < kVersionScnVerticalScale
                              ? loadNumbers(file, runtimeSorted, runtimeTreeView) == 2
                              : loadNumbers(file, runtimeSorted, runtimeTreeView, verticalScale) == 3;
        if (!read)
            return readFailure(file, "the runtime tree options of a scenario");
    }
    runtimeTree = nullptr;
    // The old text is read to get past it. An empty result counts as a failed read.
    if (v < kVersionScnOldTextGone && !*loadString(file))
        return readFailure(file, "the old text of a scenario");
    return 1;
}

int ScnRep::loadEntities(FILE* file, int v)
{
    int32_t count = 0;
    if (!loadCount(file, "entities of a scenario", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto entity = std::make_unique<EntRep>(this, kEntityType);
        // Starting box positions for records that load does not place itself: a column at x 100
        // with a step of 50, so the entity at index 3 starts at y 250.
        entity->boxX = 100;
        entity->boxY = static_cast<int16_t>(100 + 50 * i);
        if (!entity->load(file, v))
            return 0;
        // The record's kind is the list's: one of another would not find its unit by id.
        entity->setType(kEntityType);
        // Until this point the unique_ptr owns the entity and frees it if its load fails; release
        // hands it over to the list. Entities added before a failure stay in the list.
        entities.addElem(entity.release(), MULTIPLE);
    }
    return 1;
}

int ScnRep::loadCatalog(FILE* file, int v)
{
    // Versions before 37 store no catalogue, so an existing one is kept and a missing one is made.
    if (v < kVersionScnCatalog) {
        if (!catalog)
            makeCatalog();
        return 1;
    }
    int32_t count = 0;
    const char* what = "catalog entries of a scenario";
    if (v >= kVersionScnSharedCatalog) {
        // The position before the count is remembered because the number is read here by hand, to
        // let -1 through, and countReadFits needs to know where it stood.
        const long at = std::ftell(file);
        if (loadNumbers(file, count) != 1)
            return readFailure(file, "the number of catalog entries of a scenario");
        // The scenario's present catalogue is dropped first, then the pointer is set to the
        // database's list. From then on the entries belong to the database, and ownsCatalog is
        // what save asks to tell the two cases apart.
        if (count == -1) {
            dropCatalog();
            catalog = &owningDatabase(database).catalog;
            return 1;
        }
        if (!countReadFits(file, what, count, at))
            return 0;
    } else if (!loadCount(file, what, count)) {
        return 0;
    }
    // Made after the count has been accepted, so a bad count leaves the present catalogue in
    // place. It also keeps the new entries out of a catalogue shared with the database.
    newOwnCatalog();
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_unique<EntRep>(this, kCatalogType);
        entry->boxX = 500;
        entry->boxY = static_cast<int16_t>(100 + 50 * i);
        if (!entry->load(file, v))
            return 0;
        // The record's kind is the list's: one of another would not find its unit by id.
        entry->setType(kCatalogType);
        catalog->addElem(entry.release(), MULTIPLE);
    }
    return 1;
}

// Files of versions 198 to 306 carry the database's HMI inside the scenario. It has to be read in
// any case, since the fields after it start where it ends; intoDatabase decides whether the result
// is kept.
int ScnRep::loadOldHmi(FILE* file, int v, bool intoDatabase)
{
    if (!inRange(v, kVersionScnHmiFirst, kVersionScnHmiLast))
        return 1;
    if (intoDatabase)
        return owningDatabase(database).hmi.load(file, v, 0);
    HmiRep dropped;
    return dropped.load(file, v, 0);
}

// Shared by load and readTemplateBody, as both layouts hold the player, the orders and the old
// flight plans in this order.
int ScnRep::loadPlayerAndOrders(FILE* file, int v)
{
    if (v >= kVersionScnPlayer && !player.load(file, v))
        return 0;
    if (v >= kVersionScnOrders && !orders.load(file, v))
        return readFailure(file, "the orders of a scenario");
    if (!inRange(v, kVersionScnFlightPlansFirst, kVersionScnFlightPlansLast))
        return 1;
    // Those files kept flight plans in the scenario: read and dropped.
    FPlanList dropped;
    return dropped.load(file, v) || readFailure(file, "the flight plans of a scenario");
}

// Three forms by version: no date below 294, a raw memory block from 294 to 403, and numbers from
// 404 on.
int ScnRep::loadDate(FILE* file, int v)
{
    if (v < kVersionScnRawDate)
        return 1;
    if (v < kVersionScnDateLines) {
        // The block has its short size up to version 396 and its full size from 397. Taking the
        // wrong size would shift everything read after it.
        const int size = v < kVersionScnWholeRawDate ? ScnDate::kShortSize : ScnDate::kSize;
        return readRawBlock(file, date.bytes, size) || readFailure(file, "the date block of a scenario");
    }
    // Read into locals first, so the date is set after all twelve values have arrived and not from
    // half a record.
    int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    float seconds = 0.0f;
    int32_t timeValue = 0;
    double julian = 0.0;
    int16_t wallClock = 0, utc = 0, startAtTime = 0, enabled = 0;
    if (loadNumbers(file, year, month, day, hour, minute) != 5 || loadNumbers(file, seconds, timeValue, julian) != 3
        || loadNumbers(file, wallClock, utc, startAtTime, enabled) != 4)
        return readFailure(file, "the date of a scenario");
    date.setYear(year);
    date.setMonth(month);
    date.setDay(day);
    date.setHour(hour);
    date.setMinute(minute);
    date.setSeconds(seconds);
    date.setTimeValue(timeValue);
    date.setJulian(julian);
    date.setWallClock(wallClock);
    date.setUtc(utc);
    date.setStartAtTime(startAtTime);
    date.setEnabled(enabled);
    return 1;
}

int ScnRep::loadView(FILE* file, int v)
{
    // Stays 0 for files before version 280 and when reading the view fails, so it tells whether
    // viewCentre and viewZoom came from the file.
    viewStored = 0;
    if (v >= kVersionScnView) {
        if (!viewCentre.load(file) || loadNumbers(file, viewZoom) != 1)
            return readFailure(file, "the stored map view of a scenario");
        viewStored = 1;
    }
    int16_t dropped[2] = {};
    if (hasRetiredShorts(v) && loadNumbers(file, dropped[0], dropped[1]) != 2)
        return readFailure(file, "the two short integers of a scenario");
    return 1;
}

// Tries a reader on a scratch scenario and requires that it succeeds and that the rest of the file
// passes readToEnd. The position is then put back, so the caller can run the same reader again on
// the real scenario. A failed seek counts as failure, since that second read would start in the
// wrong place.
bool ScnRep::recordReadsWhole(FILE* file, int version, int (ScnRep::*reader)(FILE*, int))
{
    const long start = std::ftell(file);
    ScnRep scratch(database);
    // Must be set before the reader runs: it stops the scratch read from changing the database's
    // start mode or its HMI.
    scratch.trialRead_ = true;
    const bool whole = (scratch.*reader)(file, version) && readToEnd(file);
    return whole && start >= 0 && std::fseek(file, start, SEEK_SET) == 0;
}

// ---------------------------------------------------------------------------------------
// The own file

void ScnRep::saveOwnFile(FILE* file, const char* folder)
{
    // Without a folder the record goes straight into the database file. With one, that file holds
    // just the name, and the record goes into a file of its own; loadOwnFile makes the same
    // choice.
    if (!folder || !*folder) {
        save(file);
        return;
    }
    const std::string fileName = std::string(name) + ".db";
    saveString(file, fileName.c_str());
    const std::string target = pathInside(folder, fileName.c_str());
    bool written = false;
    // Nothing is written when pathInside gives no path, when the last load found a file it could
    // not open, or when the name is that of one of the database's own files. Each of these cases
    // ends in the read-only message below.
    if (!target.empty() && !unreadable && !owningDatabase(database).isOwnFileName(fileName.c_str())) {
        OwnFile out(target);
        written = out.write(kType, [this](FILE* own) { save(own); });
        // path is an allocated C string owned by the scenario, so the old one is freed before it
        // is replaced. Path, lock and time are taken over even if the write failed.
        std::free(path);
        path = strAlloc(target.c_str());
        BaseList::locked = out.locked();
        fileTime = out.time();
    }
    if (!written)
        owningDatabase(database).addInfo(strAdd3("\nScenario <", name, "> is read-only!"));
}

int ScnRep::loadOwnFile(FILE* file, int version, const char* folder)
{
    if (!folder || !*folder)
        return load(file, version);
    char* token = strGetCopy(loadString(file));
    if (!*token)
        return readFailure(file, "the file name of a scenario");
    if (!storedNameOtherThanNone(baseName(token)))
        return 0;
    // A folder or a device of that name is no file to read from.
    bool isLocked = BaseList::locked;
    unsigned found = 0;
    FILE* in = openOwnFile("r", folder, token, path, isLocked, fileTime, true, &found);
    BaseList::locked = isLocked ? 1 : 0;
    const std::string source = path ? path : "";
    if (!in) {
        // The scenario keeps the name of its file, so that a save writes the same name back.
        setName(baseName(token));
        // A file that cannot be opened does not fail the database's load: the scenario is marked
        // and 1 is returned. unreadable is set when something was found at that place, and
        // saveOwnFile then refuses to write over it.
        fileMissing = 1;
        unreadable = found != 0;
        guiLogPrintf("Cannot open the scenario file <%s>\n", source.empty() ? token : source.c_str());
        return 1;
    }
    // The stream reads through this local buffer, so it must be closed before the function
    // returns.
    char buffer[BUFSIZ];
    lendReadBuffer(in, buffer, sizeof buffer);
    // The own file has a header with its own version, which may differ from that of the database
    // file, so load gets this one and not the version argument.
    int fileVersion = 0;
    const int read = readFileHeader(in, source.c_str(), kType, &fileVersion) && load(in, fileVersion);
    std::fclose(in);
    if (!read)
        guiLogPrintf("Cannot load the scenario file <%s>\n", source.c_str());
    return read;
}

// ---------------------------------------------------------------------------------------
// The exchange file

int ScnRep::exportScn(const char* path)
{
    return writeExchangeFile(exchangePath(path, kExtension), kType, [this](FILE* file) { save(file); });
}

int ScnRep::importScn(const char* path)
{
    const std::string file = importPath(path, kExtension);
    char buffer[BUFSIZ];
    FILE* in = openLentForReading(file.c_str(), buffer, sizeof buffer);
    if (!in)
        return 0;
    int version = 0;
    // The trial read comes before clear, so a damaged or foreign file leaves the scenario as it
    // was.
    int read = readFileHeader(in, file.c_str(), kType, &version) && recordReadsWhole(in, version);
    if (read) {
        clear();
        read = load(in, version);
    }
    std::fclose(in);
    WebMapSrv::keepReadToken(read);
    if (!read)
        return 0;
    // Done after the record is complete. The scenario then gets a new id, and a new name if
    // another scenario of the database already holds the one it read; finding itself under that
    // name is no clash.
    link();
    newId();
    if (database) {
        const ScnRep* holder = database->getScenario(name);
        if (holder && holder != this)
            setName(database->uniqueNameFor(this));
    }
    return 1;
}

// ---------------------------------------------------------------------------------------
// The template

int ScnRep::writeTemplate(const char* templateName)
{
    const Database& db = owningDatabase(database);
    if (!db.templateName[0] || !templateName)
        return 0;
    const std::string target = templateItemFile(db.templateName, kTemplatePrefix, templateName);
    if (target.empty())
        return 0;
    // The body goes to the file OwnFile opens, and commit decides whether the template counts as
    // written. If opening or committing fails, the error text is logged and the result is 0.
    OwnFile out(target);
    bool written = false;
    if (out.open()) {
        writeTemplateBody(out.file());
        written = out.commit();
    }
    if (!written)
        guiLogPrintf("%s\n", out.errorText().c_str());
    return written;
}

// Writes the template layout, which starts with a bare version number in place of a file header.
// Entities and the stored map view are not part of it, and the catalogue comes after the date
// instead of before the facts.
void ScnRep::writeTemplateBody(FILE* file)
{
    saveNumbers(file, kFormatVersion);
    Base::save(file);
    const int16_t* f = displayFlags;
    // The first place holds 0 instead of displayWord, because the template reader drops that
    // number.
    saveNumbers(file, 0, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], 0, f[kAllOrbits]);
    saveNumbers(file, boxX, boxY);
    saveNumbers(file, runtimeSorted, runtimeTreeView);
    events.save(file);
    callbackCode.save(file);
    cycleCode.save(file);
    displayCode.save(file);
    facts.save(file);
    terrain->save(file);
    player.save(file);
    orders.save(file);
    // The date goes out as raw bytes, unlike in save. readRawBlock undoes the CR LF pairs that a
    // text-mode write may add to it.
    std::fwrite(date.bytes, 1, sizeof date.bytes, file);
    if (catalog && !ownsCatalog()) {
        saveNumbers(file, -1);
    } else {
        saveNumbers(file, catalog ? catalog->nbElem() : 0);
        if (catalog)
            for (EntRep* entry : *catalog)
                entry->save(file);
    }
    // The version is repeated as a divider: readTemplateBody reads it and then looks whether any
    // side records follow.
    saveNumbers(file, kFormatVersion);
    winds.save(file);
    meshes.save(file);
    roads.save(file);
    editor3D.save(file);
}

int ScnRep::readTemplate(const char* templateName)
{
    const Database& db = owningDatabase(database);
    if (!db.templateName[0] || !templateName)
        return 0;
    const std::string source = templateItemFile(db.templateName, kTemplatePrefix, templateName);
    char buffer[BUFSIZ];
    FILE* in = source.empty() ? nullptr : openLentForReading(source.c_str(), buffer, sizeof buffer);
    if (!in)
        return 0;
    // The version is checked before the body, since the layout branches know nothing of versions
    // above kFormatVersion. Then the body is read twice, once on a scratch scenario and once here.
    // There is no clear in between, so the entities, which a template does not hold, stay.
    int version = 0;
    int read = loadNumbers(in, version) == 1;
    if (!read)
        guiLogPrintf("%s: expected the version on the first line\n", source.c_str());
    else if (version > kFormatVersion)
        read = 0, guiLogPrintf("%s: version %d is newer than this program\n", source.c_str(), version);
    else
        read = recordReadsWhole(in, version, &ScnRep::readTemplateBody) && readTemplateBody(in, version);
    std::fclose(in);
    WebMapSrv::keepReadToken(read);
    if (!read) {
        guiLogPrintf("Cannot load the scenario template <%s>\n", source.c_str());
        return 0;
    }
    // Named after the template whatever lock its record gives: the lock keeps the user's renames
    // out, not the read's.
    takeName(templateName, 1);
    numberEntities();
    link();
    refreshLinks();
    return 1;
}

int ScnRep::readTemplateBody(FILE* file, int v)
{
    if (!Base::load(file, v) || !loadDisplayLine(file, v, true))
        return 0;
    if (v >= kVersionScnBox && loadNumbers(file, boxX, boxY) != 2)
        return readFailure(file, "the box of a scenario template");
    if (v >= kVersionScnRuntimeTree && loadNumbers(file, runtimeSorted, runtimeTreeView) != 2)
        return readFailure(file, "the runtime tree options of a scenario template");
    runtimeTree = nullptr;
    if (v < kVersionScnOldTextGone && !*loadString(file))
        return readFailure(file, "the old text of a scenario template");
    if (!events.load(file, v) || !callbackCode.load(file, v) || !cycleCode.load(file, v)
        || !displayCode.load(file, v) || !facts.load(file, v))
        return readFailure(file, "the events, code and facts of a scenario template");
    if (!terrain->load(file, v))
        return 0;
    if (!loadOldHmi(file, v, false))
        return 0;
    if (!loadPlayerAndOrders(file, v))
        return 0;
    if (v >= kVersionScnRawDate) {
        const int size = v < kVersionScnWholeRawDate ? ScnDate::kShortSize : ScnDate::kSize;
        if (!readRawBlock(file, date.bytes, size))
            return readFailure(file, "the date block of a scenario template");
    }
    // Templates before version 228 have no catalogue, and the scenario keeps the one it has.
    if (v >= kVersionScnTemplateCatalog && !loadCatalog(file, v))
        return 0;
    // The value is read to get past it and is not compared with v.
    int repeated = 0;
    if (loadNumbers(file, repeated) != 1)
        return readFailure(file, "the second version line of a scenario template");
    // Winds, meshes and roads are optional: a template that ends after the second version line is
    // accepted without them.
    if (!onlySpaceLeft(file) && !loadSideRecords(file, v))
        return 0;
    if (v >= kVersionScnTemplateEditor3D && !editor3D.load(file))
        return 0;
    return 1;
}

int ScnRep::loadSideRecords(FILE* file, int v)
{
    // The order winds, meshes, roads is that of writeTemplateBody.
    if (!winds.load(file, v))
        return readFailure(file, "the winds of a scenario template");
    return meshes.load(file, v) && roads.load(file, v);
}
