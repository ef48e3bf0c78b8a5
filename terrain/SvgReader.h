#pragma once

// The SVG reader of the vector-graphics layer. One user unit is one metre; y is flipped about the
// document's height (the viewBox's when it has one) and the document's lower-left corner lands
// on (x, y) in flat metres. Every element's transform applies; lengths take the units px, pt, pc,
// mm, cm and in at 96 per inch; path curves and arcs are cut into 16 segments.
//
// A DOCTYPE stops the parse before anything of it is expanded, so no entity is ever expanded and
// no outside file read. A drawing of more than kMaxSvgPoints points, groups nested deeper than 64
// and a document that ends early are refused. An element with a value that is no number is
// skipped with a line in the GUI log. An image whose href would leave the file's folder (absolute,
// "..", a URL or data) keeps the href as it stands and no file is named for it.

#include <cstddef>
#include <string>

#include "terrain/SvgMaps.h"

// Reads the file's shapes into set (its box updated); false, with the reason, when refused.
bool readSvgFile(const std::string& path, double x, double y, SvgMapSet& set, std::string& reason);
// As above for the bytes of a document; path names it in the log, its folder holds the images.
bool readSvgBytes(const char* bytes, size_t size, const std::string& path, double x, double y, SvgMapSet& set,
                  std::string& reason);
