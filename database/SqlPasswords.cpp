#include "database/SqlPasswords.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/Files.h"
#include "core/GuiLog.h"
#include "database/PrivateFiles.h"

namespace {

// One line per entry: host, user and password, each as the hexadecimal digits of its bytes, so
// that any byte survives the file.
struct Entry {
    std::string host;
    std::string user;
    std::string password;
};

constexpr const char* kFileName = "sql_passwords";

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

bool writeEntries(const std::vector<Entry>& entries)
{
    std::string bytes;
    for (const Entry& entry : entries)
        bytes += toHex(entry.host) + " " + toHex(entry.user) + " " + toHex(entry.password) + "\n";
    return writePrivateFile(kFileName, bytes);
}

} // namespace

std::string sqlPasswordFile()
{
    return privateFile(kFileName);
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
    const std::string path = sqlPasswordFile();
    if (path.empty()) {
        guiLogPrintf("No folder for the SQL passwords: HOME is not set\n");
        return false;
    }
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
    return writeEntries(entries);
}
