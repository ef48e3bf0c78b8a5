/*
 * Tests the file and folder helpers against real files in temporary folders: whole-file reads and
 * writes, file facts, key searches in a stream, the read-only mark, making and removing folders,
 * and listings. Text returned by the readers is owned by the caller and freed through Text, while
 * names takes over a returned list. Return values differ between helpers: yes-or-no questions and
 * writeFile give 1 for yes or success, but deleteFile, makeDir and removeDir give 0 for success.
 * The cached folder listings are shared by the whole process, so tests that use them forget them
 * before and after.
 */
#include "core/Files.h"
#include "core/WholeFile.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The returned text is released with free, so the readers must allocate it with malloc or its
// relatives, not with new.
struct FreeText {
    void operator()(char* p) const { std::free(p); }
};
using Text = std::unique_ptr<char, FreeText>;

// The mask drops the file type and keeps the permission bits with the set-id and sticky bits. The
// file must exist, since the result of stat is not checked.
mode_t modeOf(const std::string& path)
{
    struct stat st;
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(WholeFiles, ReadFileTakesCrLfAsOneLineFeed)
{
    TempDir dir;
    // A CR is dropped only directly before a line feed, so "a\r\r\nb\r" loses one of its three and
    // becomes "a\r\nb\r".
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"a\nb\n", "a\nb\n"},
        {"a\r\nb\r\n", "a\nb\n"},
        {"lone\rcr", "lone\rcr"},
        {"a\r\r\nb\r", "a\r\nb\r"},
        {"", ""},
    };
    for (const auto& c : cases) {
        writeBytes(dir.file("f.txt"), c.bytes);
        Text text(readFile(dir.file("f.txt").c_str()));
        EXPECT_EQ(std::string(text.get()), c.text);
    }
    // A file that cannot be read gives an empty text and not null, so callers can use the result
    // without a check but cannot tell it from an empty file.
    EXPECT_STREQ(Text(readFile(dir.file("missing").c_str())).get(), "");
    EXPECT_STREQ(Text(readFile(nullptr)).get(), "");
    EXPECT_STREQ(Text(readFile("")).get(), "");
}

TEST(WholeFiles, ReadWholeFileReadsOnlyARegularFile)
{
    TempDir dir;
    const std::string big(200000, 'x');
    writeBytes(dir.file("nul"), std::string("a\0\r\nb", 5));
    writeBytes(dir.file("empty"), "");
    writeBytes(dir.file("big"), big);
    fs::create_directory(dir.file("folder"));
    // Opening a pipe for reading normally waits for a writer, and this one has none, so the reader
    // has to find out that it is not a regular file without getting stuck.
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    const struct {
        std::string path;
        WholeFileRead read;
        std::string bytes;
    } cases[] = {
        {dir.file("nul"), WholeFileRead::Read, std::string("a\0\r\nb", 5)},
        {dir.file("empty"), WholeFileRead::Read, ""},
        {dir.file("big"), WholeFileRead::Read, big},
        {dir.file("missing"), WholeFileRead::Missing, ""},
        {dir.file("nul/under"), WholeFileRead::Missing, ""},
        {dir.file("folder"), WholeFileRead::NotAFile, ""},
        {dir.file("pipe"), WholeFileRead::NotAFile, ""},
        {"/dev/null", WholeFileRead::NotAFile, ""},
        {"", WholeFileRead::Missing, ""},
    };
    for (const auto& c : cases) {
        // Old content has to be gone after a failed read too, so that a caller cannot take it for
        // the file's bytes.
        std::string bytes = "left over";
        EXPECT_EQ(readWholeFile(c.path.c_str(), bytes), c.read) << c.path;
        EXPECT_EQ(bytes, c.bytes) << c.path;
        // The problem text is empty exactly when the read succeeded.
        EXPECT_EQ(*wholeFileProblem(c.read) == '\0', c.read == WholeFileRead::Read) << c.path;
    }
}

