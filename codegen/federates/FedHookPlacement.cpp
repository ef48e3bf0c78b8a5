/*
 * Writes an ambassador function's hook calls around the caller's own code: the caller goes on to
 * its code and writeHookReturn only if writeHookBefore gave true, as otherwise the return is
 * already written.
 */
#include "codegen/federates/FedHookPlacement.h"

#include "codegen/GenShapes.h"
#include "hla/federation/FedList.h"

bool writeHookBefore(FILE* out, int placement, const char* hook)
{
    if (placement == FedList::kAddBefore)
        genf(out, "   if (!%s()) return 0;\n", hook);
    if (placement != FedList::kFullReplace)
        return true;
    genf(out, "   return %s();\n", hook);
    return false;
}

void writeHookReturn(FILE* out, int placement, const char* hook, const char* ownResult)
{
    if (placement == FedList::kAddAfter)
        genf(out, "   return %s();\n", hook);
    else
        genf(out, "   return %s;\n", ownResult);
}
