#pragma once

// What the recording stand-ins of the RTI libraries share: each federation call a federate
// makes is appended as one line (the call and its texts) to the file that BRX_FAKE_RTI_RECORD
// names; the callbacks a test scripts, one a line in the file that BRX_FAKE_RTI_SCRIPT names
// (the callback's name, then its words), are handed out in their order, one at each pump, and
// lines the test appends while the federate runs after them; a call the script may refuse
// takes the next line when it names that refusal.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fake {

inline void record(const std::string& line)
{
    const char* path = std::getenv("BRX_FAKE_RTI_RECORD");
    if (!path)
        return;
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

inline std::string text(const char* value)
{
    return value ? value : "(null)";
}

inline std::string text(const std::wstring& value)
{
    return std::string(value.begin(), value.end());
}

// The file name of a path.
inline std::string baseName(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

// One scripted callback: its name and its words.
struct Callback {
    std::string name;
    std::vector<std::string> words;

    std::string word(size_t index) const { return index < words.size() ? words[index] : std::string(); }
};

// The callbacks not handed out yet, read once from the script.
class Script {
public:
    // The next callback, false when the script is done or there is none.
    bool next(Callback& callback)
    {
        load();
        if (done_ >= lines_.size())
            return false;
        std::istringstream words(lines_[done_++]);
        callback = Callback();
        words >> callback.name;
        for (std::string word; words >> word;)
            callback.words.push_back(word);
        return true;
    }
    // Takes the next line when its first word is name: true when it did.
    bool take(const std::string& name)
    {
        load();
        if (done_ >= lines_.size())
            return false;
        std::istringstream words(lines_[done_]);
        std::string first;
        words >> first;
        if (first != name)
            return false;
        ++done_;
        return true;
    }

private:
    // Reads the script again once every line read was handed out: the lines it holds now, a
    // last line without its line feed (still being written) left for the next reading.
    void load()
    {
        const char* path = std::getenv("BRX_FAKE_RTI_SCRIPT");
        if (done_ < lines_.size() || !path)
            return;
        std::ifstream file(path);
        lines_.clear();
        for (std::string line; std::getline(file, line) && !file.eof();)
            if (line.find_first_not_of(" \t") != std::string::npos)
                lines_.push_back(line);
    }

    std::vector<std::string> lines_;
    size_t done_ = 0;
};

inline Script& script()
{
    static Script instance;
    return instance;
}

} // namespace fake
