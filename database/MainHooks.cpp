#include "database/MainHooks.h"

MainHooks* MainApp = nullptr;

BaseObj* currentAttachment = nullptr;
EntRep* currentEntity = nullptr;
ScnRep* currentScenario = nullptr;
LogkRep* currentLogic = nullptr;
BaseObj* currentKnow = nullptr;
BaseObj* currentModel = nullptr;
BaseCode* currentCode = nullptr;
