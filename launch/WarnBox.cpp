/*
 * Drives the output pane through a WarnPane that it borrows and never deletes. The state is static
 * to the process: the pane, the mode that picks the log file, and a request to show that waits for
 * init. Text gets in either by reload, which replaces it with a whole log file, or by add, which
 * appends until the next reload.
 */
#include "launch/WarnBox.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Environment.h"
#include "core/GuiLog.h"

namespace {

WarnPane* pane = nullptr;
int paneMode = WarnBox::kGuiLog;
bool showWhenMade = false;  // shown before the pane existed

// The lines of a log file that show something but line ends, each read whole, without the NUL
// bytes a text cannot hold.
std::string logText(const std::string& path)
{
    std::string text;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return text;
    char* line = nullptr;
    size_t capacity = 0;
    for (ssize_t length; (length = getline(&line, &capacity, file)) > 0;) {
        std::string shown(line, static_cast<size_t>(length));
        // Done before the test, so that a line of only NUL bytes and line ends counts as blank.
        std::erase(shown, '\0');
        if (shown.find_first_not_of("\r\n") != std::string::npos)
            text += shown;
    }
    std::free(line);
    std::fclose(file);
    return text;
}

} // namespace

void WarnBox::init(WarnPane* controls)
{
    pane = controls;
    paneMode = kGuiLog;
    if (!pane)
        return;
    pane->setText("");
    if (showWhenMade) {
        showWhenMade = false;
        show();
    }
}

void WarnBox::forget(WarnPane* controls)
{
    if (pane == controls)
        pane = nullptr;
}

void WarnBox::show()
{
    if (!pane) {
        showWhenMade = true;
        return;
    }
    // The visible tabs stand for "the pane is shown"; no separate flag is kept.
    if (pane->tabsVisible())
        return reload();
    pane->setPaneHeight(60);
    pane->setTabsVisible(true);
    pane->selectTab(0);
}

void WarnBox::hide()
{
    if (!pane)
        return;
    pane->setPaneHeight(0);
    pane->setTabsVisible(false);
}

void WarnBox::add(const char* message)
{
    if (!pane)
        return;
    // "Done" is added as "\nDone\n"; a null or empty message adds a single line end.
    std::string line = "\n" + std::string(message ? message : "");
    if (line.back() != '\n')
        line += '\n';
    pane->appendText(line);
    pane->showEnd();
}

void WarnBox::setMode(int mode)
{
    // kHidden is stored as well, and reload reads the simulation's log for every mode but kGuiLog.
    paneMode = mode;
    if (mode == kHidden)
        hide();
    reload();
}

void WarnBox::reload()
{
    if (!pane)
        return;
    const char* file = kSimLogFile;
    if (paneMode == kGuiLog) {
        // Lines the GUI log still buffers must be in the file before it is read back.
        guiLogFlush();
        file = kGuiLogFile;
    }
    pane->setText(logText(std::string(getInstallDir()) + "/" + file));
    pane->showEnd();
}

int WarnBox::mode()
{
    return paneMode;
}
