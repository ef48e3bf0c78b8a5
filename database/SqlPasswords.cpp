#include "database/SqlPasswords.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/SaveFile.h"

namespace {

// One line per entry: host, user and password, each as the hexadecimal digits of its bytes, so
// that any byte survives the file.
struct Entry {
    std::string host;
    std::string user;
    std::string password;
};

constexpr const char* kFolder = "brindlex";
constexpr const char* kFileName = "sql_passwords";

std::string settingsFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return std::string(config) + "/" + kFolder;
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.config/" + kFolder;
    return "";
}

std::string toHex(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex.empty() ? "-" : hex;
}

bool fromHex(const std::string& hex, std::string* text)
{
    text->clear();
    if (hex == "-")
        return true;
    if (hex.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < hex.size(); i += 2) {
        char pair[3] = {hex[i], hex[i + 1], 0};
        char* end = nullptr;
        long value = std::strtol(pair, &end, 16);
        if (*end)
            return false;
        *text += static_cast<char>(value);
    }
    return true;
}

std::vector<Entry> readEntries(const std::string& path)
{
    std::vector<Entry> entries;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return entries;
    char host[512], user[512], password[512];
    while (std::fscanf(file, "%511s %511s %511s", host, user, password) == 3) {
        Entry entry;
        if (fromHex(host, &entry.host) && fromHex(user, &entry.user) && fromHex(password, &entry.password))
            entries.push_back(entry);
    }
    std::fclose(file);
    return entries;
}

// The folder (mode 0700) and the file (mode 0600) exist before anything secret is written, so
// that the safe save, which keeps the mode of the file it replaces, never widens it.
bool prepare(const std::string& folder, const std::string& path)
{
    std::string parent = folder.substr(0, folder.rfind('/'));
    if (!dirExists(parent.c_str()) && makeDir(parent.c_str()) != 0)
        return false;
    if (!dirExists(folder.c_str()) && mkdir(folder.c_str(), 0700) != 0)
        return false;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool restricted = fchmod(fd, 0600) == 0;
    close(fd);
    return restricted;
}

bool writeEntries(const std::string& folder, const std::string& path, const std::vector<Entry>& entries)
{
    if (!prepare(folder, path)) {
        guiLogPrintf("%s: cannot be made readable by its user only\n", path.c_str());
        return false;
    }
    SaveFile out(path);
    if (out.open()) {
        for (const Entry& entry : entries)
            std::fprintf(out.file(), "%s %s %s\n", toHex(entry.host).c_str(), toHex(entry.user).c_str(),
                         toHex(entry.password).c_str());
        if (out.commit())
            return true;
    }
    guiLogPrintf("%s\n", out.errorText().c_str());
    return false;
}

} // namespace

std::string sqlPasswordFile()
{
    std::string folder = settingsFolder();
    return folder.empty() ? folder : folder + "/" + kFileName;
}

std::string storedSqlPassword(const char* host, const char* user)
{
    const std::string path = sqlPasswordFile();
    if (path.empty())
        return "";
    for (const Entry& entry : readEntries(path))
        if (entry.host == (host ? host : "") && entry.user == (user ? user : ""))
            return entry.password;
    return "";
}

bool storeSqlPassword(const char* host, const char* user, const char* password)
{
    const std::string folder = settingsFolder();
    if (folder.empty()) {
        guiLogPrintf("No folder for the SQL passwords: HOME is not set\n");
        return false;
    }
    const std::string path = folder + "/" + kFileName;
    std::vector<Entry> entries = readEntries(path);
    const std::vector<Entry> before = entries;
    std::erase_if(entries, [&](const Entry& entry) {
        return entry.host == (host ? host : "") && entry.user == (user ? user : "");
    });
    if (password && *password)
        entries.push_back({host ? host : "", user ? user : "", password});
    // An unchanged store is left as it is: no rewrite, no sync.
    auto same = [](const Entry& a, const Entry& b) {
        return a.host == b.host && a.user == b.user && a.password == b.password;
    };
    if (fileExists(path.c_str()) && std::is_permutation(entries.begin(), entries.end(), before.begin(), before.end(), same))
        return true;
    return writeEntries(folder, path, entries);
}
