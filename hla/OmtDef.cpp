#include "hla/OmtDef.h"

BaseObj* OmtDef::findItem(int, const char*)
{
    return nullptr;
}
