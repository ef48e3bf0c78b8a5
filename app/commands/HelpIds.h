#pragma once

#include <optional>
#include <string>

// The map id of the first line of the id file that holds the topic as a word: the line's third
// blank-separated token ("#define <topic> <id>"), when it is a decimal integer, else empty;
// empty when no line holds the topic; none when the file cannot be read.
std::optional<std::string> helpMapId(const std::string& idFile, const char* topic);
