/*
 * Checks how data models and components are written to and read from files: whole records,
 * exported files, records of older versions and damaged ones. Most tests build an object, turn it
 * into record text with recordOf, read that text into an empty object and compare fields or bytes.
 * Records of older versions are made by text from a short description and read under the version
 * they claim to have. Imports and reads change the object they are called on, so the tests also
 * check what a refused import leaves untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "database/CInterface.h"
#include "database/UsrInterface.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtRep.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelRep.h"
#include "DataModelFixture.h"
#include "DataModelRecordText.h"

// The cases name only the fields they change; the others keep their member defaults, which GCC 12
// still reports as missing initializers.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Two declarations with annotations in their comments. Each gives the interface one item, with DEF
// as its default, so the tests can count on two items for the class.
constexpr const char* kDeclarations = "double speed; //&& DEF[10] UNIT[m/s]\nint count; //&& DEF[2]\n";

} // namespace

class DataModelFileTest : public DataModelTest {
protected:
    // A Local data model with a parent, two uses, two annotated variables and a reaction.
    static void fill(DModRep& model)
    {
        model.setParent("Base");
        model.addUse("Gps");
        model.addUse("Imu");
        model.setCode3(kDeclarations);
        model.reactCode.set("react(event);", nullptr);
        model.acceptEvents = 1;
        model.acceptPackets = 1;
    }

    // CompRep derives from DModRep, so both overloads would accept a component and this one is
    // chosen as the closer match. It fills only what a component adds, besides its name.
    static void fill(CompRep& component)
    {
        component.copyName("Radar", 0);
        component.runCode.set("scan();\nreturn AGAIN;", nullptr);
        component.set(CycleRate::fromText("10 hz"));
        component.callParent = CompRep::kManual;
    }
};

TEST_F(DataModelFileTest, RecordsLoadAndSaveToTheSameBytes)
{
    DModRep nav(100, 200, "Nav");
    fill(nav);
    // Equal bytes after a load and a second save show that no field is lost or changed, even those
    // not checked one by one below.
    const std::string first = recordOf(nav);
    DModRep loaded(0, 0, "");
    ASSERT_TRUE(read(loaded, first, kFormatVersion));
    EXPECT_EQ(recordOf(loaded), first);
    EXPECT_STREQ(loaded.parentName, "Base");
    ASSERT_EQ(loaded.uses.nbElem(), 2);
    EXPECT_STREQ(loaded.uses[1], "Imu");
    ASSERT_NE(loaded.usrInterface->find("Nav"), nullptr);
    EXPECT_EQ(loaded.usrInterface->find("Nav")->items.nbElem(), 2);
    EXPECT_STREQ(loaded.reactCode.text, "react(event);");
    EXPECT_EQ(loaded.acceptEvents + loaded.acceptPackets, 2);
    EXPECT_EQ(loaded.omtItem, nullptr);
    // A data model without an object model item is saved with kind 0 and the name NULL, which must
    // not be looked up as a real name on loading.
    EXPECT_NE(first.find("0\tNULL\n"), std::string::npos);

    CompRep radar(0, 0, "");
    fill(radar);
    const std::string component = recordOf(radar);
    CompRep again(0, 0, "");
    ASSERT_TRUE(read(again, component, kFormatVersion));
    EXPECT_EQ(recordOf(again), component);
    // The code spans two lines, so the record has to keep line breaks inside a text.
    EXPECT_STREQ(again.runCode.text, "scan();\nreturn AGAIN;");
    EXPECT_EQ(again.period, CycleRate::fromText("10 hz"));
    EXPECT_EQ(again.callParent, CompRep::kManual);
}

TEST_F(DataModelFileTest, TheOmtItemIsFoundInTheOpenDatabasesObjectModel)
{
    OmtDef model;
    OmtRep* car = model.newItem(kOmtClass, 0, 0, "Car");
    // The item is found only if kind and name both fit. The name NULL, an empty name and the lack
    // of an open object model all leave the pointer null.
    const struct {
        OmtDef* current;
        int kind;
        const char* name;
        OmtRep* found;
    } rows[] = {
        {&model, kOmtClass, "Car", car},
        {&model, kOmtInteraction, "Car", nullptr},
        {&model, kOmtClass, "NULL", nullptr},
        {&model, kOmtClass, "", nullptr},
        {nullptr, kOmtClass, "Car", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        currentOmtDef = row.current;
        DModRep nav(0, 0, "Nav");
        nav.omtKind = row.kind;
        setField(nav.omtName, row.name);
        // This is the step that turns the saved kind and name into a pointer, so both are set
        // before it.
        nav.resetModified();
        EXPECT_EQ(nav.omtItem, row.found);
    }
    // The global points to a local of this test, which is about to go out of scope.
    currentOmtDef = nullptr;
}

TEST_F(DataModelFileTest, AnExportAsksBeforeItReplacesAFile)
{
    struct Row {
        const char* ext;
        const char* head;
        // The lambdas capture the objects and the path, so a plain function pointer would not do.
        std::function<int(const char*)> exportFile;
    };
    DModRep nav(100, 200, "Nav");
    CompRep radar(0, 0, "");
    fill(radar);
    const Row rows[] = {
        {"dml", "40\t490\n", [&](const char* path) { return nav.exportFile(path); }},
        {"cpt", "18\t490\n", [&](const char* path) { return radar.exportFile(path); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ext);
        const std::string path = data.file(std::string("shared/x.") + row.ext);
        // A bare name goes into the shared folder and gets the extension of its kind.
        ASSERT_EQ(row.exportFile("x"), 1);
        const std::string bytes = fileBytes(path);
        // A search that may match only at position 0, which makes it a test for the beginning of
        // the file.
        EXPECT_EQ(bytes.rfind(row.head, 0), 0u);
        messages.messages.clear();
        // The scripted answer declines, so the second export must return 0, ask exactly once and
        // leave the bytes alone.
        messages.script({{0, 0}});
        EXPECT_EQ(row.exportFile("x"), 0);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, "Overwrite existing file:  " + path + "?");
        EXPECT_EQ(fileBytes(path), bytes);
        // A folder that does not exist makes the export fail instead of being created.
        EXPECT_EQ(row.exportFile((data.path() + "/missing/x").c_str()), 0);
    }
}

TEST_F(DataModelFileTest, AnImportTakesOnlyAWholeFileOfItsOwnKind)
{
    DModRep nav(100, 200, "Nav");
    fill(nav);
    CompRep radar(0, 0, "");
    fill(radar);
    const std::string dir = data.path() + "/";
    ASSERT_EQ(nav.exportFile((dir + "nav").c_str()), 1);
    ASSERT_EQ(radar.exportFile((dir + "radar").c_str()), 1);
    // The contents of one kind under the extension of the other, so an import that went by the
    // extension alone would be caught.
    std::filesystem::copy_file(dir + "radar.cpt", dir + "radar.dml");
    std::filesystem::copy_file(dir + "nav.dml", dir + "nav.cpt");
    const std::string navBytes = fileBytes(dir + "nav.dml");
    writeBytes(dir + "cut.dml", navBytes.substr(0, navBytes.size() / 2));
    const std::string radarBytes = fileBytes(dir + "radar.cpt");
    // Only the last four bytes are missing, so the damage shows at the very end, when nearly all
    // of the record has been read.
    writeBytes(dir + "cut.cpt", radarBytes.substr(0, radarBytes.size() - 4));
    // The header of the kind, the record of another.
    auto retyped = [](std::string bytes, const std::string& from, const std::string& to) {
        // The header starts with the type, as in 40 and a tab, so the search for a tab, the type
        // and a line end passes it by and finds the record's own type line. The two extra
        // characters replaced are that tab and line end.
        const size_t record = bytes.find("\t" + from + "\n");
        return bytes.replace(record, from.size() + 2, "\t" + to + "\n");
    };
    writeBytes(dir + "retyped.dml", retyped(navBytes, "40", "60"));
    writeBytes(dir + "retyped.cpt", retyped(radarBytes, "18", "40"));

    DModRep target(5, 5, "Target");
    CompRep sensor(0, 0, "");
    sensor.copyName("Sensor", 0);
    // Taken before the refused imports. Equal records afterwards show that a failed read does not
    // leave the object half changed.
    const std::string targetRecord = recordOf(target);
    const std::string sensorRecord = recordOf(sensor);
    for (const char* refused : {"radar.cpt", "radar.dml", "cut.dml", "retyped.dml", "missing.dml"})
        EXPECT_EQ(target.importFile((dir + refused).c_str()), 0) << refused;
    for (const char* refused : {"nav.cpt", "cut.cpt", "retyped.cpt", "missing.cpt"})
        EXPECT_EQ(sensor.importFile((dir + refused).c_str()), 0) << refused;
    EXPECT_EQ(recordOf(target), targetRecord);
    EXPECT_EQ(recordOf(sensor), sensorRecord);

    std::filesystem::copy_file(dir + "nav.dml", dir + "kept.txt");
    const int ownId = target.id;
    // The extension does not matter as long as the contents fit: kept.txt is a copy of nav.dml.
    ASSERT_EQ(target.importFile((dir + "kept.txt").c_str()), 1);
    EXPECT_STREQ(target.name, "Nav");
    // The imported object gets an id of its own and keeps neither the one it had nor, if that is
    // taken, any clash with it.
    EXPECT_NE(target.id, ownId);
    EXPECT_STREQ(target.reactCode.text, "react(event);");
    // No radar.txt is written in this test. The name still leads to the component that was
    // exported as radar.cpt.
    ASSERT_EQ(sensor.importFile((dir + "radar.txt").c_str()), 1);
    EXPECT_STREQ(sensor.name, "Radar");
    EXPECT_EQ(sensor.callParent, CompRep::kManual);
}

TEST_F(DataModelFileTest, AnImportUnderATakenNameLooksItsParentUpUnderItsNewName)
{
    // The file's data model is named as its parent, a component of the model it is read into.
    ModelRep model("Sensors");
    auto* radar = static_cast<CompRep*>(model.newItem(CompRep::kType, 120, 80, "Radar"));
    radar->setName("Radar");
    auto* track = static_cast<DModRep*>(model.newItem(DModRep::kType, 300, 80, "Track"));
    track->setName("Track");
    // Name and parent are the same word, which is the difficult case: once imported, the parent
    // must be the component Radar and not the data model itself.
    DModRep source(0, 0, "Radar");
    source.setParent("Radar");
    source.setCode3(kDeclarations);
    // The set for the class has to exist before a value can be put into it.
    source.usrInterface->build(&source);
    // Different from the default of 10, so a set rebuilt from the declarations would not pass for
    // the one in the file.
    setField(source.usrInterface->find("Radar")->item(0)->value, "25");
    const std::string dir = data.path() + "/";
    ASSERT_EQ(source.exportFile((dir + "radar").c_str()), 1);

    ASSERT_EQ(track->importFile((dir + "radar.dml").c_str()), 1);
    // The component already has the name Radar, so the imported data model becomes Radar2, while
    // its parent is still looked up as Radar.
    EXPECT_STREQ(track->name, "Radar2");
    EXPECT_EQ(track->parent, radar);
    // Each import takes a new id.
    auto record = [track] {
        // The id is set to 0 so that records taken after different imports can be compared byte
        // for byte.
        track->id = 0;
        return recordOf(*track);
    };
    const std::string imported = record();
    // The values of its own class follow it.
    ASSERT_NE(track->usrInterface->find("Radar2"), nullptr);
    EXPECT_STREQ(track->usrInterface->find("Radar2")->item(0)->value, "25");
    ASSERT_EQ(track->exportFile((dir + "again").c_str()), 1);
    ASSERT_EQ(track->importFile((dir + "again.dml").c_str()), 1);
    // Exporting and importing Radar2 into itself changes nothing: its own name does not count as
    // taken, and no further number is added.
    EXPECT_EQ(record(), imported);
}

TEST_F(DataModelFileTest, OldRecordsAreBroughtUpToDate)
{
    // These two files must exist, because old header names are matched against the headers found
    // on disk. Tank.h exists only under military, whereas HiHdgCtrl.h is found directly and keeps
    // its name.
    header("HiHdgCtrl.h", "");
    header("military/Tank.h", "");
    struct Row {
        const char* what;
        // The fields a row does not name keep the defaults of the description, so each record
        // differs from a plain one only where the row says so.
        DataModelHand hand;
        std::function<void(DModRep&)> check;
    };
    auto use = [](const char* name) {
        // The name is captured by value, since the helper has returned by the time the check runs.
        // A failed ASSERT leaves only this lambda, not the test.
        return [name](DModRep& model) {
            ASSERT_EQ(model.uses.nbElem(), 1);
            EXPECT_STREQ(model.uses[0], name);
        };
    };
    auto headerIs = [](const char* name) { return [name](DModRep& model) { EXPECT_STREQ(model.header, name); }; };
    auto nameIs = [](const char* name) { return [name](DModRep& model) { EXPECT_STREQ(model.name, name); }; };
    auto callbackIs = [](const char* text) {
        return [text](DModRep& model) { EXPECT_STREQ(model.code[BaseCode::kCallback].text, text); };
    };
    auto size = [](int width, int height) {
        return [=](DModRep& model) {
            EXPECT_EQ(model.width, width);
            EXPECT_EQ(model.height, height);
        };
    };
    // Most changes are tested on both sides of their limit: the last version that is converted and
    // the first that is not. A use hiyawctrl becomes HiHdgCtrl in 252, whatever its case, but
    // stays in 253. A width of 120 becomes 110 in 88 yet stays in 89 and also in 56.
    const Row rows[] = {
        {"flags before 61", {.version = 60}, [](DModRep& m) {
             EXPECT_EQ(m.modelOnly, 0);
             EXPECT_EQ(m.instanciate, 1);
         }},
        {"flags from 269", {.version = 269}, [](DModRep& m) {
             EXPECT_EQ(m.modelOnly, 1);
             EXPECT_EQ(m.instanciate, 0);
         }},
        {"no interface before 57", {.version = 56}, [](DModRep& m) {
             // The interface object is there even if the record has none; it is merely empty, so
             // callers need not test for null.
             ASSERT_NE(m.usrInterface, nullptr);
             EXPECT_EQ(m.usrInterface->sets.nbElem(), 0);
         }},
        {"use 252", {.version = 252, .uses = {"hiyawctrl"}}, use("HiHdgCtrl")},
        {"use 252 upper", {.version = 252, .uses = {"HIYAWCTRL"}}, use("HiHdgCtrl")},
        {"use 253", {.version = 253, .uses = {"hiyawctrl"}}, use("hiyawctrl")},
        {"military 395", {.version = 395, .header = "Tank.h", .libType = 1}, headerIs("military/Tank.h")},
        {"military 396", {.version = 396, .header = "Tank.h", .libType = 1}, headerIs("Tank.h")},
        {"direct header 395", {.version = 395, .header = "HiHdgCtrl.h", .libType = 1}, headerIs("HiHdgCtrl.h")},
        {"width 120 in 88", {.version = 88, .width = 120}, size(110, 60)},
        {"width 120 in 89", {.version = 89, .width = 120}, size(120, 60)},
        {"width 120 in 56", {.version = 56, .width = 120}, size(120, 60)},
        {"colour 409", {.version = 409}, [](DModRep& m) { EXPECT_EQ(m.colour, 0xFFFFFFFFu); }},
        {"resume 344", {.version = 344, .callback = "case RESET: case RESUME: go();", .component = true},
         callbackIs("case RESET: case RELEASE: go();")},
        {"resume 345", {.version = 345, .callback = "case RESET: case RESUME: go();", .component = true},
         callbackIs("case RESET: case RESUME: go();")},
        {"SGP4 421", {.version = 421, .name = "SGP4", .callback = "case RESET: SGP4::run();", .component = true},
         [](DModRep& m) {
             // Only the model's name is changed. The same word inside the callback is left as the
             // user wrote it, and the row for sgp4 shows that the case of the name counts.
             EXPECT_STREQ(m.name, "pSGP4");
             EXPECT_STREQ(m.code[BaseCode::kCallback].text, "case RESET: SGP4::run();");
         }},
        {"Orbit_SGP4 421", {.version = 421, .name = "Orbit_SGP4", .component = true}, nameIs("pSGP4")},
        {"SGP4 422", {.version = 422, .name = "SGP4", .component = true}, nameIs("SGP4")},
        {"sgp4 421", {.version = 421, .name = "sgp4", .component = true}, nameIs("sgp4")},
        {"orbit header 421", {.version = 421, .header = "satellite/ORBIT_SGP4.h", .component = true},
         headerIs("Satellite/SGP4.h")},
        {"pJ2 450", {.version = 450, .name = "pJ2", .header = "Satellite/J2.h", .component = true},
         [](DModRep& m) {
             // Name and header are replaced together, so the renamed model does not go on
             // including the old file.
             EXPECT_STREQ(m.name, "pTwoBody");
             EXPECT_STREQ(m.header, "Satellite/two_body.h");
         }},
        {"pJ2 451", {.version = 451, .name = "pJ2", .component = true}, nameIs("pJ2")},
        {"callParent 25", {.version = 25, .component = true, .callParent = 2},
         [](DModRep& m) { EXPECT_EQ(static_cast<CompRep&>(m).callParent, CompRep::kAfter); }},
        {"callParent 26", {.version = 26, .component = true, .callParent = 2},
         [](DModRep& m) { EXPECT_EQ(static_cast<CompRep&>(m).callParent, CompRep::kManual); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<DModRep> model;
        // The reader must be of the kind the text was made for. The callParent checks also cast to
        // CompRep, which is valid only because their rows set component.
        if (row.hand.component)
            model = std::make_unique<CompRep>(0, 0, "");
        else
            model = std::make_unique<DModRep>(0, 0, "");
        // The text is both written and read under the row's version; a different one here would
        // shift the fields or skip the conversion.
        ASSERT_TRUE(read(*model, text(row.hand), row.hand.version));
        row.check(*model);
    }
}

TEST_F(DataModelFileTest, BrokenRecordsStopTheRead)
{
    const std::string good = text({});
    struct Row {
        const char* what;
        std::string bytes;
        int version;
    };
    // The line with position and size serves as a landmark in the good record. The two rows that
    // damage the middle cut the text just after it or just before it.
    const std::string box = "100\t200\t110\t60\t0\t0\t1\t0\n";
    const size_t at = good.find(box);
    // Has to stop the test: without a match the position would be npos, and the substr calls below
    // would build other records than intended.
    ASSERT_NE(at, std::string::npos);
    // The first row has undamaged bytes and fails on its version alone. The third announces 99999
    // uses but holds one name, so the count must not be relied on without reading.
    const Row rows[] = {
        {"newer version", good, kFormatVersion + 1},
        {"cut", good.substr(0, good.size() - 6), kFormatVersion},
        {"uses beyond the file", good.substr(0, at + box.size()) + "99999\nA\n", kFormatVersion},
        {"box line not numbers", good.substr(0, at) + "a\tb\n", kFormatVersion},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Catches the message that each failed read has to leave in the log.
        GuiLogCapture log;
        DModRep model(0, 0, "");
        EXPECT_FALSE(read(model, row.bytes, row.version));
        EXPECT_NE(log.text().find(":"), std::string::npos);
    }
}

TEST_F(DataModelFileTest, LongNamesAreCutToTheirFields)
{
    const std::string longName(100, 'p');
    GuiLogCapture log;
    DModRep model(0, 0, "");
    ASSERT_TRUE(read(model, text({.parent = longName, .uses = {longName}}), kFormatVersion));
    // The fields hold 80 characters with the closing zero, so 79 of the 100 letters stay. The read
    // still succeeds and only logs that a name was cut.
    EXPECT_EQ(std::string(model.parentName), longName.substr(0, 79));
    EXPECT_EQ(std::string(model.uses[0]), longName.substr(0, 79));
    EXPECT_NE(log.text().find("cut"), std::string::npos);
}

TEST_F(DataModelFileTest, UseNamesLoseTheWhiteSpaceRoundThemAndReadBackAlike)
{
    // With four carriage returns the line has 82 characters, more than the 79 a name can hold. All
    // 78 letters must survive and none of the white space.
    const std::string kept(78, 'p');
    const struct {
        // White space goes from both ends only; the carriage return inside A\rB stays. In "\v040"
        // the escape is just \v, and the digits are the name.
        std::string line, use;
    } cases[] = {{"Gps\r", "Gps"},         {"Gps\r\r\r", "Gps"},         {"A\rB\r\r", "A\rB"},
                 {kept + "\r\r\r\r", kept}, {"\v040", "040"},              {"\f\t Gps\v\f", "Gps"}};
    GuiLogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.use);
        DModRep model(0, 0, "");
        ASSERT_TRUE(read(model, text({.uses = {c.line}}), kFormatVersion));
        ASSERT_EQ(model.uses.nbElem(), 1);
        EXPECT_EQ(std::string(model.uses[0]), c.use);
        const std::string saved = recordOf(model);
        DModRep again(0, 0, "");
        ASSERT_TRUE(read(again, saved, kFormatVersion));
        // The trimmed name is what gets saved, so a second round must give the same bytes.
        EXPECT_EQ(recordOf(again), saved);
    }
}

TEST_F(DataModelFileTest, AClassNameThatItsTokenWritesOtherwiseKeepsItsValues)
{
    // The second literal is split so that the digit 1 does not become part of the hex escape
    // before it.
    for (const char* name : {"Nav@1", "Nav\xA3" "1"}) {
        SCOPED_TRACE(name);
        DModRep model(0, 0, "");
        model.copyName(name, 0);
        model.setCode3(kDeclarations);
        // The text is not used. Saving comes first so that the class's set exists when it is
        // looked up on the next line.
        recordOf(model);
        ASSERT_NE(model.usrInterface->find(name), nullptr);
        // 42 is not the default of 10, so a value lost on the way would show.
        model.usrInterface->find(name)->items[0]->setValue("42");
        const std::string saved = recordOf(model);
        DModRep again(0, 0, "");
        ASSERT_TRUE(read(again, saved, kFormatVersion));
        // Matches the loaded sets with the class names again. If the set were missed because its
        // token is spelled otherwise, the defaults would come back and the records would differ.
        again.updateInterface();
        EXPECT_EQ(recordOf(again), saved);
    }
}

TEST_F(DataModelFileTest, TheCallbackIsBroughtToTheCurrentTemplate)
{
    DModRep local(0, 0, "Nav");
    local.setCode1("init();");
    local.resetModified();
    // The user's code is expected inside the default callback, right after the opening brace of
    // the RESET case, rather than in place of the whole text.
    const std::string expected = strInsertAfter("init();", local.defaultCallback(), "RESET: {", true);
    EXPECT_STREQ(local.getCode1(), expected.c_str());
    EXPECT_NE(expected.find("  case RESET: { init();\n"), std::string::npos);

    CompRep external(0, 0, "");
    external.libType = DModRep::kExternal;
    external.setCode1("init();");
    external.resetModified();
    // An external component keeps its callback exactly as it is, without the template round it.
    EXPECT_STREQ(external.getCode1(), "init();");
}

TEST_F(DataModelFileTest, AMissingHeaderIsTakenFromTheCatalogue)
{
    // The header is created at the place the catalogue names, while nav.h, the name the model
    // holds, is not created.
    header("Nav/nav_model.h", "");
    CompData entry;
    setField(entry.name, "Nav");
    setField(entry.header, "Nav/nav_model.h");
    setField(entry.library, "libnav.a");
    CompData outside = entry;
    setField(outside.name, "Out");
    // The path climbs out of the header folders, so the entry must not be used even though its
    // name fits.
    setField(outside.header, "../../etc/passwd");
    models.entries = {entry, outside};
    DModRep nav(0, 0, "Nav");
    nav.libType = DModRep::kExternal;
    setField(nav.header, "nav.h");
    nav.resetModified();
    EXPECT_STREQ(nav.header, "Nav/nav_model.h");
    // The library comes from the same entry as the header, so the two belong together.
    EXPECT_STREQ(nav.library, "libnav.a");
    EXPECT_EQ(nav.headerMissing, 0);

    DModRep out(0, 0, "Out");
    out.libType = DModRep::kExternal;
    setField(out.header, "out.h");
    out.resetModified();
    EXPECT_STREQ(out.header, "out.h");
    // Without a usable entry the old header name stays and the model is marked, so the gap remains
    // visible.
    EXPECT_EQ(out.headerMissing, 1);
}
