/*
 * Filters the build output by marker substrings and numbers the lines of a listing, both into a
 * single string without a closing line break.
 */
#include "launch/ErrorList.h"

#include <cstdio>

namespace {

constexpr int kLineSize = 1024;

} // namespace

bool isNoiseLine(const std::string& text)
{
    // Matched anywhere in the line and with case; the two warning forms differ only in the
    // character after the word.
    for (const char* noise : {": warning ", ": warning:", "cl.exe ", "link.exe ", "Will automatically"})
        if (text.find(noise) != std::string::npos)
            return true;
    return false;
}

std::string buildOutputLines(const std::string& folder)
{
    std::string text;
    for (const char* name : {"io1.err", "io2.err"}) {
        // An output file that can't be opened adds nothing, and the other is still read.
        FILE* file = std::fopen((folder + "/" + name).c_str(), "r");
        if (!file)
            continue;
        char line[kLineSize];
        while (std::fgets(line, sizeof line, file)) {
            std::string kept = line;
            while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r'))
                kept.pop_back();
            if (!isNoiseLine(kept))
                text += kept + '\n';
        }
        std::fclose(file);
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

std::string numberedListing(const std::string& text, const std::function<bool(int percent)>& step)
{
    int breaks = 0;
    for (char c : text)
        breaks += c == '\n' || c == '\r';
    std::string listing;
    int n = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        std::string piece = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (piece.ends_with('\r'))
            piece.pop_back();
        ++n;
        char number[16];
        std::snprintf(number, sizeof number, "%d: ", n);
        listing += (n > 1 ? "\n" : "") + std::string(number) + piece;
        // step runs for the last line too, and when it answers false the line just added stays in
        // the listing. Text without a line break reports 0, which avoids dividing by zero. After a
        // final '\n' no empty numbered line follows.
        if (!step(breaks > 0 ? n * 100 / breaks : 0) || end == std::string::npos)
            break;
        at = end + 1;
    }
    return listing;
}
