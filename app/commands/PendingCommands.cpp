// Not built yet: commands of other parts of the window that the menu bar and the tool bars
// already offer. Each records its call until its own part replaces it here.

#include "app/shell/TMainApp.h"

void TMainApp::MM_FeaturesClick(QObject* sender)
{
    recordCall("MM_FeaturesClick", sender);
}

void TMainApp::MM_SpritesClick(QObject* sender)
{
    recordCall("MM_SpritesClick", sender);
}
