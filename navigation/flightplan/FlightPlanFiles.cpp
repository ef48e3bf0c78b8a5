// The flight-plan files: the native record (.fpl), the exchange file (.xml), the simplified list
// of points (.txt) and, read only, the X-Plane route (.fms).

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Format.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "core/Xml.h"
#include "database/SqlExchange.h"
#include "navigation/flightplan/FPlanList.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/NavUnits.h"
#include "navigation/Navigation.h"
#include "navigation/rnav/RNavDb.h"

namespace {

constexpr const char* kImportTitle = "Import Flight-Plan";
// Knots per m/s.
constexpr double kKnotsPerMps = 1.9438461717893492;
// The X-Plane layout whose header runs up to its "NUMENR" line and whose rows carry a via column.
constexpr int kFmsNamedHeader = 1100;
constexpr int kFmsHeaderLines = 4;
// A leg shorter than this has no direction of its own.
constexpr double kNoLeg = 1e-7;

// Lets unique_ptr close the file on every way out of a reader, early returns included.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<FILE, FileCloser>;

// The file opened for reading; null, logged, when it cannot be.
OpenFile openToRead(const std::string& path)
{
    OpenFile file(std::fopen(path.c_str(), "r"));
    if (!file)
        guiLogPrintf("%s: cannot open the flight plan\n", path.c_str());
    return file;
}

// A new document of the XML writer and reader, and one again when the reading or writing ends.
struct XmlDocument {
    // xmlReset takes no argument: the XML functions share one state, so what an earlier document
    // left behind would otherwise reach into this one. Copying is barred, as the end of a copy
    // would reset a document still in use.
    XmlDocument() { xmlReset(); }
    ~XmlDocument() { xmlReset(); }
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;
};

// The whole text as a number; false when it is none (or, unless finite is false, not finite).
template <class T>
bool parseNumber(std::string_view text, T& value, bool finite = true)
{
    // from_chars takes neither leading blanks nor a plus sign, so both are stripped first: " +12.5
    // " reads as 12.5.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T read{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    // The number must reach the end of the text: "12x" fails, as does "12.5" for an int and a
    // number too large for T. In these cases value keeps what it held.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return false;
    if constexpr (std::is_floating_point_v<T>)
        if (finite && !std::isfinite(read))
            return false;
    value = read;
    return true;
}

// A number of a text, 0 when it is none; "nan" and "inf" stand, for the reader to refuse.
template <class T>
T numberOr0(const char* text)
{
    T value = 0;
    parseNumber(text ? text : "", value, false);
    return value;
}

WCoord flatOfGeodetic(double lat, double lon, double height)
{
    WCoord position(WC_LLA, lat, lon, height);
    position.toFlat();
    return position;
}

WCoord geodeticOf(const WCoord& position)
{
    WCoord geodetic = position;
    geodetic.convert(WC_LLA);
    return geodetic;
}

// Peeks at one character, because feof turns true only after a read has failed; the character goes
// back for the next reader.
bool atEnd(FILE* file)
{
    const int c = std::fgetc(file);
    if (c == EOF)
        return true;
    std::ungetc(c, file);
    return false;
}

// Whether the file declares a document type or an entity, which no flight-plan file does: such a
// file is not read (logged). The file is read again from its start.
bool declaresEntities(FILE* file, const std::string& path)
{
    std::string line;
    bool found = false;
    while (!found && readWholeLine(file, line)) {
        std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::toupper(c); });
        found = line.find("<!DOCTYPE") != std::string::npos || line.find("<!ENTITY") != std::string::npos;
    }
    // Also clears the end-of-file mark the search may have left, so that xmlPeekTag can look at
    // the first line.
    std::rewind(file);
    if (found)
        guiLogPrintf("%s: declares a document type or an entity: not read\n", path.c_str());
    return found;
}

// The exchange file line by line in the writer's order: each read takes one line, whose value
// counts only when the line carries the tag expected.
struct XmlLines {
    FILE* file;

