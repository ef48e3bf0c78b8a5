// The federation glue in a whole generation: the stub tree builds with g++ against the staged
// engine and warns once about a FOM without items, a federation without RTI writer stops the
// generation, and the callback-body pool starts every generation empty.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "GenTestSupport.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "codegen/federates/FedGlue.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/HlaConvert.h"
#include "launch/GenSources.h"
#include "tests/database/DiagramKinds.h"

namespace {

class HlaGlueSources : public ::testing::Test {
protected:
    HlaGlueSources() : startedUp_(startingUp) { startingUp = 0; }
    ~HlaGlueSources() override { startingUp = startedUp_; }

    FedList& hla() { return folders.db.networks.hla; }
    void addFomClass()
    {
        auto* cls = new FomItem;
        std::snprintf(cls->name, sizeof cls->name, "%s", "Aircraft");
        hla().objects.addElem(cls, 0);
    }
    void addItem(const char* name)
    {
        auto* fed = new FedRep(0, 0, name);
        fed->manager = &hla();
        hla().addItem(fed);
    }

    GenFolders folders;
    MessageRecorder recorder;

private:
    int startedUp_;
};

TEST_F(HlaGlueSources, TheStubTreeBuildsAndAFomWithoutItemsWarnsOnce)
{
    IdCounter ids{800};
    folders.addScenario(50, "Harbour");
    addFomClass();
    ASSERT_EQ(folders.generate("demo"), 1);
    const std::string intf = folders.file("demo_intf.cpp");
    EXPECT_NE(intf.find("Qx_FedItem* Qx_Network::createFederate(int id) { return NULL; }\n"
                        "FedTbl* Qx_Network::getFederateTbl() { return NULL; }\n\n"
                        "void BrindlexAmbassadorInit() {}\n"),
              std::string::npos) << intf;
    EXPECT_EQ(recorder.shown("warning"),
              std::vector<std::string>{"Code Generation|FOM loaded but nothing to Publish/Subscribe\nWill not connect to RTI."});

    std::string log;
    EXPECT_EQ(folders.buildWithMakefile("demo", log), 0) << log;
}

// Each pass of the glue lands in its file at its place: the switches in the header, the
// ambassador pointer after the interface's includes, the table before the factory.
TEST_F(HlaGlueSources, TheGluePassesLandInTheirFiles)
{
    IdCounter ids{800};
    folders.addScenario(50, "Harbour");
    hla().rtiCode = 2;
    addItem("Car");
    const int id = hla().items[0]->id;
    ASSERT_EQ(folders.generate("demo"), 1);
    const std::string header = folders.file("demo.h");
    EXPECT_NE(header.find("typedef unsigned char octet;\n\n#define HLA_ENABLED\n#define HLA_13\n"), std::string::npos);
    EXPECT_LT(header.find("#define HLA_13\n"), header.find("#include \"Hla13/PitchFederateAmbassador.h\" \n"));
    const std::string intf = folders.file("demo_intf.cpp");
    const size_t pointer = intf.find("BrindlexAmbassador* qx_amb = NULL;\n\n");
    const size_t table = intf.find("\t{1, " + std::to_string(id) + ", \"Car\" },\n\t{0, 0, NULL }\n};\n\n");
    const size_t factory = intf.find("  if (id == " + std::to_string(id) + ") return new FedP_Car(" + std::to_string(id) + ");\n");
    ASSERT_NE(pointer, std::string::npos) << intf;
    ASSERT_NE(table, std::string::npos) << intf;
    ASSERT_NE(factory, std::string::npos) << intf;
    EXPECT_GT(pointer, intf.find("#include \"demo.h\"\n"));
    EXPECT_LT(pointer, table);
    EXPECT_LT(table, factory);
    EXPECT_EQ(intf.find("Qx_Network::createFederate(int id) { return NULL; }"), std::string::npos);
}

// No RTI chosen says so once, in the check's words.
TEST_F(HlaGlueSources, AFederationWithoutRtiOrRtiWriterStopsTheGeneration)
{
    folders.addScenario(50, "Harbour");
    addItem("Car");
    const struct {
        int code;
        const char* shown;
    } rows[] = {{6, "Code Generation|No RTI writer for RTI-NG"}, {0, "Code Generation|Set an RTI for HLA!"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        recorder.messages.clear();
        hla().rtiCode = row.code;
        EXPECT_EQ(folders.generate("demo"), 0);
        EXPECT_EQ(recorder.shown("error"), std::vector<std::string>{row.shown});
        EXPECT_FALSE(std::filesystem::exists(folders.gen() + "/demo.h"));
    }
}

// Records how many pooled texts the first call of a generation finds.
class PoolWatch : public GenTargets {
public:
    void call(Callee, FILE*, int, int) override
    {
        if (pooledAtStart < 0)
            pooledAtStart = src_pool.nbElem();
    }
    bool holds(GenCondition) override { return false; }
    void parseHeader(const char*) override {}
    void freeTexts() override {}

    int pooledAtStart = -1;
};

TEST_F(HlaGlueSources, TheCallbackPoolIsEmptyWhenAGenerationStarts)
{
    // What a generation that broke off halfway leaves behind.
    src_pool.addElem(strAlloc("  // a block of the last run\n"), 0);
    PoolWatch watch;
    ASSERT_EQ(generateSources(folders.db, "demo", watch), 1);
    EXPECT_EQ(watch.pooledAtStart, 0);
}

TEST_F(HlaGlueSources, AWarningOfTheFederateWritersShowsOncePerGeneration)
{
    warnOncePerGeneration("HLA SOM: Pub", "Wrong syntax for Alt!");
    warnOncePerGeneration("HLA SOM: Pub", "Wrong syntax for Alt!");
    PoolWatch watch;
    ASSERT_EQ(generateSources(folders.db, "demo", watch), 1);
    warnOncePerGeneration("HLA SOM: Pub", "Wrong syntax for Alt!");
    EXPECT_EQ(recorder.shown("warning"), std::vector<std::string>(2, "HLA SOM: Pub|Wrong syntax for Alt!"));
}

// The header the FedItem classes share lands in the generation folder, once per generation
// whatever the number of items; one that cannot be written stops the generation naming it,
// before the sources that would include a stale one.
TEST_F(HlaGlueSources, TheSharedClassHeaderIsWrittenIntoTheGenerationFolder)
{
    IdCounter ids{800};
    folders.addScenario(50, "Harbour");
    addItem("Car");
    addItem("Truck");
    const std::string text = "\n\n#include \"" + folders.gen() + "/demo.h\"\n\n"
                             "extern Qx_RTC* qx_rtc; \nextern BrindlexAmbassador* qx_amb; \n\n";
    for (int code : {5, 1, 2, 3, 4, 7}) {
        hla().rtiCode = code;
        std::filesystem::remove(folders.gen() + "/brx_header.h");
        ASSERT_EQ(folders.generate("demo"), 1) << code;
        EXPECT_EQ(folders.file("brx_header.h"), text) << code;
        EXPECT_NE(folders.file("demo.h").find("class FedP_Truck : public Qx_FedItem\n"), std::string::npos) << code;
    }

    std::filesystem::remove(folders.gen() + "/brx_header.h");
    std::filesystem::remove(folders.gen() + "/demo.h");
    std::filesystem::create_directory(folders.gen() + "/brx_header.h");
    EXPECT_EQ(folders.generate("demo"), 0);
    EXPECT_EQ(recorder.shown("error"),
              std::vector<std::string>{"Code Generation|Cannot write " + folders.gen() + "/brx_header.h"});
    EXPECT_FALSE(std::filesystem::exists(folders.gen() + "/demo.h"));
}

} // namespace
