#pragma once

#include "database/BaseObj.h"

// A database object without resize handles and without entry or exit points.
class NoPointObj : public BaseObj {
public:
    using BaseObj::BaseObj;

    int handleAt(int, int) override { return -1; }
    PointRep* getPoint(int) override { return nullptr; }
    PointRep* addPoint(PointRep*) override { return nullptr; }
    int isPointFree(int) override { return 0; }
    void dropPoint(int) override {}
};
