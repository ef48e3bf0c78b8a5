/*
 * Composes sh scripts as plain strings; running them is left to the caller. Each script function
 * appends its lines in the order sh will run them: exports or removals, a cd into the build
 * folder, the make lines, and a cd back. The exports come from variableLines, which cuts the text
 * into lines and passes each through exportLine and valueWord. Since sh stops at the guarded make
 * line when make fails, whatever must happen regardless has to stand before it.
 */
#include "app/run/BuildScript.h"

#include <cctype>
#include <string_view>

#include "core/GuiLog.h"
#include "core/ShellWords.h"
#include "database/Database.h"
#include "database/DbOptions.h"
#include "viewers/ViewerList.h"
#include "viewers/ViewerQt.h"

namespace {

bool isIdentifier(std::string_view text)
{
    // The empty text is refused here, so a line "=x" sets nothing and "%%" is no reference. The
    // casts matter because the ctype functions are undefined for negative char values.
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

std::string_view withoutBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// "set NAME" and "export NAME" name the variable as NAME alone does.
std::string_view withoutKeyword(std::string_view text)
{
    // A blank must follow the keyword, so "settings=1" and "set=1" keep their whole names.
    for (std::string_view keyword : {"set", "export"})
        if (text.size() > keyword.size() && text.starts_with(keyword) &&
            (text[keyword.size()] == ' ' || text[keyword.size()] == '\t'))
            return withoutBlanks(text.substr(keyword.size()));
    return text;
}

// The value as one sh word: quoted pieces, each %X% a double-quoted "${X}".
std::string valueWord(std::string_view value)
{
    std::string word;
    std::string literal;
    auto flush = [&] {
        // Skipping an empty piece avoids a needless '' between two adjacent references.
        if (!literal.empty())
            word += shellQuoted(literal);
        literal.clear();
    };
    while (!value.empty()) {
        const size_t open = value.find('%');
        const size_t close = open == std::string_view::npos ? open : value.find('%', open + 1);
        // A % that opens no reference is taken as text, and the scan resumes right after it, so
        // the second % may still open one: 50%-%X% gives '50%-'"${X}".
        if (close == std::string_view::npos || !isIdentifier(value.substr(open + 1, close - open - 1))) {
            const size_t take = open == std::string_view::npos ? value.size() : open + 1;
            literal += value.substr(0, take);
            value.remove_prefix(take);
            continue;
        }
        literal += value.substr(0, open);
        flush();
        word += "\"${" + std::string(value.substr(open + 1, close - open - 1)) + "}\"";
        value.remove_prefix(close + 1);
    }
    flush();
    return word.empty() ? "''" : word;
}

// The export line of one Variables line; false for a line that sets no variable.
bool exportLine(std::string_view line, std::string& out)
{
    // The first '=' splits the line, so A=b=c sets A to b=c. A blank before the '=' makes the name
    // fail, and blanks after it belong to the value.
    const std::string_view assignment = withoutKeyword(line);
    const size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || !isIdentifier(assignment.substr(0, equals)))
        return false;
    out += "export " + std::string(assignment.substr(0, equals)) + "=" + valueWord(assignment.substr(equals + 1)) + "\n";
    return true;
}

// The target is appended unquoted: it must bring its leading blank and may carry redirections and
// further sh syntax.
std::string makeLine(const std::string& makefile, const char* target)
{
    return "make -f " + shellQuoted(makefile) + target + "\n";
}

} // namespace

std::string variableLines(const char* text)
{
    std::string lines;
    std::string_view rest = text ? text : "";
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        // Without a newline, end is npos and the whole rest is taken. The trimming also drops the
        // '\r' of CRLF text.
        const std::string_view line = withoutBlanks(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && !exportLine(line, lines))
            guiLogPrintf("Variables: line not used: %.*s\n", static_cast<int>(line.size()), line.data());
    }
    return lines;
}

std::string buildScript(const DbOptions& options, bool rebuildAll)
{
    const std::string makefile = std::string(options.simName) + ".mak";
    const std::string target = options.out == DbOptions::kDll ? std::string(options.simName) + ".so" : options.simName;
    std::string text = variableLines(options.envVar);
    // An active Qt viewer builds its own project in place of the makefile.
    ViewerList& viewers = database().viewers;
    // The viewer's text follows the exports directly; rebuildAll plays no part on this path.
    if (options.out == DbOptions::kExe && viewers.isQt())
        return text + viewers.passText(kViewerBuildPass);
    text += "cd " + shellQuoted(options.simPath) + "\n";
    // Removing the old target first means a failed make cannot leave an outdated one behind.
    text += "rm -f " + shellQuoted(target) + "\n";
    if (rebuildAll)
        text += makeLine(makefile, " clean");
    // On failure the script ends with make's own status, skipping the "end" target. The clean line
    // has no such guard, so a failed clean does not stop the build.
    text += makeLine(makefile, " 1> io1.err 2> io2.err || exit $?");
    text += makeLine(makefile, " end");
    return text + "cd ..\n";
}

std::string comBuildScript(const DbOptions& options, const std::string& comFolder)
{
    std::string text = variableLines(options.envVar);
    text += "cd " + shellQuoted(comFolder) + "\n";
    text += "rm -f 'libqxCOM.so'\n";
    text += makeLine("qxCOM.mak", " 1> io1.err 2> io2.err || exit $?");
    return text + "cd ..\n";
}

std::string ostravelBuildScript(const DbOptions& options, const VwrOstravel& viewer, const std::string& qmake,
                                bool rebuildAll)
{
    const std::string makefile = options.debug ? "Makefile.Debug" : "Makefile.Release";
    const std::string objects = std::string(viewer.buildDir) + (options.debug ? "/debug" : "/release");
    // Both removals use paths seen from the starting folder, so they must precede the cd.
    std::string text = "rm -f " + shellQuoted(std::string(options.simPath) + "/" + options.simName) + "\n";
    // The glue's object names the generated sources: it is always compiled again.
    text += "rm -f " + shellQuoted(objects + "/db_config.o") + "\n";
    text += "cd " + shellQuoted(viewer.buildDir) + "\n";
    if (rebuildAll) {
        // qmake writes the makefiles that the clean line reads, so it runs first.
        text += shellQuoted(qmake) + " " + shellQuoted(viewer.sourceFile) + " -r -spec linux-g++ CONFIG+=debug_and_release\n";
        text += makeLine(makefile, " clean");
    }
    text += makeLine(makefile, " 1> io1.err 2> io2.err || exit $?");
    return text + "cd ..\n";
}
