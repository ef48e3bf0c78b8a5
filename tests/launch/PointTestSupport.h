#pragma once

// The points that give a node of a test's logic a trigger of its own.

#include "database/BaseObj.h"
#include "model/behaviour/PointRep.h"

// A point on each of the node's free places, both reacting to the reaction kind with the
// validation code (none when null); the exit point also fires on a condition.
inline void addPoints(BaseObj* node, int reaction, const char* validation)
{
    for (int kind : {kEntryPoint, kExitPoint}) {
        if (!node->isPointFree(kind))
            continue;
        PointRep* point = node->addPoint(new PointRep(0, 0, kind, node));
        point->reactionKind = reaction;
        if (validation)
            point->setValidation(validation);
        if (kind == kExitPoint)
            point->setCondition("return ent() != NULL;\n");
    }
}