    const char* text(const char* tag) const { return xmlReadValue(file, tag); }
    double number(const char* tag) const { return numberOr0<double>(text(tag)); }
    long integer(const char* tag) const { return numberOr0<long>(text(tag)); }
    // An opening or closing line.
    void pass() const { xmlReadValue(file, nullptr); }
};

// Runs of blanks count as one separator, and a carriage return is one too, so Windows line ends do
// not cling to the last field. The fields are views into row and hold only as long as its text
// does.
std::vector<std::string_view> fieldsOf(std::string_view row)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < row.size()) {
        const std::size_t start = row.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(row.find_first_of(" \t\r", start), row.size());
        fields.push_back(row.substr(start, end - start));
        at = end;
    }
    return fields;
}

// Kinds not listed, 28 for example, become RNAV_NONE: relink then finds no record, and linkListed
// looks for the nearest one of that name.
int fmsKind(int type)
{
    switch (type) {
    case 1: return RNAV_AIRPORT;
    case 2:
    case 3: return RNAV_NAVAID;
    case 11: return RNAV_WAYPOINT;
    default: return RNAV_NONE;
    }
}

// Links a point of a listed file to a record the database holds, the database left as it
// stands: by its kind and codes; an end point to the nearest airport of its name; else to the
// nearest record of its name, whose kind and ICAO code it takes. False when none is found: the
// point keeps the file's position.
bool linkListed(FlightPoint& point, RNavDb& rnav)
{
    // Force 0 keeps a record found here where it is; update, at the end of relink, moves the point
    // to the record instead.
    point.relink(&rnav, 0, MissingRecord::Leave);
    if (point.link)
        return true;
    RNavNearest found;
    const RNavLink* link =
        point.refKind == RNAV_AIRPORT ? rnav.findNearestAirport(point.pos, point.name, found) : nullptr;
    // An end point that is no known airport gets here too, and can still take the kind of the
    // nearest record bearing its name.
    if (!link)
        link = rnav.findNearest(point.pos, point.name, found);
    if (!link)
        return false;
    point.link = found.item;
    // relink has already run its update, so the position is taken over by hand. The kind has to
    // follow the record as well, since update casts link by refKind.
    point.pos = link->world;
    point.refKind = found.kind;
    setField(point.icao, found.icao);
    return true;
}

std::string lineOf(const std::string& path, int line)
{
    return path + ":" + std::to_string(line);
}

} // namespace

// FlightPoint::readXml takes these lines one by one in this order, so a line added, dropped or
// moved here has to change there too. Positions go out as degrees. The terminator's height is left
// out and reads back as 0, and the link is not written: the plan's readXml looks the records up
// anew.
void FlightPoint::writeXml(FILE* file) const
{
    xmlOpen(file, "FPoint");
    xmlWriteString(file, "Name", name);
    xmlOpen(file, "Terminator");
    xmlWriteInt(file, "type", terminator);
    xmlWriteInt(file, "way", way);
    const WCoord term = geodeticOf(termPos);
    xmlWriteDouble(file, "latitude", term.x);
    xmlWriteDouble(file, "longitude", term.y);
    xmlWriteDouble(file, "distance", termDistance);
    xmlWriteDouble(file, "bearing", termBearing);
    xmlWriteDouble(file, "radius", termRadius);
    xmlWriteDouble(file, "altitude", termAltitude);
    xmlClose(file, "Terminator");
    xmlWriteInt(file, "overfly", overfly);
    xmlWriteInt(file, "procedure", procedure);
    xmlWriteString(file, "icao", icao);
    xmlWriteString(file, "desc", desc);
    xmlWriteString(file, "runway", runway);
    xmlWriteString(file, "SidStar", SidStar);
    xmlWriteString(file, "via", via);
    const WCoord at = geodeticOf(pos);
    xmlWriteDouble(file, "pos_lat", at.x);
    xmlWriteDouble(file, "pos_lon", at.y);
    xmlWriteDouble(file, "pos_alt", at.z);
    xmlWriteDouble(file, "frequency", frequency);
    xmlWriteDouble(file, "speed", speed);
    xmlWriteDouble(file, "track", track);
    xmlWriteDouble(file, "distance", distance);
    xmlWriteDouble(file, "altitude", altitude);
    xmlWriteDouble(file, "eta", eta);
    xmlWriteInt(file, "type", refKind);
    xmlWriteString(file, "remark", remark_ ? remark_.get() : "");
    xmlClose(file, "FPoint");
}

