#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "database/NoPointObj.h"
#include "model/behaviour/PatternItems.h"

class Canvas;

// An icon of a pattern that names a search-path file (".spn") of the database folder.
class SearchPathRep : public NoPointObj {
public:
    static constexpr int kType = 123;
    static constexpr int kFileSize = 256;

    SearchPathRep(int x, int y, const char* name);
    // A copy under a new id whose file is a copy of the source's (never written over).
    explicit SearchPathRep(const SearchPathRep& other);
    SearchPathRep& operator=(const SearchPathRep&) = delete;

    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // With check, a name an item of any pattern carries is refused with a message.
    int rename(const char* text, int check) override;
    void translate(int dx, int dy) override;
    // Centres the icon on the pointer unless locked.
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    SearchPathRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int, CanvasPoint* out) override { *out = {x, y}; }
    void resetModified() override;
    // "SearchPath S::P:\nCannot find reference: s.spn" while its file is missing.
    const char* checkErrors() override;
    const char* description() override { return file; }
    int handleAt(int, int) override { return 0; }
    void generate(FILE*, int) override {}
    void unselect() override { select(0); }

    // A plain file name with ".spn" for its extension; "" empties it.
    void setFile(const char* text);
    // "<databases>/<database>/<file>"; "" without file.
    std::string filePath() const;
    void fitToIcon();

    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    char file[kFileSize] = "";

private:
    void copyFileOf(const SearchPathRep& source);
};

// The search paths of a pattern, which it owns, unique by name and sorted by name.
class SearchPathList : public PatternItems<SearchPathRep> {
public:
    SearchPathList() : PatternItems("SearchPathList", "search paths") {}

    SearchPathRep* create(BaseObj* pattern, int x, int y, const char* name);
};
