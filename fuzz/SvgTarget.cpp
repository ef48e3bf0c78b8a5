// The SVG reader of the vector-graphics layer. A drawing read whole keeps within the point cap
// and its set, written as the ".vgm" file writes it, reads back and writes the same; a refused
// one says why.

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "terrain/SvgReader.h"

namespace {

using namespace fuzz;

FuzzRead checkSvg(std::string_view input)
{
    SvgMapSet set;
    std::string reason;
    const std::string path = fuzzHome() + "/drawing.svg";
    if (!readSvgBytes(input.data(), input.size(), path, 0.0, 0.0, set, reason)) {
        if (reason.empty())
            fuzzFault("svgmaps", "a drawing refused without a reason");
        return {};
    }
    size_t points = 0;
    for (const std::vector<SvgShape>& shapes : set.shapes)
        for (const SvgShape& shape : shapes)
            points += std::max<size_t>(shape.points.size() / 2, 1);
    if (points > static_cast<size_t>(kMaxSvgPoints))
        fuzzFault("svgmaps", "a set of " + std::to_string(points) + " points");
    const std::string first = written([&](FILE* f) { set.save(f); });
    // A file, which tells the reader how many bytes are left.
    FILE* in = std::tmpfile();
    const bool stored = in && std::fwrite(first.data(), 1, first.size(), in) == first.size();
    if (stored)
        std::rewind(in);
    SvgMapSet back;
    const bool read = stored && back.load(in);
    if (in)
        std::fclose(in);
    if (!read)
        fuzzFault("svgmaps", "the saved set cannot be read back");
    if (written([&](FILE* f) { back.save(f); }) != first)
        fuzzFault("svgmaps", "the saved set reads back otherwise");
    return {true, std::nullopt};
}

std::string svgSeed()
{
    return fileBytes(BRX_FIXTURES "/terrain/svg/shapes.svg");
}

} // namespace

BRX_FUZZ_TARGET(svgmaps, svgSeed) { return checkSvg(input); }
