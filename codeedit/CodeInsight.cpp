/*
 * Fills the engine's tables from the installation's resource files and answers lookups in them. A
 * load takes the definitions, the keywords and then the runtime classes, and resolves base names
 * once the whole database is in, since a class may name a base that follows it. The classes own
 * their members; the index, the base lists, the identifier tables and the hints hold plain
 * pointers to them, so clear empties all of these together and then tells the watchers. Member
 * lookups share one walk over a class and its bases.
 */
#include "codeedit/CodeInsight.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "codeedit/InsightText.h"
#include "core/Environment.h"
#include "core/FileLimits.h"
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

// The next text token; false, logged with the place, when the file ends before it.
bool readText(FILE* file, std::string& text, const char* what)
{
    // Blanks go first and one character is peeked at, so that a file with nothing but blanks left
    // counts as ended.
    token_detail::skipSpace(file);
    const int c = std::getc(file);
    if (c == EOF)
        return readFailure(file, what);
    std::ungetc(c, file);
    text = loadString(file);
    return true;
}

bool readMethod(FILE* file, ciMethod& method)
{
    int32_t count = 0;
    if (!readText(file, method.name, "the name of a method") || !readText(file, method.type, "the type of a method")
        || !loadCount(file, "arguments", count))
        return false;
    cutType(method.type);
    method.arguments.resize(static_cast<size_t>(count));
    for (std::string& argument : method.arguments)
        if (!readText(file, argument, "an argument"))
            return false;
    return true;
}

bool readVariable(FILE* file, ciVariable& variable)
{
    return readText(file, variable.name, "the name of a variable")
           && readText(file, variable.type, "the type of a variable");
}

// The member pointer picks the methods or the variables. The first match ends the walk, so a
// class's own member hides one of the same name in its bases.
template <typename Member>
Member* findMember(const ciClass* cls, std::string_view name, std::vector<std::unique_ptr<Member>> ciClass::*list)
{
    Member* found = nullptr;
    visitClassAndBases(cls, [&](const ciClass& each) {
        for (const auto& member : each.*list)
            if (member->name == name) {
                found = member.get();
                return true;
            }
        return false;
    });
    return found;
}

} // namespace

bool visitClassAndBases(const ciClass* cls, const std::function<bool(const ciClass&)>& visit)
{
    std::vector<const ciClass*> seen;
    std::vector<std::pair<const ciClass*, int>> pending;
    if (cls)
        pending.emplace_back(cls, 0);
    while (!pending.empty()) {
        const auto [each, depth] = pending.back();
        pending.pop_back();
        // A class may wait on the stack twice; testing here, after the pop, keeps it to one visit
        // and ends cycles.
        if (std::find(seen.begin(), seen.end(), each) != seen.end())
            continue;
        seen.push_back(each);
        if (visit(*each))
            return true;
        // The bases are pushed in reverse so that the first is popped first: for "B,C" C goes in,
        // then B, and B's own bases are visited before C. A class reached at depth kMaxBaseDepth
        // is itself visited, but its bases are not pushed.
        if (depth < kMaxBaseDepth)
            for (auto base = each->bases.rbegin(); base != each->bases.rend(); ++base)
                if (*base)
                    pending.emplace_back(*base, depth + 1);
    }
    return false;
}

int CodeInsight::load()
{
    if (preferences_ && !preferences_->codeInsight)
        return 0;
    if (!readDefinitions(resourceFile("cinside.def")))
        return 0;
    if (!preferences_ || preferences_->codeColor)
        readKeywords(resourceFile("keywords.txt"));
    // Without this file the load still answers 1, with no classes. A database that breaks off
    // midway is dropped whole, while definitions and keywords stay.
    if (FILE* file = std::fopen(resourceFile("cinside.db").c_str(), "r")) {
        clear();
        if (!readRuntimeClasses(file))
            clear();
        std::fclose(file);
        for (const auto& cls : classes)
            finishClass(*cls);
    }
    return 1;
}

void CodeInsight::reset()
{
    definitions.clear();
    keywords.clear();
    clear();
}

// The tables and hints point into the classes, so all are gone before the watchers run. A load can
// clear more than once, so a watcher must bear repeated calls, and it must not add or remove
// watchers, which would upset the loop over them.
void CodeInsight::clear()
{
    classes.clear();
    classIndex_.clear();
    functions.clear();
    windows_.clear();
    currentWindow_ = nullptr;
    hints_.clear();
    for (const auto& watcher : clearWatchers_)
        watcher.second();
}

void CodeInsight::watchClear(const void* key, std::function<void()> cleared)
{
    clearWatchers_.emplace_back(key, std::move(cleared));
}

void CodeInsight::unwatchClear(const void* key)
{
    std::erase_if(clearWatchers_, [key](const auto& watcher) { return watcher.first == key; });
}

// The file is opened before the reset, so a missing one leaves the earlier data in place.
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
        // A line ended by "\r\n" may keep its '\r' after getline, and isKeyword, which compares
        // whole words exactly, would then miss the word.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        keywords.push_back(line);
    }
    std::erase_if(keywords, [](const std::string& word) { return word.empty() || isComment(word); });
}

