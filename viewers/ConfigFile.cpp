/*
 * Turns a sectioned text configuration into memory and back. Reading feeds the file line by line
 * to a small state machine, which tells title boxes from the text around them and hangs comments
 * and settings on the group that is open at that moment. Writing goes over the same tree in order
 * and produces one fixed layout, so lines the reader passed over and the file's own spacing do not
 * come back.
 */
#include "viewers/ConfigFile.h"

#include <fstream>
#include <sstream>
#include <strings.h>

#include "core/SaveFile.h"

namespace {

enum State { kOutside, kTitleNext, kInside };

bool leading(const std::string& line, const char* head)
{
    return line.compare(0, std::char_traits<char>::length(head), head) == 0;
}

std::string nameOf(const std::string& title)
{
    std::istringstream words(title);
    std::string word;
    // The words to skip are compared without regard to case: "Settings for the Viewer" gives
    // "Viewer".
    while (words >> word)
        if (strcasecmp(word.c_str(), "settings") != 0 && strcasecmp(word.c_str(), "for") != 0
            && strcasecmp(word.c_str(), "the") != 0)
            return word;
    return {};
}

std::string withoutHashes(const std::string& line)
{
    std::string title;
    for (char c : line)
        if (c != '#')
            title += c;
    return title;
}

// The setting of a "key = value" line; false for a line without '='.
bool parseSetting(const std::string& line, ConfigValue& setting)
{
    // The split is at the first '=', so "path = a=b" gives the key "path" and the value "a=b".
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return false;
    setting.key = line.substr(0, equals);
    // For a key of blanks alone find_last_not_of gives npos, which plus one is 0, and the whole
    // key is erased.
    setting.key.erase(setting.key.find_last_not_of(" \t") + 1);
    const size_t start = line.find_first_not_of(" \t", equals + 1);
    setting.value = start == std::string::npos ? std::string() : line.substr(start);
    return true;
}

class Reader {
public:
    explicit Reader(bool commentsOutsideBoxes) : outsideOnly_(commentsOutsideBoxes) {}

    void line(std::string text)
    {
        std::erase(text, '\r');
        if (text.empty() || text[0] == ' ' || text[0] == '\t')
            return;
        if (leading(text, "#####")) {
            // A second rule right after the first leaves the box again, so a box without a title
            // opens no section.
            state_ = state_ == kOutside ? kTitleNext : kOutside;
        } else if (state_ == kTitleNext) {
            auto opened = std::make_unique<ConfigList>();
            opened->title = withoutHashes(text);
            opened->name = nameOf(opened->title);
            section_ = opened.get();
            sections.push_back(std::move(opened));
            state_ = kInside;
        } else if (leading(text, "# ")) {
            comment(text);
        } else if (item_ && text[0] != '#') {
            // Settings ahead of the first counted comment have no group and are dropped.
            auto setting = std::make_unique<ConfigValue>();
            setting->item = item_;
            if (parseSetting(text, *setting))
                item_->values.push_back(std::move(setting));
        }
    }

    ConfigSections sections;

private:
    void comment(const std::string& text)
    {
        if (!section_ || (outsideOnly_ && state_ != kOutside))
            return;
        // A comment after a setting begins a new group; comments in a row share one.
        if (item_ && !item_->values.empty())
            item_ = nullptr;
        if (!item_) {
            section_->items.push_back(std::make_unique<ConfigItem>());
            item_ = section_->items.back().get();
        }
        item_->comments.push_back(text);
    }

    bool outsideOnly_;
    State state_ = kOutside;
    ConfigList* section_ = nullptr;
    // Outlives a section's title, as the file's format has it.
    ConfigItem* item_ = nullptr;
};

} // namespace

ConfigSections readConfigSections(const char* path, bool commentsOutsideBoxes)
{
    std::ifstream in(path, std::ios::binary);
    Reader reader(commentsOutsideBoxes);
    for (std::string text; std::getline(in, text);)
        reader.line(std::move(text));
    // A member is not moved out by a plain return, and the unique_ptrs inside cannot be copied.
    return std::move(reader.sections);
}

bool writeConfigSections(const char* path, const ConfigSections& sections)
{
    SaveFile out(path);
    if (!out.open())
        return false;
    const std::string rule(89, '#');
    for (const auto& section : sections) {
        std::fprintf(out.file(), "%s\n# %s\n%s\n\n", rule.c_str(), section->title.c_str(), rule.c_str());
        for (const auto& item : section->items) {
            for (const std::string& comment : item->comments)
                std::fprintf(out.file(), "%s\n", comment.c_str());
            for (const auto& setting : item->values)
                std::fprintf(out.file(), "%s = %s\n", setting->key.c_str(), setting->value.c_str());
            std::fputs("\n", out.file());
        }
    }
    return out.commit();
}
