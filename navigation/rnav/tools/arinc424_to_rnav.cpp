// arinc424_to_rnav: reads ARINC 424-18 records (132 columns) and writes a navigation database
// file. Usage: arinc424_to_rnav <output .rnav> <record file>...
//
// Heading lines and continuation records are skipped; each primary record of the sections PA,
// PG, D and DB, EA, PC, EP, ER, PD, PE, PF, UR and UF becomes a record of its kind, in degrees,
// feet, nautical miles and knots with the implied decimals applied. The records of any other
// section are counted and reported, one line per section. An airway or procedure leg that stands
// off the layout's columns as the worked examples print it is realigned, and a procedure leg
// whose path/terminator is none of ARINC 424 left out, each reported with its file and line. A
// record cut short stops the run with its file and line (exit 1), and the output file is left as
// it was.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

#include "database/Annotation.h"
#include "navigation/flightplan/FlightPoint.h"
#include "navigation/rnav/RNavDb.h"

namespace {

constexpr std::size_t kRecordColumns = 132;
// A line longer than this that starts as a record is one; headings are short text.
constexpr std::size_t kHeadingColumns = 80;

// One record line, its columns counted from 1; what follows column 132 is not read.
class Record {
public:
    explicit Record(std::string line) : line_(std::move(line)) { line_.resize(kRecordColumns, ' '); }

    std::string text(int from, int to) const
    {
        std::string field = line_.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
        const size_t end = field.find_last_not_of(' ');
        const size_t begin = field.find_first_not_of(' ');
        return end == std::string::npos ? std::string() : field.substr(begin, end - begin + 1);
    }
    char at(int column) const { return line_[static_cast<size_t>(column - 1)]; }
    // Puts a blank in at the column and takes one out at the later column (blank).
    void shift(int from, int to)
    {
        line_.erase(static_cast<size_t>(to - 1), 1);
        line_.insert(static_cast<size_t>(from - 1), 1, ' ');
    }

    template <std::size_t N>
    void put(char (&field)[N], int from, int to) const
    {
        setField(field, text(from, to).c_str());
    }

