#pragma once

#include <cstdint>
#include <cstdio>

#include "database/CycleRate.h"
#include "database/StateObj.h"
#include "model/behaviour/ItemList.h"

// The working node of a logic: a filled box in its own colour whose code runs at the task's
// rate, with an exit link that goes on to its target or ends with done, quit or nothing. A
// body drag takes the transitions that loop on the task or leave it without target along.
class TaskRep final : public StateObj, public CycleRate {
public:
    static constexpr int kType = 5;
    static constexpr uint32_t kColour = 0xD3D36A;

    // An 80 by 40 box centred on (x, y), its exit link ending done 40 below the point.
    TaskRep(int x = 0, int y = 0, const char* name = nullptr);
    TaskRep(const TaskRep& source);
    TaskRep& operator=(const TaskRep&) = delete;
    ~TaskRep() override;

    // The rate, the node record, then the restart flag.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    // The exit link's grabbed handle, then the body or the grabbed corner.
    void moveTo(CanvasPoint point) override;
    // The node, else a resize corner under the pointer.
    Base* pointedBy(int x, int y, int mode) override;
    TaskRep* clone() override;
    // The mode is the zoom.
    void draw(Canvas* canvas, int mode) override;
    // The node's messages, else "Choose a Frequency!" for a cycled task without period.
    const char* checkErrors() override;
    // The class (1) and the bodies of init() and tic() (3).
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    int kindOperation() override { return 0; }
    const char* defaultCondition() override;
    const char* defaultLocalData() override;

    void drawScaled(Canvas* canvas, float zoom);
    // Corners 1, 3, 5 and 7.
    static int isResizeHandle(int handle);
    // Takes the box, the points, the exit link, the rate and the restart flag; id -1.
    void copyFrom(const TaskRep& source);
    int hasExit() const;

    int32_t restart = 1;
};

class TaskList final : public ItemList {
public:
    TaskList() : ItemList("TaskList", makeItem<TaskRep>) {}

    // The task classes (1), task_tbl (4), createTask (2), bodies (3); point codes to the points.
    void generate(FILE* out, int code, LogkRep* logic) override;
};
