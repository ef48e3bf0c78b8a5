/*
 * Checks that models survive saving and loading, inside the database's section and in files of
 * their own, and what becomes of old, broken or mistyped records. Tests build a section as text
 * with modelRecord and matlabTail, or save one, then load it into a local ModelList and compare
 * fields, log or saved bytes. Without a folder the records stand in the section itself; with one
 * the section holds the names and the records go to .mdl files. A bad inline record fails the
 * load, whereas a bad model file leaves an empty model whose file later saves must not overwrite.
 */
#include <cstring>
#include <filesystem>
#include <string>

#include "ModelFixture.h"
#include "core/FileLimits.h"
#include "tests/database/RecordText.h"

namespace {

// The MATLAB settings' tail of a model list section of a version: name, M-file folder, MATLAB
// folder, compiler and compile flag, each where the version has it.
std::string matlabTail(int version)
{
    std::string tail;
    if (version >= 181)
        tail += "simlib\n/opt/mfiles\n";
    // These two lines go between the names and the flag, although the flag came at a lower
    // version. Version 307 thus gives "simlib", "/opt/mfiles" and "2", and version 308 gives five
    // lines.
    if (version > 307)
        tail += "/opt/matlab\n/opt/matlab/bin/mcc\n";
    if (version >= 184)
        tail += "2\n";
    return tail;
}

// A model record of a version: no item, the icon at (300, 400) where the version has it.
std::string modelRecord(int version, const char* name, const std::string& mfiles = "0\n")
{
    std::string record = "0\n" + std::string(version > 38 ? "300\t400\n" : "") + objectRecordAt(version, name, 900, 38);
    // The closing zeros grow with the version: two at first, a third from 66, a fourth above 179
    // (or the caller's M-file text in its place), a fifth above 184 and a sixth above 193. The
    // limits must match those of the loader, or every later line is read as the wrong part.
    record += "0\n0\n";
    if (version >= 66)
        record += "0\n";
    if (version > 179)
        record += mfiles;
    if (version > 184)
        record += "0\n";
    if (version > 193)
        record += "0\n";
    return record;
}

bool atEnd(FILE* file)
{
    return onlySpaceLeft(file);
}

}  // namespace

TEST_F(ModelTest, AModelSavesLoadsAndSavesTheSameBytesInlineAndInItsOwnFile)
{
    // Declared outside the loop because Sensors.mdl, written in the second round, is read once
    // more after it.
    TempDir folder;
    for (const char* where : {static_cast<const char*>(nullptr), folder.path().c_str()}) {
        SCOPED_TRACE(where ? "Multiple Files" : "inline");
        ModelList list;
        list.addModel(filledModel("Sensors"));
        const std::string section = listBytes(list, where);
        ModelList back;
        FileOf file(section);
        ASSERT_EQ(back.load(file, kFormatVersion, where), 1);
        // Finishes the load before the items' owner and the second save are looked at.
        back.afterLoad();
        ASSERT_EQ(back.members.nbElem(), 1);
        auto* model = static_cast<ModelRep*>(back.members[0]);
        EXPECT_STREQ(model->name, "Sensors");
        ASSERT_EQ(model->components.members.nbElem(), 1);
        EXPECT_STREQ(model->components.members[0]->name, "Radar");
        EXPECT_STREQ(static_cast<DModRep*>(model->components.members[0])->header, "radar.h");
        EXPECT_EQ(model->components.members[0]->ownerModel, model);
        ASSERT_EQ(model->dataModels.members.nbElem(), 1);
        EXPECT_STREQ(model->dataModels.members[0]->name, "Track");
        ASSERT_EQ(model->labels.nbElem(), 1);
        // The note was set to "Sensor chain"; the text comes back with a line end of its own.
        EXPECT_EQ(static_cast<TextRep*>(model->labels[0])->getText(), "Sensor chain\n");
        EXPECT_EQ(listBytes(back, where), section);
    }
    // A model's own file opens with the type 38 and the format version: "38", a tab, "490" and a
    // line end are the seven characters.
    const std::string own = fileBytes(folder.path() + "/Sensors.mdl");
    EXPECT_EQ(own.substr(0, 7), "38\t490\n");
}

