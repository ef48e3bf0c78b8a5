#include "database/CodeItem.h"

#include <cstdlib>
#include <cstring>

#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"

bool runtimeCopy = false;

namespace {

// Calls of the runtime library renamed since older databases were written.
struct CodeUpgrade {
    int before;  // applied to files older than this version
    const char* oldText;
    const char* newText;
};

constexpr CodeUpgrade kCodeUpgrades[] = {
    {kVersionDrawPie, "drawCone(", "drawPie("},
    {kVersionTaskNodeNames, "N_Loop", "TN_Loop"},
    {kVersionTaskNodeNames, "N_Stop", "TN_Stop"},
    {kVersionTaskNodeNames, "N_Continue", "TN_Continue"},
    {kVersionClockFreq, "getBaseFreq(", "getClockFreq("},
    {kVersionTimeCall, ".since(", ".time("},
};

// Every line end, CR LF or a lone CR, as LF, in place: each stays a line through a save.
void lineEndsToLF(char* text)
{
    char* out = text;
    for (const char* in = text; *in; ++in) {
        if (*in != '\r')
            *out++ = *in;
        else if (in[1] != '\n')
            *out++ = '\n';
    }
    *out = 0;
}

}  // namespace

void CodeItem::save(FILE* file)
{
    if (text)
        lineEndsToLF(text);
    saveText(file, runtimeCopy ? nullptr : text);
}

int CodeItem::load(FILE* file, int version)
{
    clear();
    char* block = nullptr;
    if (!loadText(file, block))
        return 0;
    if (!block)
        return 1;
    lineEndsToLF(block);
    const char* code = block;
    for (const CodeUpgrade& upgrade : kCodeUpgrades)
        if (version < upgrade.before && std::strstr(code, upgrade.oldText))
            code = strReplace(upgrade.oldText, upgrade.newText, code);
    // The block read is the text unless an upgrade rewrote it.
    if (code == block) {
        text = block;
        return 1;
    }
    text = strAlloc(code);
    std::free(block);
    return 1;
}

void CodeItem::set(const char* newText, const char* defaultText)
{
    clear();
    if (!newText || std::strlen(newText) < 2)
        return;
    if (defaultText && std::strcmp(newText, defaultText) == 0)
        return;
    text = strAlloc(newText);
    lineEndsToLF(text);
    normalizeCodeText(text);
}

int CodeItem::rename(const char* oldName, const char* newName)
{
    if (!text || !strFind(oldName, text, false))
        return 0;
    char* renamed = strAlloc(strReplace(oldName, newName, text));
    std::free(text);
    text = renamed;
    return 1;
}

int CodeItem::isEmpty() const
{
    if (!text)
        return 1;
    const char* code = strNoComment(text, false);
    return code[std::strspn(code, " \t\r\n")] == 0;
}

void CodeItem::append(const char* more)
{
    if (!more)
        return;
    char* joined = strAlloc(strAdd(text, more));
    std::free(text);
    text = joined;
}

void CodeItem::copyTo(CodeItem* other) const
{
    if (text == other->text || (text && other->text && std::strcmp(text, other->text) == 0))
        return;
    other->clear();
    if (text && *text)
        other->text = strAlloc(text);
}

int CodeItem::replace(const char* search, const char* replacement, int replaceFlag)
{
    if (!text || !search || !*search)
        return 0;
    int count = strCount(text, search);
    if (count && replaceFlag)
        set(strReplace(search, replacement ? replacement : "", text), nullptr);
    return count;
}

void DisplayCode::save(FILE* file)
{
    code3d.save(file);
    codeMap.save(file);
}

int DisplayCode::load(FILE* file, int version)
{
    const int read3d = code3d.load(file, version);
    if (version >= kVersionMapCode)
        return codeMap.load(file, version) && read3d;
    codeMap.clear();
    return read3d;
}

void DisplayCode::set(DefaultText text3d, DefaultText textMap)
{
    default3d = text3d;
    defaultMap = textMap;
}

void DisplayCode::copyTo(DisplayCode* other) const
{
    code3d.copyTo(&other->code3d);
    codeMap.copyTo(&other->codeMap);
    other->default3d = default3d;
    other->defaultMap = defaultMap;
}

int DisplayCode::replace(const char* search, const char* replacement, int replaceFlag)
{
    return code3d.replace(search, replacement, replaceFlag) + codeMap.replace(search, replacement, replaceFlag);
}
