// A stand-in for the "stk" importer. Export records the options and each platform it is handed
// and gives each platform the link "stk://<name>". Import fills the platforms from the script
// file BRX_STK_SCRIPT, one line each:
//   scenario <name>
//   platform <name> <category> <known> <x> <y> <z> <speed> <heading>
//   sensor|emitter|receiver <name> <profile>     (of the platform above)
//   route                                         (one route point of the platform above)
//   mode <n>     the platforms' ownership mode
//   count <n>    the platforms' count word, whatever the items
// Both answer BRX_STK_ANSWER (0 unless set), a failure with BRX_STK_MESSAGE. Clean records its
// code and releases everything import made.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PluginRecord.h"
#include "plugins/sdk/StkRecords.h"

BRX_PLUGIN_DECLARE()

namespace {

// What import made, released by clean.
struct Made {
    // Owns the memory. Handles and StkBlock views point into it and stay good until release, even
    // as the vector grows, because only the pointers move.
    std::vector<std::unique_ptr<unsigned char[]>> blocks;
    std::vector<uint32_t> handles;

    // Creates a zeroed block, registers it under the given kind and returns a view of it, with the
    // handle passed out through the pointer. The block stays owned here, so callers must not free
    // it.
    StkBlock make(int32_t kind, std::size_t size, uint32_t* handle)
    {
        blocks.push_back(std::make_unique<unsigned char[]>(size));
        std::memset(blocks.back().get(), 0, size);
        *handle = brx_handle_add(blocks.back().get(), kind, static_cast<uint32_t>(size));
        handles.push_back(*handle);
        return {blocks.back().get(), size};
    }
    // The array holding the items.
    void fill(const StkArray& array, const std::vector<uint32_t>& items)
    {
        // Comes before the empty check, so that a list without items leaves a reset array and no
        // block of size zero is made.
        array.reset();
        if (items.empty())
            return;
        uint32_t handle = 0;
        // Each item is a four-byte handle: three sensors make a block of 12 bytes and a count of
        // 3.
        const StkBlock block = make(BRX_STK_ITEMS, 4 * items.size(), &handle);
        std::memcpy(block.data(), items.data(), 4 * items.size());
        array.hold(static_cast<int32_t>(items.size()), handle);
    }
    // Handles leave the table before their memory is freed, so none is left naming a freed block.
    // Both lists end empty, and a second call does nothing.
    void release()
    {
        for (uint32_t handle : handles)
            brx_handle_remove(handle);
        handles.clear();
        blocks.clear();
    }
};

// Outlives the import call, since the host reads the blocks after Import returns. Imports without
// a Clean between them add to it, and one Clean then releases them all.
Made made;

// Gathers the handles of one platform while the script is read; the arrays in its block are filled
// only at the end, when the numbers are known.
struct Platform {
    uint32_t handle = 0;
    StkBlock block;
    // Indexed like kinds in readScript: 0 sensors, 1 emitters, 2 receivers.
    std::vector<uint32_t> devices[3];
    std::vector<uint32_t> route;
};

// Works out the result that Export and Import give. The message is used only with a non-zero
// result, and text that is no number counts as 0 through atoi. Export passes null for options, so
// its message goes to the call block alone.
int answer(const StkCallBlock& call, StkImportOptions* options)
{
    const char* code = std::getenv("BRX_STK_ANSWER");
    const int result = code ? std::atoi(code) : 0;
    const char* message = std::getenv("BRX_STK_MESSAGE");
    if (result && message) {
        call.setMessage(message);
        if (options)
            options->setMessage(message);
    }
    return result;
}

// Works in two passes: the lines first create platforms, devices and route points, then the arrays
// are filled with their handles. A script that cannot be opened gives no lines and so an empty
// platform array.
void readScript(const StkImportOptions& options)
{
    const char* path = std::getenv("BRX_STK_SCRIPT");
    std::ifstream in(path ? path : "");
    std::vector<Platform> platforms;
    int32_t mode = 0;
    int32_t count = 0;
    // Kept apart from count so that a line "count 0" still takes effect.
    bool recount = false;
    const char* kinds[3] = {"sensor", "emitter", "receiver"};
    const int32_t kindCodes[3] = {BRX_STK_SENSOR, BRX_STK_EMITTER, BRX_STK_RECEIVER};
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "scenario") {
            words >> word;
            options.setScenario(word);
        } else if (word == "platform") {
            Platform platform;
            platform.block = made.make(BRX_STK_PLATFORM, BRX_STK_PTF_SIZE, &platform.handle);
            const StkPtfData data(platform.block);
            std::string name;
            int category = 0;
            int known = 0;
            float x = 0, y = 0, z = 0;
            double speed = 0, heading = 0;
            // A line cut short leaves the remaining values at 0.
            words >> name >> category >> known >> x >> y >> z >> speed >> heading;
            data.setName(name);
            data.setCategory(category);
            data.setKnown(static_cast<int16_t>(known));
            data.setPosition(x, y, z);
            data.setSpeed(speed);
            data.setHeading(heading);
            data.setLink("stk://" + name);
            // The copy shares the platform's block, because the view is copied and not the memory.
            platforms.push_back(platform);
        } else if (word == "route" && !platforms.empty()) {
            uint32_t handle = 0;
            // The point stays zeroed; only its presence in the route matters.
            made.make(BRX_STK_ROUTE_POINT, 16, &handle);
            platforms.back().route.push_back(handle);
        } else if (word == "mode") {
            words >> mode;
        } else if (word == "count") {
            words >> count;
            recount = true;
        } else {
            // Words that match no kind are ignored, as are device lines before the first platform.
            for (int k = 0; k < 3; ++k)
                if (word == kinds[k] && !platforms.empty()) {
                    uint32_t handle = 0;
                    const StkDevice device(made.make(kindCodes[k], BRX_STK_DEVICE_SIZE, &handle));
                    std::string name, profile;
                    words >> name >> profile;
                    device.setName(name);
                    device.setProfile(profile);
                    platforms.back().devices[k].push_back(handle);
                }
        }
    }
    std::vector<uint32_t> handles;
    for (const Platform& platform : platforms) {
        const StkPtfData data(platform.block);
        made.fill(data.route(), platform.route);
        made.fill(data.sensors(), platform.devices[0]);
        made.fill(data.emitters(), platform.devices[1]);
        made.fill(data.receivers(), platform.devices[2]);
        handles.push_back(platform.handle);
    }
    made.fill(options.platforms(), handles);
    // Follows fill, which begins by resetting the array.
    options.platforms().setMode(mode);
    // Keeps the real items but states another number: two platforms with "count 5" give a block of
    // 8 bytes and a count of 5.
    if (recount)
        options.platforms().hold(count, options.platforms().items());
}

} // namespace

