// Not built yet: commands of other parts of the window that the menu bar and the tool bars
// already offer. Each records its call until its own part replaces it here.

#include "app/TMainApp.h"

void TMainApp::sl_findClick(QObject* sender)
{
    recordCall("sl_findClick", sender);
}

void TMainApp::MM_BuildErrorsClick(QObject* sender)
{
    recordCall("MM_BuildErrorsClick", sender);
}

void TMainApp::MM_GenDocClick(QObject* sender)
{
    recordCall("MM_GenDocClick", sender);
}

void TMainApp::MM_PrintClick(QObject* sender)
{
    recordCall("MM_PrintClick", sender);
}

void TMainApp::sl_restoreClick(QObject* sender)
{
    recordCall("sl_restoreClick", sender);
}

void TMainApp::MM_OpenFltEditClick(QObject* sender)
{
    recordCall("MM_OpenFltEditClick", sender);
}

void TMainApp::MM_ViewOpenFltClick(QObject* sender)
{
    recordCall("MM_ViewOpenFltClick", sender);
}

void TMainApp::MM_PopulateClick(QObject* sender)
{
    recordCall("MM_PopulateClick", sender);
}

void TMainApp::MM_CConverterClick(QObject* sender)
{
    recordCall("MM_CConverterClick", sender);
}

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

void TMainApp::sl_cutClick(QObject* sender)
{
    recordCall("sl_cutClick", sender);
}

void TMainApp::sl_copyClick(QObject* sender)
{
    recordCall("sl_copyClick", sender);
}

void TMainApp::sl_pasteClick(QObject* sender)
{
    recordCall("sl_pasteClick", sender);
}

void TMainApp::sl_saveasrpClick(QObject* sender)
{
    recordCall("sl_saveasrpClick", sender);
}

void TMainApp::btn_torepClick(QObject* sender)
{
    recordCall("btn_torepClick", sender);
}
