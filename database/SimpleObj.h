#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "database/BaseObj.h"

// A node of a behaviour diagram: a box in diagram units (y grows downwards) with an optional
// entry point and exit point, which it owns. Hit tests multiply the box by the scale.
//
// Handles of the box: 0 centre, 1 top-left, 2 top-middle, 3 top-right, 4 right-middle,
// 5 bottom-right, 6 bottom-middle, 7 bottom-left, 8 left-middle.
class SimpleObj : public BaseObj {
public:
    static constexpr int kHandles = 9;
    static constexpr int kHandleReach = 10;

    // A box of the default size at (x, y), without points.
    SimpleObj(int type, int x, int y, const char* name);
    ~SimpleObj() override;

    // Has the owner logic forget the points, deletes them, then clears the object.
    void clear() override;
    // New ids for the box and its points.
    int newId() override;
    // The box line, the points ("EPOINT" or "XPOINT" and the point's record, or "NULL"),
    // then the object record.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // Renames the points, then the box; the box's result.
    int rename(const char* text, int check) override;
    void translate(int dx, int dy) override;
    // Selects the box when its scaled corners lie strictly inside the rectangle.
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // The box when the point lies strictly inside it, else a point's answer.
    Base* pointedBy(int x, int y, int mode) override;
    void anchorPoint(int handle, CanvasPoint* out) override;
    Base* getSelected() override;
    Base* getSelectedOfType(int filter) override;
    void setOwner(Base* object) override;
    // The points take the box's count and mark.
    void select(int n) override;
    void resetModified() override;
    int refresh() override;
    const char* checkErrors() override;
    // The first handle, from the centre on, within reach of the point (unscaled).
    int handleAt(int x, int y) override;
    PointRep* getPoint(int kind) override;
    // Takes the point into its free place, names and files it like the box.
    PointRep* addPoint(PointRep* point) override;
    int isPointFree(int kind) override;
    void dropPoint(int kind) override;
    // Lets go of the point without deleting it: the point of the kind, null for none.
    virtual PointRep* takePoint(int kind);
    int findText(const char* search, const char* replacement, int replace, int byName,
                 KArray<Root>* result) override;
    // Keeps the hit part of the box when the hit is ignored.
    Base* pointedByExcept(int x, int y, int mode, Base* ignored) override;
    void setFolder(const char* path) override;
    void fade() override;
    // A record of a point kind goes to that point.
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    int pointHandleAt(int kind, int x, int y) override;
    // 80 by 40.
    void defaultSize() override;
    void setOwnerLogic(BaseObj* logic) override;
    void setOwnerKnowledge(BaseObj* knowledge) override;
    // The box, or one of its points, with that type and id.
    BaseObj* findById(int filter, int objectId) override;
    BaseObj* findByIdOnly(int objectId) override;

    // What leads into the node, in this order: the tasks, actions and groups whose exit link
    // ends at it, the choices, synchros, splitters and delays that lead to it, the transitions
    // that end at it, then its entry point. The list is the caller's.
    std::vector<BaseObj*> inputList();

    virtual int kindOperation() = 0;
    // The handle a point kind hangs on: 1 for the entry, 5 for the exit, else -1.
    virtual int pointHandle(int kind);
    // Copies the box and the object into other, with copies of the points tied to it.
    virtual void copyBoxTo(SimpleObj* other);
    virtual void copyBoxFrom(SimpleObj* other);

    PointRep* entry = nullptr;
    PointRep* exit = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

protected:
    // Reads an "EPOINT"/"XPOINT" or "NULL" part, making the point when there is none.
    int loadPointPart(FILE* file, int version, int kind);

private:
    PointRep*& pointOf(int kind);
    // The point a monitor record of a point kind goes to; null for the box.
    PointRep* pointNamedBy(const RuntimeMsg* record);
};
