#pragma once

#include <cstdio>
#include <cstdlib>

// Set while the runtime copy of the database is written: code blocks are then written empty.
extern bool runtimeCopy;

// Clears runtimeCopy while it lives, and gives it back on every way out: what is written
// meanwhile goes whole into the runtime copy too.
class WholeInRuntimeCopy {
public:
    WholeInRuntimeCopy() : kept_(runtimeCopy) { runtimeCopy = false; }
    ~WholeInRuntimeCopy() { runtimeCopy = kept_; }
    WholeInRuntimeCopy(const WholeInRuntimeCopy&) = delete;
    WholeInRuntimeCopy& operator=(const WholeInRuntimeCopy&) = delete;

private:
    bool kept_;
};

// One heap text of user code or description, stored in files as a text block.
class CodeItem {
public:
    CodeItem() = default;
    ~CodeItem() { clear(); }

    CodeItem(const CodeItem&) = delete;
    CodeItem& operator=(const CodeItem&) = delete;

    // Writes the text block (an empty one during the runtime copy).
    void save(FILE* file);
    // Reads a block and brings old runtime-library calls up to date for the file's version (an
    // empty block leaves no text); 0, with no text, when the block cannot be read whole.
    int load(FILE* file, int version);
    void clear()
    {
        if (!text)
            return;
        std::free(text);
        text = nullptr;
    }
    // Stores a normalised heap copy of text; nothing when text is null, shorter than two
    // characters or equal to defaultText.
    void set(const char* text, const char* defaultText);
    // Replaces every exact occurrence of an identifier; 1 when the text holds it (in any
    // case), else 0.
    int rename(const char* oldName, const char* newName);
    // 1 when nothing but comments and white space is left.
    int isEmpty() const;
    void append(const char* more);
    void copyTo(CodeItem* other) const;
    // The number of exact occurrences of search; with replaceFlag they are all replaced.
    int replace(const char* search, const char* replacement, int replaceFlag);

    char* text = nullptr;
};

// The display code of entities and scenarios: code for the 3-D window and for the map.
class DisplayCode {
public:
    using DefaultText = const char* (*)();

    DisplayCode() = default;
    ~DisplayCode() = default;

    DisplayCode(const DisplayCode&) = delete;
    DisplayCode& operator=(const DisplayCode&) = delete;

    // Both texts as blocks, the 3-D code first. load reads both and is 0 when one was broken.
    void save(FILE* file);
    int load(FILE* file, int version);
    // Frees both texts and forgets both default functions.
    void clear()
    {
        code3d.clear();
        codeMap.clear();
        default3d = nullptr;
        defaultMap = nullptr;
    }
    void set(DefaultText text3d, DefaultText textMap);
    void copyTo(DisplayCode* other) const;
    int replace(const char* search, const char* replacement, int replaceFlag);

    CodeItem code3d;
    CodeItem codeMap;
    DefaultText default3d = nullptr;
    DefaultText defaultMap = nullptr;
};