    // A number with that many implied decimals; a signed field may start with '+' or '-'.
    // Anything else reads 0.
    double number(int from, int to, int decimals = 0) const
    {
        const std::string field = text(from, to);
        char* end = nullptr;
        const double value = std::strtod(field.c_str(), &end);
        if (field.empty() || *end)
            return 0.0;
        return value / std::pow(10.0, decimals);
    }
    // An altitude in feet: a flight level "FL450" reads 45000.
    double altitude(int from, int to) const
    {
        const std::string field = text(from, to);
        return field.rfind("FL", 0) == 0 ? 100.0 * std::atof(field.c_str() + 2) : number(from, to);
    }
    // "N47265700" (degrees, minutes, seconds, hundredths) or "W122182910".
    double angle(int from, int to) const
    {
        const std::string field = text(from, to);
        if (field.size() < 9)
            return 0.0;
        const int degreeDigits = static_cast<int>(field.size()) - 7;
        const double degrees = std::atof(field.substr(1, static_cast<size_t>(degreeDigits)).c_str());
        const double minutes = std::atof(field.substr(static_cast<size_t>(1 + degreeDigits), 2).c_str());
        const double seconds = std::atof(field.substr(static_cast<size_t>(3 + degreeDigits), 4).c_str()) / 100.0;
        const double value = degrees + minutes / 60.0 + seconds / 3600.0;
        return field[0] == 'S' || field[0] == 'W' ? -value : value;
    }
    // "E0199": east positive, in tenths of degrees.
    double variation(int from, int to) const
    {
        const std::string field = text(from, to);
        if (field.size() < 2)
            return 0.0;
        const double value = std::atof(field.c_str() + 1) / 10.0;
        return field[0] == 'W' ? -value : value;
    }
    // The continuation number: 0 or 1 starts a record, anything else continues one.
    bool primary(int column) const
    {
        const char c = at(column);
        return c == '0' || c == '1' || c == ' ';
    }
    void fileRecord(std::int16_t& record, std::int16_t& cycle) const
    {
        record = static_cast<std::int16_t>(number(124, 128));
        cycle = static_cast<std::int16_t>(number(129, 132));
    }

private:
    std::string line_;
};

float f(double value)
{
    return static_cast<float>(value);
}

void navaid(RNavDb& db, const Record& r, bool ndb)
{
    if (!r.primary(22))
        return;
    auto* item = new GeoRefNavaid();
    db.makeGeoRef().navaids.addElem(item, MULTIPLE);
    r.put(item->custArea, 2, 4);
    r.put(item->airportIdent, 7, 10);
    r.put(item->airportIcao, 11, 12);
    r.put(item->ident, 14, 17);
    r.put(item->icao, 20, 21);
    item->contNr = static_cast<std::int16_t>(r.number(22, 22));
    item->frequency = f(r.number(23, 27, ndb ? 1 : 2));
    r.put(item->navClass, 28, 32);
    const bool hasVor = !r.text(33, 41).empty();
    item->lat = r.angle(hasVor ? 33 : 56, hasVor ? 41 : 64);
    item->lon = r.angle(hasVor ? 42 : 65, hasVor ? 51 : 74);
    item->magVar = f(r.variation(75, 79));
    r.put(item->datum, 91, 93);
    r.put(item->name, 94, 123);
    r.fileRecord(item->fileRecord, item->fileCycle);
}

void waypoint(RNavDb& db, const Record& r)
{
    if (!r.primary(22))
        return;
    auto* item = new GeoRefWaypoint();
    db.makeGeoRef().waypoints.addElem(item, MULTIPLE);
    r.put(item->custArea, 2, 4);
    r.put(item->regionCode, 7, 10);
    r.put(item->regionIcao, 11, 12);
    item->subCode = r.at(5) == 'P' ? r.at(13) : r.at(6);
    r.put(item->ident, 14, 18);
    r.put(item->icao, 20, 21);
    item->contNr = static_cast<std::int16_t>(r.number(22, 22));
    r.put(item->type, 27, 29);
    r.put(item->usage, 30, 31);
    item->lat = r.angle(33, 41);
    item->lon = r.angle(42, 51);
    item->magVar = f(r.variation(75, 79));
    r.put(item->datum, 85, 87);
    r.put(item->nameIndicator, 96, 98);
    r.put(item->name, 99, 123);
    r.fileRecord(item->fileRecord, item->fileCycle);
}

void holding(RNavDb& db, const Record& r)
{
    if (!r.primary(39))
        return;
    auto* item = new GeoRefHolding();
    db.makeGeoRef().holdings.addElem(item, MULTIPLE);
    r.put(item->custArea, 2, 4);
    r.put(item->regionCode, 7, 10);
    r.put(item->icao, 11, 12);
    r.put(item->duplicate, 28, 29);
    r.put(item->fixIdent, 30, 34);
    r.put(item->fixIcao, 35, 36);
    item->fixSection = r.at(37);
    item->fixSubsection = r.at(38);
    item->contNr = static_cast<std::int16_t>(r.number(39, 39));
    item->inboundCourse = f(r.number(40, 43, 1));
    item->turnDir = r.at(44);
    item->legLength = f(r.number(45, 47, 1));
    item->legTime = f(r.number(48, 49, 1));
    item->minAlt = f(r.altitude(50, 54));
    item->maxAlt = f(r.altitude(55, 59));
    item->speed = f(r.number(60, 62));
    item->rnp = f(r.number(63, 65, 1));
    item->arcRadius = f(r.number(66, 68, 1));
    r.put(item->name, 99, 123);
    r.fileRecord(item->fileRecord, item->fileCycle);
}

void airport(RNavDb& db, const Record& r)
{
    if (!r.primary(22))
        return;
    auto* item = new GndRefAirport();
    db.makeGndRef().airports.addElem(item, MULTIPLE);
    r.put(item->custArea, 2, 4);
    r.put(item->ident, 7, 10);
    r.put(item->icao, 11, 12);
    item->iata = r.at(14);
    item->contNr = static_cast<std::int16_t>(r.number(22, 22));
    item->speedLimitAlt = f(r.altitude(23, 27));
    item->longestRunway = f(r.number(28, 30) * 100.0);
    item->ifr = r.at(31);
    item->longestSurface = r.at(32);
    item->lat = r.angle(33, 41);
    item->lon = r.angle(42, 51);
    item->magVar = f(r.variation(52, 56));
    item->elevation = f(r.number(57, 61));
    item->speedLimit = f(r.number(62, 64));
    r.put(item->recNavaid, 65, 68);
    r.put(item->recNavaidIcao, 69, 70);
    item->transAlt = f(r.altitude(71, 75));
    item->transLevel = f(r.altitude(76, 80));
    item->publicMilitary = r.at(81);
    r.put(item->timeZone, 82, 84);
    item->daylight = r.at(85);
    item->magTrue = r.at(86);
    r.put(item->datum, 87, 89);
    r.put(item->name, 94, 123);
    r.fileRecord(item->fileRecord, item->fileCycle);
}

void runway(RNavDb& db, const Record& r)
{
    if (!r.primary(22))
        return;
    auto* item = new GndRefRunway();
    db.makeGndRef().runways.addElem(item, MULTIPLE);
    r.put(item->custArea, 2, 4);
    std::string ident = r.text(14, 18);
    if (ident.rfind("RW", 0) == 0)
        ident.erase(0, 2);
    setField(item->ident, ident.c_str());
    r.put(item->airportIdent, 7, 10);
    r.put(item->airportIcao, 11, 12);
    item->subCode = r.at(13);
    item->contNr = static_cast<std::int16_t>(r.number(22, 22));
    item->length = f(r.number(23, 27));
    item->bearing = f(r.number(28, 31, 1));
    item->lat = r.angle(33, 41);
    item->lon = r.angle(42, 51);
    item->gradient = f(r.number(52, 56, 3));
    item->thresholdElevation = f(r.number(66, 70));
    item->displacement = f(r.number(71, 74));
    item->crossingHeight = f(r.number(75, 76));
    item->width = f(r.number(77, 79));
    r.put(item->locIdent, 81, 84);
    item->locClass = r.at(85);
    r.put(item->description, 102, 123);
    r.fileRecord(item->fileRecord, item->fileCycle);
}

// What a run says about a record it converted otherwise than written, or left out; empty when
// it took the record as it stands.
using Note = std::string;

// Whether the columns hold digits only.
bool digits(const Record& r, int from, int to)
{
    for (int column = from; column <= to; ++column)
        if (!std::isdigit(static_cast<unsigned char>(r.at(column))))
            return false;
    return true;
}

// A leg whose courses and distance stand two columns left of the layout, as in the worked
// examples (columns 69-80 filled, 81 blank), with two blanks too many before column 124, is
// realigned first.
Note routeLeg(RNavDb& db, Record r)
{
    if (!r.primary(39))
        return {};
    Note note;
    if (digits(r, 69, 80) && r.at(81) == ' ' && r.text(122, 123).empty()) {
        r.shift(61, 123);
        r.shift(61, 123);
        note = "realigned: the courses and the distance stood in columns 69-80";
    }
    auto* leg = new AirRefRouteLeg();
    r.put(leg->custArea, 2, 4);
    r.put(leg->routeIdent, 14, 18);
    leg->seqNr = static_cast<std::int16_t>(r.number(26, 29));
    r.put(leg->fixIdent, 30, 34);
    r.put(leg->fixIcao, 35, 36);
    leg->fixSection = r.at(37);
    leg->fixSubsection = r.at(38);
    leg->contNr = static_cast<std::int16_t>(r.number(39, 39));
    r.put(leg->descCode, 40, 43);
    leg->boundary = r.at(44);
    leg->routeType = r.at(45);
    leg->level = r.at(46);
    leg->direction = r.at(47);
    r.put(leg->cruiseTable, 48, 49);
    leg->euIndicator = r.at(50);
    r.put(leg->recNavaid, 51, 54);
    r.put(leg->recNavaidIcao, 55, 56);
    r.put(leg->rnp, 57, 59);
    leg->theta = f(r.number(63, 66, 1));
    leg->rho = f(r.number(67, 70, 1));
    leg->outboundCourse = f(r.number(71, 74, 1));
    leg->distance = f(r.number(75, 78, 1));
    leg->inboundCourse = f(r.number(79, 82, 1));
    leg->minAlt = f(r.altitude(84, 88));
    leg->minAlt2 = f(r.altitude(89, 93));
    leg->maxAlt = f(r.altitude(94, 98));
    leg->fixRadius = f(r.number(99, 101, 1));
    r.fileRecord(leg->fileRecord, leg->fileCycle);
    db.addRouteLeg(leg, 0);
    return note;
}

// A leg whose path/terminator stands one column left of the layout, as in the worked examples,
// with a blank too many before column 124, is realigned first; a leg of no path/terminator is
// left out.
Note procLeg(RNavDb& db, Record r, int type)
{
    if (!r.primary(39))
        return {};
    Note note;
    const bool oneLeft = !FlightPoint::isPathTerminator(r.text(48, 49).c_str())
                         && FlightPoint::isPathTerminator(r.text(47, 48).c_str()) && r.at(123) == ' ';
    if (oneLeft) {
        r.shift(44, 123);
        note = "realigned: the path/terminator stood in columns 47-48";
    }
    const std::string code = r.text(48, 49);
    if (!FlightPoint::isPathTerminator(code.c_str()))
        return "left out: the path/terminator \"" + code + "\" in columns 48-49 is none of ARINC 424";
    auto* leg = new RNavProcLeg();
    r.put(leg->custArea, 2, 4);
    r.put(leg->procIdent, 14, 19);
    r.put(leg->airportIdent, 7, 10);
    r.put(leg->airportIcao, 11, 12);
    leg->subsection = r.at(13);
    leg->routeType = r.at(20);
    r.put(leg->transIdent, 21, 25);
    leg->seqNr = static_cast<std::int16_t>(r.number(27, 29));
    r.put(leg->fixIdent, 30, 34);
    r.put(leg->fixIcao, 35, 36);
    leg->fixSection = r.at(37);
    leg->fixSubsection = r.at(38);
    leg->contNr = static_cast<std::int16_t>(r.number(39, 39));
    r.put(leg->descCode, 40, 43);
    leg->turnDir = r.at(44);
    leg->rnp = f(r.number(45, 47, 1));
    r.put(leg->pathTerm, 48, 49);
    leg->turnValid = r.at(50);
    r.put(leg->recNavaid, 51, 54);
    r.put(leg->recNavaidIcao, 55, 56);
    leg->arcRadius = f(r.number(57, 62, 3));
    leg->theta = f(r.number(63, 66, 1));
    leg->rho = f(r.number(67, 70, 1));
    leg->course = f(r.number(71, 74, 1));
    leg->timeDist = r.at(75) == 'T' ? 'T' : 'D';
    leg->holdDistTime = f(r.at(75) == 'T' ? r.number(76, 78, 1) : r.number(75, 78, 1));
    leg->altDesc = r.at(83);
    leg->atcIndicator = r.at(84);
    leg->minAlt = f(r.altitude(85, 89));
    leg->maxAlt = f(r.altitude(90, 94));
    leg->transAlt = f(r.altitude(95, 99));
    leg->speedLimit = f(r.number(100, 102));
    leg->vertAngle = f(r.number(103, 106, 2));
    r.put(leg->centerFix, 107, 111);
    r.put(leg->centerFixIcao, 113, 114);
    leg->centerSection = r.at(115);
    leg->centerSubsection = r.at(116);
    leg->speedDesc = r.at(118);
    r.fileRecord(leg->fileRecord, leg->fileCycle);
    db.addProcLeg(leg, type, 0);
    return note;
}

RNavSpacePoint* spacePoint(const Record& r, int sequence, int lat, int arc)
{
    auto* point = new RNavSpacePoint();
    point->number = static_cast<std::int16_t>(sequence);
    point->position = WCoord(WC_LLA, r.angle(lat, lat + 8), r.angle(lat + 9, lat + 18), 0.0);
    point->arcOrigin = WCoord(WC_LLA, r.angle(arc, arc + 8), r.angle(arc + 9, arc + 18), 0.0);
    point->arcDist = f(r.number(arc + 19, arc + 22, 1));
    point->arcBearing = f(r.number(arc + 23, arc + 26, 1));
    return point;
}

// A FIR/UIR region: the records of one identifier make its boundary points.
void region(RNavDb& db, const Record& r)
{
    if (!r.primary(20))
        return;
    DArray<RNavRegion>& regions = db.makeSpaces().regions;
    RNavRegion* item = regions.nbElem() ? regions[regions.nbElem() - 1] : nullptr;
    if (!item || r.text(7, 10) != item->ident || r.at(15) != item->typeIndicator) {
        item = new RNavRegion();
        regions.addElem(item, MULTIPLE);
        r.put(item->custArea, 2, 4);
        r.put(item->ident, 7, 10);
        r.put(item->address, 11, 14);
        item->typeIndicator = r.at(15);
        item->seqNr = static_cast<std::int16_t>(r.number(16, 19));
        item->contNr = static_cast<std::int16_t>(r.number(20, 20));
        r.put(item->adjFir, 21, 24);
        r.put(item->adjUir, 25, 28);
        item->speedUnits = r.at(29);
        item->altUnits = r.at(30);
        item->entryReport = r.at(31);
        r.put(item->boundaryVia, 33, 34);
        item->lat = r.angle(35, 43);
        item->lon = r.angle(44, 53);
        item->arcLat = r.angle(54, 62);
        item->arcLon = r.angle(63, 72);
        item->arcDist = f(r.number(73, 76, 1));
        item->arcBearing = f(r.number(77, 80, 1));
        item->firUpper = f(r.altitude(81, 85));
        item->uirLower = f(r.altitude(86, 90));
        item->uirUpper = f(r.altitude(91, 95));
        r.put(item->cruiseTable, 96, 97);
        r.put(item->name, 99, 123);
        r.fileRecord(item->fileRecord, item->fileCycle);
        item->classCode = item->typeIndicator == 'U' ? kRegionUir : kRegionFir;
    }
    item->points.addElem(spacePoint(r, static_cast<int>(r.number(16, 19)), 35, 54), MULTIPLE);
}

// A restrictive area: the records of one designation and multiple code make its points.
void restrictive(RNavDb& db, const Record& r)
{
    if (!r.primary(25))
        return;
    DArray<RNavRestrict>& areas = db.makeSpaces().restricts;
    RNavRestrict* item = areas.nbElem() ? areas[areas.nbElem() - 1] : nullptr;
    if (!item || r.text(10, 19) != item->designation || r.at(20) != item->multiCode) {
        item = new RNavRestrict();
        areas.addElem(item, MULTIPLE);
        r.put(item->custArea, 2, 4);
        r.put(item->icao, 7, 8);
        item->restrictType = r.at(9);
        r.put(item->designation, 10, 19);
        item->multiCode = r.at(20);
        item->seqNr = static_cast<std::int16_t>(r.number(21, 24));
        item->contNr = static_cast<std::int16_t>(r.number(25, 25));
        item->level = r.at(26);
        item->timeCode = r.at(27);
        item->notam = r.at(28);
        r.put(item->boundaryVia, 31, 32);
        item->lat = r.angle(33, 41);
        item->lon = r.angle(42, 51);
        item->arcLat = r.angle(52, 60);
        item->arcLon = r.angle(61, 70);
        item->arcDist = f(r.number(71, 74, 1));
        item->arcBearing = f(r.number(75, 78, 1));
        item->lowerLimit = f(r.altitude(82, 86));
        item->lowerUnit = r.at(87);
        item->upperLimit = f(r.altitude(88, 92));
        item->upperUnit = r.at(93);
        r.put(item->name, 94, 123);
        r.fileRecord(item->fileRecord, item->fileCycle);
    }
    item->points.addElem(spacePoint(r, static_cast<int>(r.number(21, 24)), 33, 52), MULTIPLE);
}

// The section and subsection codes of a record: "PD", "D " (VHF navaids).
std::string sectionOf(const Record& r)
{
    const char section = r.at(5);
    return {section, section == 'P' || section == 'H' ? r.at(13) : r.at(6)};
}

// Converts the record of a section it knows; counts the record of any other in skipped.
Note convert(RNavDb& db, const Record& r, std::map<std::string, int>& skipped)
{
    const std::string code = sectionOf(r);
    const std::map<std::string, void (*)(RNavDb&, const Record&)> plain = {
        {"D ", [](RNavDb& d, const Record& x) { navaid(d, x, false); }},
        {"DB", [](RNavDb& d, const Record& x) { navaid(d, x, true); }},
        {"EA", waypoint}, {"EP", holding}, {"PA", airport}, {"PG", runway},
        {"PC", waypoint}, {"UR", restrictive}, {"UF", region},
    };
    const std::map<std::string, int> procedures = {{"PD", kProcSid}, {"PE", kProcStar}, {"PF", kProcApproach}};
    if (code == "ER")
        return routeLeg(db, r);
    if (const auto found = plain.find(code); found != plain.end())
        found->second(db, r);
    else if (const auto procedure = procedures.find(code); procedure != procedures.end())
        return procLeg(db, r, procedure->second);
    else
        ++skipped[code];
    return {};
}

// Converts the records of one file; false, the file and line said, at a record it cannot read.
bool convertFile(RNavDb& db, const char* path, std::map<std::string, int>& skipped)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "arinc424_to_rnav: cannot read %s\n", path);
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() <= kHeadingColumns || (line[0] != 'S' && line[0] != 'T'))
            continue;
        if (line.size() < kRecordColumns) {
            std::fprintf(stderr, "arinc424_to_rnav: %s:%d: cannot read a record of %zu columns, not 132\n", path,
                         number, line.size());
            return false;
        }
        if (const Note note = convert(db, Record(line), skipped); !note.empty())
            std::printf("arinc424_to_rnav: %s:%d: %s\n", path, number, note.c_str());
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: arinc424_to_rnav <output .rnav> <record file>...\n");
        return 2;
    }
    RNavDb db;
    std::map<std::string, int> skipped;
    for (int i = 2; i < argc; ++i)
        if (!convertFile(db, argv[i], skipped))
            return 1;
    for (const auto& [section, count] : skipped)
        std::printf("arinc424_to_rnav: section %s not converted: %d records skipped\n", section.c_str(), count);
    // The file is written through a temporary one: a failed write keeps the old file.
    if (!db.save(argv[1], 0)) {
        std::fprintf(stderr, "arinc424_to_rnav: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
