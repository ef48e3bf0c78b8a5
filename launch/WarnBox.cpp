#include "launch/WarnBox.h"

#include <cstdio>
#include <cstring>

#include "core/Environment.h"
#include "core/GuiLog.h"

namespace {

WarnPane* pane = nullptr;
int paneMode = WarnBox::kGuiLog;
bool showWhenMade = false;  // shown before the pane existed

bool showsSomething(const char* piece)
{
    return std::strspn(piece, "\r\n") < std::strlen(piece);
}

// The pieces of a log file that show, read with a 1024-byte buffer.
std::string logText(const std::string& path)
{
    std::string text;
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return text;
    char piece[1024];
    while (std::fgets(piece, sizeof piece, file))
        if (showsSomething(piece))
            text += piece;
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
    std::string text = pane->text() + "\n" + (message ? message : "");
    if (text.back() != '\n')
        text += '\n';
    pane->setText(text);
    pane->showEnd();
}

void WarnBox::setMode(int mode)
{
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
