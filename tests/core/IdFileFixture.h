#pragma once

// A test's own id folder and counter: the id service starts in file mode without an id file, and
// its counter and mode are put back afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/UniqueId.h"

class IdFileFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/brx_ids_XXXXXX";
        dir = mkdtemp(pattern);
        path = dir + "/last_id.txt";
        previous = setIdCounter(&counter);
        setIdMode(0);
        clearIdFile();
    }

    void TearDown() override
    {
        setIdCounter(previous);
        setIdMode(0);
        clearIdFile();
        std::filesystem::remove_all(dir);
    }

    void writeFile(const std::string& content) const { std::ofstream(path) << content; }

    std::string fileText() const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    int fileValue() const
    {
        int value = -999;
        std::ifstream(path) >> value;
        return value;
    }

    std::string dir;
    std::string path;
    int counter = 0;
    int* previous = nullptr;
};
