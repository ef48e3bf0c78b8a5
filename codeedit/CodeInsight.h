#pragma once

#include <string>
#include <vector>

class Preferences;

// The code-insight engine: the names of cinside.def and the keywords the code editor colours.
// Not built yet: the runtime classes of cinside.db, the classes and functions of the generated
// header and the identifier tables of the editors; parseHeader only tells whether the header
// opens for reading.
class CodeInsight {
public:
    // The preferences' code-insight and code-colouring flags gate the loading; none: both on.
    explicit CodeInsight(const Preferences* preferences = nullptr) : preferences_(preferences) {}

    // Reads the installation's "Data/Resource/cinside.def", then the keywords of its
    // "Data/Resource/keywords.txt" when colouring is on; 0, with nothing read, when cinside.def
    // is missing or code insight is off. A load replaces what the last one read.
    int load();
    // Forgets everything read, as when the database is closed; load reads it again.
    void reset();
    // 1 when the header opens for reading, else 0.
    int parseHeader(const char* path);
    // Whether the word is one of the keywords exactly (case matters).
    bool isKeyword(const std::string& word) const;

    std::vector<std::string> definitions;
    std::vector<std::string> keywords;

private:
    bool readDefinitions(const std::string& path);
    void readKeywords(const std::string& path);

    const Preferences* preferences_;
};
