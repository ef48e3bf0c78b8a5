#include "core/SaveJournal.h"

#include "core/SaveFile.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SaveJournalTest : public ::testing::Test {
protected:
    std::string journal() const { return dir.file("n.db.saving"); }

    // Writes a file through a SaveFile, as a save does.
    bool save(const std::string& name, const std::string& bytes)
    {
        SaveFile out(dir.file(name));
        if (!out.open())
            return false;
        std::fputs(bytes.c_str(), out.file());
        return out.commit();
    }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
};

TEST_F(SaveJournalTest, FilesAreReplacedOnlyWhenTheJournalCommits)
{
    writeBytes(dir.file("a.db"), "old a");
    {
        SaveJournal saving(journal());
        ASSERT_TRUE(saving.begin());
        ASSERT_TRUE(save("a.db", "new a"));
        ASSERT_TRUE(save("n.db", "new n"));
        EXPECT_EQ(fileBytes(dir.file("a.db")), "old a") << "nothing is replaced before the commit";
        EXPECT_FALSE(fs::exists(dir.file("n.db")));
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.db"})) << "an abandoned save leaves nothing";

    SaveJournal saving(journal());
    ASSERT_TRUE(saving.begin());
    ASSERT_TRUE(save("a.db", "new a"));
    ASSERT_TRUE(save("n.db", "new n"));
    ASSERT_TRUE(saving.commit()) << saving.errorText();
    EXPECT_EQ(fileBytes(dir.file("a.db")), "new a");
    EXPECT_EQ(fileBytes(dir.file("n.db")), "new n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.db", "n.db"}));
}

TEST_F(SaveJournalTest, AJournalLeftBehindIsFinishedOrDiscardedByTheNextSaveOrOpen)
{
    std::string temporary = SaveJournal::temporaryStem(dir.file("a.db")) + "KILLED";
    std::string name = fs::path(temporary).filename().string();
    struct Case {
        const char* what;
        std::string journal;
        bool byOpen;
        const char* contents;   // of a.db afterwards
    };
    const Case cases[] = {
        {"complete, at a save", name + "\ta.db\nend\n", false, "new"},
        {"complete, at an open", name + "\ta.db\nend\n", true, "new"},
        {"without its end line", name + "\ta.db\n", true, "old"},
        {"cut in its end line", name + "\ta.db\nen", false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(dir.file("a.db"), "old");
        writeBytes(temporary, "new");
        writeBytes(journal(), c.journal);
        if (c.byOpen) {
            std::string error;
            EXPECT_TRUE(SaveJournal::recover(journal(), error)) << error;
        } else {
            SaveJournal saving(journal());
            ASSERT_TRUE(saving.begin()) << saving.errorText();
            ASSERT_TRUE(saving.commit()) << saving.errorText();
        }
        EXPECT_EQ(fileBytes(dir.file("a.db")), c.contents);
        EXPECT_EQ(entries(), (std::vector<std::string>{"a.db"}));
    }
}

TEST_F(SaveJournalTest, AJournalThatCannotBeFinishedFailsTheOpenWithTheReason)
{
    writeBytes(journal(), "../escape.tmp.x.1.abcdef\t../escape\nend\n");
    std::string error;
    EXPECT_FALSE(SaveJournal::recover(journal(), error));
    EXPECT_NE(error.find("../escape"), std::string::npos) << error;
    EXPECT_TRUE(fs::exists(journal())) << "kept for a later try";
}

TEST_F(SaveJournalTest, AJournalAnotherProcessHoldsIsLeftAlone)
{
    writeBytes(journal(), "a.db.tmp.host.1.abcdef\ta.db\nend\n");
    int held = open(journal().c_str(), O_RDWR);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    // A second open file description, as another process has.
    std::string error;
    EXPECT_TRUE(SaveJournal::recover(journal(), error));
    SaveJournal saving(journal());
    EXPECT_FALSE(saving.begin());
    EXPECT_NE(saving.errorText().find("another program is saving"), std::string::npos) << saving.errorText();
    EXPECT_TRUE(fs::exists(journal()));
    close(held);
}

TEST_F(SaveJournalTest, ASaveRemovesTheTemporariesOfWritersThatAreGone)
{
    std::string ours = SaveJournal::temporaryStem(dir.file("a.db"));
    std::string host = ours.substr(ours.find(".tmp.") + 5);
    host = host.substr(0, host.rfind('.', host.size() - 2));
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {"a.db.tmp." + host + ".999999999.abcdef", true},                      // a writer that is gone
        {"a.db.tmp.other-host.1.abcdef", true},                                // another host's, unlocked
        {"a.db.tmp." + host + "." + std::to_string(getppid()) + ".abcdef", false},  // a live writer
        {"a.db.tmp.abcdef", false},                                            // not ours to judge
        {"notes.txt", false},
    };
    for (const Case& c : cases)
        writeBytes(dir.file(c.name), "x");
    SaveJournal saving(journal());
    ASSERT_TRUE(saving.begin());
    ASSERT_TRUE(saving.commit());
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir.file(c.name)), !c.removed) << c.name;
}

} // namespace
