/*
 * Builds the shell text of four kinds of launch from the database options, then saves it as a
 * start.sh and runs it. Each text begins with the user's extra commands, split into words and
 * quoted again one by one, and the parts that follow differ by kind of launch. The path of a
 * launch is text builder, then writeAndRun, which gives back what the shell reported;
 * writeStartBat is the caller that reads this report, as a pid.
 */
#include "launch/StartScripts.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "core/Environment.h"
#include "core/SaveFile.h"
#include "core/ShellWords.h"
#include "database/DbOptions.h"
#include "launch/SharedMem.h"
#include "platform/Process.h"
#include "viewers/ViewerList.h"

namespace {

constexpr const char* kKeys[] = {"BRX_RTC_SHMKEY", "BRX_UPD_SHMKEY", "BRX_ENT_SHMKEY", kShmInstanceVariable};
constexpr std::string_view kWindowsBackground = "start /b ";

// One line of the extra commands as sh text. The words "run", "a" and "&" become the quoted "run"
// and "a" followed by a bare " &". The "start /b " prefix counts only at the very start of the
// line.
std::string commandLine(std::string_view line)
{
    bool background = line.starts_with(kWindowsBackground);
    if (background)
        line.remove_prefix(kWindowsBackground.size());
    std::vector<std::string> words = blankWords(line);
    // The "&" is taken off before quoting; quoted, it would reach the command as an argument
    // instead of putting it in the background.
    if (!words.empty() && words.back() == "&") {
        background = true;
        words.pop_back();
    }
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + shellQuoted(word);
    if (background)
        text += text.empty() ? "&" : " &";
    return text;
}

// "export KEY='value'" for each key of our environment, in order, each between before and after.
std::string keyLines(const char* before, const char* after)
{
    std::string text;
    // A key that is not set gets no line, while one set to an empty value is still exported, as
    // empty.
    for (const char* key : kKeys)
        if (const char* value = std::getenv(key))
            text += before + std::string("export ") + key + "=" + shellQuoted(value) + after;
    return text;
}

std::string head(const DbOptions& options)
{
    return launchCommands(options.extraCmd) + "\n" + keyLines("", "\n");
}

std::string cdLine(const DbOptions& options)
{
    return "cd " + shellQuoted(options.simPath) + "\n";
}

// What the script reported on its descriptor 3; empty when it was not written or not run. The
// shell runs the text written, not the file, which another workstation on the folder may
// rewrite before the shell reads it.
std::string writeAndRun(const std::string& path, const std::string& text)
{
    SaveFile script(path);
    if (!script.open())
        return {};
    std::fputs(text.c_str(), script.file());
    std::string reported;
    // The text runs only once the file is committed, so a failed save starts nothing and reports
    // "".
    if (script.commit())
        runShellText(text, true, &reported);
    return reported;
}

std::string installScript()
{
    return std::string(getInstallDir()) + "/start.sh";
}

} // namespace

// Null counts as empty text. "a\r\nb" is cut at the "\n", loses its "\r" and gives two command
// lines joined by "\n". No line end is added after the last line, so the callers append their own.
std::string launchCommands(const char* extraCmd)
{
    std::string_view text = extraCmd ? extraCmd : "";
    std::string commands;
    for (;;) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        commands += commandLine(line);
        if (end == std::string_view::npos)
            return commands;
        commands += "\n";
        text.remove_prefix(end + 1);
    }
}

std::string startScript(const DbOptions& options)
{
    // The simulation does not keep the report's descriptor; its pid is reported, quietly when the
    // script runs without the descriptor.
    return head(options) + cdLine(options) + shellQuoted(std::string("./") + options.simName) +
           " 3>&- &\necho $! 2>/dev/null >&3\n";
}

// The "\n" goes before each export here, and one more closes the last line. There is no cd and no
// program line.
std::string dllStartScript(const DbOptions& options)
{
    return launchCommands(options.extraCmd) + "\n" + keyLines("\n", "") + "\n";
}

std::string viewerStartScript(const DbOptions& options)
{
    return launchCommands(options.extraCmd) + "\n" + cdLine(options) +
           shellQuoted(std::string(options.simPath) + "/" + options.simName) + " &\n";
}

std::string qtStartScript(const DbOptions& options, ViewerList& viewers)
{
    return head(options) + viewers.passText(kViewerLaunchPass);
}

// The report must be one positive number that fits 32 bits, ended by a line end or the end of the
// text: "4321\n" gives 4321, while "", "12x" and "0" give 0.
pid_t writeStartBat(const DbOptions& options)
{
    const std::string reported = writeAndRun(installScript(), startScript(options));
    char* end = nullptr;
    const long pid = std::strtol(reported.c_str(), &end, 10);
    return end != reported.c_str() && pid > 0 && pid <= INT32_MAX && (*end == '\n' || *end == '\0') ? static_cast<pid_t>(pid) : 0;
}

void writeDllStartBat(const DbOptions& options)
{
    writeAndRun(installScript(), dllStartScript(options));
}

void writeQtStartBat(const DbOptions& options, ViewerList& viewers)
{
    writeAndRun(installScript(), qtStartScript(options, viewers));
}

void writeViewerStartBat(const DbOptions& options)
{
    writeAndRun(std::string(getViewerDir()) + "/start.sh", viewerStartScript(options));
}
