// The Help menu: the manuals, the references, the web site, the about box and the version
// check with messages; the help of the dialogs, the documentation topics and the outside tools.
// Documents open with the desktop's handler, programs from an argument vector.

#include <QProgressBar>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "app/shell/TMainApp.h"
#include "app/forms/TAboutForm.h"
#include "app/commands/HelpIds.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "platform/Process.h"

namespace {

constexpr int kHelpLineSize = 512;

std::string helpFile(const std::string& name)
{
    return std::string(getInstallDir()) + "/Help/" + name;
}

void openDocument(const std::string& path)
{
    if (!openWithDesktop(path))
        guiLogPrintf("Cannot open %s\n", path.c_str());
}

// The document opened when it is installed, else the error.
void openInstalled(const std::string& path, const char* missing)
{
    if (fileExists(path.c_str()))
        openDocument(path);
    else
        TErrorDlg::ShowError("Not Installed", missing, 1);
}

bool isWordChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Whether the line holds the word with no word character on either side.
bool holdsWord(const char* line, const char* word)
{
    const std::size_t length = std::strlen(word);
    for (const char* at = std::strstr(line, word); at; at = std::strstr(at + 1, word))
        if ((at == line || !isWordChar(at[-1])) && !isWordChar(at[length]))
            return true;
    return false;
}

// The third blank-separated token of a define line, when it is a decimal integer.
std::string mapIdOf(const char* line)
{
    char keyword[kHelpLineSize];
    char topic[kHelpLineSize];
    char id[kHelpLineSize];
    if (std::sscanf(line, "%511s %511s %511s", keyword, topic, id) != 3)
        return {};
    for (const char* digit = id; *digit; ++digit)
        if (*digit < '0' || *digit > '9')
            return {};
    return id;
}

} // namespace

void TMainApp::MM_UserManualClick(QObject*)
{
    openInstalled(helpFile("BrindlexManual.chm"), "Cannot find User-Manual!\nPlease, try to upload latest version");
}

void TMainApp::MM_TutorialsClick(QObject*)
{
    openInstalled(helpFile("BrindlexTutorial.chm"), "Cannot find Tutorial!\nPlease, install documentation");
}

void TMainApp::MM_ReferencesClick(QObject*)
{
    openDocument(helpFile("References/html/index.html"));
}

void TMainApp::showHelp(int context)
{
    guiLogPrintf("Help context %d\n", context);
    openDocument(helpFile("BrindlexManual.chm"));
}

std::optional<std::string> helpMapId(const std::string& idFile, const char* topic)
{
    FILE* file = std::fopen(idFile.c_str(), "r");
    if (!file)
        return std::nullopt;
    char line[kHelpLineSize];
    std::string id;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file)) {
        found = holdsWord(line, topic);
        if (found)
            id = mapIdOf(line);
    }
    std::fclose(file);
    return id;
}

void TMainApp::showDocTopic(const char* topic, const char* idFile, const char* helpName)
{
    const std::optional<std::string> id = helpMapId(helpFile(idFile), topic);
    if (!id)
        return;
    if (id->empty()) {
        TWarningDlg::ShowWarning("Documentation", "Cannot find documentation for this topic", 1);
        return;
    }
    guiLogPrintf("Help topic %s: map id %s\n", topic, id->c_str());
    openDocument(helpFile(std::string(helpName) + ".chm"));
}

void TMainApp::MM_BuildTerrainsClick(QObject*)
{
    const std::string program = std::string(getInstallDir()) + "/Garrowby";
    if (!startDetached({program}))
        guiLogPrintf("Cannot execute: %s\n", program.c_str());
}

void TMainApp::showProgress(int position)
{
    ProgressBar->setValue(position);
    ProgressBar->show();
}

void TMainApp::sSkinManagerAfterChange(const char* skinName)
{
    std::snprintf(preferences_.skinName, sizeof preferences_.skinName, "%s", skinName);
}

TAboutForm& TMainApp::aboutForm()
{
    if (!AboutForm)
        AboutForm = new TAboutForm(this);
    return *AboutForm;
}

void TMainApp::MM_AboutClick(QObject*)
{
    if (!aboutForm().isVisible())
        runModal(aboutForm());
}

void TMainApp::MM_CheckUpdateClick(QObject*)
{
    aboutForm().checkVersion(false);
}

void TMainApp::MM_WebClick(QObject*)
{
    selectMapTab(shell.caption(MainShell::kWelcome));
    showWebPage = 1;
    onMapChange(nullptr);
    showWebPage = 0;
}

const char* TMainApp::checkVersion(bool quiet)
{
    return aboutForm().checkVersion(quiet);
}
