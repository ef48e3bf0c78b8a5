/*
 * Moves the 3-D world settings between an Editor3D record and plain text fields, and measures its
 * bounding box with an external program. load and store are the two directions for the offsets,
 * and store takes the coordinate system of both offsets from the same fields. The box lives in the
 * record, not in the page: recompute fills it, showQuery converts it in place and writes the query
 * texts, and the offset methods then calculate from those texts. So the query has to be shown
 * before mapCenter or mapCorner can give a useful offset.
 */
#include "editors/terrain/World3DPage.h"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string_view>
#include <thread>
#include <vector>

#include "core/Environment.h"
#include "core/Format.h"
#include "core/GuiLog.h"
#include "core/LeadingDecimal.h"
#include "core/NumberText.h"
#include "core/Str.h"
#include "core/WCoord.h"
#include "database/Database.h"
#include "model/scenario/ScnRep.h"
#include "platform/Process.h"
#include "plugins/Plugin.h"
#include "terrain/TerrainRep.h"

namespace {

// The longest result file read.
constexpr std::size_t kResultBytes = 4096;

using Box = std::array<std::array<double, 3>, 3>;

// A reading that is not finite is 0.
double finiteOr0(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// The order matches the Corner enum and the rows of Box, so one index serves all three. The
// pointers lead into the record itself, and a change through them changes the record.
std::array<WCoord*, 3> boxOf(Editor3D& world)
{
    return {&world.bottomLeft, &world.centre, &world.topRight};
}

// The words of a line, split at blanks and tabs.
std::vector<std::string_view> wordsOf(std::string_view line)
{
    // The views point into the caller's text and are valid only as long as it is. The carriage
    // return counts as a blank, so a line ending in CR LF yields no extra word.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while ((at = line.find_first_not_of(" \t\r", at)) != std::string_view::npos) {
        // The last word has no blank after it; find_first_of then gives npos, which min turns into
        // the line's length.
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Three lines of a word and three finite numbers: bottom-left, centre, top-right.
bool parseBox(std::string_view text, Box& box)
{
    // The line "min 1.5 2 3" gives the row {1.5, 2, 3}; its first word is skipped without being
    // compared. Each of the three lines needs its newline, even the last, and text after them is
    // ignored. On false the box may be partly filled, so callers use it only on true.
    for (auto& position : box) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return false;
        const std::vector<std::string_view> words = wordsOf(text.substr(0, end));
        text.remove_prefix(end + 1);
        if (words.size() != 4)
            return false;
        for (int axis = 0; axis < 3; ++axis) {
            const std::string_view word = words[axis + 1];
            const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), position[axis]);
            // from_chars stops at the first character it cannot use, so "12abc" would pass as 12
            // without the test of stop. It also accepts "inf" and "nan", which isfinite turns
            // away.
            if (error != std::errc() || stop != word.data() + word.size() || !std::isfinite(position[axis]))
                return false;
        }
    }
    return true;
}

// At most kResultBytes of the file's start; "" when it cannot be read.
std::string headOf(const std::string& path)
{
    std::string text(kResultBytes, '\0');
    FILE* in = std::fopen(path.c_str(), "rb");
    const std::size_t got = in ? std::fread(text.data(), 1, text.size(), in) : 0;
    if (in)
        std::fclose(in);
    // Cut to the bytes really read, otherwise the parser would see the zero bytes the buffer was
    // filled with.
    text.resize(got);
    return text;
}

