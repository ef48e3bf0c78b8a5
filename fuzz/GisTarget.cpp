// The GIS vector layers' own files: the input as an ArcInfo ".geo" file and as a coastline ".cst".
// A file read whole writes a file that reads again and writes the same bytes; a refused one leaves
// the layer as it was.

#include "FuzzSupport.h"

#include <optional>
#include <string>

#include "terrain/ArcInfDb.h"
#include "terrain/CoastDb.h"

namespace {

const char* const kSeed = "66\t490\n2\t1\n"
                          "States\n0\t255\t1\t1\t1\t1\t1\n2\nCODE\nNAME\n2\n"
                          "5\t1\t4\n0\n-100.000000\t20.000000\t0.000000\n-99.000000\t20.000000\t0.000000\n"
                          "-99.000000\t21.000000\t0.000000\n-100.000000\t20.000000\t0.000000\n"
                          "***\nMX01\nSan@Luis,\xD1" "and\xFA\n"
                          "1\t0\t1\n-98.500000\t19.500000\t0.000000\nCITY\nMX02\n***\n";

template <class Db, class Save>
std::string savedBy(const char* target, const std::string& path, const Db& db, Save save)
{
    if (!save(db, path))
        fuzz::fuzzFault(target, "a layer read whole cannot be written");
    return fuzz::fileBytes(path);
}

// Reads the input as a file of the extension ext; answers what the layer read whole writes.
template <class Db, class Save>
std::optional<std::string> check(const char* target, const char* ext, std::string_view input, Save save)
{
    const std::string folder = fuzz::freshFolder(target);
    const std::string path = folder + "/in" + ext;
    std::string reason;
    Db db;
    fuzz::writeBytes(path, input);
    if (!db.read(path, reason))
        return std::nullopt;
    const std::string written = savedBy(target, folder + "/one" + ext, db, save);
    Db again;
    if (!again.read(folder + "/one" + ext, reason))
        fuzz::fuzzFault(target, "a written file is refused: " + reason);
    if (savedBy(target, folder + "/two" + ext, again, save) != written)
        fuzz::fuzzFault(target, "a written file reads back into another layer");
    fuzz::writeBytes(path, std::string(input.substr(0, input.size() / 2)) + "\x01");
    if (!again.read(path, reason) && savedBy(target, folder + "/three" + ext, again, save) != written)
        fuzz::fuzzFault(target, "a refused file changed the layer");
    return written;
}

FuzzRead checkGis(std::string_view input)
{
    check<CoastDb>("gis", ".cst", input, [](const CoastDb& db, const std::string& path) { return db.save(path.c_str(), 1); });
    const std::optional<std::string> geo =
        check<ArcInfDb>("gis", ".geo", input, [](const ArcInfDb& db, const std::string& path) { return db.save(path.c_str()); });
    return {geo.has_value(), geo};
}

}  // namespace

BRX_FUZZ_TARGET(gis, [] { return std::string(kSeed); }) { return checkGis(input); }
