#pragma once

// The folders and files of the source and build trees a test program reads or writes. Their
// values lie in one source the build generates for each program (brx_test_paths), not in the
// test sources, which so do not depend on where the tree lies.

#include <string>
#include <string_view>

struct TestPathEntry {
    const char* name;
    const char* value;
};

// The generated table, ended by a null name.
extern const TestPathEntry testPathEntries[];

// The path the program's build names `name`, with `below` appended; an unknown name ends the
// program with a message.
std::string testPath(const char* name, std::string_view below = {});

// The tests' fixture folder, or a file below it: fixturePath("/hla/x.xml").
std::string fixturePath(std::string_view below = {});

// The staged installation, or a file below it.
std::string stagedPath(std::string_view below = {});
