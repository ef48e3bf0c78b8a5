#pragma once

// The entity symbol sets of the map and their definition files: one symbol a line,
// "%d\t%s\t%d\t%f\t%s\t%s\n" with id, name, rotatable, scale, code and file.

#include "core/Array.h"

#include <cstddef>
#include <cstdint>
#include <string>

// One symbol or image record: a symbol of a set, an entity's own icon, a web map tile's image.
// Plug-ins read it in place, so its layout is fixed. A new record is all zero.
struct TexBitmap {
    int32_t id = 0;           // the symbol's number in its set; 0 for an entity's own icon
    int32_t rotatable = 0;
    int32_t reserved[3] = {};
    float scale = 0.0f;
    char code[10] = {};       // an icon's file extension with its dot
    char name[30] = {};
    char file[100] = {};
};

static_assert(sizeof(TexBitmap) == 164);
static_assert(offsetof(TexBitmap, id) == 0);
static_assert(offsetof(TexBitmap, rotatable) == 4);
static_assert(offsetof(TexBitmap, scale) == 20);
static_assert(offsetof(TexBitmap, code) == 24);
static_assert(offsetof(TexBitmap, name) == 34);
static_assert(offsetof(TexBitmap, file) == 64);

// The icon record of an entity is a symbol record.
using EntImage = TexBitmap;

// Empties the set and reads the file's symbols in file order: empty lines, blank lines, lines
// whose first non-blank characters are "//" and lines without a name add none; texts are cut
// to their fields. 1 when the file can be opened, else 0.
int loadEntSymbols(DArray<TexBitmap>* list, const char* path);
// Writes every symbol in list order; a failed write leaves the old file whole. 1 when written.
int saveEntSymbols(DArray<TexBitmap>* list, const char* path);

// A symbol's file as found: as written, else below the data folder's "Resource" folder; empty
// when it is in neither.
std::string foundSymbolFile(const char* file);
// The picture that shows a symbol file: the found file, a ".tga" taken from the ".png" beside it;
// empty when that picture does not exist.
std::string symbolPicture(const char* file);
