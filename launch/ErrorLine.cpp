/*
 * Finds the file and line in a compiler error by trying the MSVC form first, then the g++ form;
 * place counts only when read answers true, since a failed try can leave it partly written.
 */
#include "launch/ErrorLine.h"

#include <cctype>
#include <cstdlib>

namespace {

// The digits at text[at...] as a number; 0 when there are none.
int numberAt(const std::string& text, size_t at, size_t& end)
{
    end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    return end > at ? std::atoi(text.substr(at, end - at).c_str()) : 0;
}

// "file(120) : error ...", as MSVC writes it.
bool msvcPlace(const std::string& text, ErrorLine& place)
{
    size_t mark = text.find(") : error");
    if (mark == std::string::npos)
        return false;
    size_t open = text.rfind('(', mark);
    if (open == std::string::npos || open == 0)
        return false;
    size_t end;
    place.line = numberAt(text, open + 1, end);
    place.file = text.substr(0, open);
    return end == mark && place.line > 0;
}

// "file:120:5: error: ..." or "file:120: fatal error: ...", as g++ writes it.
bool gccPlace(const std::string& text, ErrorLine& place)
{
    size_t mark = text.find(": error:");
    if (mark == std::string::npos)
        mark = text.find(": fatal error:");
    if (mark == std::string::npos)
        return false;
    // The first colon followed by a positive number and another colon ends the file name. In
    // "C:/a.cpp:12:5: error:" the drive's colon has no digits after it and is passed over; the
    // next gives 12.
    for (size_t colon = text.find(':'); colon != std::string::npos && colon < mark; colon = text.find(':', colon + 1)) {
        size_t end;
        int line = numberAt(text, colon + 1, end);
        if (line > 0 && end < text.size() && text[end] == ':' && colon > 0) {
            place.file = text.substr(0, colon);
            place.line = line;
            return true;
        }
    }
    return false;
}

} // namespace

bool ErrorLine::read(const std::string& text, ErrorLine& place)
{
    return msvcPlace(text, place) || gccPlace(text, place);
}
