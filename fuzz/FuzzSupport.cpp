#include "FuzzSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "database/Database.h"

namespace fs = std::filesystem;

std::vector<FuzzTarget>& fuzzTargets()
{
    static std::vector<FuzzTarget> targets;
    return targets;
}

namespace fuzz {

namespace {

constexpr int kFirstId = 1000;
int idCounter = kFirstId;

// The private folder; its maker removes it at exit (a forked child leaves it).
struct Home {
    Home()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brx-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("brx fuzz: no temporary folder");
            std::abort();
        }
        folder = pattern;
        maker = getpid();
        fs::create_directories(folder + "/.config");
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
        unsetenv("XDG_CACHE_HOME");
        const std::string data = folder + "/Data";
        fs::create_directories(data + "/Resource");
        fs::create_directories(data + "/shared");
        fs::copy(BRX_SOURCE_DIR "/resources/Data/Template", data + "/Template", fs::copy_options::recursive);
        setenv("BRINDLEX_DATA", data.c_str(), 1);
        setenv("BRINDLEX_TILE_HOST", "127.0.0.1:1", 1);
        freeGlobalStrings();
    }
    ~Home()
    {
        std::error_code ignored;
        if (getpid() == maker)
            fs::remove_all(folder, ignored);
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    std::string folder;
    pid_t maker = 0;
};

}  // namespace

void fuzzFault(const char* target, const std::string& what)
{
    std::fprintf(stderr, "\n%s: %s\n", target, what.c_str());
    std::fflush(stderr);
    std::abort();
}

const std::string& fuzzHome()
{
    static const Home home;
    return home.folder;
}

std::string freshFolder(const char* name)
{
    const std::string folder = fuzzHome() + "/" + name;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    return folder;
}

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::map<std::string, std::string> folderBytes(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = fileBytes(entry.path().string());
    return files;
}

std::string written(const std::function<void(FILE*)>& write)
{
    char* bytes = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&bytes, &size);
    write(stream);
    std::fclose(stream);
    std::string text(bytes, size);
    std::free(bytes);
    return text;
}

bool sameSaves(std::string first, std::string second)
{
    constexpr char kBlockCR = '\xBD';
    std::replace(first.begin(), first.end(), kBlockCR, ' ');
    std::replace(second.begin(), second.end(), kBlockCR, ' ');
    return first == second;
}

void restartIds()
{
    idCounter = kFirstId;
}

void resetDatabase()
{
    fuzzHome();
    static bool once = [] {
        startingUp = 0;
        unattended = 0;
        // BRX_FUZZ_LOG shows the GUI log, where the readers say why they refuse.
        guiLog = std::getenv("BRX_FUZZ_LOG") ? stderr : nullptr;
        installMessageSink(nullptr);
        programPreferences().autoBackup = 0;
        return true;
    }();
    (void)once;
    Database& db = database();
    db.clear();
    db.name[0] = '\0';
    db.binder.clear();
    db.singleCatalog = 0;
    db.locked = 0;
    // A save sets up the id file of its folder and hands out ids from it from then on.
    clearIdFile();
    setIdCounter(&idCounter);
    setIdMode(1);
    restartIds();
}

namespace {

// A failed read: the object and every file of the home as they were.
void checkRefusal(const ExchangeReader& reader, const std::string& before,
                  const std::map<std::string, std::string>& filesBefore)
{
    if (reader.state() != before)
        fuzzFault(reader.target, "a failed read changed its object");
    if (folderBytes(fuzzHome()) != filesBefore)
        fuzzFault(reader.target, "a failed read changed the files of the home");
}

// The object, written to a fresh file of the folder; its bytes.
std::string writtenFile(const ExchangeReader& reader, const std::string& folder, const char* base)
{
    const std::string path = folder + "/" + base;
    if (reader.write(path) != 1)
        fuzzFault(reader.target, "an object read whole cannot be written");
    return fileBytes(path + reader.extension);
}

}  // namespace

std::string exchangeSeed(const ExchangeReader& reader)
{
    resetDatabase();
    reader.fill();
    const std::string seed = writtenFile(reader, freshFolder("exchange"), "seed");
    resetDatabase();
    return seed;
}

void checkExchange(const ExchangeReader& reader, std::string_view input)
{
    const std::string folder = freshFolder("exchange");
    const std::string path = folder + "/input" + reader.extension;
    resetDatabase();
    reader.fill();
    writeBytes(path, input);
    const std::string before = reader.state();
    const std::map<std::string, std::string> filesBefore = folderBytes(fuzzHome());
    restartIds();
    const int result = reader.read(path);
    if (result == 0) {
        checkRefusal(reader, before, filesBefore);
        return;
    }
    if (result != 1)
        fuzzFault(reader.target, "a read answered " + std::to_string(result));
    const std::string first = writtenFile(reader, folder, "first");
    resetDatabase();
    reader.fill();
    restartIds();
    if (reader.read(folder + "/first" + reader.extension) != 1)
        fuzzFault(reader.target, "the file written after a read is refused:\n" + first);
    const std::string second = writtenFile(reader, folder, "second");
    if (!sameSaves(first, second))
        fuzzFault(reader.target, "the file written twice differs:\n" + first + "\n----\n" + second);
}

}  // namespace fuzz