// Finds the options through the handle in the call block; if the handle does not resolve, it
// answers 7 and records nothing.
BRX_IMPORT_CALL(Export)
{
    const StkCallBlock call(StkBlock(record, BRX_STK_CALL_SIZE));
    uint32_t size = 0;
    void* block = brx_handle_find(call.options(), BRX_STK_EXPORT_OPTIONS, &size);
    if (!block)
        return 7;
    const StkExportOptions options(StkBlock(block, size));
    std::vector<StkBlock> platforms;
    // A failed read does not stop the export. It shows as 0 in the last number of the recorded
    // line, which is 1 only if a translator is set as well.
    const bool read = options.platforms().read(BRX_STK_PLATFORM, BRX_STK_PTF_SIZE, platforms);
    recordLine("Export %s %d %d %d %d", context ? "scenario" : "none", options.entities(), options.routes(),
               static_cast<int>(platforms.size()), call.translator() != 0 && read);
    for (const StkBlock& platformBlock : platforms) {
        const StkPtfData platform(platformBlock);
        recordLine("P %s %.2f %.4f %d %d %.1f %.1f %.1f %d", platform.name().c_str(), platform.speed(),
                   platform.heading(), platform.category(), platform.color(), platform.x(), platform.y(),
                   platform.z(), platform.sensors().count());
        // Links are written before the answer is worked out, so a failing export leaves them set
        // too.
        platform.setLink("stk://" + platform.name());
    }
    return answer(call, nullptr);
}

BRX_IMPORT_CALL(Import)
{
    const StkCallBlock call(StkBlock(record, BRX_STK_CALL_SIZE));
    uint32_t size = 0;
    void* block = brx_handle_find(call.options(), BRX_STK_IMPORT_OPTIONS, &size);
    if (!block)
        return 7;
    StkImportOptions options(StkBlock(block, size));
    recordLine("Import %s", context ? "scenario" : "none");
    // A failure returns before the script is read, so no blocks are made and the options carry
    // only the message.
    if (const int result = answer(call, &options))
        return result;
    readScript(options);
    return 0;
}

// Records the code first and then frees what the imports made, so handles taken from them must not
// be used afterwards.
BRX_CLEAN_CALL(Clean)
{
    (void)record;
    recordLine("Clean %ld", static_cast<long>(code));
    made.release();
    return 0;
}
