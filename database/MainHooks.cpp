/*
 * Holds the main window pointer and the hooks whose default body does some work.
 */
#include "database/MainHooks.h"

#include "platform/Process.h"

MainHooks* MainApp = nullptr;

int MainHooks::diagramAttachmentKind()
{
    if (!currentEntity)
        return 0;
    // The first view in focus decides: logics and models both in focus give 15.
    if (diagFocusOnLogics())
        return 15;
    if (diagFocusOnKnowledge())
        return 16;
    return diagFocusOnModels() ? 39 : 0;
}

void MainHooks::refreshEntityTrees()
{
    populateEntityTrees();
    requestScenarioTreeRefresh();
    requestScenarioNodeRefresh();
    requestCatalogTreeRefresh();
}

int MainHooks::runToolScript(const char* script, const char*)
{
    return runShellScript(script);
}