int FlightPoint::readXml(FILE* file)
{
    const long start = std::ftell(file);
    const XmlLines in{file};
    in.pass();
    copyName(in.text("Name"), 0);
    in.pass();
    terminator = static_cast<std::int32_t>(in.integer("type"));
    way = static_cast<std::int32_t>(in.integer("way"));
    const double termLat = in.number("latitude");
    const double termLon = in.number("longitude");
    termPos = flatOfGeodetic(termLat, termLon, 0);
    termDistance = static_cast<float>(in.number("distance"));
    termBearing = static_cast<float>(in.number("bearing"));
    termRadius = static_cast<float>(in.number("radius"));
    termAltitude = static_cast<float>(in.number("altitude"));
    in.pass();
    overfly = static_cast<std::int16_t>(in.integer("overfly"));
    procedure = static_cast<std::int16_t>(in.integer("procedure"));
    cutInto(icao, in.text("icao"), name, "ICAO code");
    cutInto(desc, in.text("desc"), name, "description");
    cutInto(runway, in.text("runway"), name, "runway");
    cutInto(SidStar, in.text("SidStar"), name, "procedure");
    cutInto(via, in.text("via"), name, "transition");
    const double lat = in.number("pos_lat");
    const double lon = in.number("pos_lon");
    const double height = in.number("pos_alt");
    pos = flatOfGeodetic(lat, lon, height);
    frequency = static_cast<float>(in.number("frequency"));
    speed = static_cast<float>(in.number("speed"));
    track = static_cast<float>(in.number("track"));
    distance = static_cast<float>(in.number("distance"));
    altitude = static_cast<float>(in.number("altitude"));
    eta = static_cast<float>(in.number("eta"));
    refKind = static_cast<std::int32_t>(in.integer("type"));
    const char* text = in.text("remark");
    setRemark(*text ? text : nullptr);
    in.pass();
    // 0 is also what a missing or unreadable line gives, so it becomes the turn side 1 instead of
    // being kept.
    if (way == 0)
        way = 1;
    // Checked after the closing line has been read and not on the way, so a refused point has used
    // up its own lines. Since numberOr0 lets nan and inf through, this is where they are refused.
    if (!onEarth(lat, lon, altitude, speed) || !onEarth(termLat, termLon, termAltitude, 0)
        || !allFinite(height, termDistance, termBearing, termRadius, frequency, track, distance, eta))
        return readFailure(file, kOffEarth, start);
    return name[0] ? 1 : 0;
}

// Eight tokens a point: name, ICAO code, latitude, longitude, feet, knots and two fixed ones.
// Metres and metres per second are converted on the way out: a speed of 100 is written as about
// 194.38.
void FlightPoint::writeTxt(FILE* file) const
{
    const WCoord at = geodeticOf(pos);
    // A linked point stands at its record on the ground: the height flown is its altitude.
    const double height = link ? altitude : at.z;
    saveString(file, name);
    saveString(file, icao);
    saveNumbers(file, at.x);
    saveNumbers(file, at.y);
    saveNumbers(file, height * kFeetPerMetre);
    saveNumbers(file, speed * kKnotsPerMps);
    saveString(file, "0");
    saveString(file, "C");
}

