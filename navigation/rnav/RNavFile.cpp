/*
 * Reads and writes navigation databases, both as .rnav files and as a block inside a larger saved
 * stream. Each record kind has one field-list template, run with a Writer to save and with a
 * Reader to load, so both directions keep the same order. Sections are read into a separate
 * RNavDb, and takeItems moves the items over once they were read whole, so no half-read file
 * enters the receiving database. The format version goes with the Reader and decides which fields
 * and sections are expected. RNavRep opens the file it names, then joins the user's added items,
 * kept in the saved stream or a temporary file, to what that file gave.
 */
#include "navigation/rnav/RNavFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <type_traits>

#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/SaveFile.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/FolderPath.h"
#include "navigation/rnav/RNavRep.h"

namespace {

// No field of the format is this long: a longer token is a broken file.
constexpr std::size_t kLongestToken = 255;
// A boundary point's arc distance above this reads and writes as 0.
constexpr float kArcDistanceLimit = 99999999.0f;

// Writes the fields of a record in the order the reader takes them.
class Writer {
public:
    explicit Writer(FILE* file) : file_(file) {}
    // Saving knows the newest layout only, so the version tests in the field lists take the
    // current format's branch here.
    int version() const { return kRNavVersion; }
    bool ok() const { return true; }

    void mark(std::int16_t& mark) { saveNumbers(file_, mark); }
    template <std::size_t N>
    void text(char (&field)[N])
    {
        saveString(file_, field);
    }
    void ch(char& c) { saveChar(file_, c); }
    // Only the written byte is raised; the record keeps its own letter. The cast to unsigned char
    // is needed because toupper is undefined for negative char values.
    void upper(char& c) { saveChar(file_, static_cast<char>(std::toupper(static_cast<unsigned char>(c)))); }
    template <class... T>
    void line(T&... values)
    {
        saveNumbers(file_, values...);
    }
    void sequence(std::int16_t& number) { saveNumbers(file_, number); }
    void point(WCoord& position) { position.save(file_); }

private:
    // Borrowed, never closed here. The file position lives in the stream, so a nested list can
    // make its own Writer on the same file and the outer one continues after it.
    FILE* file_;
};

// Reads the fields of a record; the first broken one is logged with its place and stops every
// later read.
class Reader {
public:
    Reader(FILE* file, int version) : file_(file), version_(version) {}
    int version() const { return version_; }
    bool ok() const { return ok_; }
    FILE* file() const { return file_; }

    bool fail(const char* what)
    {
        if (ok_)
            readFailure(file_, what);
        ok_ = false;
        return false;
    }

    // Files before the numeric mark hold one character here: 'E' becomes 0 and any other character
    // its code, so 'A' becomes 65. After a broken read c is still 0, which also gives 0.
    void mark(std::int16_t& mark)
    {
        if (version_ >= kRNavNumericMark) {
            line(mark);
            return;
        }
        char c = 0;
        ch(c);
        mark = c == 'E' ? 0 : static_cast<unsigned char>(c);
    }

    template <std::size_t N>
    void text(char (&field)[N])
    {
        if (const char* token = nextToken("a text")) {
            setField(field, token);
            // A text that is too long is cut and logged but does not stop the read. A field of 6
            // holds 5 characters and the terminator, so "ABCDEF" (length 6) is reported and
            // "ABCDE" is not.
            if (std::strlen(token) >= N)
                guiLogPrintf("%s: the text <%s> was cut to %d characters\n", streamPlace(file_).c_str(), token,
                             static_cast<int>(N) - 1);
        }
    }

    void ch(char& c)
    {
        if (!ok_)
            return;
        c = loadChar(file_);
        // A zero character alone is a valid value; it counts as broken only when the stream has
        // also ended.
        if (c == 0 && std::feof(file_))
            fail("a character");
    }
    void upper(char& c)
    {
        ch(c);
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }

    template <class... T>
    void line(T&... values)
    {
        // The line has to give exactly as many numbers as there are arguments, so the grouping of
        // values in the field lists is part of the format. The test of ok_ comes first, so a
        // broken Reader no longer touches the stream.
        if (ok_ && (loadNumbers(file_, values...) != sizeof...(T) || !finite(values...)))
            fail("a line of numbers");
    }

    // A numeric token, or from the numeric version on a number line.
    void sequence(std::int16_t& number)
    {
        if (version_ >= kRNavNumericSequence) {
            line(number);
            return;
        }
        if (const char* token = nextToken("a sequence number")) {
            const char* end = token + std::strlen(token);
            auto [ptr, ec] = std::from_chars(token, end, number);
            // The whole token must be a number that fits 16 bits: "010" gives 10, "10A" fails
            // because parsing stops before the end, and "40000" fails as out of range.
            if (ec != std::errc() || ptr != end)
                fail("a sequence number");
        }
    }

    void point(WCoord& position)
    {
        if (ok_ && !position.load(file_))
            fail("a position");
    }

    // The count of a list; 0 once broken.
    int count(const char* what)
    {
        // The loops that use this count need no check of their own for a broken stream: they get 0
        // and run no times.
        std::int32_t count = 0;
        if (ok_ && !loadCount(file_, what, count))
            ok_ = false;
        return ok_ ? count : 0;
    }

private:
    template <class... T>
    static bool finite(const T&... values)
    {
        // The fold stops at the first infinite or NaN value. Integers pass without a test, since
        // isfinite concerns floating-point types only.
        return ([](const auto& value) {
            if constexpr (std::is_floating_point_v<std::decay_t<decltype(value)>>)
                return std::isfinite(value);
            else
                return true;
        }(values) && ...);
    }

