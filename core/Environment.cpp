#include "core/Environment.h"

#include "core/Files.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"

#include <arpa/inet.h>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <string>

namespace {

char* installDir = nullptr;
char* dataDir = nullptr;
char* viewerDir = nullptr;

void freeFolders()
{
    for (char** dir : {&installDir, &dataDir, &viewerDir}) {
        std::free(*dir);
        *dir = nullptr;
    }
}

// The variable's value, or null when it is not set or empty.
const char* variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

const char* keep(char*& cache, const char* value)
{
    cache = strAlloc(value);
    onFreeGlobalStrings(freeFolders);
    return cache;
}

std::string headerValue;        // the module buffer of getHeaderTag

bool isTagged(const std::string& line)
{
    return line.find("[!QX]") != std::string::npos || line.find("[!VL]") != std::string::npos;
}

// The value after the key on a tagged line: trimmed, without tabs, line ends and comments.
std::string valueAfter(const std::string& line, size_t keyEnd)
{
    std::string value = line.substr(keyEnd);
    std::erase(value, '\t');
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
        value.pop_back();
    return strNoComment(value.c_str(), false);
}

// Reads the next line, a CR LF end read as LF; false at the end of the file.
bool readLine(FILE* file, std::string& line)
{
    char* buffer = nullptr;
    size_t capacity = 0;
    ssize_t n = getline(&buffer, &capacity, file);
    if (n >= 0)
        line.assign(buffer, static_cast<size_t>(n));
    std::free(buffer);
    if (line.ends_with("\r\n"))
        line.erase(line.size() - 2, 1);
    return n >= 0;
}

} // namespace

const char* defaultInstallDir()
{
    return BRX_INSTALL_DIR;
}

const char* getInstallDir()
{
    if (installDir)
        return installDir;
    if (const char* dir = variable("BRINDLEX_DIR")) {
        std::string value = dir;
        strTrimEnd(strTrimEnd(value.data(), '/'), '\\');
        return keep(installDir, value.c_str());
    }
    return keep(installDir, dirExists(BRX_INSTALL_DIR) ? BRX_INSTALL_DIR : BRX_STAGED_INSTALL);
}

const char* installRelativePath(const char* path)
{
    const char* below = pathBelow(path, getInstallDir(), false);
    return below && *below && std::strcmp(below, kEmptyToken) != 0 ? below : path;
}

char* installAbsolutePath(const char* path)
{
    return makeAbsolutePath(getInstallDir(), path);
}

const char* getDataDir()
{
    if (dataDir)
        return dataDir;
    const char* dir = variable("BRINDLEX_DATA");
    return keep(dataDir, dir ? dir : (std::string(getInstallDir()) + "/Data").c_str());
}

const char* getViewerDir()
{
    if (viewerDir)
        return viewerDir;
    const char* dir = variable("OSTRAVEL_DIR");
    return keep(viewerDir, dir ? dir : BRX_VIEWER_DIR);
}

bool isProductDataPath(const char* path, const char* word)
{
    const char* lower = strLower(path);
    if (!lower)
        return false;
    for (const char* part : {"quarrymoor", "brindlex", "data"}) {
        if (!std::strstr(lower, part))
            return false;
    }
    return !word || !*word || std::strstr(lower, word);
}

const char* getHeaderTag(const char* key, const char* name)
{
    if (!name || !*name || !key)
        return nullptr;
    std::string path = std::string(programPreferences().modelPath) + "/include/" + name;
    if (!std::strstr(name, ".h"))
        path += ".h";
    FILE* header = std::fopen(path.c_str(), "r");
    if (!header)
        return nullptr;
    headerValue.clear();
    std::string line;
    while (readLine(header, line)) {
        size_t at = isTagged(line) ? line.find(key) : std::string::npos;
        if (at == std::string::npos)
            continue;
        headerValue = valueAfter(line, at + std::strlen(key));
        if (!headerValue.empty() || line.find("[!VL]") != std::string::npos)
            break;
        while (readLine(header, line)) {
            if (line.find("[!QX]") != std::string::npos && line.find("END") != std::string::npos)
                break;
            headerValue += line;
        }
        break;
    }
    std::fclose(header);
    return headerValue.c_str();
}

int getHeaderBool(const char* key, const char* name, int def)
{
    const char* value = getHeaderTag(key, name);
    if (!value || !*value)
        return def;
    const char* lower = strLower(value);
    if (!std::strcmp(lower, "true") || !std::strcmp(lower, "on"))
        return 1;
    if (!std::strcmp(lower, "false") || !std::strcmp(lower, "off"))
        return 0;
    const char* digits = *value == '+' ? value + 1 : value;
    int number = 0;
    std::from_chars(digits, digits + std::strlen(digits), number);
    return number;
}

const char* getLocalIp()
{
    static char address[20];
    std::strcpy(address, "127.0.0.1");
    struct ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return address;
    for (struct ifaddrs* i = interfaces; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        auto* in = reinterpret_cast<struct sockaddr_in*>(i->ifa_addr);
        inet_ntop(AF_INET, &in->sin_addr, address, sizeof address);
        break;
    }
    freeifaddrs(interfaces);
    return address;
}
