#include "database/MainHooks.h"

MainHooks* MainApp = nullptr;
