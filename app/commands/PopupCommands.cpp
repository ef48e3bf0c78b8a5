// The main window's commands that the diagram pane's menus run on the shown pattern and group.

#include "app/shell/TMainApp.h"

#include "app/shell/DialogRegistry.h"

void TMainApp::setSlotTool(bool down)
{
    if (isControlDown("sl_fslot") != down)
        runToolChoice("sl_fslot");
}

void TMainApp::groupUp()
{
    sl_grpupClick(nullptr);
}

void TMainApp::openModalDialog(const char* className)
{
    DialogRegistry::openModal(className);
}