TEST(WholeFiles, WriteFileDropsCarriageReturnsAndNeverOverwritesALockedFile)
{
    TempDir dir;
    std::string path = dir.file("w.txt");
    // Writing drops every CR, even the lone one between b and c, whereas readFile keeps a lone CR.
    EXPECT_EQ(writeFile(path.c_str(), "a\r\nb\rc\n"), 1);
    EXPECT_EQ(fileBytes(path), "a\nbc\n");
    // A null text is a valid request that empties the file, but a null path fails.
    EXPECT_EQ(writeFile(path.c_str(), nullptr), 1);
    EXPECT_EQ(fileBytes(path), "");

    writeBytes(path, "locked\n");
    // Without write permission for anyone the file counts as locked: the write returns 0 and the
    // old bytes stay.
    chmod(path.c_str(), 0444);
    EXPECT_EQ(writeFile(path.c_str(), "other"), 0);
    EXPECT_EQ(fileBytes(path), "locked\n");

    EXPECT_EQ(writeFile(dir.file("no/folder.txt").c_str(), "x"), 0);
    EXPECT_EQ(writeFile(nullptr, "x"), 0);
}

TEST(WholeFiles, SizeAgeAndExistence)
{
    TempDir dir;
    std::string path = dir.file("s.txt");
    writeBytes(path, "12345");
    // Sets the access and the modification time to one known second, so that fileAge can be
    // compared exactly.
    struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);

    EXPECT_EQ(fileSize(path.c_str()), 5);
    // A missing file has size 0, just like an empty one, so the size alone does not show whether a
    // file exists.
    EXPECT_EQ(fileSize(dir.file("none").c_str()), 0);
    // The age is the modification time in seconds since the epoch, not the time passed since then;
    // -1 stands for a missing file.
    EXPECT_EQ(fileAge(path.c_str()), 1700000000);
    EXPECT_EQ(fileAge(dir.file("none").c_str()), -1);

    EXPECT_EQ(fileExists(path.c_str()), 1);
    // A folder is not a file to fileExists, nor a file to dirExists a folder, so a path that
    // exists passes at most one of the two.
    EXPECT_EQ(fileExists(dir.path().c_str()), 0);
    EXPECT_EQ(fileExists(""), 0);
    EXPECT_EQ(fileExists(nullptr), 0);
    EXPECT_EQ(dirExists(dir.path().c_str()), 1);
    EXPECT_EQ(dirExists(path.c_str()), 0);
    EXPECT_EQ(dirExists(nullptr), 0);
    writeBytes(dir.file("empty"), "");
    EXPECT_EQ(fileHoldsBytes(path.c_str()), 1);
    EXPECT_EQ(fileHoldsBytes(dir.file("empty").c_str()), 0);
    EXPECT_EQ(fileHoldsBytes(dir.file("none").c_str()), 0);
    EXPECT_EQ(fileHoldsBytes(dir.path().c_str()), 0);
    EXPECT_EQ(fileHoldsBytes(nullptr), 0);

    EXPECT_EQ(deleteFile(path.c_str()), 0);
    EXPECT_EQ(fileExists(path.c_str()), 0);
    // Deleting a file that is already gone is reported as a failure.
    EXPECT_NE(deleteFile(path.c_str()), 0);
}