// Gives -1 at the end of the file, 1 for a point to keep and 0 for one without a name. The plan's
// loop stops at -1 alone, so a nameless point in the middle does not end the reading.
int FlightPoint::readTxt(FILE* file)
{
    const long start = std::ftell(file);
    const std::string pointName = loadString(file);
    if (pointName.empty() && std::feof(file))
        return -1;
    copyName(pointName.c_str(), 0);
    cutInto(icao, loadString(file), name, "ICAO code");
    double values[4] = {}; // latitude, longitude, feet, knots
    bool numbers = true;
    // The call stands left of &&, so that the four tokens are taken even after a bad one. The
    // other way round, a bad latitude would leave the rest to be read as the next point.
    for (double& value : values)
        numbers = parseNumber(loadString(file), value) && numbers;
    loadString(file);
    loadString(file);
    altitude = static_cast<float>(values[2] * kFeet);
    speed = static_cast<float>(values[3] * kKnot);
    if (!numbers || !onEarth(values[0], values[1], altitude, speed))
        return readFailure(file, "the flight point's latitude, longitude, height and speed", start);
    pos = flatOfGeodetic(values[0], values[1], altitude);
    return name[0] ? 1 : 0;
}

int FlightPoint::readFms(const char* row, int withVia, const char* place)
{
    const std::vector<std::string_view> fields = fieldsOf(row);
    // Counting the last three fields from the end lets one expression serve both layouts: the feet
    // stand at index 3 of 6 with a via column and at 2 of 5 without, and latitude and longitude
    // follow. The via itself is not taken over.
    const std::size_t wanted = withVia ? 6 : 5;
    int kind = 0;
    double feet = 0, lat = 0, lon = 0;
    if (fields.size() != wanted || !parseNumber(fields[0], kind) || !parseNumber(fields[wanted - 3], feet)
        || !parseNumber(fields[wanted - 2], lat) || !parseNumber(fields[wanted - 1], lon)
        || !onEarth(lat, lon, static_cast<float>(feet * kFeet), 0)) {
        guiLogPrintf("%s: cannot read the waypoint <%s>\n", place, row);
        return 0;
    }
    if (kind == 0)
        return 0;
    copyName(std::string(fields[1]).c_str(), 0);
    altitude = static_cast<float>(feet * kFeet);
    pos = flatOfGeodetic(lat, lon, altitude);
    speed = 0;
    refKind = fmsKind(kind);
    return name[0] ? 1 : 0;
}

std::string FlightPlan::filePath(const char* name, const char* ext)
{
    return exchangePath(makeAbsolutePath("", name), ext);
}

int FlightPlan::writeFpl(const char* name)
{
    return writeExchangeFile(filePath(name, "fpl"), kType, [this](FILE* file) { save(file); });
}

int FlightPlan::readFpl(const char* name)
{
    const std::string path = filePath(name, "fpl");
    OpenFile file = openToRead(path);
    int version = 0;
    if (!file || !readFileHeader(file.get(), path.c_str(), kType, &version))
        return 0;
    // A record that breaks off leaves the plan as it was.
    const std::unique_ptr<FlightPlan> kept(clone());
    // Put back separately after copyTo, so the plan keeps its id whatever the copy brings along.
    const int keptId = id;
    if (!load(file.get(), version)) {
        kept->copyTo(this);
        id = keptId;
        renumber();
        return 0;
    }
    // The parameter hides the member, so this->name is the name load has just read: a native plan
    // keeps its own name, where the other readers give it the file's.
    endImport(std::string(this->name).c_str());
    return 1;
}

int FlightPlan::writeXml(const char* name)
{
    return writeAskedFile(filePath(name, "xml"), [this](FILE* file) {
        const XmlDocument document;
        xmlOpen(file, "FlightPlan");
        xmlWriteInt(file, "Version", kFormatVersion);
        xmlWriteInt(file, "Show", show);
        xmlWriteInt(file, "X", x);
        xmlWriteInt(file, "Y", y);
        char red[3], green[3], blue[3];
        colorToHex(static_cast<int>(colour), red, green, blue);
        xmlWriteString(file, "Color", (std::string(red) + green + blue).c_str());
        xmlOpen(file, "Points");
        xmlWriteInt(file, "Count", points.nbElem());
        for (const FlightPoint* point : points)
            point->writeXml(file);
        xmlClose(file, "Points");
        xmlClose(file, "FlightPlan");
    });
}

