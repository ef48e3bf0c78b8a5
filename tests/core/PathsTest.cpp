#include "core/Paths.h"

#include "core/Str.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string heapText(char* text)
{
    std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return owned ? owned.get() : "(null)";
}

// One path taken apart, in Windows form (from databases made there) and in Linux form.
struct SplitCase {
    const char* path;
    const char* file;
    const char* dir;
    const char* lastDir;
    const char* base;
    const char* ext;
    bool hasDir;
};

TEST(Paths, SplitInWindowsAndLinuxForm)
{
    const SplitCase cases[] = {
        {"C:\\a\\b.txt", "b.txt", "C:\\a\\", "b.txt", "b", ".txt", true},
        {"/a/b.txt", "b.txt", "/a/", "b.txt", "b", ".txt", true},
        {"C:\\a\\db\\", "", "C:\\a\\db\\", "db", "", "", true},
        {"/home/u/db/", "", "/home/u/db/", "db", "", "", true},
        {"file.txt", "file.txt", "file.txt", "file.txt", "file", ".txt", false},
        {"D:\\x.y\\model", "model", "D:\\x.y\\", "model", "model", "", true},
        {"/x.y/model", "model", "/x.y/", "model", "model", "", true},
        {"mixed\\dir/name.tar.gz", "name.tar.gz", "mixed\\dir/", "name.tar.gz", "name.tar", ".gz", true},
        {"/srv/.hidden", ".hidden", "/srv/", ".hidden", ".hidden", "", true},
        {"/top", "/top", "/", "top", "/top", "", false},
        {"", "", "", "", "", "", false},
        {nullptr, "", "", "", "", "", false},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "(null)");
        EXPECT_STREQ(fileOfPath(c.path), c.file);
        EXPECT_STREQ(dirOfPath(c.path), c.dir);
        EXPECT_STREQ(lastDirOfPath(c.path), c.lastDir);
        EXPECT_STREQ(baseName(c.path), c.base);
        EXPECT_STREQ(extOfPath(c.path), c.ext);
        EXPECT_EQ(hasExtension(c.path), *c.ext != 0);
        EXPECT_EQ(hasDir(c.path), c.hasDir);
    }
}

TEST(Paths, LongNamesAreNeverCut)
{
    std::string name(300, 'n');
    std::string path = "/" + std::string(400, 'd') + "/" + name + ".ent";
    EXPECT_EQ(std::string(baseName(path.c_str())), name);
    EXPECT_EQ(std::string(lastDirOfPath(path.c_str())), name + ".ent");
    EXPECT_EQ(std::string(relativeName("/", path.c_str())), std::string(400, 'd') + "/" + name);
    EXPECT_EQ(std::string(extOfPath(("/a." + name).c_str())), "." + name);
}

TEST(Paths, FileOfPathPointsIntoThePath)
{
    const char* path = "C:\\a\\b.txt";
    EXPECT_EQ(fileOfPath(path), path + 5);
}

TEST(Paths, Extensions)
{
    const struct {
        const char* path;
        const char* ext;
        const char* set;
        bool is;
    } cases[] = {
        {"C:\\a\\model.cpp", "h", "C:\\a\\model.h", false},
        {"/a/model.cpp", ".h", "/a/model.h", false},
        {"/a/model.CPP", "cpp", "/a/model.cpp", true},
        {"/a/model.cpp", ".Cpp", "/a/model.Cpp", true},
        {"/a.d/model", "ent", "/a.d/model.ent", false},
        {"C:\\a.d\\model", ".ent", "C:\\a.d\\model.ent", false},
        {"/a/.profile", "sh", "/a/.profile.sh", false},
        {"/a/model.cpp", nullptr, "/a/model.cpp", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(setExtension(c.path, c.ext), c.set);
        EXPECT_EQ(isExtension(c.path, c.ext), c.is);
    }
}

TEST(Paths, PathUpRemovesComponentsAndTheirSeparators)
{
    const struct {
        int n;
        const char* path;
        const char* up;
    } cases[] = {
        {1, "C:\\a\\b\\", "C:\\a"},
        {1, "/a/b/", "/a"},
        {2, "C:\\a\\b\\c.txt", "C:\\a"},
        {2, "/a/b//c.txt", "/a"},
        {1, "/a", ""},
        {5, "a/b", ""},
        {0, "/a/b/", "/a/b/"},
        {1, nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(heapText(pathUp(c.n, c.path)), c.up) << c.n << " " << (c.path ? c.path : "null");
}

TEST(Paths, RelativeNameIsThePartAfterTheBase)
{
    const struct {
        const char* base;
        const char* path;
        const char* relative;
    } cases[] = {
        {"C:\\Db", "c:\\db\\sub\\x.ent", "sub\\x"},
        {"/home/u/Db", "/home/u/Db//sub/x.ent", "sub/x"},
        {"/home/u/Db", "/elsewhere/x.ent", "/elsewhere/x.ent"},
        {nullptr, "/a/x.ent", "/a/x.ent"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(relativeName(c.base, c.path), c.relative) << c.path;
}

TEST(Paths, DrivesAndRelativePaths)
{
    const struct {
        const char* path;
        bool drive;
        const char* driveText;
        bool relative;
    } cases[] = {
        {"C:\\a", true, "C:", false},
        {"C:", true, "", false},
        {"/usr/x", false, "", false},
        {"\\share\\x", false, "", false},
        {"sub/x", false, "", true},
        {".\\x", false, "", true},
        {"x", false, "", true},
        {"", false, "", false},
        {nullptr, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "(null)");
        EXPECT_EQ(hasDrive(c.path), c.drive);
        EXPECT_STREQ(driveOfPath(c.path), c.driveText);
        EXPECT_EQ(isRelativePath(c.path), c.relative);
    }
}

TEST(Paths, MakeAbsolutePathPutsTheBaseBeforeARelativePath)
{
    const struct {
        const char* base;
        const char* path;
        const char* absolute;
    } cases[] = {
        {"C:\\db", ".\\sub/x.txt", "C:/db/sub/x.txt"},
        {"/db", "./sub\\x.txt", "/db/sub/x.txt"},
        {"/db", "././sub/x.txt", "/db/sub/x.txt"},
        {"/db", ".//./sub/x.txt", "/db/sub/x.txt"},
        {"/db", ".\\./.\\*", "/db/*"},
        {"/opt/brindlex", "default.db", "/opt/brindlex/default.db"},
        {"/db", "D:\\other\\x.txt", "D:/other/x.txt"},
        {"/db", "/abs/x.txt", "/abs/x.txt"},
        {"/db", "\\abs\\x.txt", "/abs/x.txt"},
        {"/db", "..\\up.txt", "/db/../up.txt"},
        {"/db", "x", "x"},
        {"", "rel/x", "rel/x"},
        {"/db", nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(makeAbsolutePath(c.base, c.path), c.absolute) << (c.path ? c.path : "null");

    std::string longBase(600, 'b');
    std::string joined = makeAbsolutePath(("/" + longBase).c_str(), "x.txt");
    EXPECT_EQ(joined, "/" + longBase + "/x.txt") << "a long path is never cut";
}

} // namespace
