#include "codegen/networks/NetNames.h"

#include "database/Annotation.h"
#include "database/BaseObj.h"
#include "hla/federation/SomEntry.h"

const char* badClassName(GfxObjList& items, const char* kind)
{
    for (BaseObj* item : items)
        if (item->isEnabled() && !isCodeName(item->name, false))
            return poolPrintf("%s <%s>: its name must be a C++ identifier\n(letters, digits and '_')", kind, item->name);
    return nullptr;
}