int FlightPlan::readXml(const char* name)
{
    const std::string path = filePath(name, "xml");
    OpenFile file = openToRead(path);
    if (!file || declaresEntities(file.get(), path))
        return 0;
    const XmlDocument document;
    if (!xmlPeekTag(file.get(), "FlightPlan")) {
        guiLogPrintf("%s: not a flight plan: the first line is no <FlightPlan>\n", path.c_str());
        return 0;
    }
    const XmlLines in{file.get()};
    // Takes the FlightPlan line and then the Version line, whose value is not looked at.
    in.pass();
    in.pass();
    show = static_cast<std::int16_t>(in.integer("Show"));
    x = static_cast<std::int32_t>(in.integer("X"));
    y = static_cast<std::int32_t>(in.integer("Y"));
    if (const char* text = in.text("Color"); *text)
        colour = static_cast<std::uint32_t>(parseColor(text));
    DArray<FlightPoint> read;
    if (xmlPeekTag(file.get(), "Points")) {
        in.pass();
        const long count = in.integer("Count");
        long done = 0;
        // A count larger than the file holds stops at the end of the file, and one of 0 or less
        // reads nothing. done also counts refused points, so the message below speaks of a file
        // that ends early and not of refusals.
        for (; done < count && !atEnd(file.get()); ++done) {
            auto point = std::make_unique<FlightPoint>(this);
            if (point->readXml(file.get()))
                read.addElem(point.release(), MULTIPLE);
        }
        if (done < count)
            guiLogPrintf("%s: ends after %ld of the %ld flight points it counts\n", path.c_str(), done, count);
    }
    for (FlightPoint* point : read) {
        points.addElem(point, MULTIPLE);
        // Force 1 works the other way round from linkListed: a record found in the database is
        // moved to the file's position. Leave means that a record not found is not added and the
        // point stays unlinked.
        point->relink(rnav, 1, MissingRecord::Leave);
    }
    // The plan's array holds the points now; MKEEP lets read go of them without deleting them.
    read.reset(MKEEP);
    endImport(baseName(path.c_str()));
    return 1;
}

int FlightPlan::writeTxt(const char* name)
{
    return writeAskedFile(filePath(name, "txt"), [this](FILE* file) {
        for (const FlightPoint* point : points)
            point->writeTxt(file);
    });
}

int FlightPlan::readTxt(const char* name)
{
    const std::string path = filePath(name, "txt");
    OpenFile file = openToRead(path);
    if (!file)
        return 0;
    DArray<FlightPoint> read;
    for (;;) {
        auto point = std::make_unique<FlightPoint>(this);
        const int got = point->readTxt(file.get());
        if (got < 0)
            break;
        if (got)
            read.addElem(point.release(), MULTIPLE);
    }
    // Has to come before takeListedPoints, which clears the plan: after a read error the old
    // points still stand.
    if (std::ferror(file.get()))
        return readFailure(file.get(), "the flight points");
    // Linking comes first because it can move the points; the distances and tracks below are
    // measured between the final positions.
    const int answer = takeListedPoints(read);
    const int count = points.nbElem();
    for (int i = 0; i + 1 < count; ++i) {
        FlightPoint& point = *points[i];
        const WCoord& next = points[i + 1]->pos;
        // A flat position of exactly 0, 0 is taken as not set, and a leg from or to it gets
        // distance 0 instead of a length measured from the origin.
        const bool bothPlaced = (point.pos.x != 0 || point.pos.y != 0) && (next.x != 0 || next.y != 0);
        point.distance = bothPlaced ? static_cast<float>(WCoord::distanceTo(point.pos, next)) : 0;
    }
    // A second pass, because the search below looks at the distances of later points, which have
    // to be filled in by then.
    for (int i = 0; i + 1 < count; ++i) {
        FlightPoint& point = *points[i];
        int toward = i + 1;
        if (point.distance <= kNoLeg)
            for (toward = i + 2; toward < count && points[toward]->distance <= kNoLeg; ++toward) {
            }
        if (toward < count)
            point.track = static_cast<float>(WCoord::bearingTo(point.pos, points[toward]->pos));
    }
    endImport(baseName(path.c_str()));
    return answer;
}

