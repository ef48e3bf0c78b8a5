// What the window reads of the installation's side files: the list of the hints switched off and
// the help id file of a documentation topic.

#include "FuzzSupport.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/THintDlg.h"
#include "app/commands/HelpIds.h"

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
    std::vector<int> listed;
    int newId = 1;
    for (const std::string& line : linesOf(input)) {
        int id = 0;
        if (!listedNumber(line, id)) {
            whole = false;
            continue;
        }
        listed.push_back(id);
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

}  // namespace

BRX_FUZZ_TARGET(hints, [] { return std::string("1005\n1012\n"); }) { return checkHintList(input); }
BRX_FUZZ_TARGET(helpids, [] { return std::string("#define IDH_logic 1012\n#define IDH_task 1013\n"); })
{
    return checkHelpIds(input);
}
