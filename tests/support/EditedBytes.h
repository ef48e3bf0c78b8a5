#pragma once

// A good file's bytes with one place changed, for the tables of broken files.

#include <gtest/gtest.h>

#include <string>

// The text with its first from replaced by to. A from the text lacks fails the test and gives the
// text unchanged, so a case never passes on bytes it did not mean.
inline std::string replacedOnce(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << "not found: " << from;
        return text;
    }
    return text.replace(at, from.size(), to);
}
