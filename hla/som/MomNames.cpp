#include "hla/som/MomNames.h"

#include <cstdio>
#include <cstring>

#include "core/Array.h"
#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "launch/WarnBox.h"

namespace {

constexpr int kLineSize = 512;

FArray<char>& momNames()
{
    static FArray<char> names("mom_names");
    return names;
}

bool momNamesRead = false;

// A new data folder is read afresh.
void forgetMomNames()
{
    momNames().clean(-1);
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
            momNames().addElem(strAlloc(name), MULTIPLE);
    }
    std::fclose(file);
}

}  // namespace

int isMomName(const char* name)
{
    if (!name || !*name)
        return 0;
    if (!momNamesRead)
        readMomNames();
    if (strIsLeading("hla", strLower(name), true))
        return 1;
    for (const char* entry : momNames())
        if (strSame(name, entry))
            return 1;
    return 0;
}
