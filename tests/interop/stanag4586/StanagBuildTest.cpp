// The whole simulation of a database with an emitter and a receiver: generated with the STANAG
// 4586 passes that the network glue hands over, then built by its makefile with moc against Qt,
// the engine and the stand-ins of the engine's STANAG 4586 library.

#include <gtest/gtest.h>

#include <string>

#include "StanagFixture.h"
#include "launch/GenSources.h"

namespace {

using StanagBuildTest = StanagFixture;

TEST_F(StanagBuildTest, TheMakefileBuildsTheGeneratedInterfaceWithItsMocSource)
{
    ASSERT_EQ(import("messages_ed2.def"), 1);
    auto* def = static_cast<StnDef*>(manager.defs.defs[0]);
    addMsg("Report", StnMsg::kEmitter, def)->setCode2("   int sent = 1;\n   (void)sent;\n");
    StnMsg* ids = addMsg("Ids", StnMsg::kReceiver, def);
    ids->setCode2("   printf(\"vehicle %d\\n\", message->vehicleId);\n");
    std::strcpy(ids->triggerEvent, "IdsIn");
    addMsg("Again", StnMsg::kReceiver, def);
    setField(folders.db.options.compPath, testPath("STANAG_STUB"));

    DatabaseTargets targets(folders.db, nullptr);
    ASSERT_EQ(generateSources(folders.db, "demo", targets), 1) << (mainWindow.outputs.empty() ? "" : mainWindow.outputs[0]);
    const std::string header = folders.file("demo.h");
    ASSERT_NE(header.find("class Stanag4586 : public QObject"), std::string::npos) << header;
    std::string log;
    ASSERT_EQ(folders.buildWithMakefile("demo", log), 0) << log;
    EXPECT_NE(log.find("moc"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(folders.sim.file("demo")));
    EXPECT_NE(fileBytes(folders.sim.file("Release/moc_demo.cpp")).find("Stanag4586::qt_static_metacall"), std::string::npos);
}

} // namespace
