// The logger's section of the database file, inline and with the objects in their own files.

#include <gtest/gtest.h>

#include <string>

#include "core/Preferences.h"
#include "navigation/Navigation.h"
#include "tests/database/TestSupport.h"
#include "DatabaseFixture.h"
#include "TestFiles.h"

namespace {

class LoggerSectionTest : public DatabaseTest {
protected:
    // Reads the file from disk at each call, so the bytes kept in first stay comparable after the
    // second save.
    std::string contents() const { return fileBytes(dbFile("Demo", "Demo.db")); }
};

TEST_F(LoggerSectionTest, TheSettingsSaveAndLoadToTheSameBytesInEitherPackaging)
{
    const std::string section = "15\t0\n/data/Log\n1\t0\t1\n";
    for (int oneFile : {1, 0}) {
        SCOPED_TRACE(oneFile ? "One File" : "Multiple Files");
        programPreferences().oneFilePackaging = oneFile;
        reset();
        addScenario("Scn");
        db.logger.period = 15;
        db.logger.folder = "/data/Log";
        db.logger.graphicsEvents = 1;
        db.logger.commandEvents = 0;
        db.logger.userData = 1;
        // As a new database after its template: the object model holds its standard content.
        db.networks.afterLoad();
        ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
        const std::string first = contents();
        // The section, then the empty navigation section and the HMI design.
        const std::string navigation = written([](FILE* file) { Navigation().save(file); });
        const std::string hmi = written([this](FILE* file) { db.hmi.save(file); });
        // The line end in front pins the section to the start of a line; without it a period of
        // 115 would pass for 15.
        EXPECT_TRUE(first.ends_with("\n" + section + navigation + hmi)) << first;

        // The defaults put back here differ from the saved values (period 10 against 15, no
        // folder), so what the checks after the open find must come from the file.
        reset();
        EXPECT_EQ(db.logger.folder, "");
        EXPECT_EQ(db.logger.period, 10);
        ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
        EXPECT_EQ(db.logger.period, 15);
        EXPECT_EQ(db.logger.folder, "/data/Log");
        EXPECT_EQ(db.logger.graphicsEvents, 1);
        EXPECT_EQ(db.logger.commandEvents, 0);
        EXPECT_EQ(db.logger.userData, 1);
        ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
        EXPECT_EQ(contents(), first);
    }
}

TEST_F(LoggerSectionTest, ACutSectionStopsTheOpenAndTheDatabaseIsNotSaved)
{
    addScenario("Scn");
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    std::string bytes = contents();
    // An untouched logger saves its defaults: period 10, *** for the empty folder, then the flags.
    const size_t at = bytes.find("\n10\t0\n***\n0\t1\t0\n");
    ASSERT_NE(at, std::string::npos) << bytes;
    // at + 1 keeps the line end before the section. The file then stops after a lone 10, with the
    // second number of that line, the folder and the flags gone.
    writeBytes(dbFile("Demo", "Demo.db"), bytes.substr(0, at + 1) + "10\n");
    reset();
    db.open(dbs_.path().c_str(), "Demo");
    // The result of the open is not looked at: the refusal a later save would meet and the single
    // error shown are what counts.
    EXPECT_NE(db.saveRefusal(), nullptr);
    EXPECT_EQ(shown("error").size(), 1u);
}

} // namespace
