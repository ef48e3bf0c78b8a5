#include "core/Files.h"

#include "core/Preferences.h"
#include "core/SaveFile.h"
#include "core/Str.h"
#include "core/TextStream.h"
#include "core/Ui.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openForReading(const char* path)
{
    return File(path && *path ? std::fopen(path, "r") : nullptr);
}

char* heapCopy(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

std::string withSlashes(const char* path)
{
    std::string p = path;
    for (char& c : p) {
        if (c == '\\')
            c = '/';
    }
    return p;
}

bool ownerWritable(const char* path, mode_t* mode)
{
    struct stat st;
    if (!path || stat(path, &st) != 0)
        return true;
    *mode = st.st_mode;
    return st.st_mode & S_IWUSR;
}

// Reads the candidate that starts with first (a match of the key's first character): first and
// the next len(key) - 1 characters. True when it equals the key ignoring case.
bool readCandidate(FILE* file, const char* key, int first, std::string& candidate)
{
    candidate.assign(1, static_cast<char>(first));
    size_t length = std::strlen(key);
    int c;
    while (candidate.size() < length && (c = text_stream::getChar(file)) != EOF)
        candidate += static_cast<char>(c);
    return strSame(candidate.c_str(), key);
}

bool matchesOne(const std::string& name, const char* patterns)
{
    if (!patterns)
        return true;
    std::string_view rest = patterns;
    while (!rest.empty()) {
        size_t bar = rest.find('|');
        std::string_view pattern = rest.substr(0, bar);
        if (!pattern.empty() && name.find(pattern) != std::string::npos)
            return true;
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    }
    return false;
}

// The names in dir that pass keep, sorted, each with dir and '/' before it when withDir is set.
template <typename Keep>
FArray<char>* listEntries(const char* dir, bool withDir, Keep keep)
{
    auto* list = new FArray<char>("listFiles");
    if (!dir || !*dir)
        return list;
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (keep(*it, name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        list->addElem(strAlloc((withDir ? std::string(dir) + "/" + name : name).c_str()), MULTIPLE);
    return list;
}

} // namespace

char* readFile(const char* path)
{
    File f = openForReading(path);
    if (!f)
        return heapCopy("");
    size_t size = static_cast<size_t>(fileSize(path));
    char* text = static_cast<char*>(std::calloc(2 * size + 1, 1));
    if (!text)
        return heapCopy("");
    // Read in one block, then each CR LF pair made '\n' in place.
    const size_t read = std::fread(text, 1, 2 * size, f.get());
    const auto* firstCr = static_cast<const char*>(std::memchr(text, '\r', read));
    size_t n = firstCr ? static_cast<size_t>(firstCr - text) : read;
    for (size_t i = n; i < read; ++i)
        if (text[i] != '\r' || i + 1 == read || text[i + 1] != '\n')
            text[n++] = text[i];
    std::memset(text + n, 0, read - n);
    return text;
}

int writeFile(const char* path, const char* text)
{
    SaveFile out(path ? path : "");
    if (!out.open())
        return 0;
    for (const char* p = text; p && *p; ++p) {
        if (*p != '\r')
            std::fputc(*p, out.file());
    }
    return out.commit() ? 1 : 0;
}

long fileSize(const char* path)
{
    struct stat st;
    if (!path || stat(path, &st) != 0)
        return 0;
    return static_cast<long>(st.st_size);
}

time_t fileAge(const char* path)
{
    struct stat st;
    if (!path || stat(path, &st) != 0)
        return -1;
    return st.st_mtime;
}

int fileContains(const char* path, const char* word)
{
    File f = openForReading(path);
    if (!f || !word)
        return 0;
    char* line = nullptr;
    size_t capacity = 0;
    int found = 0;
    while (!found && getline(&line, &capacity, f.get()) >= 0)
        found = std::strstr(line, word) != nullptr;
    std::free(line);
    return found;
}

int countFileLines(const char* path)
{
    File f = openForReading(path);
    if (!f && path)
        f = openForReading(withSlashes(path).c_str());
    if (!f)
        return 0;
    int lines = 0;
    int c;
    while ((c = text_stream::getChar(f.get())) != EOF) {
        if (c == '\n' || c == '\r')
            ++lines;
    }
    return lines;
}

int seekKey(FILE* file, const char* key)
{
    if (!file || !key || !*key)
        return -1;
    std::string candidate;
    int c;
    while ((c = text_stream::getChar(file)) != EOF) {
        if (c == static_cast<unsigned char>(key[0]) && readCandidate(file, key, c, candidate))
            return 1;
    }
    return 0;
}

char* readUpTo(FILE* file, const char* key)
{
    if (!file)
        return nullptr;
    bool searching = key && *key;
    std::string text;
    std::string candidate;
    int c;
    while ((c = text_stream::getChar(file)) != EOF) {
        if (searching && c == static_cast<unsigned char>(key[0])) {
            if (readCandidate(file, key, c, candidate))
                break;
            text += candidate;
        } else {
            text += static_cast<char>(c);
        }
    }
    return heapCopy(text);
}

int deleteFile(const char* path)
{
    return path ? unlink(path) : -1;
}

int isReadOnly(const char* path)
{
    mode_t mode = 0;
    return ownerWritable(path, &mode) ? 0 : 1;
}

void setReadOnly(const char* path)
{
    mode_t mode = 0;
    if (ownerWritable(path, &mode) && mode)
        chmod(path, mode & 07777 & ~S_IWUSR);
}

void clearReadOnly(const char* path)
{
    mode_t mode = 0;
    if (!ownerWritable(path, &mode))
        chmod(path, (mode & 07777) | S_IWUSR);
}

int lockFile(int unlock, const char* path)
{
    if (!path)
        return unlock ? 0 : 1;
    if (!isReadOnly(path)) {
        if (unlock)
            return 0;
        setReadOnly(path);
        return 1;
    }
    if (unlock) {
        clearReadOnly(path);
        return 0;
    }
    TWarningDlg::ShowWarning("Cannot Lock", "This section is read-only!\nProbably locked by someone else.", 1);
    return 0;
}

namespace {

// "<file>.bak<n>" with the first n from 1 up that is free.
std::string nextBackupName(const char* path)
{
    for (int n = 1;; ++n) {
        std::string backup = std::string(path) + ".bak" + std::to_string(n);
        struct stat st;
        if (lstat(backup.c_str(), &st) != 0)
            return backup;
    }
}

bool backupWanted(const char* path)
{
    return programPreferences().autoBackup && fileExists(path);
}

} // namespace

void backupFile(const char* path)
{
    if (backupWanted(path))
        std::rename(path, nextBackupName(path).c_str());
}

bool keepBackup(const char* path)
{
    if (!backupWanted(path))
        return true;
    std::string backup = nextBackupName(path);
    if (link(path, backup.c_str()) == 0)
        return true;
    std::error_code ec;
    return fs::copy_file(path, backup, ec) && !ec;
}

namespace {

struct FolderListing {
    bool listed = false;
    std::unordered_set<std::string> names;
};

std::map<std::string, FolderListing>& folderListings()
{
    static std::map<std::string, FolderListing> listings;
    return listings;
}

// The names of the folder's entries but "." and ".."; not listed when it cannot be read whole.
void listFolder(const std::string& folder, FolderListing& listing)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    errno = 0;
    while (const dirent* entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            listing.names.insert(entry->d_name);
    listing.listed = errno == 0;
    closedir(dir);
}

const FolderListing& folderListing(const std::string& folder)
{
    auto [listing, fresh] = folderListings().try_emplace(folder);
    if (fresh)
        listFolder(folder, listing->second);
    return listing->second;
}

} // namespace

bool folderHolds(const std::string& folder, const std::string& name)
{
    return folderListing(folder).names.count(name) > 0;
}

bool folderMayHold(const std::string& folder, const std::string& name)
{
    const FolderListing& listing = folderListing(folder);
    return !listing.listed || listing.names.count(name) > 0;
}

void forgetFolderListings()
{
    folderListings().clear();
}

int fileExists(const char* path)
{
    struct stat st;
    return path && *path && stat(path, &st) == 0 && !S_ISDIR(st.st_mode);
}

int fileHoldsBytes(const char* path)
{
    struct stat st;
    return path && *path && stat(path, &st) == 0 && !S_ISDIR(st.st_mode) && st.st_size > 0;
}

int dirExists(const char* path)
{
    struct stat st;
    return path && *path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

int isEmptyDir(const char* path)
{
    if (!dirExists(path))
        return 0;
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    return !ec && it == fs::directory_iterator();
}

int makeDir(const char* path)
{
    if (!path || !*path)
        return -1;
    std::error_code ec;
    std::string dir = withSlashes(path);
    fs::create_directories(dir, ec);
    return dirExists(dir.c_str()) ? 0 : -1;
}

int removeDir(const char* path)
{
    if (!path || !*path)
        return -1;
    std::string dir = withSlashes(path);
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(dir, ec);
    if (ec || resolved == resolved.root_path() || !dirExists(dir.c_str()))
        return -1;
    fs::remove_all(dir, ec);
    return ec || fs::symlink_status(dir, ec).type() != fs::file_type::not_found ? -1 : 0;
}

FArray<char>* listSubDirs(const char* dir, bool withDir)
{
    return listEntries(dir, withDir, [](const fs::directory_entry& entry, const std::string& name) {
        std::error_code ec;
        return name[0] != '.' && entry.is_directory(ec);
    });
}

FArray<char>* listFiles(const char* dir, const char* patterns, bool withDir)
{
    return listEntries(dir, withDir, [patterns](const fs::directory_entry&, const std::string& name) {
        return matchesOne(name, patterns);
    });
}

namespace {

// A folder already listed, by device and inode: links to it, or back up to a parent, list it once.
using FolderIds = std::set<std::pair<dev_t, ino_t>>;

bool firstVisit(const char* dir, FolderIds& seen)
{
    struct stat st;
    if (stat(dir, &st) != 0)
        return false;
    return seen.insert({st.st_dev, st.st_ino}).second;
}

void listInto(FArray<char>& list, const char* dir, const char* patterns, bool deep, FolderIds& seen)
{
    if (!firstVisit(dir, seen))
        return;
    if (deep) {
        std::unique_ptr<FArray<char>> subDirs(listSubDirs(dir, true));
        for (char* subDir : *subDirs)
            listInto(list, subDir, patterns, true, seen);
    }
    std::unique_ptr<FArray<char>> own(listFiles(dir, patterns, true));
    list.addArray(*own, MULTIPLE);
}

} // namespace

FArray<char>* listFilesDeep(const char* dir, const char* patterns, bool deep)
{
    auto* list = new FArray<char>("listFilesDeep");
    FolderIds seen;
    if (dir && *dir)
        listInto(*list, dir, patterns, deep, seen);
    return list;
}
