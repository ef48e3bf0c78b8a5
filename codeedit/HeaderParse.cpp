// The header parse of the code-insight engine: the public members of the classes and the
// extern and inline functions of a C++ header, line by line.

#include <sys/types.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "codeedit/CodeInsight.h"
#include "codeedit/InsightText.h"
#include "core/Preferences.h"

namespace {

bool holds(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// A line holding "//" followed later by "alias".
bool isAliasLine(std::string_view line)
{
    const size_t comment = line.find("//");
    return comment != std::string_view::npos && line.find("alias", comment + 2) != std::string_view::npos;
}

void cutComment(std::string& line)
{
    if (const size_t comment = line.find("//"); comment != std::string::npos)
        line.resize(comment);
}

void trimLeadingBlanks(std::string& line)
{
    line.erase(0, std::min(line.find_first_not_of(" \t"), line.size()));
}

void trimTabs(std::string& line)
{
    line.erase(0, std::min(line.find_first_not_of('\t'), line.size()));
    while (!line.empty() && line.back() == '\t')
        line.pop_back();
}

// The text between each pair of double quotes goes; the quotes stay.
void removeQuoted(std::string& line)
{
    for (size_t open = line.find('"'); open != std::string::npos; open = line.find('"', open + 1)) {
        const size_t close = line.find('"', open + 1);
        if (close == std::string::npos)
            return;
        line.erase(open + 1, close - open - 1);
        ++open;
    }
}

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The first place of a lower-case word in the text, in any case.
size_t findNoCase(std::string_view text, std::string_view word)
{
    const char upper = static_cast<char>(word[0] - 'a' + 'A');
    for (size_t at = 0; at + word.size() <= text.size(); ++at)
        if ((text[at] == word[0] || text[at] == upper) && equalsNoCase(text.substr(at, word.size()), word))
            return at;
    return std::string_view::npos;
}

// The braces the text opens, less those it closes.
int braceDepth(std::string_view text)
{
    int depth = 0;
    for (char c : text)
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
    return depth;
}

std::vector<std::string> tokensOf(std::string_view line)
{
    std::vector<std::string> tokens;
    size_t at = 0;
    for (std::string word = CodeInsight::token(line, at); !word.empty(); word = CodeInsight::token(line, at))
        tokens.push_back(std::move(word));
    return tokens;
}

// A word that only qualifies the declaration it begins.
bool isSpecifier(std::string_view word)
{
    for (std::string_view specifier : {"virtual", "inline", "explicit", "constexpr", "static"})
        if (equalsNoCase(word, specifier))
            return true;
    return false;
}

// A word that begins a base: its access or "virtual".
bool beginsBase(std::string_view word)
{
    return equalsNoCase(word, "public") || equalsNoCase(word, "private") || equalsNoCase(word, "protected")
           || equalsNoCase(word, "virtual");
}

// The public bases of a class line's tokens, virtual ones too, each followed by ','. A name's
// parts are tokens of their own and are joined again: "class A : public B, public virtual n::C"
// gives "B,n::C,".
std::string publicBases(const std::vector<std::string>& tokens)
{
    std::string bases;
    for (size_t i = 2; i + 1 < tokens.size(); ++i) {
        if (!equalsNoCase(tokens[i], "public"))
            continue;
        if (equalsNoCase(tokens[++i], "virtual") && i + 1 < tokens.size())
            ++i;
        std::string name = tokens[i];
        while (i + 1 < tokens.size() && !beginsBase(tokens[i + 1]))
            name += "::" + tokens[++i];
        bases += name + ",";
    }
    return bases;
}

// The first two tokens after the leading specifiers; empty when missing.
std::pair<std::string, std::string> declarationTokens(std::string_view line)
{
    size_t at = 0;
    std::string first = CodeInsight::token(line, at);
    while (isSpecifier(first))
        first = CodeInsight::token(line, at);
    std::string second = first.empty() ? std::string() : CodeInsight::token(line, at);
    return {std::move(first), std::move(second)};
}

// A '*' or '&' written before the name belongs to the type.
void moveIndirection(std::string& name, std::string& type)
{
    const size_t first = std::min(name.find_first_not_of("*&"), name.size());
    type += name.substr(0, first);
    name.erase(0, first);
}

// The arguments between the first '(' and the ')' after it, without "void".
std::vector<std::string> argumentsOf(std::string_view text)
{
    std::vector<std::string> arguments;
    const size_t open = text.find('(');
    const size_t close = text.find(')', open);
    std::string_view inner = text.substr(open + 1, close - open - 1);
    while (!inner.empty()) {
        const size_t comma = std::min(inner.find(','), inner.size());
        const std::string_view part = withoutLeadingBlanks(inner.substr(0, comma));
        if (!part.empty() && !equalsNoCase(part, "void"))
            arguments.emplace_back(part);
        inner.remove_prefix(std::min(comma + 1, inner.size()));
    }
    return arguments;
}

} // namespace

class CodeInsight::HeaderParser {
public:
    HeaderParser(CodeInsight& insight, FILE* file, const char* path) : insight_(insight), file_(file), path_(path) {}
    ~HeaderParser() { std::free(buffer_); }
    HeaderParser(const HeaderParser&) = delete;
    HeaderParser& operator=(const HeaderParser&) = delete;

