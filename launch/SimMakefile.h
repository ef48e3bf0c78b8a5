#pragma once

// The GNU makefile from which g++ builds the simulation out of the generated sources
// (Database::makefile writes it).

#include <string>
#include <vector>

// The file name without its final ".cpp", ".cxx" or ".c".
std::string objName(const std::string& fileName);

// Appends the items of source that target lacks (every item when unique is false) and empties
// source.
void appendList(std::vector<std::string>& target, std::vector<std::string>& source, bool unique);

// The items of an option list: split at every ',' or tab (a run counts as one), leading blanks
// skipped, line breaks dropped, at most 512 characters each; never an empty item.
std::vector<std::string> optionItems(const char* text);

// Words for the makefile. Values from the options and the preferences are single-quoted for sh,
// '$' written "$$" for make; in a variable's definition '#' is "\#" as well. A path in a rule's
// head is escaped for make instead (blank, '#', ':', '%' and '$').
std::string definedWord(const std::string& text);
std::string recipeWord(const std::string& text);
std::string rulePath(const std::string& path);
