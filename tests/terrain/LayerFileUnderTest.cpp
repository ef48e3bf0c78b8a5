/*
 * Checks that layerFileUnder accepts a name only if it stays inside the layer's folder, judged by
 * its text and by where symbolic links lead, and that a refusal is logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/Environment.h"
#include "terrain/LayerFile.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/database/TestSupport.h"

namespace {

class LayerFileUnderTest : public DatabaseTest {};

TEST_F(LayerFileUnderTest, ANameFromAnotherProgramStaysUnderItsLayerFolder)
{
    namespace fs = std::filesystem;
    const std::string data = getDataDir();
    fs::create_directories(data + "/elev/sub");
    writeBytes(data + "/elev/sub/a.dt0", "");
    TempDir away;
    writeBytes(away.file("x.dt0"), "");
    fs::create_symlink(away.file("x.dt0"), data + "/elev/out.dt0");
    fs::create_symlink(data + "/elev/sub/a.dt0", data + "/elev/in.dt0");
    struct Case {
        const char* name;
        std::string opened;  // empty: refused
    };
    // A plain name comes back as given, even when no such file was written; a name with a folder
    // comes back as a full path with forward slashes. Any ".." is refused, also where it would end
    // inside the folder.
    const Case cases[] = {
        {"a.dt0", "a.dt0"},
        {"new.dt0", "new.dt0"},
        {"sub/a.dt0", data + "/elev/sub/a.dt0"},
        {"sub\\a.dt0", data + "/elev/sub/a.dt0"},
        {"in.dt0", "in.dt0"},
        {"./a.dt0", data + "/elev/./a.dt0"},
        {"", ""},
        {"..", ""},
        {"../x.dt0", ""},
        {"..\\x.dt0", ""},
        {"sub/../a.dt0", ""},
        {"/tmp/x.dt0", ""},
        {"\\tmp\\x.dt0", ""},
        {"out.dt0", ""},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps the message of an earlier refusal from counting for
        // this one.
        GuiLogCapture log;
        // The folder of another case is found as the layers find theirs.
        EXPECT_EQ(layerFileUnder(c.name, "Elev"), c.opened) << c.name;
        const bool logged = log.text().find("<" + std::string(c.name) + "> lies outside the folder <" + data +
                                            "/elev> and was not opened\n") != std::string::npos;
        EXPECT_EQ(logged, c.opened.empty()) << c.name << ": " << log.text();
    }
}

} // namespace
