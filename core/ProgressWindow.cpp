#include "core/ProgressWindow.h"

ProgressWindow* progressWindow = nullptr;
