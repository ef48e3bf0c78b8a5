#include "codeedit/CodeInsight.h"

#include <cstdio>

int CodeInsight::parseHeader(const char* path)
{
    FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file)
        return 0;
    std::fclose(file);
    return 1;
}
