#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "database/Base.h"

class RoutineRep;

// The routines of a user class, in the user's order, drawn as an icon "Routines" next to the
// class and saved inside the class's record.
class RoutineList final : public Base {
public:
    static constexpr int kType = 91;

    RoutineList(Base* owner, const char* name);
    // A copy of source for another owner: copies of its routines, id -1.
    RoutineList(Base* owner, const RoutineList& source);
    ~RoutineList() override;

    int newId() override;
    void clear() override;
    void copyTo(Root* other) override;
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    // The icon stays where it is.
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    Base* clone() override;
    void draw(Canvas* canvas, int mode) override;
    void anchorPoint(int handle, CanvasPoint* out) override;
    // New ids for -1 and -2, type 91, no routine current, the icon at its owner.
    void resetModified() override;
    const char* conditionText() override;

    int count() const;
    RoutineRep* at(int index) const;
    RoutineRep* find(const char* routineName) const;
    RoutineRep* findById(int routineId) const;
    // The routine of that name, else a new one with a new id, named "%s_%d" when taken.
    RoutineRep* newRoutine(const char* routineName);
    // The database forgets the routine, which is deleted.
    void removeRoutine(const char* routineName);
    int renameRoutine(const char* routineName, const char* newName);
    void moveUp(RoutineRep* routine);
    void moveDown(RoutineRep* routine);
    // By name, in byte order.
    void sort();
    int findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result);
    // Places the icon next to the owner class.
    void placeAtOwner();

    // Writes "<dir>/<name>.rtn", or "<data>/shared/<name>.rtn" for a bare name, asking before
    // it replaces a file; 1 when written.
    int exportRoutine(RoutineRep* routine, const char* path);
    // Reads a routine file (".rtn", or ".prc" when so named) into the list, asking before it replaces a routine of that name; 1
    // when read, 0 with the list unchanged otherwise.
    int importRoutine(const char* path);

    // The routines' share of the generated source: their classes (1), bodies (2), table rows
    // (83) and factory lines (84).
    void generate(FILE* out, int pass);

    static const char* defaultDescription();

    int x = 0;
    int y = 0;
    int collapsed = 0;  // the routines are neither hit-tested nor selected through the class
    int placing = 1;    // 1 until the first drawing
    RoutineRep* current = nullptr;

private:
    // The first free name of "%s_%d" when the name is taken, else the name (pool text).
    const char* freeName(const char* routineName) const;
    void append(std::unique_ptr<RoutineRep> routine);
    struct IconBox {
        int width, halfHeight;
        bool loaded;
    };
    static IconBox icon();

    std::vector<std::unique_ptr<RoutineRep>> routines_;
};
