#pragma once

// What the compile-error list shows, read from the build's files: the build output without its
// noise lines, and a generated file's listing with each line after its number.

#include <functional>
#include <string>

// Whether a build-output line is noise the list drops.
bool isNoiseLine(const std::string& text);

// The lines of the build output files io1.err and io2.err of folder that are no noise, one a
// line, their bytes as written; a line of 1,023 bytes or more is read in pieces, each a line.
std::string buildOutputLines(const std::string& folder);

// The lines of text, each after its number ("1: ..."), a CR before a line end dropped. step is
// told after each line how far the listing has come, in per cent of the text's line breaks, and
// answers whether to go on.
std::string numberedListing(const std::string& text, const std::function<bool(int percent)>& step);