int FlightPlan::readFms(const char* name)
{
    const std::string path = filePath(name, "fms");
    OpenFile file = openToRead(path);
    if (!file)
        return 0;
    std::string line;
    int lineNumber = 0;
    int version = 0;
    // The second line opens with the version: "1100 Version" gives 1100 and so the via layout,
    // while a line that does not start with a number leaves version at 0 and the older layout.
    while (lineNumber < kFmsHeaderLines && readWholeLine(file.get(), line))
        if (++lineNumber == 2)
            parseNumber(std::string_view(line).substr(0, line.find(' ')), version);
    const int withVia = version >= kFmsNamedHeader ? 1 : 0;
    // Starts with the last header line, still held in line, so a NUMENR there ends the search at
    // once. Without such a line the search uses up the file and no rows are left.
    if (withVia)
        while (!line.starts_with("NUMENR") && readWholeLine(file.get(), line))
            ++lineNumber;
    DArray<FlightPoint> read;
    while (readWholeLine(file.get(), line)) {
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        auto point = std::make_unique<FlightPoint>(this);
        if (point->readFms(line.c_str(), withVia, lineOf(path, lineNumber).c_str()))
            read.addElem(point.release(), MULTIPLE);
    }
    if (std::ferror(file.get()))
        return readFailure(file.get(), "the flight points");
    const int answer = takeListedPoints(read);
    // Distance and track describe the leg to the next point, so the loop ends one short and the
    // last point gets neither here.
    for (int i = 0; i + 1 < points.nbElem(); ++i) {
        FlightPoint& point = *points[i];
        const WCoord& next = points[i + 1]->pos;
        point.distance = static_cast<float>(WCoord::distanceTo(point.pos, next));
        point.track = static_cast<float>(WCoord::bearingTo(point.pos, next));
    }
    endImport(baseName(path.c_str()));
    return answer;
}

// Replaces the plan's points by those read and empties read. The lists carry no leg codes, so the
// first point becomes IF, the rest TF, and both ends count as airports. Returns 1 when every point
// is linked or there is no database, and -1 when one or more are not; those stay in the plan,
// unlinked.
int FlightPlan::takeListedPoints(DArray<FlightPoint>& read)
{
    clear();
    points.addArray(read, MULTIPLE);
    read.reset(MKEEP);
    const int count = points.nbElem();
    for (int i = 0; i < count; ++i) {
        FlightPoint& point = *points[i];
        point.plan = this;
        point.terminator = i == 0 ? PT_IF : PT_TF;
        if (i == 0 || i == count - 1) {
            // A plan of a single point is a departure, as the test for the first point wins.
            setField(point.desc, i == 0 ? "departure" : "arrival");
            point.refKind = RNAV_AIRPORT;
            // relink looks an airport up by name and ICAO code together; the list's name serves as
            // both.
            setField(point.icao, point.name);
        }
    }
    if (!rnav)
        return 1;
    int answer = 1;
    for (FlightPoint* point : points)
        if (!linkListed(*point, *rnav)) {
            answer = -1;
            TWarningDlg::ShowWarning(kImportTitle, strAdd("Cannot link: ", point->name), 1);
        }
    return answer;
}

void FlightPlan::endImport(const char* fileName)
{
    // Copied before the steps below can change the text it points to; null becomes an empty name.
    const std::string wanted = fileName ? fileName : "";
    fixAfterLoad(MissingRecord::Leave);
    for (FlightPoint* point : points)
        point->plan = this;
    copyName(wanted.c_str(), 1);
    // newName is given the plan and not a name, so the plan has to carry the wanted name by now.
    if (list)
        copyName(list->newName(this).c_str(), 0);
    newId();
}