    void run()
    {
        while (next()) {
            if (isAliasLine(line_))
                continue;
            cutComment(line_);
            trimTabs(line_);
            if (beginsWith(line_, "/*")) {
                if (!skipPast("*/"))
                    return;
                continue;
            }
            const std::string first = nthToken(line_, 1);
            if (equalsNoCase(first, "class") && !holds(line_, ";")) {
                if (!parseClass())
                    return;
            } else if ((equalsNoCase(first, "extern") || equalsNoCase(first, "inline")) && holds(line_, "(")) {
                if (!parseFunction())
                    return;
            }
        }
    }

private:
    // The next line, whole whatever its length, without its end; false at the end of the file.
    bool next()
    {
        const ssize_t length = ::getline(&buffer_, &capacity_, file_);
        if (length < 0)
            return false;
        size_t end = static_cast<size_t>(length);
        while (end > 0 && (buffer_[end - 1] == '\n' || buffer_[end - 1] == '\r'))
            --end;
        line_.assign(buffer_, end);
        return true;
    }

    // Skips lines from the current one through the first holding the mark; false when the file
    // ends first.
    bool skipPast(std::string_view mark)
    {
        while (!holds(line_, mark))
            if (!next())
                return false;
        return true;
    }

    // Appends the following lines until the text holds ')'; false when the file ends first.
    bool completeArguments(std::string& text)
    {
        while (!holds(text, ")")) {
            if (!next())
                return false;
            cutComment(line_);
            trimLeadingBlanks(line_);
            text += line_;
        }
        return true;
    }

    bool parseFunction()
    {
        std::string text = line_;
        replaceAll(text, " (", "(");
        std::string name;
        if (const size_t op = findNoCase(text, "operator"); op != std::string::npos) {
            const size_t open = std::min(text.find('(', op), text.size());
            name = "operator" + text.substr(op + 8, open - op - 8);
        } else {
            name = wordBefore(text, "(");
        }
        if (name.empty() || holds(text, "::" + name))
            return true;
        auto function = std::make_unique<ciMethod>();
        function->type = wordBefore(text, name + "(");
        moveIndirection(name, function->type);
        function->name = std::move(name);
        if (!completeArguments(text))
            return false;
        function->arguments = argumentsOf(text);
        cutType(function->type);
        insight_.functions.push_back(std::move(function));
        return true;
    }

    bool parseClass()
    {
        const std::vector<std::string> tokens = tokensOf(line_);
        if (tokens.size() < 2 || insight_.findExactly(tokens[1]))
            return true;
        auto cls = std::make_unique<ciClass>();
        cls->name = tokens[1];
        cls->file = path_;
        cls->baseList = publicBases(tokens);
        const bool ended = !parseMembers(*cls);
        insight_.finishClass(*cls);
        insight_.addClass(std::move(cls));
        return !ended;
    }

