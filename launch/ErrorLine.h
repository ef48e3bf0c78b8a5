#pragma once

// One line of the compile-error list: the file and line a compiler error of the build output
// points to, which the list jumps to.

#include <string>

struct ErrorLine {
    std::string file;  // as the compiler wrote it
    int line = 0;

    // The place of a build-output line, MSVC's "file(120) : error ..." or g++'s
    // "file:120:5: error: ..."; false for a line that is no compiler error naming a file and line.
    static bool read(const std::string& text, ErrorLine& place);
};
