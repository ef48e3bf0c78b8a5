/*
 * Binds the plug-in slots from a file of numbered records and gives the default bindings to the
 * slots no record covered. The records are read first and mark their slots in a bitset; the
 * defaults then go to the unmarked ones. The file's record order differs from the slot order, and
 * reading and writing both go through kRecords, which therefore fixes the file's layout.
 */
#include "plugins/Plugin.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/GuiLog.h"
#include "core/SaveFile.h"
#include "core/TokenFile.h"

namespace {

struct SlotDefault {
    const char* call;
    const char* dll;  // null: no default library
};

constexpr SlotDefault kDefaults[Plugin::kCalls] = {
    {"RasterDraw", "def_raster.dll"},  {"WebMapDraw", "def_webmap.dll"},    {"ArcInfoDraw", "def_arcinfo.dll"},
    {"OpenFltDraw", "def_openflt.dll"}, {"NavChartDraw", "def_navchart.dll"}, {"WireFrameDraw", "def_wireframe.dll"},
    {"SvgMapDraw", "def_svgmap.dll"},  {"GridDraw", "def_grid.dll"},        {"ElevDraw", "def_elev.dll"},
    {"CoastDraw", "def_coast.dll"},    {"RNavDraw", "def_rnav.dll"},        {"MeshDraw", "def_mesh.dll"},
    {"WindDraw", "def_wind.dll"},      {"RoadDraw", "def_road.dll"},        {"ScenDraw", "def_scenario.dll"},
    {"FlightPlanDraw", "def_fplan.dll"}, {"OrbitDraw", "def_orbit.dll"},    {"ExtraDraw", nullptr},
    {"GfxDraw", "def_gfx.dll"},        {"OvrlyDraw", "def_overlay.dll"},    {"EntList", "def_runtime.dll"},
    {"EntDraw", "def_entity.dll"},     {"PlanDraw", "def_plan.dll"},        {"Editor3D", nullptr},
    {"GlobeView", nullptr},
};

// Slots in the order their default libraries are loaded. The assert checks the count alone, so a
// changed list must still name each slot once.
constexpr int kDefaultOrder[] = {7, 8, 9, 10, 11, 12, 13, 2, 3, 5, 4, 0, 1, 6, 14, 15, 21, 22, 16, 20, 19, 18, 17, 23, 24};
static_assert(std::size(kDefaultOrder) == Plugin::kCalls);

// The file's records by slot; -1 the reserved record.
constexpr int kReserved = -1;
// Record 1 is slot 7 and record 13 is slot 20. Slot 19 stands at records 10 and 15: it is written
// twice, and on reading the later record wins. That makes 25 slots, one repeat and one reserved
// record, 27 in all.
constexpr int kRecords[] = {7,  8, 0, 14, 21, 17, kReserved, 9,  11, 19, 2,  3,  20, 18,
                            19, 5, 4, 23, 13, 10, 12,        15, 22, 16, 1,  6,  24};
constexpr int kEntListRecord = 13;

// feof turns true only after a read has failed, so a byte is read and pushed back to look ahead.
bool atEnd(FILE* file)
{
    const int next = std::fgetc(file);
    if (next == EOF)
        return true;
    std::ungetc(next, file);
    return false;
}

} // namespace

Plugin::Plugin()
{
    for (int slot = 0; slot < kCalls; ++slot)
        calls[slot].setCallName(kDefaults[slot].call);
}

void Plugin::setDefaults()
{
    setDefaultsBut({});
}

void Plugin::setDefaultsBut(const std::bitset<kCalls>& kept)
{
    for (int slot : kDefaultOrder) {
        if (kept[slot])
            continue;
        PlugFunc& binding = calls[slot];
        binding.unload();
        binding.libName[0] = '\0';
        // unload leaves status alone, and a slot without a default library does not reach load, so
        // an old failure would still count in loadErrors.
        binding.status = PlugFunc::kLoaded;
        binding.setCallName(kDefaults[slot].call);
        if (kDefaults[slot].dll)
            binding.load(kDefaults[slot].dll);
    }
}

void Plugin::clear()
{
    for (PlugFunc& binding : calls) {
        binding.unload();
        binding.libName[0] = '\0';
    }
}

bool Plugin::takeFileName(const char* path)
{
    // Without a path the earlier fileName stays, so the same file can be read or written again.
    if (!path || !path[0])
        return true;
    if (std::strlen(path) >= sizeof fileName) {
        guiLogPrintf("Plugin file path longer than %zu characters: %s\n", sizeof fileName - 1, path);
        return false;
    }
    std::strcpy(fileName, path);
    return true;
}

int Plugin::read(const char* path)
{
    // The records first: a slot the file binds is not bound to its default library on the way.
    std::bitset<kCalls> read;
    const int result = readRecords(path, read);
    setDefaultsBut(read);
    return result;
}

int Plugin::readRecords(const char* path, std::bitset<kCalls>& read)
{
    if (!takeFileName(path))
        return 0;
    FILE* file = std::fopen(fileName, "r");
    if (!file)
        return 0;
    char line[32] = "";
    if (!std::fgets(line, sizeof line, file)) {
        // An empty file, as the shipped templates hold: the defaults stand.
        std::fclose(file);
        return 0;
    }
    version = std::atoi(line);
    if (version > kFileVersion) {
        std::fclose(file);
        guiLogPrintf("Plugin file of version %d, newer than this program's %d: %s\n", version, kFileVersion, fileName);
        return -1;
    }
    // The reserved record has to be read in full to reach the next one; its result goes here and
    // is dropped on return.
    PlugFunc scratch;
    for (int record = 1; record <= static_cast<int>(std::size(kRecords)); ++record) {
        // Records 14 and 15 are read under one test; a file that ends early keeps the defaults
        // of the rest.
        if (record != 15 && atEnd(file))
            break;
        const int slot = kRecords[record - 1];
        PlugFunc& binding = slot == kReserved ? scratch : calls[slot];
        binding.unload();
        binding.libName[0] = '\0';
        binding.read(file, version);
        // Marked even if its library failed to load: the default does not replace what the file
        // named.
        if (slot != kReserved)
            read.set(static_cast<size_t>(slot));
        // The file's call name served for the lookup only; the slot is then named "EntList" again.
        if (record == kEntListRecord)
            binding.setCallName(kDefaults[kEntList].call);
    }
    std::fclose(file);
    return 1;
}

int Plugin::write(const char* path)
{
    if (!takeFileName(path))
        return 0;
    SaveFile out(fileName, SaveFile::NoBackup, SaveFile::LeaveSame);
    if (!out.open())
        return 0;
    saveNumbers(out.file(), kFileVersion);
    // Writes three empty tokens, which keep the records after it in place.
    const PlugFunc reserved;
    for (int slot : kRecords)
        (slot == kReserved ? reserved : calls[slot]).save(out.file());
    return out.commit() ? 1 : 0;
}