// Reads the version, the classes and, above version 1, the global functions. A failure leaves what
// was read so far in place; load then clears it.
bool CodeInsight::readRuntimeClasses(FILE* file)
{
    int32_t version = 0;
    int32_t count = 0;
    if (loadNumbers(file, version) != 1)
        return readFailure(file, "the version of the runtime classes");
    if (!loadCount(file, "classes", count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        auto cls = std::make_unique<ciClass>();
        int32_t members = 0;
        if (!readText(file, cls->name, "the name of a class") || !readText(file, cls->file, "the file of a class")
            || !readText(file, cls->baseList, "the bases of a class") || !loadCount(file, "methods", members))
            return false;
        for (int32_t m = 0; m < members; ++m) {
            auto& method = cls->methods.emplace_back(std::make_unique<ciMethod>());
            method->owner = cls.get();
            if (!readMethod(file, *method))
                return false;
        }
        if (!loadCount(file, "variables", members))
            return false;
        for (int32_t v = 0; v < members; ++v) {
            auto& variable = cls->variables.emplace_back(std::make_unique<ciVariable>());
            variable->owner = cls.get();
            if (!readVariable(file, *variable))
                return false;
        }
        addClass(std::move(cls));
    }
    if (version <= 1)
        return true;
    if (!loadCount(file, "functions", count))
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (!readMethod(file, *functions.emplace_back(std::make_unique<ciMethod>())))
            return false;
    return true;
}

// The index keeps the first class of a name; a later one is still owned by classes but not found
// by name. The index entry is made before the move, which empties cls.
void CodeInsight::addClass(std::unique_ptr<ciClass> cls)
{
    classIndex_.emplace(cls->name, cls.get());
    classes.push_back(std::move(cls));
}

bool CodeInsight::isKeyword(const std::string& word) const
{
    return std::find(keywords.begin(), keywords.end(), word) != keywords.end();
}

// Lookups

ciClass* CodeInsight::findExactly(std::string_view name) const
{
    const auto found = classIndex_.find(name);
    return found == classIndex_.end() ? nullptr : found->second;
}

ciClass* CodeInsight::findClass(std::string_view name, std::string_view second) const
{
    for (std::string_view wanted : {name, second}) {
        if (wanted.empty())
            continue;
        const std::string_view cut = wanted.substr(0, std::min(wanted.find('*'), wanted.find('&')));
        if (ciClass* found = findExactly(cut))
            return found;
        if (equalsNoCase(cut, "Qx_Player"))
            if (ciClass* found = findExactly("Qx_Entity"))
                return found;
    }
    return nullptr;
}

ciMethod* CodeInsight::findMethod(const ciClass* cls, std::string_view name)
{
    return findMember(cls, name.substr(0, name.find('(')), &ciClass::methods);
}

ciVariable* CodeInsight::findVariable(const ciClass* cls, std::string_view name)
{
    return findMember(cls, name, &ciClass::variables);
}

// Can run again, as the bases are rebuilt from baseList: "B,n::C," gives two lookups. A base not
// known yet is left out, so bases must be added first. The sort is stable, so overloads keep their
// order and findMethod answers the first of them.
void CodeInsight::finishClass(ciClass& cls) const
{
    cls.bases.clear();
    for (std::string_view rest = cls.baseList; !rest.empty();) {
        const size_t comma = std::min(rest.find(','), rest.size());
        if (ciClass* base = findClass(rest.substr(0, comma)))
            cls.bases.push_back(base);
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    const auto byName = [](const auto& a, const auto& b) { return a->name < b->name; };
    std::stable_sort(cls.methods.begin(), cls.methods.end(), byName);
    std::stable_sort(cls.variables.begin(), cls.variables.end(), byName);
}

// Tokens

std::string CodeInsight::token(std::string_view text, size_t& at)
{
    while (at < text.size() && isTokenSeparator(text[at]))
        ++at;
    // A character that cannot start a token gives up the rest of the text: at moves to the end, so
    // a caller looping until an empty token stops there.
    if (at >= text.size() || !startsToken(text[at])) {
        at = text.size();
        return {};
    }
    const size_t start = at;
    while (at < text.size() && !isTokenSeparator(text[at]))
        ++at;
    return std::string(text.substr(start, at - start));
}

// Counts from 1; fewer than n tokens, or an n of 0, give an empty string.
std::string CodeInsight::nthToken(std::string_view text, int n)
{
    size_t at = 0;
    std::string found;
    for (int i = 0; i < n; ++i)
        if ((found = token(text, at)).empty())
            break;
    return found;
}

std::string CodeInsight::wordBefore(std::string_view text, std::string_view mark)
{
    return wordEndingAt(text, text.find(mark), false);
}

std::string CodeInsight::wordBeforeLast(std::string_view text, std::string_view mark)
{
    return wordEndingAt(text, text.rfind(mark), true);
}
