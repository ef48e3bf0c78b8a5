#pragma once

// Not built yet: the entity symbol sets of the map, read from and written to their definition
// files. A set holds no symbol; the map subsystem replaces it.

#include "core/Array.h"

#include <cstddef>
#include <cstdint>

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

// Empties the set; 1 when the file can be opened, else 0.
int loadEntSymbols(DArray<TexBitmap>* list, const char* path);
// 0: a set that holds none of the file's symbols is never written over the file.
int saveEntSymbols(DArray<TexBitmap>* list, const char* path);
