#pragma once

// What the plug-in tests compare: a pointer as "%p" prints it, the loader's refusal of a file,
// and the lines of an example plug-in's record file.

#include <dlfcn.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"

inline std::string pointerText(const void* pointer)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

// dlerror's text for a file that does not load ("" when it loads, which the caller checks).
inline std::string dlopenError(const std::string& file)
{
    dlerror();
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle) {
        dlclose(handle);
        return "";
    }
    const char* text = dlerror();
    return text ? text : "";
}

inline std::vector<std::string> recordLines(const std::string& file)
{
    std::vector<std::string> lines;
    std::istringstream in(fileBytes(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
