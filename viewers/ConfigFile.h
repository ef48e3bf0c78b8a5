#pragma once

// The text configuration file of a rendering product as its dialog edits it: sections, each
// in a box of '#' rules with its title, holding documented groups of "key = value" settings.

#include <memory>
#include <string>
#include <vector>

struct ConfigItem;

struct ConfigValue {
    std::string key;
    std::string value;
    ConfigItem* item = nullptr;
};

// The comment lines (each with its "# ") and the settings they document.
struct ConfigItem {
    std::vector<std::string> comments;
    std::vector<std::unique_ptr<ConfigValue>> values;
};

struct ConfigList {
    // The title line without its '#'.
    std::string title;
    // Its first word other than "settings", "for" and "the"; empty when none.
    std::string name;
    std::vector<std::unique_ptr<ConfigItem>> items;
};

using ConfigSections = std::vector<std::unique_ptr<ConfigList>>;

// The sections of the file; none when it cannot be read. Comment lines inside a title box
// count unless commentsOutsideBoxes. Lines are read whole, "\r\n" as "\n".
ConfigSections readConfigSections(const char* path, bool commentsOutsideBoxes);
// The sections into the file, the safe way; false when it was not written.
bool writeConfigSections(const char* path, const ConfigSections& sections);
