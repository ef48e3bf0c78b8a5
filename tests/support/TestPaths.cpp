/*
 * Scans the null-ended testPathEntries for a name and appends the rest to its value as it stands,
 * so callers bring the leading slash: "/a" below "/t" gives "/t/a".
 */
#include "TestPaths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string testPath(const char* name, std::string_view below)
{
    for (const TestPathEntry* entry = testPathEntries; entry->name; ++entry) {
        if (std::strcmp(entry->name, name) == 0)
            return std::string(entry->value).append(below);
    }
    std::fprintf(stderr, "The test program's build names no path %s\n", name);
    std::abort();
}

std::string fixturePath(std::string_view below)
{
    return testPath("FIXTURES", below);
}

std::string stagedPath(std::string_view below)
{
    return testPath("STAGED_INSTALL", below);
}
