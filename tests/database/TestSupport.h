#pragma once

// Small kinds and file helpers for the tests of the root classes.

#include <cstdio>
#include <string>

#include "GuiLogCapture.h"
#include "TestPaths.h"
#include "core/GuiLog.h"
#include "TestFiles.h"
#include "database/Base.h"
#include "database/MainHooks.h"

// Kinds with nothing of their own.
class PlainRoot final : public Root {
public:
    using Root::Root;
};

class PlainBase final : public Base {
public:
    using Base::Base;
    void translate(int, int) override {}
    void moveTo(CanvasPoint) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pointedBy(int, int, int) override { return nullptr; }
    Base* clone() override { return nullptr; }
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint*) override {}
    const char* conditionText() override { return nullptr; }
};

// A window that counts how often it was closed directly.
class CountingForm final : public Form {
public:
    void closeForm() override { ++closed; }
    int closed = 0;
};

// What save writes into a file.
template <class Save>
std::string written(Save save)
{
    FILE* file = std::tmpfile();
    save(file);
    std::string bytes = streamBytes(file);
    std::fclose(file);
    return bytes;
}

// A temporary file holding bytes, open for reading at its start.
class FileOf {
public:
    explicit FileOf(const std::string& bytes) : file_(std::tmpfile())
    {
        std::fwrite(bytes.data(), 1, bytes.size(), file_);
        std::rewind(file_);
    }
    ~FileOf() { std::fclose(file_); }
    FileOf(const FileOf&) = delete;
    FileOf& operator=(const FileOf&) = delete;

    operator FILE*() const { return file_; }

private:
    FILE* file_;
};

// The bytes of a fixture file.
inline std::string fixture(const char* name)
{
    std::string path = fixturePath() + "/database/" + name;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return "<missing fixture " + path + ">";
    std::string bytes;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    std::fclose(file);
    return bytes;
}
