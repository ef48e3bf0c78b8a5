#pragma once

#include <cstdio>

#include "database/Base.h"

// The methods of a user class, held as routines and drawn as an icon next to the class.
//
// Placeholder until the routines are built: the list holds no routine and draws nothing. Its
// record is read and written whole while it is empty; a record that holds routines is refused
// with a clear error, so that a class is never saved without them.
class RoutineList final : public Base {
public:
    static constexpr int kType = 91;

    RoutineList(Base* owner, const char* name);

    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    Base* clone() override;
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int handle, CanvasPoint* out) override;
    void resetModified() override;
    const char* conditionText() override;

    // The number of routines.
    int count() const;
    // The routine of that name or id; none while no routine is held.
    Root* find(const char* routineName) const;
    Root* findById(int routineId) const;
    // Places the icon next to the owner class.
    void placeAtOwner();
    // The routines' share of the generated source: their classes (1), bodies (2), table rows
    // (83) and factory lines (84). Not built yet: it writes nothing.
    void generate(FILE*, int) {}

    int x = 0;
    int y = 0;
    int collapsed = 0;  // the routines are neither hit-tested nor selected through the class
    int placing = 1;    // 1 until the first drawing
};
