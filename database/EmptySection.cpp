#include "database/EmptySection.h"

#include <string>

#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"
#include "database/BaseObj.h"

void EmptySection::save(FILE* file) const
{
    saveNumbers(file, 0);
}

int EmptySection::load(FILE* file) const
{
    int count = -1;
    if (loadNumbers(file, count) != 1) {
        guiLogPrintf("Cannot read %s: expected the number of members\n", what_);
        return 0;
    }
    if (count != 0) {
        guiLogPrintf("Cannot read %s: %d members, which this build cannot read yet\n", what_, count);
        return 0;
    }
    return 1;
}

int EmptySection::loadFile(const char* path) const
{
    if (!fileHoldsBytes(path))
        return 1;
    guiLogPrintf("Cannot read %s: <%s> holds data this build cannot read yet\n", what_, path);
    return 0;
}

int EmptySection::saveFile(const char* path) const
{
    return writeFile(path, nullptr);
}

BaseObj* EmptyList::find(const char* name, const char* folder)
{
    return members.findByName(name, folder);
}

void EmptyList::remove(BaseObj* object)
{
    if (object)
        members.remove(object, MDELETE);
}

int EmptySideFile::loadFile(const char* scenario, const char* dir, const char* name) const
{
    std::string folder = std::string(dir) + "/" + name;
    std::string file = std::string(scenario) + "." + ext_;
    if (!folderHolds(folder, file))
        return 1;
    return EmptySection::loadFile((folder + "/" + file).c_str());
}
