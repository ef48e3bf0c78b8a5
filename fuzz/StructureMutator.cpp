#include "StructureMutator.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

namespace {

// The lines of the file being changed, as views of its bytes or of the texts a change made.
using Lines = std::vector<std::string_view>;
// The texts the changes made, kept in place while the lines view them.
using Made = std::deque<std::string>;

Lines linesOf(std::string_view file)
{
    Lines lines;
    lines.reserve(static_cast<size_t>(std::count(file.begin(), file.end(), '\n')) + 1);
    size_t start = 0;
    while (start < file.size()) {
        size_t end = file.find('\n', start);
        if (end == std::string_view::npos)
            end = file.size();
        lines.push_back(file.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

size_t bytesOf(const Lines& lines)
{
    size_t bytes = 0;
    for (std::string_view line : lines)
        bytes += line.size() + 1;
    return bytes;
}

std::string joined(const Lines& lines)
{
    std::string file;
    file.reserve(bytesOf(lines));
    for (std::string_view line : lines)
        file.append(line).push_back('\n');
    return file;
}

// A name line: a string token, not a line of numbers.
bool isName(std::string_view line)
{
    return !line.empty() && line.find('\t') == std::string_view::npos
           && line.find_first_not_of("0123456789-.") != std::string_view::npos;
}

size_t below(std::minstd_rand& pick, size_t n)
{
    return n == 0 ? 0 : pick() % n;
}

// The index of a random name line; lines.size() when there is none.
size_t nameLine(const Lines& lines, std::minstd_rand& pick)
{
    std::vector<size_t> names;
    for (size_t i = 0; i < lines.size(); ++i)
        if (isName(lines[i]))
            names.push_back(i);
    return names.empty() ? lines.size() : names[below(pick, names.size())];
}

// A block of up to a quarter of the file: [first, last).
std::pair<size_t, size_t> block(const Lines& lines, std::minstd_rand& pick)
{
    const size_t first = below(pick, lines.size());
    const size_t length = 1 + below(pick, std::max<size_t>(1, lines.size() / 4));
    return {first, std::min(lines.size(), first + length)};
}

const char* const kMarkers[] = {"NULL", "***", "", "@", "0"};

void duplicateBlock(Lines& lines, std::minstd_rand& pick)
{
    const auto [first, last] = block(lines, pick);
    const Lines copy(lines.begin() + first, lines.begin() + last);
    lines.insert(lines.begin() + below(pick, lines.size() + 1), copy.begin(), copy.end());
}

void swapLines(Lines& lines, std::minstd_rand& pick)
{
    std::swap(lines[below(pick, lines.size())], lines[below(pick, lines.size())]);
}

// One name line takes another's name: two members of one name, or a member named as its owner.
void renameLine(Lines& lines, std::minstd_rand& pick)
{
    const size_t to = nameLine(lines, pick);
    const size_t from = nameLine(lines, pick);
    if (to < lines.size())
        lines[to] = lines[from];
}

// A block put inside itself, a few times over: units in units, groups in groups.
void nestBlock(Lines& lines, std::minstd_rand& pick, size_t room)
{
    const auto [first, last] = block(lines, pick);
    const size_t depth = 1 + below(pick, 8);
    for (size_t d = 0; d < depth && bytesOf(lines) < room; ++d) {
        const Lines copy(lines.begin() + first, lines.begin() + last);
        lines.insert(lines.begin() + first + (last - first) / 2, copy.begin(), copy.end());
    }
}

// A line with its digits as '0' and its letters as 'a': the lines after the names of two records
// of one kind look alike.
std::string shapeOf(std::string_view line)
{
    std::string shape(line);
    for (char& c : shape) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            c = '0';
        else if (std::isalpha(static_cast<unsigned char>(c)))
            c = 'a';
    }
    return shape;
}

// Each name line with the next name line whose following line looks like its own: where the
// next record of its kind starts, such as a unit member's member.
std::vector<std::pair<size_t, size_t>> recordsOf(const Lines& lines)
{
    std::vector<std::pair<size_t, size_t>> records;
    std::map<std::string, size_t> nextOfShape;
    for (size_t at = lines.size(); at-- > 0;) {
        if (at + 1 >= lines.size() || !isName(lines[at]))
            continue;
        const std::string shape = shapeOf(lines[at + 1]);
        const auto next = nextOfShape.find(shape);
        if (next != nextOfShape.end() && next->second > at + 1)
            records.emplace_back(at, next->second);
        nextOfShape[shape] = at;
    }
    return records;
}

// The lines from a record's name up to the next record of its kind repeated in front of
// themselves as often as room allows: a unit member that is a unit then holds itself hundreds
// or thousands deep.
void nestDeep(Lines& lines, std::minstd_rand& pick, size_t room)
{
    const std::vector<std::pair<size_t, size_t>> records = recordsOf(lines);
    if (records.empty())
        return;
    const auto [first, last] = records[below(pick, records.size())];
    const Lines level(lines.begin() + first, lines.begin() + last);
    const size_t levelBytes = bytesOf(level);
    const size_t used = bytesOf(lines);
    if (used >= room)
        return;
    const size_t levels = 1 + below(pick, (room - used) / levelBytes);
    Lines nested;
    nested.reserve(levels * level.size());
    for (size_t i = 0; i < levels; ++i)
        nested.insert(nested.end(), level.begin(), level.end());
    lines.insert(lines.begin() + first, nested.begin(), nested.end());
}

void markName(Lines& lines, std::minstd_rand& pick, Made& made)
{
    const size_t at = nameLine(lines, pick);
    if (at == lines.size())
        return;
    if (below(pick, 4) == 0)
        lines[at] = made.emplace_back(std::string(1, '\0').append(lines[at]));
    else
        lines[at] = kMarkers[below(pick, std::size(kMarkers))];
}

}  // namespace

std::string mutateStructure(std::string_view file, std::minstd_rand& pick, size_t maxSize)
{
    Lines lines = linesOf(file);
    if (lines.empty())
        return std::string(file);
    Made made;
    switch (below(pick, 6)) {
    case 0: duplicateBlock(lines, pick); break;
    case 1: swapLines(lines, pick); break;
    case 2: renameLine(lines, pick); break;
    case 3: nestBlock(lines, pick, maxSize); break;
    case 4: nestDeep(lines, pick, maxSize); break;
    default: markName(lines, pick, made); break;
    }
    return joined(lines);
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Half the mutations reshape the file, the other half are libFuzzer's own on its bytes.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand pick(seed);
    if (pick() % 2 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const std::string mutated =
        mutateStructure(std::string_view(reinterpret_cast<const char*>(data), size), pick, maxSize);
    if (mutated.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, mutated.data(), mutated.size());
    return mutated.size();
}
