/*
 * Builds the Console viewer's dialog from the shared frame's settings alone.
 */
#include "viewers/forms/TConsoleProp.h"

TConsoleProp::TConsoleProp(QWidget* parent) : TViewerProp(parent, {"ConsoleProp", 7863, "/Console"}) {}
