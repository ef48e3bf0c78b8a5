// Each safe-save writer on a full disk and past the file size limit: the old file is kept byte
// for byte, no temporary file is left and the failure is reported with its reason.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "DatabaseFixture.h"
#include "TestFiles.h"
#include "WriteFaults.h"
#include "core/GuiLog.h"
#include "core/SaveFile.h"
#include "hla/som/OmtDef.h"
#include "terrain/ArcInfDb.h"
#include "terrain/CoastDb.h"
#include "terrain/DtedDb.h"
#include "terrain/LayerFile.h"
#include "terrain/OpenFltDb.h"
#include "terrain/RasterDb.h"
#include "terrain/SvgMaps.h"
#include "terrain/TerrainFiles.h"
#include "tests/hla/som/OmtItems.h"

namespace {

// The GUI log in memory for the body's time: a log file of its own would meet the size limit.
class MemoryLog {
public:
    // The stream reports its buffer through the addresses of text_ and size_, so the object must
    // stay where it is; that is why copying is deleted below.
    MemoryLog() : previous_(guiLog) { guiLog = open_memstream(&text_, &size_); }
    // Closing comes first, because the stream may still write to the buffer until then. Afterwards
    // the buffer belongs to the caller and has to be freed here.
    ~MemoryLog()
    {
        std::fclose(guiLog);
        std::free(text_);
        guiLog = previous_;
    }
    MemoryLog(const MemoryLog&) = delete;
    MemoryLog& operator=(const MemoryLog&) = delete;

    std::string text() const
    {
        // text_ and size_ are only brought up to date by a flush or a close.
        std::fflush(guiLog);
        return std::string(text_, size_);
    }

private:
    FILE* previous_;
    char* text_ = nullptr;
    size_t size_ = 0;
};

// Turns a result into one line of text, the form in which a save's outcome comes back from the
// faulted run. The test recognises a failure by the "failed: " at its start.
std::string answer(bool saved, const std::string& reason)
{
    return saved ? "saved" : "failed: " + reason;
}

using Path = const std::string&;

bool putNew(FILE* file)
{
    return std::fputs("new contents\n", file) >= 0;
}

class SafeSaveFaultTest : public DatabaseTest {
protected:
    // A writer: the folder it writes in, the old file's setup, and a save that answers.
    struct Writer {
        const char* what;
        std::function<std::string()> folder;
        std::function<void()> writeOld;
        std::function<std::string()> save;
    };

    // Each save gets a fresh log, so the reason found in the answer cannot come from an earlier
    // writer.
    std::string loggedSave(const std::function<bool()>& save)
    {
        MemoryLog log;
        bool saved = save();
        return answer(saved, log.text());
    }

    int saveDemo() { return db.save(dbs_.path().c_str(), "Demo"); }

    // A writer of one file of the test's folder, which logs why it failed.
    Writer inDir(const char* what, const char* name, std::function<bool(Path)> save)
    {
        // The closures below run after this function has returned, so they hold their own copies
        // of the path and of the save function.
        const std::string path = dir_.file(name);
        return {what, [this] { return dir_.path(); }, [path] { writeBytes(path, "old contents\n"); },
                [this, path, save] { return loggedSave([&] { return save(path); }); }};
    }

    // Most entries differ only in file name and call. The safe save and the database save are
    // written out because their reasons come from elsewhere: errorText of the file, and the errors
    // shown to the user.
    std::vector<Writer> writers()
    {
        const std::string plain = dir_.file("plain.txt");
        return {
            {"the safe save", [this] { return dir_.path(); }, [plain] { writeBytes(plain, "old contents\n"); },
             [plain] {
                 SaveFile out(plain);
                 // The steps stop at the first failure, so commit is not reached after a failed
                 // open or write.
                 bool saved = out.open() && putNew(out.file()) && out.commit();
                 return answer(saved, out.errorText());
             }},
            inDir("the FED writer", "model.fed", [this](Path path) { return model_.saveFed(path.c_str()) == 1; }),
            inDir("the FDD writer", "model.xml", [this](Path path) { return model_.saveXml(path.c_str()) == 1; }),
            inDir("the layer file writer", "roads.lay", [](Path path) { return writeLayerFile(path, putNew); }),
            inDir("the side file writer", "Scn.trn", [](Path path) { return saveSideFile(path, putNew); }),
            inDir("the shape layer", "shapes.geo", [](Path path) { return ArcInfDb().save(path.c_str()) == 1; }),
            inDir("the coast layer", "coast.cst", [](Path path) { return CoastDb().save(path.c_str(), 0) == 1; }),
            inDir("the elevation layer", "heights.elev", [](Path path) { return DtedDb().save(path.c_str()) == 1; }),
            inDir("the flight layer", "scene.opf", [](Path path) { return OpenFltDb().save(path.c_str()) == 1; }),
            inDir("the raster layer", "tiles.map", [](Path path) { return RasterDb().save(path.c_str()) == 1; }),
            inDir("the vector map layer", "maps.vgm", [](Path path) { return SvgMapDb().save(path.c_str()) == 1; }),
            {"the database save", [this] { return dbs_.file("Demo"); },
             [this] {
                 addScenario("Scn");
                 ASSERT_EQ(saveDemo(), 1);
                 // Added after the first save, so the save under test has contents that differ
                 // from those on disk. If it replaced the file despite the fault, the comparison
                 // would show it.
                 addScenario("Other");
             },
             [this] {
                 // The save must run before the shown errors are gathered, as they are its result.
                 bool saved = saveDemo() == 1;
                 std::string errors;
                 for (const std::string& error : shown("error"))
                     errors += error + "\n";
                 return answer(saved, errors);
             }},
        };
    }

    TempDir dir_;
    OmtDef model_;
};

TEST_F(SafeSaveFaultTest, EveryWriterKeepsTheOldFileAndSaysWhyUnderEachFault)
{
    // Gives the object model a class, so that the FED and FDD writers have an entry to write.
    addOmtClassItem<OmtClass>(model_, "Car", 1, 0);
    // Each fault is paired with the errno value whose text must appear in the report. The size
    // limit is checked for every user, the full disk only for root.
    std::vector<std::pair<WriteFault, int>> faults{{WriteFault::TooLarge, EFBIG}};
    if (geteuid() == 0)
        faults.emplace_back(WriteFault::NoSpace, ENOSPC);
    else
        RecordProperty("no space", "not checked: a full disk needs root");
    for (Writer& writer : writers()) {
        writer.writeOld();
        const std::string folder = writer.folder();
        // Taken after the old file is written. The writers of the test's folder share it, so the
        // third one's snapshot also holds the files of the first two, and harm to a neighbour's
        // file is noticed as well.
        const auto before = treeBytes(folder);
        for (auto [fault, reason] : faults) {
            SCOPED_TRACE(std::string(writer.what) + ", " + writeFaultName(fault));
            FaultedRun run = runUnderWriteFault(fault, folder, writer.save);
            // A run that could not be set up ends the test here, so that it is not mistaken for a
            // writer's failure.
            ASSERT_TRUE(run.made) << run.report;
            EXPECT_EQ(run.report.rfind("failed: ", 0), 0u) << run.report;
            EXPECT_NE(run.report.find(std::strerror(reason)), std::string::npos) << run.report;
            // Compares the folder as the faulted run left it; the check after the loop looks at
            // the folder on disk itself.
            EXPECT_EQ(run.files, before) << "the old file is kept and no temporary file is left";
        }
        EXPECT_EQ(treeBytes(folder), before) << "the real folder is untouched";
    }
}

} // namespace
