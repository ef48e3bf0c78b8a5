// The public FOM files read, written back as FED and as XML, and each written file handed to
// OpenRTI: it creates and joins a federation from it and resolves every class, attribute,
// interaction and parameter name of the original through the RTI's handle look-ups; the written
// XML passes xmllint against the DTD it names.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/hla/FomFiles.h"
#include "TestFiles.h"
#include "core/MessageRecorder.h"
#include "core/Ui.h"
#include "hla/som/FomToOmt.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtDef.h"
#include "tests/codegen/federates/FederateCompile.h"
#include "tests/database/DataFolder.h"
#include "tests/database/DiagramKinds.h"
#include "tests/database/TestSupport.h"

namespace {

// The names of the tree as the probe's list lines: each class by its dotted path below its root
// ("." for the root), the members with their class's path.
std::string nameList(const HlaDef& tree)
{
    std::string list;
    for (const DArray<FomItem>* items : {&tree.objects, &tree.interactions}) {
        std::map<std::string, std::string> paths;
        for (const FomItem* item : *items) {
            const char* name = *item->hlaName.get() ? item->hlaName.get() : item->name;
            const bool member = item->kind == 1 || item->kind == 3;
            const std::string& parent = paths[item->parent];
            if (member) {
                list += std::string(item->kind == 1 ? "A " : "P ") + (parent.empty() ? "." : parent) + " " + name
                        + "\n";
                continue;
            }
            std::string path = !*item->parent ? "" : parent.empty() ? name : parent + "." + name;
            list += std::string(item->kind == 0 ? "C " : "I ") + (path.empty() ? "." : path) + "\n";
            paths[item->name] = path;
        }
    }
    return list;
}

// The tree the writers read, and questions asked, for the scope's lifetime.
class Current {
public:
    explicit Current(HlaDef& tree) : tree_(currentHlaDef), startingUp_(startingUp)
    {
        currentHlaDef = &tree;
        startingUp = 0;
    }
    ~Current()
    {
        currentHlaDef = tree_;
        startingUp = startingUp_;
    }
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;

private:
    HlaDef* tree_;
    int startingUp_;
};

class FomRtiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (rtiPrefix().empty())
            return;
        static TempDir bin;
        const std::string source = testPath("HLA_TESTS") + "/som/rti/FomProbe.cpp";
        probe13_ = bin.file("probe13");
        probe1516_ = bin.file("probe1516");
        probe1516e_ = bin.file("probe1516e");
        const std::vector<std::string> link = {"-L", rtiLib(), "-Wl,-rpath," + rtiLib()};
        std::vector<std::string> args13 = {source, "-I", rtiPrefix() + "/include/RTI13", "-o", probe13_};
        args13.insert(args13.end(), link.begin(), link.end());
        args13.insert(args13.end(), {"-lRTI-NG", "-lFedTime"});
        std::vector<std::string> args1516e = {"-DPROBE_1516E", source, "-I", rtiPrefix() + "/include/rti1516e",
                                              "-o", probe1516e_};
        args1516e.insert(args1516e.end(), link.begin(), link.end());
        args1516e.insert(args1516e.end(), {"-lrti1516e", "-lfedtime1516e"});
        std::vector<std::string> args1516 = {"-DPROBE_1516", source, "-I", rtiPrefix() + "/include/rti1516",
                                             "-o", probe1516_};
        args1516.insert(args1516.end(), link.begin(), link.end());
        args1516.insert(args1516.end(), {"-lrti1516", "-lfedtime1516"});
        built_ = true;
        for (const std::vector<std::string>* args : {&args13, &args1516, &args1516e}) {
            std::string log;
            built_ = built_ && gxx(bin, *args, log) == 0;
            log_ += log;
        }
    }

    void SetUp() override
    {
        if (rtiPrefix().empty())
            GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
        ASSERT_TRUE(built_) << log_;
    }

    // The probe's answer for the FOM file through the interface of its form: FED 1.3, the 1516
    // XML attributes (a DTD version) or the 1516-2010 elements.
    std::string probe(const std::string& fom, const std::string& names)
    {
        const bool fed = fom.ends_with(".fed");
        const bool evolved = !fed && fileBytes(fom).find("DTDversion") == std::string::npos;
        const std::string& program = fed ? probe13_ : evolved ? probe1516e_ : probe1516_;
        const std::string out = dir.file("probe.out");
        const int status = runProgram({program, evolved ? "thread://" : "thread://probe", fom, names},
                                      {.dir = dir.path().c_str(), .output = out.c_str(), .errors = out.c_str(),
                                       .environment = {"LD_LIBRARY_PATH=" + rtiLib()}},
                                      120);
        return fileBytes(out) + (status == 0 ? "" : "status " + std::to_string(status) + "\n");
    }

    int lint(const std::string& path, const std::string& report)
    {
        return runProgram({"/usr/bin/xmllint", "--noout", "--dtdvalid", fomFixture("schema/hla_1516-2000.dtd"), path},
                          {.output = report.c_str(), .errors = report.c_str()}, 60);
    }

    static inline std::string probe13_;
    static inline std::string probe1516_;
    static inline std::string probe1516e_;
    static inline std::string log_;
    static inline bool built_ = false;

    IdCounter ids;
    DataFolder data{{"mom.txt"}};
    TempDir dir;
};

