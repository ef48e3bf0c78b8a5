// Not built yet: commands of other parts of the window that the menu bar and the tool bars
// already offer. Each records its call until its own part replaces it here.

#include "app/TMainApp.h"

void TMainApp::MM_ScenAnalysisClick(QObject* sender)
{
    recordCall("MM_ScenAnalysisClick", sender);
}

void TMainApp::sl_snapshotClick(QObject* sender)
{
    recordCall("sl_snapshotClick", sender);
}

void TMainApp::sl_maxSpeedClick(QObject* sender)
{
    recordCall("sl_maxSpeedClick", sender);
}

void TMainApp::MM_LogRecordClick(QObject* sender)
{
    recordCall("MM_LogRecordClick", sender);
}

void TMainApp::MM_LogReplayClick(QObject* sender)
{
    recordCall("MM_LogReplayClick", sender);
}

void TMainApp::MM_LogSettingsClick(QObject* sender)
{
    recordCall("MM_LogSettingsClick", sender);
}

void TMainApp::MM_FeaturesClick(QObject* sender)
{
    recordCall("MM_FeaturesClick", sender);
}

void TMainApp::MM_SpritesClick(QObject* sender)
{
    recordCall("MM_SpritesClick", sender);
}
