// The library of the example feature plug-in TestPoints that the generated simulation links.

#include "points.h"

#include <cstdio>
#include <cstring>

PointsMgr::PointsMgr(const char* name, void* database, void* events) : FeatureMgr(name, database, events) {}

bool PointsMgr::readRuntime(FILE* in)
{
    char word[8] = "";
    if (std::fscanf(in, "%7s %d", word, &count) != 2 || std::strcmp(word, "points") != 0 || count < 0)
        return false;
    std::printf("points %s read: %d\n", name, count);
    std::fflush(stdout);
    return true;
}
