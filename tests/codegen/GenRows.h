#pragma once

// Rows of (pass, expected text) run on one generator: what it writes into a fresh stream for
// the pass holds the text, lacks it, or is exactly it.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TestFiles.h"

// What a writer puts into a fresh stream.
template <class Write>
std::string written(Write write)
{
    File out = fileWith("");
    write(out.get());
    return streamBytes(out.get());
}

enum class Match { Holds, Lacks, Is };

struct GenRow {
    const char* what;
    int pass;
    std::string text;
    Match match = Match::Holds;
};

using PassWriter = std::function<void(FILE*, int)>;

inline void expectRows(const PassWriter& generate, const std::vector<GenRow>& rows)
{
    for (const GenRow& row : rows) {
        const std::string out = written([&](FILE* file) { generate(file, row.pass); });
        switch (row.match) {
        case Match::Holds: EXPECT_NE(out.find(row.text), std::string::npos) << row.what << "\n" << out; break;
        case Match::Lacks: EXPECT_EQ(out.find(row.text), std::string::npos) << row.what << "\n" << out; break;
        case Match::Is: EXPECT_EQ(out, row.text) << row.what; break;
        }
    }
}

// The number of times the text stands in the output.
inline int occurrences(const std::string& out, const std::string& text)
{
    int n = 0;
    for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + text.size()))
        ++n;
    return n;
}
