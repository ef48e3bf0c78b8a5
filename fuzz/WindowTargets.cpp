// What the window reads of the installation's side files and the build's: the list of the hints
// switched off, the help id file of a documentation topic and the compile-error list.

#include "FuzzSupport.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/THintDlg.h"
#include "app/commands/HelpIds.h"
#include "launch/ErrorLine.h"
#include "launch/ErrorList.h"

namespace {

using namespace fuzz;

// The line's number when the line is one as the list writes it: digits, a minus before them.
bool listedNumber(const std::string& line, int& id)
{
    if (line.empty() || line.find_first_not_of("-0123456789") != std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(line.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || end == line.c_str() || value < INT_MIN || value > INT_MAX)
        return false;
    id = static_cast<int>(value);
    return true;
}

std::vector<std::string> linesOf(std::string_view input)
{
    std::vector<std::string> lines;
    std::istringstream in{std::string(input)};
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The input as hint.lst: each id on a line of its own is switched off; one more switched off
// is appended, the list before it kept and its ids still off. Whole when every line is an id.
FuzzRead checkHintList(std::string_view input)
{
    const std::string path = installFolder() + "/hint.lst";
    writeBytes(path, input);
    bool whole = true;
    // Each id once: the list's answer for an id is the same however often it is asked.
    std::set<int> listed;
    int newId = 1;
    for (const std::string& line : linesOf(input)) {
        int id = 0;
        if (!listedNumber(line, id)) {
            whole = false;
            continue;
        }
        listed.insert(id);
        newId = std::max(newId, id == INT_MAX ? id : id + 1);
    }
    const auto allOff = [&](const char* when) {
        for (int id : listed)
            if (!THintDlg::isSuppressed(id))
                fuzzFault("hints", "the listed hint " + std::to_string(id) + " shows " + when);
    };
    allOff("");
    if (whole && newId != INT_MAX && THintDlg::isSuppressed(newId))
        fuzzFault("hints", "the hint " + std::to_string(newId) + " is switched off though no line lists it");
    THintDlg::suppress(newId);
    if (fileBytes(path).compare(0, input.size(), input) != 0)
        fuzzFault("hints", "switching a hint off changed the list before it");
    allOff("after another was switched off");
    if (!THintDlg::isSuppressed(newId))
        fuzzFault("hints", "the hint switched off still shows");
    THintDlg::resetHints();
    if (THintDlg::isSuppressed(newId))
        fuzzFault("hints", "a reset left the hint switched off");
    return {whole, std::nullopt};
}

// The word of the define line's second token, when the line is "#define <word> <digits>".
bool defineLine(const std::string& line, std::string& topic, std::string& id)
{
    std::istringstream words(line);
    std::string keyword, rest;
    if (!(words >> keyword >> topic >> id) || (words >> rest) || keyword != "#define")
        return false;
    const auto word = [](const std::string& text, const char* chars) {
        return !text.empty() && text.find_first_not_of(chars) == std::string::npos;
    };
    return word(topic, "_0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") && word(id, "0123456789");
}

// The input as a help id file: a topic's map id is that of the define line that names it, and a
// topic no line holds has none. Whole when every line is a define line ("#define <topic>
// <digits>", the topic a word that starts with no digit) of a topic no line before names.
FuzzRead checkHelpIds(std::string_view input)
{
    const std::string path = freshFolder("help") + "/ids.h";
    writeBytes(path, input);
    bool whole = true;
    std::vector<std::pair<std::string, std::string>> defines;
    for (const std::string& line : linesOf(input)) {
        std::string topic, id;
        const bool define = line.size() <= 500 && defineLine(line, topic, id);
        if (!define || topic == "define" || std::isdigit(static_cast<unsigned char>(topic[0]))
            || std::any_of(defines.begin(), defines.end(), [&](const auto& named) { return named.first == topic; }))
            whole = false;
        defines.emplace_back(topic, id);
    }
    if (!whole)
        return {};
    for (const auto& [topic, id] : defines) {
        const std::optional<std::string> found = helpMapId(path, topic.c_str());
        if (found != id)
            fuzzFault("helpids", "the topic " + topic + " maps to " + found.value_or("(no file)") + ", not " + id);
    }
    if (input.find("NoSuchTopic_") == std::string_view::npos && helpMapId(path, "NoSuchTopic_") != std::string())
        fuzzFault("helpids", "a topic no line holds has a map id");
    return {true, std::nullopt};
}

// Whether the text has no byte the list's line reads part: no NUL, no CR, no line of 1,000
// bytes or more.
bool plainLines(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos || text.find('\r') != std::string_view::npos)
        return false;
    size_t from = 0;
    for (size_t end; (end = text.find('\n', from)) != std::string_view::npos; from = end + 1)
        if (end - from >= 1000)
            return false;
    return text.size() - from < 1000;
}

// The input as the build's output file and as a generated file: the list shows the lines that
// are no noise, in order, and a click's read of any of them holds; the listing shows each line
// after its number, and only the first when told to stop there. Whole when no line is noise and
// the lines are plain.
FuzzRead checkErrorList(std::string_view input)
{
    const std::string folder = freshFolder("errors");
    writeBytes(folder + "/io1.err", input);
    writeBytes(folder + "/io2.err", "");
    const std::string shown = buildOutputLines(folder);
    const std::vector<std::string> lines = linesOf(input);
    bool whole = plainLines(input);
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        if (isNoiseLine(line))
            whole = false;
        else
            kept.push_back(line);
    }
    for (const std::string& line : linesOf(shown)) {
        if (isNoiseLine(line))
            fuzzFault("errorlist", "the list shows the noise line " + line);
        ErrorLine place;
        ErrorLine::read(line, place);
    }
    if (!whole)
        return {};
    std::string keptText;
    for (size_t n = 0; n < kept.size(); ++n)
        keptText += (n > 0 ? "\n" : "") + kept[n];
    if (shown != keptText)
        fuzzFault("errorlist", "the list shows \"" + shown.substr(0, 80) + "\" for the input's lines");
    const std::vector<std::string> listing = linesOf(numberedListing(std::string(input), [](int) { return true; }));
    if (listing.size() != lines.size())
        fuzzFault("errorlist", "the listing has " + std::to_string(listing.size()) + " lines of "
                                   + std::to_string(lines.size()));
    for (size_t n = 0; n < lines.size(); ++n)
        if (listing[n] != std::to_string(n + 1) + ": " + lines[n])
            fuzzFault("errorlist", "the listing's line " + std::to_string(n + 1) + " is not shown after its number");
    if (!lines.empty() && numberedListing(std::string(input), [](int) { return false; }) != "1: " + lines[0])
        fuzzFault("errorlist", "a listing stopped after its first line shows more or less");
    return {true, std::nullopt};
}

}  // namespace

BRX_FUZZ_TARGET(errorlist, [] {
    return std::string("Sim_code.cpp:12:5: error: 'speed' was not declared in this scope\n"
                       "Sim.h(40) : error C2143: syntax error: missing ';' before '}'\n");
})
{
    return checkErrorList(input);
}
BRX_FUZZ_TARGET(hints, [] { return std::string("1005\n1012\n"); }) { return checkHintList(input); }
BRX_FUZZ_TARGET(helpids, [] { return std::string("#define IDH_logic 1012\n#define IDH_task 1013\n"); })
{
    return checkHelpIds(input);
}