    const char* nextToken(const char* what)
    {
        if (!ok_)
            return nullptr;
        const char* token = loadString(file_);
        // An empty token by itself is an empty field and is accepted. Together with the end of the
        // stream it means the record was cut short.
        if (!*token && std::feof(file_)) {
            fail(what);
            return nullptr;
        }
        if (std::strlen(token) > kLongestToken) {
            fail("a text: the token is longer than any field");
            return nullptr;
        }
        return token;
    }

    FILE* file_;
    int version_;
    bool ok_ = true;
};

// Io is a Writer or a Reader, whose methods have the same names, so this one list defines the
// layout for both. The order of the calls is the file format: a field added, moved or removed
// without a version test, such as the one in displayFields, would shift everything after it in
// existing files.
template <class Io>
void navaidFields(Io& io, GeoRefNavaid& r)
{
    io.mark(r.link.outside);
    io.text(r.custArea);
    io.text(r.airportIdent);
    io.text(r.airportIcao);
    io.text(r.ident);
    io.text(r.icao);
    // One call to line is one line of the file. Splitting or joining such calls changes the
    // layout, because the reader counts the numbers of each line.
    io.line(r.contNr, r.frequency);
    io.text(r.navClass);
    io.line(r.lat, r.lon, r.magVar);
    io.text(r.datum);
    io.text(r.name);
    io.text(r.fir);
    io.text(r.uir);
    io.line(r.fileRecord, r.fileCycle);
}

template <class Io>
void waypointFields(Io& io, GeoRefWaypoint& r)
{
    io.mark(r.link.outside);
    io.text(r.custArea);
    io.text(r.regionCode);
    io.text(r.regionIcao);
    io.ch(r.subCode);
    io.line(r.contNr);
    io.text(r.ident);
    io.text(r.icao);
    io.text(r.type);
    io.text(r.usage);
    io.line(r.lat, r.lon, r.magVar, r.elevation);
    io.text(r.datum);
    io.text(r.nameIndicator);
    io.text(r.name);
    io.text(r.fir);
    io.text(r.uir);
    io.line(r.fileRecord, r.fileCycle);
}

template <class Io>
void holdingFields(Io& io, GeoRefHolding& r)
{
    io.mark(r.link.outside);
    io.text(r.custArea);
    io.text(r.regionCode);
    io.text(r.icao);
    io.text(r.duplicate);
    io.text(r.fixIdent);
    io.text(r.fixIcao);
    io.ch(r.fixSection);
    io.ch(r.fixSubsection);
    io.ch(r.trueBearing);
    // The turn direction is raised to upper case in both directions, so code that compares it
    // after a load meets one case only.
    io.upper(r.turnDir);
    io.line(r.contNr, r.inboundCourse, r.legLength, r.legTime);
    io.line(r.minAlt, r.maxAlt, r.speed, r.rnp, r.arcRadius);
    io.text(r.name);
    io.line(r.fileRecord, r.fileCycle);
}

template <class Io>
void airportFields(Io& io, GndRefAirport& r)
{
    io.mark(r.link.outside);
    io.text(r.custArea);
    io.text(r.ident);
    io.text(r.icao);
    io.ch(r.iata);
    io.ch(r.ifr);
    io.ch(r.longestSurface);
    io.line(r.contNr, r.speedLimitAlt, r.longestRunway);
    io.line(r.lat, r.lon, r.magVar, r.elevation, r.speedLimit);
    io.text(r.recNavaid);
    io.text(r.recNavaidIcao);
    io.ch(r.publicMilitary);
    io.ch(r.daylight);
    io.ch(r.magTrue);
    io.line(r.transAlt, r.transLevel);
    io.text(r.timeZone);
    io.text(r.datum);
    io.text(r.name);
    io.text(r.fir);
    io.text(r.uir);
    io.line(r.fileRecord, r.fileCycle);
}

template <class Io>
void runwayFields(Io& io, GndRefRunway& r)
{
    io.mark(r.link.outside);
    io.text(r.custArea);
    io.text(r.ident);
    io.text(r.airportIdent);
    io.text(r.airportIcao);
    io.ch(r.subCode);
    io.line(r.contNr, r.length);
    io.ch(r.magTrue);
    io.line(r.bearing);
    io.line(r.lat, r.lon, r.gradient, r.ellipsoidHeight, r.thresholdElevation, r.displacement, r.crossingHeight,
            r.width);
    io.text(r.locIdent);
    io.ch(r.locClass);
    io.text(r.stopway);
    io.text(r.loc2Ident);
    io.ch(r.loc2Class);
    io.text(r.description);
    io.line(r.fileRecord, r.fileCycle);
}

template <class Io>
void routeLegFields(Io& io, AirRefRouteLeg& r)
{
    io.mark(r.link.outside);
    io.text(r.custArea);
    io.text(r.routeIdent);
    // The token form of older files is handled in the Reader; saving writes a number line.
    io.sequence(r.seqNr);
    io.text(r.fixIdent);
    io.text(r.fixIcao);
    io.ch(r.fixSection);
    io.ch(r.fixSubsection);
    io.line(r.contNr);
    io.text(r.descCode);
    io.ch(r.boundary);
    io.ch(r.routeType);
    io.ch(r.level);
    io.ch(r.direction);
    io.text(r.cruiseTable);
    io.ch(r.euIndicator);
    io.text(r.recNavaid);
    io.text(r.recNavaidIcao);
    io.text(r.rnp);
    io.line(r.theta, r.rho, r.outboundCourse, r.distance, r.inboundCourse);
    io.line(r.minAlt, r.minAlt2, r.maxAlt, r.fixRadius);
    io.line(r.fileRecord, r.fileCycle);
}

template <class Io>
void procLegFields(Io& io, RNavProcLeg& r)
{
    io.mark(r.link.outside);
    io.text(r.custArea);
    io.text(r.procIdent);
    io.text(r.airportIdent);
    io.text(r.airportIcao);
    io.ch(r.subsection);
    io.ch(r.routeType);
    io.text(r.transIdent);
    // Comes after the transition identifier, unlike in a route leg, where it directly follows the
    // route identifier; the two leg layouts are not interchangeable.
    io.sequence(r.seqNr);
    io.text(r.fixIdent);
    io.text(r.fixIcao);
    io.ch(r.fixSection);
    io.ch(r.fixSubsection);
    io.line(r.contNr);
    io.text(r.descCode);
    io.ch(r.turnDir);
    io.line(r.rnp);
    io.text(r.pathTerm);
    io.ch(r.turnValid);
    io.text(r.recNavaid);
    io.text(r.recNavaidIcao);
    io.line(r.arcRadius, r.theta, r.rho, r.course);
    io.ch(r.timeDist);
    io.line(r.holdDistTime);
    io.ch(r.altDesc);
    io.ch(r.atcIndicator);
    io.line(r.minAlt, r.maxAlt, r.transAlt, r.speedLimit, r.vertAngle);
    io.text(r.centerFix);
    io.text(r.centerFixIcao);
    io.ch(r.centerSection);
    io.ch(r.centerSubsection);
    io.ch(r.speedDesc);
    io.line(r.fileRecord, r.fileCycle);
}

// Only values above the limit change: 1e9 becomes 0, while the limit itself and negative distances
// stay.
void clampArc(RNavSpacePoint& point)
{
    if (point.arcDist > kArcDistanceLimit)
        point.arcDist = 0;
}

template <class Io>
void spacePointFields(Io& io, RNavSpacePoint& p)
{
    io.mark(p.outside);
    io.line(p.number);
    io.point(p.position);
    io.point(p.arcOrigin);
    // This call serves saving: it limits the distance before the line is written, and it changes
    // the point held in memory too. On loading it acts on the new point before its distance is
    // read, so it has no lasting effect.
    clampArc(p);
    io.line(p.arcDist, p.arcBearing, p.lowerLimit, p.upperLimit);
    // This call serves loading, where the distance has only just arrived from the line above.
    clampArc(p);
}

template <class Io>
void regionFields(Io& io, RNavRegion& r)
{
    io.mark(r.link.outside);
    io.text(r.custArea);
    io.ch(r.added);
    io.ch(r.flag2);
    // The area field stands twice in a region's record. Both places must be read to stay in step,
    // and the second value is the one kept.
    io.text(r.custArea);
    io.text(r.ident);
    io.text(r.address);
    io.ch(r.typeIndicator);
    io.line(r.seqNr, r.contNr);
    io.text(r.adjFir);
    io.text(r.adjUir);
    io.ch(r.speedUnits);
    io.ch(r.altUnits);
    io.ch(r.entryReport);
    io.text(r.boundaryVia);
    io.line(r.lat, r.lon, r.arcLat, r.arcLon);
    io.line(r.arcDist, r.arcBearing, r.firUpper, r.uirLower, r.uirUpper);
    io.text(r.cruiseTable);
    io.text(r.name);
    io.line(r.fileRecord, r.fileCycle);
    // Placed last so that older files, which end at the line before, still read; their regions
    // keep the class code a new record starts with.
    if (io.version() >= kRNavStars)
        io.line(r.classCode);
}

template <class Io>
void restrictFields(Io& io, RNavRestrict& r)
{
    io.mark(r.link.outside);
    io.text(r.custArea);
    io.text(r.icao);
    io.ch(r.restrictType);
    io.text(r.designation);
    io.ch(r.multiCode);
    io.line(r.seqNr, r.contNr);
    io.ch(r.level);
    io.ch(r.timeCode);
    io.ch(r.notam);
    io.text(r.boundaryVia);
    io.line(r.lat, r.lon, r.arcLat, r.arcLon);
    io.line(r.arcDist, r.arcBearing, r.upperLimit, r.lowerLimit);
    io.ch(r.lowerUnit);
    io.ch(r.upperUnit);
    io.text(r.name);
    io.line(r.fileRecord, r.fileCycle);
}

// Fields that an older version lacks are left untouched, so the display passed in must already
// hold usable values. loadSettings arranges this by working on a copy of the current settings.
template <class Io>
void displayFields(Io& io, RNavDisplay& d)
{
    TexBitmap& b = d.bitmap;
    // Holds the place of a number that is no longer kept: 0 is written, and whatever is read goes
    // into this local and is dropped.
    std::int32_t zero = 0;
    io.line(b.id, b.rotatable, zero, b.reserved[2], b.reserved[0], b.reserved[1], b.scale);
    io.text(b.code);
    io.text(b.name);
    io.text(b.file);
    io.line(d.useBitmap, d.textZoom, d.zoomFrom, d.scaleFrom, d.zoomTo, d.scaleTo, d.symbolColor, d.altSymbol);
    if (io.version() >= kRNavModes) {
        io.line(d.textMode, d.symbolMode);
        // These versions stored the two modes as plain on/off values. Off (0) becomes 1 and on
        // (any other number) becomes 2, so an old pair "0 1" loads as text mode 1 and symbol mode
        // 2.
        if (io.version() < kRNavOwnModes) {
            d.textMode = d.textMode ? 2 : 1;
            d.symbolMode = d.symbolMode ? 2 : 1;
        }
    }
    if (io.version() >= kRNavTextLine)
        io.line(d.textColor, d.font, d.stroked, d.lineWidth, d.textSize);
}

// The items of a list whose added flag is the value: their count line, then their records.
template <class T, class Fields>
void writeList(FILE* file, const DArray<T>& list, int added, Fields fields)
{
    // The count uses the same test as the loop below. If the two differed, the reader would take
    // the next section's lines for records or leave records unread.
    saveNumbers(file, static_cast<int>(std::count_if(list.begin(), list.end(),
                                                     [added](const T* item) { return item->added == added; })));
    Writer out(file);
    for (T* item : list)
        if (item->added == added)
            fields(out, *item);
}

// Reads a count line and that many records, each added to the list whole.
template <class T, class Fields>
void readList(Reader& in, DArray<T>& list, int added, const char* what, Fields fields)
{
    const int count = in.count(what);
    list.reserve(list.nbElem() + count);
    for (int i = 0; i < count && in.ok(); ++i) {
        // The unique_ptr owns the record until it was read whole; a record that breaks midway is
        // deleted here and never reaches the list.
        auto item = std::make_unique<T>();
        item->added = static_cast<char>(added);
        fields(in, *item);
        if (in.ok())
            list.addElem(item.release(), MULTIPLE);
    }
}

// The legs of an airway or procedure: a count line, then the records.
template <class Leg, class Fields>
void writeLegs(FILE* file, const DArray<Leg>& legs, Fields fields)
{
    // Legs are not filtered by an added flag: the airway or procedure that holds them decides for
    // all of its legs.
    saveNumbers(file, legs.nbElem());
    Writer out(file);
    for (Leg* leg : legs)
        fields(out, *leg);
}

template <class Leg, class Fields, class Keep>
void readLegs(Reader& in, const char* what, Fields fields, Keep keep)
{
    const int count = in.count(what);
    for (int i = 0; i < count && in.ok(); ++i) {
        auto leg = std::make_unique<Leg>();
        fields(in, *leg);
        // Ownership passes to keep, which has to store the leg or delete it.
        if (in.ok())
            keep(leg.release());
    }
}

// The section flag line; 0 once broken.
int sectionFlag(Reader& in)
{
    // After a break each further call gives 0 as well, so readSections skips its remaining
    // sections without testing for the failure itself.
    std::int32_t flag = 0;
    in.line(flag);
    return in.ok() ? flag : 0;
}

// The settings version line, alone on its line: the switch bytes follow it at once.
bool readVersionLine(FILE* file, int& version)
{
    char line[40];
    if (!readBoundedLine(file, line, sizeof line))
        return false;
    const char* begin = line;
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    const char* end = begin + std::strlen(begin);
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r'))
        --end;
    // Blanks around the number were trimmed above, so it must fill the rest of the line: " 12 \r"
    // gives 12, while "12a" and an empty line are refused.
    auto [ptr, ec] = std::from_chars(begin, end, version);
    return ec == std::errc() && ptr == end && ptr != begin;
}

bool fileExists(const std::string& path)
{
    struct stat info;
    // A folder of the same name does not count as a file, and an empty path is refused before stat
    // is asked.
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string slashed(const char* path)
{
    // A null path becomes an empty text, so callers can pass on what they were given unchecked.
    std::string text = path ? path : "";
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// The file in the open database's folder; empty when no database is open.
std::string inDatabaseFolder(const std::string& fileName)
{
    const Preferences& preferences = programPreferences();
    if (!*preferences.databaseName || fileName.empty())
        return {};
    const std::string folder = pathInside(preferences.databasePath, preferences.databaseName);
    return folder.empty() ? std::string() : folder + "/" + fileName;
}

} // namespace

// The version, the raw switch bytes and then the displays. kRNavDisplayOrder must follow the
// sequence loadSettings reads for the current version: navaids to enroutes, SIDs, STARs, runways,
// approaches, regions, restrictive areas.
void RNavDb::saveSettings(FILE* file) const
{
    saveNumbers(file, kRNavVersion);
    std::fwrite(settings.switches, 1, kRNavSwitches, file);
    Writer out(file);
    // The shared field list takes a non-const record because the Reader fills it; with a Writer,
    // displayFields leaves the display as it is.
    for (int index : kRNavDisplayOrder)
        displayFields(out, const_cast<RNavDisplay&>(settings.displays[index]));
}

int RNavDb::loadSettings(FILE* file, int* version)
{
    int read = 0;
    if (!readVersionLine(file, read))
        return readFailure(file, "the navigation settings version");
    // Comes before the test for a newer version, so a number above this threshold is mapped to its
    // real version and not refused as too new. The mapped version is also what the caller gets
    // back.
    if (read > kRNavSettingsWrapped)
        read = kRNavWrappedVersion;
    if (read > kRNavVersion) {
        guiLogPrintf("%s: the navigation settings version %d is newer than this build reads (%d)\n",
                     streamPlace(file).c_str(), read, kRNavVersion);
        return 0;
    }
    // Starting from the current settings means that whatever an older file does not contain keeps
    // its present value, and a failure further down leaves the settings unchanged.
    RNavSettings loaded = settings;
    // Older files hold one switch byte fewer; the last switch then keeps its present value. Asking
    // for the full number would eat the first byte of the display that follows.
    const std::size_t switches = read >= kRNavAllSwitches ? kRNavSwitches : kRNavSwitches - 1;
    if (std::fread(loaded.switches, 1, switches, file) != switches)
        return readFailure(file, "the navigation display switches");
    Reader in(file, read);
    auto display = [&](int index) {
        displayFields(in, loaded.displays[index]);
        loaded.displays[index].bitmap.reserved[2] = 0;
    };
    // Relies on the display indices from navaids to enroutes being consecutive and in file order.
    for (int index = DSP_NAVAIDS; index <= DSP_ENROUTES; ++index)
        display(index);
    if (read >= kRNavDisplaySids) {
        display(DSP_SIDS);
        // Files from before STARs had their own display show them with the settings of the SIDs,
        // which must therefore be read first.
        if (read >= kRNavDisplayStars)
            display(DSP_STARS);
        else
            loaded.displays[DSP_STARS] = loaded.displays[DSP_SIDS];
        display(DSP_RUNWAYS);
    }
    if (read >= kRNavDisplayApproaches)
        display(DSP_APPROACHES);
    if (read >= kRNavDisplaySpaces) {
        display(DSP_REGIONS);
        display(DSP_RESTRICTS);
    }
    if (!in.ok())
        return 0;
    settings = loaded;
    if (version)
        *version = read;
    return 1;
}

void RNavDb::writeProcedures(FILE* file, const DArray<AirRefProcedure>& list, int added) const
{
    saveNumbers(file, static_cast<int>(std::count_if(list.begin(), list.end(), [added](const AirRefProcedure* item) {
                    return item->added == added;
                })));
    for (const AirRefProcedure* procedure : list)
        if (procedure->added == added)
            writeProcedure(file, procedure);
}

void RNavDb::writeProcedure(FILE* file, const AirRefProcedure* procedure) const
{
    saveString(file, procedure->ident);
    saveString(file, procedure->airportIdent);
    saveString(file, procedure->airportIcao);
    saveNumbers(file, procedure->type);
    writeLegs(file, procedure->legs, [](Writer& out, RNavProcLeg& leg) { procLegFields(out, leg); });
}

// A section flag says whether the container exists, not whether any item matches: a container
// without matching items still writes its flag 1 and a count of 0 for each list.
void RNavDb::writeItems(FILE* file, int added) const
{
    saveNumbers(file, geo_ ? 1 : 0);
    if (geo_) {
        writeList(file, geo_->navaids, added, [](Writer& out, GeoRefNavaid& r) { navaidFields(out, r); });
        writeList(file, geo_->waypoints, added, [](Writer& out, GeoRefWaypoint& r) { waypointFields(out, r); });
        writeList(file, geo_->holdings, added, [](Writer& out, GeoRefHolding& r) { holdingFields(out, r); });
    }
    saveNumbers(file, gnd_ ? 1 : 0);
    if (gnd_) {
        writeList(file, gnd_->airports, added, [](Writer& out, GndRefAirport& r) { airportFields(out, r); });
        writeList(file, gnd_->runways, added, [](Writer& out, GndRefRunway& r) { runwayFields(out, r); });
    }
    saveNumbers(file, airways_ ? 1 : 0);
    if (airways_) {
        // The airway's own identifier comes first, then its legs through a Writer of their own, so
        // the one passed in is not needed.
        writeList(file, airways_->enroutes, added, [file](Writer&, AirRefEnroute& airway) {
            saveString(file, airway.ident);
            writeLegs(file, airway.legs, [](Writer& out, AirRefRouteLeg& leg) { routeLegFields(out, leg); });
        });
        // The order SIDs, STARs, approaches is the one readSections expects for the current
        // version.
        writeProcedures(file, airways_->sids, added);
        writeProcedures(file, airways_->stars, added);
        writeProcedures(file, airways_->approaches, added);
    }
    saveNumbers(file, spaces_ ? 1 : 0);
    if (spaces_) {
        auto points = [file](const DArray<RNavSpacePoint>& list) {
            writeLegs(file, list, [](Writer& out, RNavSpacePoint& p) { spacePointFields(out, p); });
        };
        writeList(file, spaces_->regions, added, [&](Writer& out, RNavRegion& r) {
            regionFields(out, r);
            points(r.points);
        });
        writeList(file, spaces_->restricts, added, [&](Writer& out, RNavRestrict& r) {
            restrictFields(out, r);
            points(r.points);
        });
    }
    // This is the member that a load brought in, not the format version; readSections ends by
    // reading it back.
    saveNumbers(file, version);
}

AirRefEnroute* RNavDb::addRouteLeg(AirRefRouteLeg* leg, int added)
{
    DArray<AirRefEnroute>& airways = makeAirways().enroutes;
    AirRefEnroute* airway = nullptr;
    // Searched from the end because the legs of one airway come one after another, so the match is
    // usually the last airway added. An airway found keeps its own added flag, whatever the leg
    // was read with.
    for (int i = airways.nbElem() - 1; i >= 0 && !airway; --i)
        if (strSame(airways[i]->ident, leg->routeIdent))
            airway = airways[i];
    if (!airway) {
        airway = new AirRefEnroute();
        airway->added = static_cast<char>(added);
        setField(airway->ident, leg->routeIdent);
        airways.addElem(airway, MULTIPLE);
    }
    airway->legs.addElem(leg, MULTIPLE);
    return airway;
}

AirRefProcedure* RNavDb::addProcLeg(RNavProcLeg* leg, int type, int added)
{
    RNavAirways& lists = makeAirways();
    DArray<AirRefProcedure>* list = type == kProcSid    ? &lists.sids
                                    : type == kProcStar ? &lists.stars
                                    : type == kProcApproach ? &lists.approaches
                                                            : nullptr;
    if (!list) {
        // This method owns the leg from the call on, so a leg that fits no list has to be freed
        // here.
        delete leg;
        return nullptr;
    }
    AirRefProcedure* procedure = nullptr;
    for (int i = list->nbElem() - 1; i >= 0 && !procedure; --i) {
        AirRefProcedure* other = (*list)[i];
        // All three identifiers have to agree, as procedures of the same name can belong to
        // different airports. The type needs no comparison because it already chose the list.
        if (strSame(other->ident, leg->procIdent) && strSame(other->airportIdent, leg->airportIdent)
            && strSame(other->airportIcao, leg->airportIcao))
            procedure = other;
    }
    if (!procedure) {
        procedure = new AirRefProcedure();
        procedure->added = static_cast<char>(added);
        procedure->type = static_cast<std::int16_t>(type);
        setField(procedure->ident, leg->procIdent);
        setField(procedure->airportIdent, leg->airportIdent);
        setField(procedure->airportIcao, leg->airportIcao);
        list->addElem(procedure, MULTIPLE);
    }
    procedure->legs.addElem(leg, MULTIPLE);
    return procedure;
}

bool RNavDb::readSections(FILE* file, int v, int added)
{
    Reader in(file, v);
    // Reads into this database directly and may leave it half filled when the file breaks. Callers
    // therefore run it on a temporary RNavDb and take the items only when it returns true.
    if (sectionFlag(in)) {
        RNavGeoRef& geo = makeGeoRef();
        readList(in, geo.navaids, added, "navaids", [](Reader& r, GeoRefNavaid& item) { navaidFields(r, item); });
        readList(in, geo.waypoints, added, "waypoints",
                 [](Reader& r, GeoRefWaypoint& item) { waypointFields(r, item); });
        readList(in, geo.holdings, added, "holdings", [](Reader& r, GeoRefHolding& item) { holdingFields(r, item); });
    }
    if (sectionFlag(in)) {
        RNavGndRef& gnd = makeGndRef();
        readList(in, gnd.airports, added, "airports", [](Reader& r, GndRefAirport& item) { airportFields(r, item); });
        // The runway list came with a later version; in older files the next line is already the
        // flag of the airways section.
        if (v >= kRNavRunways)
            readList(in, gnd.runways, added, "runways", [](Reader& r, GndRefRunway& item) { runwayFields(r, item); });
    }
    if (sectionFlag(in)) {
        makeAirways();
        const int airways = in.count("airways");
        for (int i = 0; i < airways && in.ok(); ++i) {
            char ident[sizeof(AirRefEnroute::ident)];
            // Read only to step over the field. The airway is made by addRouteLeg from the route
            // identifier in each leg, so an entry without legs creates none.
            in.text(ident);
            readLegs<AirRefRouteLeg>(in, "route legs", [](Reader& r, AirRefRouteLeg& leg) { routeLegFields(r, leg); },
                                     [&](AirRefRouteLeg* leg) { addRouteLeg(leg, added); });
        }
        auto procedures = [&](const char* what) {
            const int count = in.count(what);
            for (int i = 0; i < count && in.ok(); ++i) {
                char ident[sizeof(AirRefProcedure::ident)];
                char airport[sizeof(AirRefProcedure::airportIdent)];
                char icao[sizeof(AirRefProcedure::airportIcao)];
                in.text(ident);
                in.text(airport);
                in.text(icao);
                // Files from before approaches store no type for a procedure, and their only group
                // is the SIDs. From then on the stored type, not the group being read, chooses the
                // list a leg goes to.
                std::int16_t type = kProcSid;
                if (v >= kRNavApproaches)
                    in.line(type);
                readLegs<RNavProcLeg>(in, "procedure legs", [](Reader& r, RNavProcLeg& leg) { procLegFields(r, leg); },
                                      [&](RNavProcLeg* leg) { addProcLeg(leg, type, added); });
            }
        };
        // What follows the airways depends on the version: nothing before runways, then SIDs, then
        // SIDs and approaches, and from STARs on SIDs, STARs and approaches. The STARs came
        // between the two older groups, hence the separate branches.
        if (v >= kRNavRunways)
            procedures("SIDs");
        if (v >= kRNavApproaches && v < kRNavStars)
            procedures("approaches");
        if (v >= kRNavStars) {
            procedures("STARs");
            procedures("approaches");
        }
    }
    // The flag is read before the version is tested, because its line has to be consumed in either
    // case to reach the version word at the end.
    if (sectionFlag(in) && v >= kRNavAirspaces) {
        RNavSpaces& spaces = makeSpaces();
        auto points = [&](DArray<RNavSpacePoint>& list) {
            // Uses the same Reader as the region or area around it, so a broken point also makes
            // that whole item be discarded.
            readLegs<RNavSpacePoint>(in, "boundary points", [](Reader& r, RNavSpacePoint& p) { spacePointFields(r, p); },
                                     [&](RNavSpacePoint* p) { list.addElem(p, MULTIPLE); });
        };
        readList(in, spaces.regions, added, "regions", [&](Reader& r, RNavRegion& item) {
            regionFields(r, item);
            points(item.points);
        });
        readList(in, spaces.restricts, added, "restrictive areas", [&](Reader& r, RNavRestrict& item) {
            restrictFields(r, item);
            points(item.points);
        });
    }
    // Also the last check on completeness: a file cut off before this line fails as a whole.
    in.line(version);
    return in.ok();
}

void RNavDb::takeItems(RNavDb& from, int added)
{
    if (!added) {
        // Each section read replaces the one held.
        dropContainers(from.geo_, from.gnd_, from.airways_, from.spaces_);
        auto take = [](auto*& to, auto*& container) {
            // Setting the source pointer to null keeps the destructor of the temporary database
            // from deleting the container now held here. A section that was not read leaves the
            // held one in place.
            if (container)
                to = std::exchange(container, nullptr);
        };
        take(geo_, from.geo_);
        take(gnd_, from.gnd_);
        take(airways_, from.airways_);
        take(spaces_, from.spaces_);
        return;
    }
    auto move = [](auto& to, auto& list) {
        for (auto* item : list)
            to.addElem(item, MULTIPLE);
        // The emptying has to leave the items alive: they belong to the receiving list now, and
        // the source database is destroyed soon after.
        list.reset(MKEEP);
    };
    if (from.geo_) {
        RNavGeoRef& geo = makeGeoRef();
        move(geo.navaids, from.geo_->navaids);
        move(geo.waypoints, from.geo_->waypoints);
        move(geo.holdings, from.geo_->holdings);
    }
    if (from.gnd_) {
        RNavGndRef& gnd = makeGndRef();
        move(gnd.airports, from.gnd_->airports);
        move(gnd.runways, from.gnd_->runways);
    }
    if (from.airways_) {
        makeAirways();
        // Legs join the airways and procedures held, as if read here.
        for (AirRefEnroute* airway : from.airways_->enroutes) {
            // Only the legs move. The emptied airway objects stay in the source database and go
            // with it, and addRouteLeg finds or makes the airway here.
            for (AirRefRouteLeg* leg : airway->legs)
                addRouteLeg(leg, added);
            airway->legs.reset(MKEEP);
        }
        for (auto* list : {&from.airways_->sids, &from.airways_->stars, &from.airways_->approaches})
            for (AirRefProcedure* procedure : *list) {
                for (RNavProcLeg* leg : procedure->legs)
                    addProcLeg(leg, procedure->type, added);
                // The legs now belong to procedures of this database, or were deleted by
                // addProcLeg, so this list must let go of them before its procedure is destroyed.
                procedure->legs.reset(MKEEP);
            }
    }
    if (from.spaces_) {
        RNavSpaces& spaces = makeSpaces();
        move(spaces.regions, from.spaces_->regions);
        move(spaces.restricts, from.spaces_->restricts);
    }
}

// Neither sorts the lists nor resolves the fixes of the new items; process does that, and the
// binary searches depend on it.
int RNavDb::readItems(FILE* file, int v, int added)
{
    RNavDb fresh;
    const int read = fresh.readSections(file, v, added);
    if (read) {
        takeItems(fresh, added);
        version = fresh.version;
    }
    select(nullptr, RNAV_NONE);
    return read;
}

int RNavDb::save(const char* path, int merge)
{
    // Backslashes are turned before the name is tested, so "nav\base" is saved as "nav/base.rnav".
    std::string name = slashed(path);
    if (name.find(".rnav") == std::string::npos)
        name += ".rnav";
    // The merged items are written as ordinary ones; they stay added when the file is not.
    const std::vector<char*> merged = merge ? takeAddedFlags() : std::vector<char*>();
    SaveFile out(name);
    bool written = out.open();
    if (written) {
        saveNumbers(out.file(), kRNavVersion);
        // The settings begin with a version line of their own, so the number stands twice in a
        // row. open uses the first for the item sections, and loadSettings uses the second for the
        // settings.
        saveSettings(out.file());
        writeItems(out.file(), 0);
        written = out.commit();
    }
    if (!written) {
        guiLogPrintf("RNav: cannot save %s\n", out.errorText().c_str());
        // The pointers lead into items still held, which is valid because nothing since
        // takeAddedFlags has deleted one.
        for (char* flag : merged)
            *flag = 1;
    }
    return written ? 1 : 0;
}

std::string RNavDb::findFile(const char* path)
{
    const std::string given = slashed(path);
    const std::string fileName = fileOfPath(given.c_str());
    // For "D:\nav\world.rnav" the candidates are "D:/nav/world.rnav", then world.rnav in the data
    // folder's RNav folder, then in the open database's folder. Without a file name the last two
    // are empty and fileExists refuses them.
    for (const std::string& candidate :
         {given, fileName.empty() ? std::string() : std::string(getDataDir()) + "/RNav/" + fileName,
          inDatabaseFolder(fileName)})
        if (fileExists(candidate))
            return candidate;
    return {};
}

int RNavDb::open(const char* path)
{
    clear();
    const std::string found = findFile(path);
    FILE* file = found.empty() ? nullptr : std::fopen(found.c_str(), "r");
    if (!file) {
        guiLogPrintf("RNav: cannot find the navigation database <%s>\n", path ? path : "");
        select(nullptr, RNAV_NONE);
        return 0;
    }
    // A new database starts with default settings, so whatever an older file lacks comes from the
    // defaults and not from the database that was open before.
    RNavDb fresh;
    int fileVersion = 0;
    int read = 0;
    if (loadNumbers(file, fileVersion) != 1) {
        readFailure(file, "the navigation database version");
    } else if (fileVersion > kRNavVersion) {
        guiLogPrintf("%s: the navigation database version %d is newer than this build reads (%d)\n",
                     streamPlace(file).c_str(), fileVersion, kRNavVersion);
    } else {
        // The sections follow the settings in the stream, so they can be read only when the
        // settings were taken whole.
        read = fresh.loadSettings(file) && fresh.readSections(file, fileVersion, 0);
    }
    std::fclose(file);
    if (read) {
        settings = fresh.settings;
        takeItems(fresh, 0);
        version = fresh.version;
    }
    select(nullptr, RNAV_NONE);
    return read;
}

void RNavRep::setName(const char* text)
{
    setIdent(name, text, "navigation database name");
    // The stored name holds no spaces: "World Nav" becomes "World_Nav".
    std::replace(name, name + std::strlen(name), ' ', '_');
}

// Gives no result to test. Afterwards the path and name are both empty when no path was given or
// no file was found; a file found but not readable leaves the name "ErrorRNav" and no path.
void RNavRep::setFile(const char* path)
{
    RNavDb::clear();
    name[0] = '\0';
    setPath(nullptr);
    if (!path || !*path)
        return;
    std::string file = findFile(path);
    if (file.empty())
        return;
    setPath(file.c_str());
    openFile();
}

// Loads the file again without losing the items the user added: they go to a temporary file, the
// database is emptied and reopened, and they join the new items before process links everything.
void RNavRep::reread(const char* path)
{
    FILE* kept = nullptr;
    if (countAdded() > 0) {
        kept = std::tmpfile();
        if (kept) {
            writeItems(kept, 1);
            // Writes are buffered, so a full disk may show only at the flush. Checking it before
            // clear matters because from then on the temporary file is the only copy of the added
            // items.
            if (std::fflush(kept) != 0 || std::ferror(kept)) {
                std::fclose(kept);
                kept = nullptr;
            }
        }
        if (!kept) {
            guiLogPrintf("RNav: cannot keep the added items aside; %s is not read again\n", path ? path : "");
            return;
        }
        // The C library requires repositioning between writing and reading the same stream, and
        // the reading has to begin at the first section flag.
        std::rewind(kept);
    }
    clear();
    setFile(path);
    if (kept) {
        // writeItems stores no format version, so the one it writes by has to be given here.
        if (!readItems(kept, kRNavVersion, 1))
            guiLogPrintf("RNav: the added items could not be read back\n");
        std::fclose(kept);
    }
    process();
}

int RNavRep::openFile()
{
    RNavDb::clear();
    if (!path_)
        return 0;
    // slashed returns its own copy, which lasts until setPath is done, so path_ can be its source
    // as well as its target.
    setPath(slashed(path_).c_str());
    std::string fileName = fileOfPath(path_);
    // Five characters are the length of ".rnav": "world.rnav" gives the name "world".
    if (fileName.ends_with(".rnav"))
        fileName.resize(fileName.size() - 5);
    setName(fileName.c_str());
    if (open(path_))
        return 1;
    setName("ErrorRNav");
    setPath(nullptr);
    return 0;
}

// Writes only the added items. The others are represented by the file's path and come from that
// file again on load, so the sequence here must match what load reads.
void RNavRep::save(FILE* file) const
{
    saveString(file, name);
    saveString(file, path_);
    saveSettings(file);
    saveNumbers(file, hidden);
    saveNumbers(file, params[0], params[1], params[2], itemCounter);
    saveNumbers(file, kRNavVersion);
    writeItems(file, 1);
}

int RNavRep::load(FILE* file, int dbVersion)
{
    const char* token = loadString(file);
    if (!*token && std::feof(file))
        return readFailure(file, "the navigation database name");
    setName(token);
    std::string path = slashed(loadString(file));
    // An empty path is valid and means a database without a file; only together with the end of
    // the stream is it an error.
    if (path.empty() && std::feof(file))
        return readFailure(file, "the navigation database file");
    // Has to come before the rest: opening the file clears the database and brings the file's own
    // settings, which those saved in this stream then replace.
    setFile(path.c_str());
    int settingsVersion = 0;
    if (!loadSettings(file, &settingsVersion))
        return 0;
    if (loadNumbers(file, hidden) != 1)
        return readFailure(file, "the navigation hidden flag");
    if (dbVersion >= kVersionRNavParameters) {
        // The counter joined the three parameters on the same line in a later version. With three
        // numbers expected, itemCounter keeps the value it has.
        const int wanted = dbVersion >= kVersionRNavCounter ? 4 : 3;
        const int got = wanted == 4 ? loadNumbers(file, params[0], params[1], params[2], itemCounter)
                                    : loadNumbers(file, params[0], params[1], params[2]);
        if (got != wanted)
            return readFailure(file, "the navigation database parameters");
    }
    if (dbVersion < kVersionRNavItems)
        return 1;
    // Streams that store no version for the items go by the version of the settings block, as
    // loadSettings reported it after its mapping.
    int itemsVersion = settingsVersion;
    if (dbVersion >= kVersionRNavItemsVersion && loadNumbers(file, itemsVersion) != 1)
        return readFailure(file, "the navigation items version");
    if (itemsVersion > kRNavVersion) {
        guiLogPrintf("%s: the navigation items version %d is newer than this build reads (%d)\n",
                     streamPlace(file).c_str(), itemsVersion, kRNavVersion);
        return 0;
    }
    // With the added flag 1 the items join those the file supplied; with 0 each section would
    // replace them.
    return readItems(file, itemsVersion, 1);
}
