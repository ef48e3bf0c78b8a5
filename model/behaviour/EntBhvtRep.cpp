/*
 * Reads tree attachments from a file and drops them, which moves the reading position past their
 * section.
 */
#include "model/behaviour/EntBhvtRep.h"

#include <memory>

#include "core/FileLimits.h"
#include "model/behaviour/ArrowRep.h"

EntBhvtRep::EntBhvtRep(EntRep* owningEntity) : BhvRep(kType, owningEntity)
{
    exitLink->setExitAnchor(4);
    exitLink->atEnd = ArrowRep::kDone;
}

EntBhvtRep::EntBhvtRep(int, EntBhvtRep*) {}

EntBhvtRep* EntBhvtRep::clone()
{
    return new EntBhvtRep(kDeepCopy, this);
}

EntBhvtRep* EntBhvtRep::runtimeClone()
{
    return new EntBhvtRep(kSharedCopy, this);
}

int skipTreeAttachments(FILE* file, int version, EntRep* entity)
{
    int32_t count = 0;
    if (!loadCount(file, "behaviour-tree attachments", count))
        return 0;
    // Each record is loaded into a temporary that dies with the condition; the first failure ends
    // the loop.
    for (int i = 0; i < count; ++i)
        if (!std::make_unique<EntBhvtRep>(entity)->load(file, version))
            return 0;
    return 1;
}