TEST(WholeFiles, FileContainsLooksForTheWordOnEveryLine)
{
    TempDir dir;
    std::string path = dir.file("c.h");
    // The 700 blanks put the name 706 characters into its line, so a search that reads long lines
    // in pieces must still find it. The case of the letters counts, unlike in the key searches
    // below.
    writeBytes(path, "#include <x>\r\n" + std::string(700, ' ') + "class Qx_Entity;\nend\n");
    const struct {
        const char* word;
        int found;
    } cases[] = {{"Qx_Entity", 1}, {"qx_entity", 0}, {"end", 1}, {"absent", 0}, {nullptr, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(fileContains(path.c_str(), c.word), c.found) << (c.word ? c.word : "null");
    EXPECT_EQ(fileContains(dir.file("none").c_str(), "end"), 0);
}

TEST(WholeFiles, CountFileLinesCountsACrLfPairOnce)
{
    TempDir dir;
    const struct {
        std::string bytes;
        int lines;
    } cases[] = {
        {"a\nb\n", 2},
        {"a\r\nb\r\nc", 2},
        {"a\rb\rc\r", 3},
        {"", 0},
        {"\n\n\n", 3},
    };
    for (const auto& c : cases) {
        writeBytes(dir.file("n.txt"), c.bytes);
        EXPECT_EQ(countFileLines(dir.file("n.txt").c_str()), c.lines);
    }
    fs::create_directory(dir.file("sub"));
    writeBytes(dir.file("sub/w.txt"), "1\n2\n");
    // Backslashes in a path are taken as folder separators.
    EXPECT_EQ(countFileLines((dir.path() + "\\sub\\w.txt").c_str()), 2);
    EXPECT_EQ(countFileLines(dir.file("none").c_str()), 0);
    EXPECT_EQ(countFileLines(nullptr), 0);
}

TEST(KeySearch, SeekKeyMatchesTheFirstCharacterExactlyAndTheRestIgnoringCase)
{
    const struct {
        std::string bytes;
        const char* key;
        int result;
        std::string rest;
    } cases[] = {
        {"xx KEY yy", "Key", 1, " yy"},
        {"xx key kEY", "Key", 0, ""},
        {"xx Kab Key!", "Key", 1, "!"},
        {"aab", "ab", 0, ""},
        {"short K", "Key", 0, ""},
        {"line\r\nEND", "\nend", 1, ""},
        {"anything", "", -1, "anything"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        FILE* f = streamOf(c.bytes);
        EXPECT_EQ(seekKey(f, c.key), c.result);
        // With a null key readUpTo takes everything to the end, which shows where the search left
        // the stream: right after the key, or at the end when it was not found.
        Text rest(readUpTo(f, nullptr));
        EXPECT_EQ(std::string(rest.get()), c.rest);
        std::fclose(f);
    }
    EXPECT_EQ(seekKey(nullptr, "x"), -1);
}

TEST(KeySearch, ReadUpToCollectsTheTextBeforeTheKey)
{
    const struct {
        std::string bytes;
        const char* key;
        std::string text;
        std::string rest;
    } cases[] = {
        {"head [!END] tail", "[!END]", "head ", " tail"},
        {"a\r\nb[!end]c", "[!END]", "a\nb", "c"},
        {"aab", "ab", "aab", ""},
        {"no key here", "[!END]", "no key here", ""},
        {"null key", nullptr, "null key", ""},
        {std::string(5000, 'z') + "|k", "|k", std::string(5000, 'z'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key ? c.key : "null");
        FILE* f = streamOf(c.bytes);
        Text text(readUpTo(f, c.key));
        Text rest(readUpTo(f, nullptr));
        EXPECT_EQ(std::string(text.get()), c.text);
        EXPECT_EQ(std::string(rest.get()), c.rest);
        std::fclose(f);
    }
    // A null stream gives null, not an empty text, so a caller has to tell the two apart.
    EXPECT_EQ(readUpTo(nullptr, "x"), nullptr);
}

TEST(ReadOnlyMark, IsTheOwnerWriteBitAndKeepsTheOtherBits)
{
    TempDir dir;
    std::string path = dir.file("r.ent");
    writeBytes(path, "x");
    chmod(path.c_str(), 0664);

    EXPECT_EQ(isReadOnly(path.c_str()), 0);
    setReadOnly(path.c_str());
    // Only the owner's write bit, 0200, is cleared, so 0664 becomes 0464 and the group may still
    // write. The file counts as read-only all the same, and setting the mark a second time changes
    // nothing.
    EXPECT_EQ(modeOf(path), 0464u);
    EXPECT_EQ(isReadOnly(path.c_str()), 1);
    setReadOnly(path.c_str());
    EXPECT_EQ(modeOf(path), 0464u);
    clearReadOnly(path.c_str());
    EXPECT_EQ(modeOf(path), 0664u);
    EXPECT_EQ(isReadOnly(path.c_str()), 0);

    EXPECT_EQ(isReadOnly(dir.file("none").c_str()), 0);
    // Marking a missing file must not create it.
    setReadOnly(dir.file("none").c_str());
    EXPECT_FALSE(fs::exists(dir.file("none")));
}

TEST(Folders, MakeDirCreatesNestedFoldersAndTakesNamesLiterally)
{
    TempDir dir;
    // These names hold characters that a shell would act on. If a name reached one, "$(touch
    // pwned)" would leave a file called pwned, which is looked for below in both the working
    // folder and the temporary one.
    const char* names[] = {"a/b/c", "with space/x", "quote\"d/'s", "$(touch pwned)", "semi;colon && echo"};
    for (const char* name : names) {
        std::string path = dir.file(name);
        EXPECT_EQ(makeDir(path.c_str()), 0) << name;
        EXPECT_EQ(dirExists(path.c_str()), 1) << name;
        EXPECT_EQ(isEmptyDir(path.c_str()), 1) << name;
    }
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(dir.file("pwned")));

    EXPECT_EQ(makeDir((dir.path() + "\\win\\style").c_str()), 0);
    EXPECT_EQ(dirExists(dir.file("win/style").c_str()), 1);
    EXPECT_EQ(makeDir(dir.file("a/b").c_str()), 0) << "an existing folder is fine";
    EXPECT_NE(makeDir(""), 0);
    EXPECT_NE(makeDir(nullptr), 0);

    writeBytes(dir.file("plain"), "");
    // A plain file in the middle of the path cannot become a folder, so the call fails.
    EXPECT_NE(makeDir(dir.file("plain/sub").c_str()), 0);
    EXPECT_EQ(isEmptyDir(dir.path().c_str()), 0);
    // A plain file is not an empty folder, even when it holds no bytes.
    EXPECT_EQ(isEmptyDir(dir.file("plain").c_str()), 0);
    EXPECT_EQ(isEmptyDir(nullptr), 0);
}

TEST(Folders, RemoveDirDeletesATreeAndRefusesTheRoot)
{
    TempDir dir;
    std::string top = dir.file("db folder");
    makeDir((top + "/sub/deeper").c_str());
    writeBytes(top + "/a.ent", "1");
    writeBytes(top + "/sub/deeper/b.lgk", "2");
    std::string outside = dir.file("kept.txt");
    writeBytes(outside, "keep");
    // The link leads out of the tree, so a removal that followed it would reach the kept file.
    fs::create_symlink(outside, top + "/link");

    EXPECT_EQ(removeDir((dir.path() + "\\db folder").c_str()), 0);
    EXPECT_FALSE(fs::exists(top));
    EXPECT_EQ(fileBytes(outside), "keep") << "a link is removed, not what it points to";

    // "/tmp/.." names the root without looking like it, so comparing the text with "/" is not
    // enough.
    const char* refused[] = {"", "/", "//", "/tmp/..", nullptr};
    for (const char* path : refused)
        EXPECT_NE(removeDir(path), 0) << (path ? path : "null");
    EXPECT_NE(removeDir(outside.c_str()), 0) << "a file is not a folder";
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_NE(removeDir(dir.file("none").c_str()), 0);
}

// Takes ownership of the list and copies the names into strings before the list is freed. The list
// must not be null, so a listing of a missing folder has to be an empty list.
std::vector<std::string> names(FArray<char>* list)
{
    std::unique_ptr<FArray<char>> owned(list);
    std::vector<std::string> result;
    for (char* name : *owned)
        result.push_back(name);
    return result;
}

class Listing : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : {"b_sub/inner", "a_sub", ".hidden"})
            fs::create_directories(dir.file(folder));
        for (const char* file : {"x.ent", "y.ecmd", "z.lgk", ".hidden/h.ent", "a_sub/a.ent",
                                 "b_sub/b.ent", "b_sub/inner/i.ent", "b_sub/inner/i.lgk"})
            writeBytes(dir.file(file), "");
    }
    TempDir dir;
};

