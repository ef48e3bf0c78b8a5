#pragma once

#include <string>

// A picture of the data folder's Resource folder as the drawings use it: its path for the canvas
// and its size for the hit boxes. Each picture is loaded once and kept for the whole run, shared
// by every object that shows it: nothing releases it, so no object's end can pull it from under
// another.
struct SharedBitmap {
    std::string path;
    int width = 0;
    int height = 0;
    bool loaded = false;
    int triedIn = -1;   // the round of lookups that last looked for the file
};

// The picture of a file name of the data folder's Resource folder, loaded on first use. While the file is
// missing or unreadable the picture stays empty (not loaded, size 0), its absence logged once, and
// it is looked for again only in the next round of lookups.
const SharedBitmap& resourceBitmap(const char* fileName);
// Starts a new round of lookups (an open): missing pictures are looked for once more.
void lookForMissingBitmaps();

// The width and height of a BMP file; a top-down picture gives its height as a positive number.
// false, with the outputs unchanged, when the file cannot be read as a BMP.
bool readBmpSize(const char* path, int* width, int* height);
