#include "codeedit/CodeInsight.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "core/Environment.h"
#include "core/Preferences.h"
#include "core/TokenFile.h"

namespace {

std::string resourceFile(const char* file)
{
    return std::string(getInstallDir()) + "/Data/Resource/" + file;
}

bool isComment(const std::string& line)
{
    return line.compare(0, 2, "//") == 0;
}

} // namespace

int CodeInsight::load()
{
    if (preferences_ && !preferences_->codeInsight)
        return 0;
    if (!readDefinitions(resourceFile("cinside.def")))
        return 0;
    if (!preferences_ || preferences_->codeColor)
        readKeywords(resourceFile("keywords.txt"));
    return 1;
}

void CodeInsight::reset()
{
    definitions.clear();
    keywords.clear();
}

bool CodeInsight::readDefinitions(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return false;
    reset();
    int count = 0;
    if (std::fscanf(file, "%d\n", &count) == 1)
        for (int i = 0; i < count && !std::feof(file); ++i)
            definitions.emplace_back(loadString(file));
    std::fclose(file);
    return true;
}

void CodeInsight::readKeywords(const std::string& path)
{
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        keywords.push_back(line);
    }
    std::erase_if(keywords, [](const std::string& word) { return word.empty() || isComment(word); });
}

bool CodeInsight::isKeyword(const std::string& word) const
{
    return std::find(keywords.begin(), keywords.end(), word) != keywords.end();
}

int CodeInsight::parseHeader(const char* path)
{
    FILE* file = path ? std::fopen(path, "r") : nullptr;
    if (!file)
        return 0;
    std::fclose(file);
    return 1;
}