TEST_F(Listing, ListFilesKeepsTheNamesThatHoldAPattern)
{
    using V = std::vector<std::string>;
    const char* d = dir.path().c_str();
    // Patterns are separated by "|", and a name is kept if it holds one of them, with the case of
    // the letters counting. The last argument chooses full paths over bare names.
    EXPECT_EQ(names(listFiles(d, ".ent|.ecmd", false)), (V{"x.ent", "y.ecmd"}));
    EXPECT_EQ(names(listFiles(d, ".lgk", true)), (V{dir.file("z.lgk")}));
    // Without a pattern everything is listed in name order, folders and hidden names included,
    // whereas listSubDirs leaves the hidden folder out.
    EXPECT_EQ(names(listFiles(d, nullptr, false)),
              (V{".hidden", "a_sub", "b_sub", "x.ent", "y.ecmd", "z.lgk"}));
    EXPECT_EQ(names(listFiles(d, ".ENT", false)), V{});
    EXPECT_EQ(names(listFiles(dir.file("none").c_str(), nullptr, false)), V{});
    EXPECT_EQ(names(listSubDirs(d, false)), (V{"a_sub", "b_sub"}));
    EXPECT_EQ(names(listSubDirs(d, true)), (V{dir.file("a_sub"), dir.file("b_sub")}));
}