TEST_F(ModelTest, OlderRecordsReadThePartsTheirVersionHolds)
{
    struct Case {
        int version;
        int x, y;
        const char* name;     // of the MATLAB library
        const char* mfiles;   // the M-file folder
        const char* matlab;   // the MATLAB folder
        int compile;
    };
    // Gives the expected values for the parts a version does not have. It must outlive the table,
    // whose rows point into its strings.
    const MatlabSettings fresh;
    // The rows sit at the limits where a part joins the record: the icon's place between 38 and 39
    // (before that it falls back to 100, 100), the name and M-file folder by 181, the flag at 184,
    // the MATLAB folder between 307 and 308.
    const Case cases[] = {
        {38, 100, 100, fresh.name, fresh.mfileDir.c_str(), fresh.matlabDir.c_str(), 0},
        {39, 300, 400, fresh.name, fresh.mfileDir.c_str(), fresh.matlabDir.c_str(), 0},
        {179, 300, 400, fresh.name, fresh.mfileDir.c_str(), fresh.matlabDir.c_str(), 0},
        {181, 300, 400, "simlib", "/opt/mfiles", fresh.matlabDir.c_str(), 0},
        {184, 300, 400, "simlib", "/opt/mfiles", fresh.matlabDir.c_str(), 2},
        {307, 300, 400, "simlib", "/opt/mfiles", fresh.matlabDir.c_str(), 2},
        {308, 300, 400, "simlib", "/opt/mfiles", "/opt/matlab", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ModelList list;
        FileOf file("1\n" + modelRecord(c.version, "Old") + matlabTail(c.version));
        ASSERT_EQ(list.load(file, c.version, nullptr), 1);
        // A field read too many or too few would either fail the load or leave text behind, so
        // this checks the whole layout of the version.
        EXPECT_TRUE(atEnd(file)) << "the record holds no list its version lacks";
        ASSERT_EQ(list.members.nbElem(), 1);
        auto* model = static_cast<ModelRep*>(list.members[0]);
        EXPECT_STREQ(model->name, "Old");
        EXPECT_EQ(model->x, c.x);
        EXPECT_EQ(model->y, c.y);
        EXPECT_STREQ(list.matlab.name, c.name);
        EXPECT_EQ(list.matlab.mfileDir, c.mfiles);
        EXPECT_EQ(list.matlab.matlabDir, c.matlab);
        EXPECT_EQ(list.matlab.compile, c.compile);
        // Only this row has the compiler's path. Its flag was read as 2 and is the last line of
        // the section, hence the look at the final two characters.
        if (c.version == 308) {
            EXPECT_STREQ(list.matlab.mccPath, "/opt/matlab/bin/mcc");
            const std::string saved = listBytes(list, nullptr);
            EXPECT_EQ(saved.substr(saved.size() - 2), "1\n") << "a pending compile is saved as 1";
        }
    }
}

// A database opened after another, from a record older than the MATLAB settings, does not keep
// the other's settings.
TEST_F(ModelTest, ClearingTheListForgetsTheMatlabSettingsOfTheLastDatabase)
{
    ModelList list;
    FileOf newer("1\n" + modelRecord(308, "New") + matlabTail(308));
    ASSERT_EQ(list.load(newer, 308, nullptr), 1);
    ASSERT_STREQ(list.matlab.name, "simlib");
    // A record of version 38 has no MATLAB lines, so the load after this cannot overwrite
    // "simlib"; the clearing itself has to put the defaults back.
    list.clear();
    FileOf older("1\n" + modelRecord(38, "Old") + matlabTail(38));
    ASSERT_EQ(list.load(older, 38, nullptr), 1);
    const MatlabSettings fresh;
    EXPECT_STREQ(list.matlab.name, fresh.name);
    EXPECT_EQ(list.matlab.mfileDir, fresh.mfileDir);
    EXPECT_EQ(list.matlab.matlabDir, fresh.matlabDir);
    EXPECT_EQ(list.matlab.compile, 0);
}

TEST_F(ModelTest, BrokenModelSectionsAreRefused)
{
    struct Case {
        const char* what;
        std::string section;
    };
    // Each section stops before what it announces: 999999 models with one record, a record that
    // ends after its icon, one M-file whose record never comes, and settings without their last
    // line. Load must return 0, not a partly filled list taken as good.
    const Case cases[] = {
        {"a count larger than the section", "999999\n" + modelRecord(kFormatVersion, "Big")},
        {"a record cut short", "1\n0\n300\t400\n"},
        {"an M-file record cut short", "1\n" + modelRecord(kFormatVersion, "Matlab", "1\n") + matlabTail(490)},
        {"no compile flag", "0\nsimlib\n/opt/mfiles\n/opt/matlab\nmcc\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuiLogCapture log;
        ModelList list;
        FileOf file(c.section);
        EXPECT_EQ(list.load(file, kFormatVersion, nullptr), 0);
    }
}

TEST_F(ModelTest, AnUnwritableModelFileIsReportedAndTheOthersAreWritten)
{
    TempDir folder;
    // A directory of that name cannot be opened for writing, whatever rights the user running the
    // test has.
    std::filesystem::create_directory(folder.path() + "/Guard.mdl");
    ModelList list;
    list.addModel(filledModel("Guard"));
    // Added after Guard, so its file shows that the save went on past the failure.
    list.addModel(filledModel("Alarm"));
    GuiLogCapture log;
    // The returned section is of no interest here; the call is made for the model files it writes.
    listBytes(list, folder.path().c_str());
    EXPECT_EQ(infoText(), "Model <Guard> is read-only!\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() + "/Alarm.mdl"));
}

TEST_F(ModelTest, AModelWhoseFileCannotBeReadKeepsItsNameAndItsFile)
{
    TempDir folder;
    // The subfolder keeps the directory from being empty, so it cannot simply be deleted or
    // replaced by a file either.
    std::filesystem::create_directories(folder.path() + "/Alarm.mdl/keep");
    const std::string broken = "38\t490\n0\n100\t100\n";
    // The record itself is readable; only the version in the first line, one above the current
    // 490, stands against it.
    const std::string newer = "38\t491\n" + modelRecord(kFormatVersion, "Newer");
    writeBytes(folder.path() + "/Broken.mdl", broken);
    writeBytes(folder.path() + "/Newer.mdl", newer);
    GuiLogCapture log;
    ModelList list;
    FileOf file("4\nAlarm\nBroken\nMissing\nNewer\n" + matlabTail(kFormatVersion));
    // The load succeeds although no model could be read, since the names come from the section.
    // Each model is there, but empty.
    ASSERT_EQ(list.load(file, kFormatVersion, folder.path().c_str()), 1);
    const char* const names[] = {"Alarm", "Broken", "Missing", "Newer"};
    ASSERT_EQ(list.members.nbElem(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(list.members[i]->name, names[i]);
        EXPECT_EQ(static_cast<ModelRep*>(list.members[i])->countItems(kAnyType), 0);
    }
    EXPECT_NE(log.text().find("Model Alarm: its file"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("Newer.mdl: version 491"), std::string::npos) << log.text();

    // Saving these empty models over their files would destroy what could not be read. Alarm,
    // Broken and Newer are therefore reported and left alone, while Missing had no file to lose
    // and gets one.
    listBytes(list, folder.path().c_str());
    EXPECT_EQ(infoText(), "Model <Alarm> is read-only!\nModel <Broken> is read-only!\nModel <Newer> is read-only!\n");
    EXPECT_EQ(fileBytes(folder.path() + "/Broken.mdl"), broken);
    EXPECT_EQ(fileBytes(folder.path() + "/Newer.mdl"), newer);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() + "/Missing.mdl")) << "a missing file is written";
}

// The same name must fit the section's list and the model's own file. The last token is written as
// two literals because a hex escape takes in every hex digit after it and would swallow the "e" of
// "end".
TEST_F(ModelTest, AModelNameItsOwnFileCannotHoldIsRefusedInAFolder)
{
    // The string tokens of the none word, a blank, a line end and a carriage return.
    const char* const tokens[] = {"NULL", "Two@words", "Cut\xAC", "Cut\xA3" "end"};
    for (const char* token : tokens) {
        SCOPED_TRACE(token);
        TempDir folder;
        GuiLogCapture log;
        ModelList list;
        FileOf file("1\n" + std::string(token) + "\n" + matlabTail(kFormatVersion));
        EXPECT_EQ(list.load(file, kFormatVersion, folder.path().c_str()), 0);
        EXPECT_NE(log.text().find("the name of a model: one word other than \"NULL\""), std::string::npos)
            << log.text();
    }
}

TEST_F(ModelTest, TheDefaultMFileFolderIsWrittenWithoutTheMachinesPath)
{
    ModelList list;
    EXPECT_EQ(list.matlab.mfileFolder(), std::string(programPreferences().runtimePath) + "/matlab/m-files");
    const std::string section = listBytes(list, nullptr);
    // Databases can move between machines, so the default folder must not appear with the runtime
    // path of this one.
    EXPECT_EQ(section.find(programPreferences().runtimePath), std::string::npos) << section;
    ModelList back;
    // A value other than the default, so that the equality below shows the load replaced it.
    back.matlab.mfileDir = "/elsewhere";
    FileOf file(section);
    ASSERT_EQ(back.load(file, kFormatVersion, nullptr), 1);
    EXPECT_EQ(back.matlab.mfileFolder(), list.matlab.mfileFolder());
}

TEST_F(ModelTest, AnItemRecordOfAnotherTypeIsRefusedWithItsPlaceAndItsModelFileKept)
{
    struct Case {
        const char* item;
        const char* from;  // the record's type, then the type it is given
        const char* to;
        const char* logged;
    };
    // The type is altered in both directions between 40 and 18, and once to 46, so a related type
    // is no more accepted than a foreign one.
    const Case cases[] = {
        {"Track", "\t40\n", "\t18\n", "the record of <Track> is of type 18, not of this list's type 40"},
        {"Track", "\t40\n", "\t46\n", "the record of <Track> is of type 46, not of this list's type 40"},
        {"Radar", "\t18\n", "\t40\n", "the record of <Radar> is of type 40, not of this list's type 18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        TempDir folder;
        ModelList list;
        list.addModel(filledModel("Sensors"));
        const std::string catalog = listBytes(list, folder.path().c_str());
        const std::string path = folder.path() + "/Sensors.mdl";
        std::string own = fileBytes(path);
        // Searches for the item's name on a line of its own first, then for the type after it;
        // otherwise the type of another record with the same number could be changed.
        const size_t type = own.find(c.from, own.find(std::string("\n") + c.item + "\n"));
        ASSERT_NE(type, std::string::npos);
        own.replace(type, std::strlen(c.from), c.to);
        writeBytes(path, own);
        // The inline form gets the same change, so both ways of storing the model meet the same
        // wrong record.
        std::string section = listBytes(list, nullptr);
        section.replace(section.find(c.from, section.find(std::string("\n") + c.item + "\n")), std::strlen(c.from), c.to);

        GuiLogCapture log;
        ModelList inlined;
        FileOf file(section);
        // Inline the record is part of the section, so the whole load is refused. The log names
        // the place as "<stream>:" since there is no path.
        EXPECT_EQ(inlined.load(file, kFormatVersion, nullptr), 0);
        EXPECT_NE(log.text().find(std::string("<stream>:")), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();

        ModelList back;
        FileOf files(catalog);
        // From a folder the load goes on with an empty Sensors model, and the log gives the path
        // of its file instead.
        ASSERT_EQ(back.load(files, kFormatVersion, folder.path().c_str()), 1);
        EXPECT_NE(log.text().find(path + ":"), std::string::npos) << log.text();
        ASSERT_EQ(back.members.nbElem(), 1);
        EXPECT_EQ(static_cast<ModelRep*>(back.members[0])->countItems(kAnyType), 0);
        // The info text is not reset between the rows, so only what this save adds to it is
        // compared.
        const size_t shown = infoText().size();
        listBytes(back, folder.path().c_str());
        EXPECT_EQ(infoText().substr(shown), "Model <Sensors> is read-only!\n");
        // The file must still hold the altered record, not the empty model that was loaded in its
        // place.
        EXPECT_EQ(fileBytes(path), own);
    }
}