    // The member lines up to the class's "};"; false when the file ends first. A body opened
    // on the declaration line counts as opened by a "{" line. The lines of a method's inline
    // body, and of a constructor's initializers, are no members.
    bool parseMembers(ciClass& cls)
    {
        bool open = holds(line_, "{");
        bool shown = false;
        bodyMayFollow_ = false;
        initializers_ = false;
        while (next()) {
            if (isAliasLine(line_))
                continue;
            cutComment(line_);
            trimLeadingBlanks(line_);
            removeQuoted(line_);
            if (bodyMayFollow_ && (initializers_ || line_.starts_with("{") || line_.starts_with(":") ||
                                   line_.starts_with(","))) {
                initializers_ = initializers_ || line_.starts_with(":");
                if (!passBody(line_))
                    return false;
                continue;
            }
            bodyMayFollow_ = false;
            initializers_ = false;
            if (line_.starts_with("};"))
                return true;
            if (line_.starts_with("/*")) {
                if (!skipPast("*/"))
                    return false;
                continue;
            }
            if (!open) {
                open = line_.starts_with("{");
                continue;
            }
            if (line_.starts_with("public"))
                shown = true;
            else if (line_.starts_with("private") || line_.starts_with("protected"))
                shown = false;
            // A using declaration names a type or brings in a base's members: no member.
            if (!shown || line_.empty() || line_.starts_with("#pragma") || nthToken(line_, 1) == "using") {
                if (holds(line_, "(") && !passBody(line_))
                    return false;
                continue;
            }
            if (!(holds(line_, "(") ? parseMethod(cls) : parseVariable(cls)))
                return false;
        }
        return false;
    }

    // After a method's text: the lines of the body it opens are passed over, and a text without
    // ';' may have its body or its initializers on the next lines. False when the file ends
    // inside the body.
    bool passBody(std::string_view text)
    {
        int depth = braceDepth(text);
        bodyMayFollow_ = depth == 0 && !holds(text, ";") && !holds(text, "{");
        initializers_ = initializers_ && bodyMayFollow_;
        while (depth > 0) {
            if (!next())
                return false;
            cutComment(line_);
            removeQuoted(line_);
            depth += braceDepth(line_);
        }
        return true;
    }

    bool parseMethod(ciClass& cls)
    {
        auto [first, second] = declarationTokens(line_);
        if (first.empty())
            return passBody(line_);
        auto method = std::make_unique<ciMethod>();
        if (equalsNoCase(first, cls.name) || equalsNoCase(std::string_view(first).substr(1), cls.name)) {
            method->name = std::move(first);
        } else {
            if (second.empty())
                return passBody(line_);
            method->type = std::move(first);
            method->name = std::move(second);
            moveIndirection(method->name, method->type);
        }
        std::string text = line_;
        if (!completeArguments(text))
            return false;
        method->arguments = argumentsOf(text);
        cutType(method->type);
        method->owner = &cls;
        cls.methods.push_back(std::move(method));
        return passBody(text);
    }

    bool parseVariable(ciClass& cls)
    {
        if (line_.starts_with("public") || line_.starts_with("private") || line_.starts_with("protected"))
            return true;
        if (line_.starts_with("union") || line_.starts_with("struct"))
            return skipPast("};");
        auto [type, name] = declarationTokens(line_);
        if (name.empty())
            return true;
        auto variable = std::make_unique<ciVariable>();
        variable->type = std::move(type);
        variable->name = std::move(name);
        variable->owner = &cls;
        cls.variables.push_back(std::move(variable));
        return true;
    }

    CodeInsight& insight_;
    FILE* file_;
    const char* path_;
    char* buffer_ = nullptr;
    size_t capacity_ = 0;
    std::string line_;
    // The last method's text ended without ';' or a body: its body may open on the next line.
    bool bodyMayFollow_ = false;
    // Its initializers began, after a ':' line: each line up to the body's is one of them.
    bool initializers_ = false;
};

int CodeInsight::parseHeader(const char* path)
{
    if ((preferences_ && !preferences_->codeInsight) || !path)
        return 0;
    FILE* file = std::fopen(path, "r");
    if (!file)
        return 0;
    HeaderParser(*this, file, path).run();
    std::fclose(file);
    return 1;
}
