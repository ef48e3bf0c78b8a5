#include "model/entities/ModelList.h"

ModelList* currentModels = nullptr;

BaseObj* ModelList::find(int, const char*)
{
    return nullptr;
}

CompData* ModelList::findEntry(int, const char*)
{
    return nullptr;
}

void ModelList::findInheritors(BaseObj*, int, KArray<BaseObj>*) {}