// The last line the probe printed.
std::string lastLine(const std::string& text)
{
    const size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos)
        return "";
    const size_t start = text.rfind('\n', end) + 1;  // 0 when the text is one line
    return text.substr(start, end + 1 - start);
}

TEST_F(FomRtiTest, EveryFomOpenRtiLoadsJoinsWrittenAsFedAndXmlWithEachNameResolved)
{
    const char* const files[] = {
        "RPR_FOM_v2.0_1.3.fed", "RPR_FOM_v2.0_1516-2000.xml", "RPR_FOM_v2.0_1516-2010.xml",
        "RPR-FOM-1.0_delta3d.fed", "rpr-2.0-draft_delta3d.fed", "HLAstandardMIM_13_portico.fed",
        "HLAstandardMIM_1516e_certi.xml", "HLAstandardMIM_1516e_openrti.xml", "HLAstandardMIM_1516e_portico.xml",
        "HelloWorld_openrti.fed", "certi_Billard_Test.fed", "certi_Billard_Test_1516.xml", "certi_Sample.fed",
        "certi_Test-02_1516-2000.xml", "openrti_fdd-1.fed", "openrti_fdd-1_1516e.xml",
        "portico_datatypes_valid.xml", "portico_largeAttributeCount.xml", "portico_testfom.fed",
        "portico_testfom_1516.xml", "portico_testfom_1516e.xml", "portico_testfom_small.fed",
        "restaurant/RestaurantDrinks.xml", "restaurant/RestaurantFood.xml", "restaurant/RestaurantProcesses.xml",
        "restaurant/RestaurantSoup.xml",
    };
    // Refused by OpenRTI's readers as they stand (the reason is printed): a dimension without an
    // upper bound for its 1516 reader, elements its 1516-2010 reader does not take, a dimension
    // of another module. The first two are written back all the same: the RTI takes what the
    // writers make of them.
    const std::set<std::string> refused = {"RPR_FOM_v2.0_1516-2000.xml", "certi_Test-02_1516-2000.xml",
                                           "certi_Billard_Test_1516.xml", "portico_testfom_1516e.xml",
                                           "restaurant/RestaurantDrinks.xml"};
    const std::set<std::string> writtenBack = {"RPR_FOM_v2.0_1516-2000.xml", "certi_Test-02_1516-2000.xml"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        HlaDef tree;
        tree.setFomFile(fomFixture(file).c_str());
        ASSERT_EQ(tree.readFom(), 1);
        const std::string names = dir.file("names.txt");
        const std::string list = nameList(tree);
        writeBytes(names, list);
        const std::string count = std::to_string(std::count(list.begin(), list.end(), '\n'));
        const std::string all = "resolved " + count + " of " + count;
        const std::string answer = probe(fomFixture(file), names);
        std::cout << file << ": original " << answer;
        const std::string original = lastLine(answer);
        EXPECT_EQ(original == all, !refused.contains(file)) << answer;
        if (refused.contains(file) && !writtenBack.contains(file))
            continue;

        const Current current(tree);
        OmtDef model;
        fomToOmt(&model, &tree);
        const std::string fed = dir.file("written.fed");
        const std::string xml = dir.file("written.xml");
        MessageRecorder messages;
        messages.script(std::vector<MessageRecorder::Reply>(1000, {1, 0}));
        EXPECT_EQ(model.saveFed(fed.c_str()), 1);
        EXPECT_EQ(model.saveXml(xml.c_str()), 1);
        // A module's types from another module are asked about; Yes writes them as they stand.
        for (const std::string& question : messages.shown("question"))
            std::cout << file << " asks " << question << "\n";

        for (const std::string& written : {fed, xml}) {
            const std::string answer = probe(written, names);
            std::cout << file << " as " << written.substr(written.size() - 3) << ": " << answer;
            EXPECT_EQ(lastLine(answer), all) << answer;
        }
        const std::string report = dir.file("lint.txt");
        EXPECT_EQ(lint(xml, report), 0) << fileBytes(report).substr(0, 3000);
    }
}

}  // namespace