TEST_F(Listing, ListFilesDeepPutsTheSubFoldersFirstDepthFirst)
{
    using V = std::vector<std::string>;
    // Within a folder its sub folders come before its own files, so inner/i.ent precedes b.ent and
    // x.ent is last. Here the last argument chooses whether to descend; the paths are full either
    // way.
    EXPECT_EQ(names(listFilesDeep(dir.path().c_str(), ".ent", true)),
              (V{dir.file("a_sub/a.ent"), dir.file("b_sub/inner/i.ent"), dir.file("b_sub/b.ent"),
                 dir.file("x.ent")}));
    EXPECT_EQ(names(listFilesDeep(dir.path().c_str(), ".ent", false)), (V{dir.file("x.ent")}));
}

TEST_F(Listing, ListFilesDeepFollowsLinksButListsEachFolderOnce)
{
    using V = std::vector<std::string>;
    // This link leads back to the top, so a walk that did not remember visited folders would go
    // round in circles.
    fs::create_directory_symlink(dir.path(), dir.file("b_sub/inner/up"));
    fs::create_directory_symlink(dir.file("b_sub"), dir.file("a_sub/again"));
    fs::create_directory_symlink(dir.file("b_sub/inner"), dir.file("c_link"));
    // A folder is listed under the first path that reaches it. a_sub comes first and leads through
    // "again" into b_sub and its inner folder, so b_sub itself and c_link are skipped later and
    // their files appear once.
    EXPECT_EQ(names(listFilesDeep(dir.path().c_str(), ".ent", true)),
              (V{dir.file("a_sub/again/inner/i.ent"), dir.file("a_sub/again/b.ent"), dir.file("a_sub/a.ent"),
                 dir.file("x.ent")}));
}

TEST(FolderListings, AFolderIsListedOnceUntilTheListingsAreForgotten)
{
    TempDir dir;
    writeBytes(dir.file("Scn.wnd"), "");
    forgetFolderListings();
    EXPECT_TRUE(folderHolds(dir.path(), "Scn.wnd"));
    EXPECT_FALSE(folderHolds(dir.path(), "Other.wnd"));
    writeBytes(dir.file("Other.wnd"), "");
    // The file exists by now, but the folder was read at the first lookup and is not read again
    // until the listings are forgotten. Code that adds files must forget them before it asks.
    EXPECT_FALSE(folderHolds(dir.path(), "Other.wnd")) << "the listing of the first lookup holds";
    EXPECT_FALSE(folderHolds(dir.file("missing"), "Scn.wnd"));
    forgetFolderListings();
    EXPECT_TRUE(folderHolds(dir.path(), "Other.wnd"));
    forgetFolderListings();
}

TEST(FolderListings, OnlyAFolderListedWholeTellsThatItMayNotHoldAName)
{
    TempDir dir;
    writeBytes(dir.file("Scn.wnd"), "");
    forgetFolderListings();
    EXPECT_TRUE(folderMayHold(dir.path(), "Scn.wnd"));
    EXPECT_FALSE(folderMayHold(dir.path(), "Other.wnd"));
    // Neither a missing folder nor a plain file can be listed. folderMayHold then answers true,
    // since it cannot rule the name out, while folderHolds answers false, since it has not seen
    // it. A false from folderMayHold therefore means that the folder was listed and lacked the
    // name.
    for (const std::string& unlisted : {dir.file("missing"), dir.file("Scn.wnd")}) {
        EXPECT_TRUE(folderMayHold(unlisted, "Scn.wnd")) << unlisted;
        EXPECT_FALSE(folderHolds(unlisted, "Scn.wnd")) << unlisted;
    }
    forgetFolderListings();
}

} // namespace
