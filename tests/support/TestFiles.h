#pragma once

// Temporary folders, files and streams for the tests.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "core/Str.h"

class TempDir {
public:
    TempDir()
    {
        char pattern[] = "/tmp/brx_test_XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of each file of a folder (not of its subfolders), by file name.
inline std::map<std::string, std::string> folderBytes(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = fileBytes(entry.path());
    return files;
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Everything written to a stream so far.
inline std::string streamBytes(FILE* file)
{
    std::fflush(file);
    long at = std::ftell(file);
    std::rewind(file);
    std::string bytes(static_cast<size_t>(at), '\0');
    size_t n = std::fread(bytes.data(), 1, bytes.size(), file);
    bytes.resize(n);
    std::fseek(file, at, SEEK_SET);
    return bytes;
}

// A temporary stream holding the given bytes, positioned at its start.
inline FILE* streamOf(const std::string& bytes)
{
    FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

// An owned temporary stream holding the given bytes, positioned at its start.
inline File fileWith(const std::string& bytes)
{
    return File(streamOf(bytes), std::fclose);
}

// Sets an environment variable, or unsets it for null, for the time of a test; the texts cached
// from the environment are dropped on either side.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name)
    {
        const char* old = std::getenv(name);
        hadOld_ = old != nullptr;
        old_ = old ? old : "";
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
        freeGlobalStrings();
    }
    EnvironmentValue(const char* name, const std::string& value) : EnvironmentValue(name, value.c_str()) {}
    ~EnvironmentValue()
    {
        if (hadOld_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
        freeGlobalStrings();
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    std::string name_;
    std::string old_;
    bool hadOld_ = false;
};
