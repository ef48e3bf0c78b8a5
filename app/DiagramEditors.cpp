// The click and double-click editors of the diagram pane.

#include "app/TMainApp.h"

// Not built yet: a click opens nothing.
void TMainApp::DrawAreaClick(QObject*)
{
}

// Not built yet: a double click opens nothing.
void TMainApp::DrawAreaDoubleClick(QObject*)
{
}
