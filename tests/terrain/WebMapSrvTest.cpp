/*
 * Reads and writes the record of a web map layer and follows the layer through its changes of
 * style, server, terrain and open state. The access token takes a path of its own: loading only
 * sets it aside, keepReadToken stores it in the user's settings folder, and saving writes a
 * placeholder in its place. Tests that load a record first make a SharedFolder, so the settings
 * used are temporary ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/FormatVersion.h"
#include "core/Handles.h"
#include "map/WebMapSrv.h"
#include "tests/database/TestSupport.h"
#include "terrain/TerrainRep.h"
#include "TerrainTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A record as a file of the given version holds it: the lines the version has.
std::string record(int version, const char* token)
{
    std::string text = "11\n1\t1\t300\t136\n";
    // The 2 is the style the cases expect from version 462 on; before that the layer is left with
    // style 0.
    if (version >= kVersionWebMapServer)
        text += "0\t2\n";
    // The 1 ahead of the token is the hills flag, so a 462 record gives hills 0 and a 463 record
    // gives 1.
    if (version >= kVersionWebMapToken)
        text += std::string("1\n") + token + "\n";
    if (version >= kVersionWebMapSaveMemory)
        text += "1\n";
    return text + "1.000000\t2.000000\t0.000000\n2\t24\t78\n0.000000\n"
                  "3.000000\t4.000000\t0.000000\n2\t24\t78\n0.000000\n";
}

TEST(WebMapSrv, ReadsTheFieldsItsFileVersionHas)
{
    SharedFolder folders;
    struct Case {
        int version;
        int style, hills, saveMemory;
    } cases[] = {{461, 0, 0, 0}, {462, 2, 0, 0}, {463, 2, 1, 0}, {490, 2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        WebMapSrv layer;
        FileOf in(record(c.version, WebMapSrv::kTokenPlaceholder));
        ASSERT_EQ(layer.load(in, c.version), 1);
        EXPECT_EQ(layer.enabled, 1);
        EXPECT_EQ(layer.maxDiagonal, 300);
        EXPECT_EQ(layer.style, c.style);
        EXPECT_EQ(layer.hills, c.hills);
        EXPECT_EQ(layer.saveMemory, c.saveMemory);
        EXPECT_DOUBLE_EQ(layer.rootNorthEast.y, 4.0);
        EXPECT_EQ(layer.rootNorthEast.kind, WC_LLA);
    }
    // A diagonal of zero or less does not refuse the record; the default takes its place.
    for (const char* diagonal : {"\t0\t", "\t-5\t"}) {
        SCOPED_TRACE(diagonal);
        std::string stored = record(490, WebMapSrv::kTokenPlaceholder);
        stored.replace(stored.find("\t300\t"), 5, diagonal);
        WebMapSrv layer;
        FileOf in(stored);
        ASSERT_EQ(layer.load(in, 490), 1);
        EXPECT_EQ(layer.maxDiagonal, WebMapSrv::kDefaultDiagonal) << "no split of every tile down to level 23";
    }
    WebMapSrv layer;
    // substr(3) drops the leading "11" and its line end, so only the first line differs from a
    // good record.
    FileOf foreign("12\n" + record(490, "x").substr(3));
    EXPECT_EQ(layer.load(foreign, 490), 0);
}

TEST(WebMapSrv, TheTokenIsKeptInAPrivateFileAndNeverWritten)
{
    SharedFolder folders;
    EXPECT_EQ(WebMapSrv::getToken(), WebMapSrv::kTokenPlaceholder);
    WebMapSrv layer;
    FileOf older(record(490, "s3cr3t-Token"));
    ASSERT_EQ(layer.load(older, 490), 1);
    EXPECT_EQ(WebMapSrv::getToken(), WebMapSrv::kTokenPlaceholder) << "kept only when the whole file is read";
    // The token read last is held outside the layer, which is why this call is static and needs no
    // object.
    WebMapSrv::keepReadToken(true);
    EXPECT_EQ(WebMapSrv::getToken(), "s3cr3t-Token");
    // The permissions are compared as a whole: one bit for the group or others would fail the
    // test.
    EXPECT_EQ(fs::status(folders.config("web_map_token")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    const std::string saved = written([&](FILE* f) { layer.save(f); });
    EXPECT_EQ(saved.find("s3cr3t"), std::string::npos);
    EXPECT_NE(saved.find(std::string("\n") + WebMapSrv::kTokenPlaceholder + "\n"), std::string::npos);
    WebMapSrv again;
    FileOf in(saved);
    ASSERT_EQ(again.load(in, 490), 1);
    WebMapSrv::keepReadToken(true);
    EXPECT_EQ(WebMapSrv::getToken(), "s3cr3t-Token") << "the placeholder does not replace the token";
    EXPECT_EQ(written([&](FILE* f) { again.save(f); }), saved);
}

TEST(WebMapSrv, AnotherServerOrStyleResetsTheLayer)
{
    WebMapSrv layer;
    // This corner serves as a marker: it stays at 5 until something resets the layer.
    layer.rootSouthWest = WCoord(5.0, 5.0, 0.0);
    layer.setStyle(0);
    EXPECT_DOUBLE_EQ(layer.rootSouthWest.x, 5.0) << "the same style changes nothing";
    layer.setStyle(3);
    EXPECT_EQ(layer.style, 3);
    EXPECT_EQ(layer.enabled, 0);
    EXPECT_DOUBLE_EQ(layer.rootSouthWest.x, 0.0);
    layer.open();
    layer.setServer(1);
    EXPECT_EQ(layer.enabled, 1) << "an open layer opens again";
    layer.close();
    EXPECT_EQ(layer.enabled, 0);
}

TEST(WebMapSrv, HoldsItsTerrainAndViewAsHandles)
{
    TerrainRep terrain;
    EXPECT_EQ(terrain.webMap.terrainOf(), &terrain);
    EXPECT_NE(terrain.webMap.terrain, 0u);
    EXPECT_EQ(handleTarget(0), nullptr);
    // The number is copied because moveFrom sets the source's handle to 0. Once the block ends and
    // other is destroyed, the copy must lead to nothing.
    const std::uint32_t handle = terrain.webMap.terrain;
    {
        WebMapSrv other;
        other.moveFrom(&terrain.webMap);
        EXPECT_EQ(other.terrainOf(), &terrain);
        EXPECT_EQ(terrain.webMap.terrain, 0u);
    }
    EXPECT_EQ(handleTarget(handle), nullptr) << "the handle goes with its layer";

    terrain.setSize(400, 400);
    terrain.setView(nullptr);
    // The move above left webMap without a terrain, so it has to be tied to one again before
    // drawing.
    terrain.webMap.setTerrain(&terrain);
    terrain.webMap.rootSouthWest = WCoord(-5000.0, -5000.0, 0.0);
    terrain.webMap.rootNorthEast = WCoord(5000.0, 5000.0, 0.0);
    terrain.draw(1116);
    EXPECT_EQ(terrain.webMap.screenRect[0], 0.0f) << "a closed layer is not reprojected";
    terrain.webMap.open();
    terrain.draw(1116);
    // With 400 pixels over 11000 m this is 200 - 5000 * 400 / 11000, about 18.2, and so cannot be
    // confused with the 0 of the closed layer.
    EXPECT_FLOAT_EQ(terrain.webMap.screenRect[0], terrain.toScreenX(-5000.0));
    EXPECT_FLOAT_EQ(terrain.webMap.screenRect[3], terrain.toScreenY(5000.0));
}

} // namespace