// The tool's exit status; -1 when it could not start, did not exit or outlived the seconds (its
// process group is then ended).
int runTool(const std::vector<std::string>& args, double seconds)
{
    // The tool gets a process group of its own, so that ending the group at the time limit does
    // not touch the editor.
    const pid_t pid = spawnProgram(args, {.ownGroup = true});
    if (pid < 0)
        return -1;
    // The steady clock keeps the limit right when the system time is changed during the run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    for (;;) {
        // WNOHANG makes waitpid return 0 at once while the tool runs, which leads to the sleep
        // below. The exit is tested before the time limit, so a tool that has just ended still
        // counts.
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            break;
        if ((ended < 0 && errno != EINTR) || std::chrono::steady_clock::now() > end) {
            endProcessGroup(pid);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A tool ended by a signal has no exit status and gives -1, which the caller treats like any
    // other failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The box the installation's tool measures for the file, written into a private folder of its
// own that is removed afterwards; false when it gives none.
bool measureBox(const std::string& file, double seconds, Box& box)
{
    const char* temp = std::getenv("TMPDIR");
    // TMPDIR counts only as an absolute path; unset, empty or relative, it gives way to /tmp.
    // mkdtemp replaces the six X in this string, so folder holds the real name afterwards.
    std::string folder = std::string(temp && temp[0] == '/' ? temp : "/tmp") + "/brx-osgbbox-XXXXXX";
    if (!mkdtemp(folder.data())) {
        guiLogPrintf("Cannot make a folder for the bounding box in <%s>\n", folder.c_str());
        return false;
    }
    const std::string tool = std::string(getInstallDir()) + "/Tools/vp_osgbbox";
    const std::string result = folder + "/osginfos.txt";
    const int status = runTool({tool, "-osg", file, result}, seconds);
    bool measured = false;
    if (status == 0) {
        // The result is read here because the folder that holds it is removed before the return.
        measured = parseBox(headOf(result), box);
        if (!measured)
            guiLogPrintf("%s wrote no bounding box\n", tool.c_str());
    } else {
        guiLogPrintf("%s ended with status %d\n", tool.c_str(), status);
    }
    std::error_code ignored;
    // The error_code overload reports a failed removal there instead of throwing, so a leftover
    // folder does not spoil a good measurement.
    std::filesystem::remove_all(folder, ignored);
    return measured;
}

std::string numberOf(double value, int decimals)
{
    return doubleToStr(value, decimals);
}

} // namespace

void World3DPage::show(const Editor3D& world)
{
    fields.file = world.file;
    fields.showAtStart = world.showAtStart != 0;
}

void World3DPage::load(const Editor3D& world)
{
    const WCoord& offset = world.terrainOffset;
    fields.showAtStart = world.showAtStart != 0;
    // A kind outside the known range becomes -1, the "Choose..." entry, so the field holds only -1
    // or a kind between WC_XYZ and WC_UTM.
    fields.internal = offset.kind >= WC_XYZ && offset.kind <= WC_UTM ? offset.kind : -1;
    fields.zone = std::to_string(offset.zone);
    // A zero hemisphere byte means none and is shown as an empty text; store turns an empty text
    // back into 0.
    fields.hemisphere = offset.hemisphere ? std::string(1, offset.hemisphereChar()) : std::string();
    typeChanged(fields.internal);
    const WCoord* offsets[2] = {&world.terrainOffset, &world.objectsOffset};
    std::array<std::string, 3>* texts[2] = {&fields.terrainOffset, &fields.objectsOffset};
    for (int which = 0; which < 2; ++which)
        *texts[which] = {fixedText(offsets[which]->x, 1), fixedText(offsets[which]->y, 1), fixedText(offsets[which]->z, 1)};
}

void World3DPage::store(Editor3D& world) const
{
    world.showAtStart = fields.showAtStart ? 1 : 0;
    WCoord& terrain = world.terrainOffset;
    WCoord& objects = world.objectsOffset;
    terrain.kind = fields.internal;
    // The zone is held in 16 bits, so a typed 40000 is stored as 32767 instead of wrapping to a
    // negative number. The limits are cast to int because clamp needs one type for its three
    // arguments.
    terrain.zone = static_cast<std::int16_t>(std::clamp(leadingDecimal(fields.zone.c_str()),
                                                        int(std::numeric_limits<std::int16_t>::min()),
                                                        int(std::numeric_limits<std::int16_t>::max())));
    terrain.hemisphere = fields.hemisphere.empty() ? 0 : static_cast<unsigned char>(fields.hemisphere[0]);
    objects.kind = terrain.kind;
    objects.zone = terrain.zone;
    objects.hemisphere = terrain.hemisphere;
    // Takes over only x, y and z; kind, zone and hemisphere were set above for both offsets.
    auto read = [](WCoord& offset, const std::array<std::string, 3>& texts) {
        offset.x = finiteOr0(leadingReal(texts[0].c_str()));
        offset.y = finiteOr0(leadingReal(texts[1].c_str()));
        offset.z = finiteOr0(leadingReal(texts[2].c_str()));
    };
    read(terrain, fields.terrainOffset);
    read(objects, fields.objectsOffset);
}

void World3DPage::typeChanged(int index)
{
    fields.internal = index;
    fields.utmEnabled = index == kUtm;
}

void World3DPage::showQuery(Editor3D& world)
{
    const std::array<WCoord*, 3> box = boxOf(world);
    for (int corner = 0; corner < 3; ++corner) {
        WCoord& position = *box[corner];
        // The conversion changes the record's own box, including its kind. Both latitude and
        // longitude forms use WC_LLA and differ only in their text, with x as the latitude and y
        // as the longitude.
        position.convert(fields.system == kXY ? WC_XYZ : WC_LLA);
        std::array<std::string, 3>& shown = fields.query[corner];
        if (fields.system == kXY) {
            shown[0] = numberOf(position.x, 1);
            shown[1] = numberOf(position.y, 1);
        } else if (fields.system == kLatLon) {
            shown[0] = latToText(position.x, 1);
            shown[1] = lonToText(position.y, 1);
        } else {
            shown[0] = numberOf(position.x, 5);
            shown[1] = numberOf(position.y, 5);
        }
        shown[2] = numberOf(position.z, 1);
    }
}

void World3DPage::setFile(ScnRep& scenario, Draw* map, const std::string& path)
{
    scenario.editor3D.setFile(path.c_str());
    // Read back from the record instead of copied from path, so the field shows what the record
    // holds.
    fields.file = scenario.editor3D.file;
    reload(scenario, map);
}

void World3DPage::reload(ScnRep& scenario, Draw* map)
{
    const Plugin& plugins = database().plugins;
    if (plugins.bound(Plugin::kEditor3D))
        plugins.call(Plugin::kEditor3D, map, &scenario, kReload);
}

void World3DPage::clear(ScnRep& scenario, Draw* map)
{
    fields.file.clear();
    // The file is emptied before the reload, so the 3-D editor finds no file when it is called;
    // the box is reset after that call.
    scenario.editor3D.setFile("");
    reload(scenario, map);
    for (WCoord* position : boxOf(scenario.editor3D))
        *position = WCoord();
}

void World3DPage::recompute(Editor3D& world)
{
    for (WCoord* position : boxOf(world)) {
        // Zeroed before the tool runs, so a failed measurement cannot leave the old box behind.
        // The kind must be set too, since showQuery may have left it at WC_LLA while the measured
        // numbers are written as WC_XYZ. Assigning a fresh WCoord would lose the zone and
        // hemisphere.
        position->x = position->y = position->z = 0.0;
        position->kind = WC_XYZ;
    }
    Box measured{};
    if (measureBox(world.file, toolSeconds, measured)) {
        const std::array<WCoord*, 3> box = boxOf(world);
        for (int corner = 0; corner < 3; ++corner) {
            box[corner]->x = measured[corner][0];
            box[corner]->y = measured[corner][1];
            box[corner]->z = measured[corner][2];
        }
    }
    showQuery(world);
}

void World3DPage::offsetFrom(bool objects, Corner corner, const double (&origin)[3])
{
    // Calculates from the query's text, so the result has the rounding and the coordinate form
    // shown there. A query x of "1500.0" with an origin of 1200 gives "300.0". Only the field
    // changes; the record follows at store.
    std::array<std::string, 3>& target = objects ? fields.objectsOffset : fields.terrainOffset;
    for (int axis = 0; axis < 3; ++axis)
        target[axis] = numberOf(finiteOr0(leadingReal(fields.query[corner][axis].c_str())) - origin[axis], 1);
}

void World3DPage::mapCenter(bool objects, const TerrainRep& terrain)
{
    const WCoord& centre = terrain.centre;
    offsetFrom(objects, kCentre, {centre.x, centre.y, centre.z});
}

void World3DPage::mapCorner(bool objects, const TerrainRep& terrain)
{
    WCoord lowerLeft, upperLeft, upperRight, lowerRight;
    // The four corners come from one call, and only the lower-left one is used, to match the
    // query's bottom-left row.
    terrain.getCorners4(lowerLeft, upperLeft, upperRight, lowerRight);
    offsetFrom(objects, kBottomLeft, {lowerLeft.x, lowerLeft.y, lowerLeft.z});
}
