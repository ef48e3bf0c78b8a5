#include "hla/som/MomNames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/CharClass.h"
#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "launch/WarnBox.h"

namespace {

constexpr int kLineSize = 512;

// The names of the list in lower case (ASCII letters only), sorted.
std::vector<std::string>& momNames()
{
    static std::vector<std::string> names;
    return names;
}

bool momNamesRead = false;

// A new data folder is read afresh.
void forgetMomNames()
{
    momNames().clear();
    momNamesRead = false;
}

void readMomNames()
{
    momNamesRead = true;
    onFreeGlobalStrings(forgetMomNames);
    const char* path = strAdd(getDataDir(), "/Resource/mom.txt");
    FILE* file = std::fopen(path, "r");
    if (!file) {
        guiLogPrintf("Cannot open resource file: %s!\n", path);
        WarnBox::show();
        return;
    }
    char line[kLineSize];
    bool cut = false;
    for (int lineNo = 1; readBoundedLine(file, line, sizeof line, &cut); ++lineNo) {
        if (cut)
            guiLogPrintf("%s:%d: the name is cut to %d characters\n", path, lineNo, kLineSize - 1);
        const char* name = line + std::strspn(line, " \t");
        if (*name)
            momNames().emplace_back(strLower(name));
    }
    std::fclose(file);
    std::sort(momNames().begin(), momNames().end());
}

// Whether a sorts before b, their ASCII letters taken in lower case: the list's order for a name
// in any case.
bool lowerBefore(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(asciiLower(x)) < static_cast<unsigned char>(asciiLower(y));
    });
}

}  // namespace

int isMomName(const char* name)
{
    if (!name || !*name)
        return 0;
    if (!momNamesRead)
        readMomNames();
    // Blanks and tabs may come before the "hla" of a name in any case.
    const std::string_view text = std::string_view(name).substr(std::strspn(name, " \t"));
    if (text.size() >= 3 && asciiLower(text[0]) == 'h' && asciiLower(text[1]) == 'l' && asciiLower(text[2]) == 'a')
        return 1;
    return std::binary_search(momNames().begin(), momNames().end(), std::string_view(name), lowerBefore);
}
