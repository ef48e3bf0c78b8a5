#pragma once

#include <cstdint>
#include <cstdio>

#include "database/BaseObj.h"
#include "database/CycleRate.h"
#include "model/behaviour/ItemList.h"

// A lamp on a logic diagram, outside the flow: its code runs at its own rate in the
// simulation and answers ON or OFF, and may set a display string. It is lit in its on colour
// with that string while the simulation reports it, in its off colour when reported off.
class WatchRep final : public BaseObj, public CycleRate {
public:
    static constexpr int kType = 73;
    static constexpr int kSize = 15;
    static constexpr int kIdle = 0x999999;
    static constexpr int kTextSize = 128;

    WatchRep(int x = 0, int y = 0, const char* name = nullptr);
    // An empty watcher, then a copy of every field of other when one is given.
    explicit WatchRep(const WatchRep* other);
    ~WatchRep() override;
    WatchRep(const WatchRep&) = delete;
    WatchRep& operator=(const WatchRep&) = delete;

    void clear() override {}
    // The rate, the object record, then the line of seven numbers.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    void moveTo(CanvasPoint point) override;
    // Selects without showing the handle.
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // The lamp and its name.
    Base* pointedBy(int x, int y, int mode) override;
    WatchRep* clone() override;
    void draw(Canvas* canvas, int mode) override;
    void drawScaled(Canvas* canvas, float zoom);
    // 0 the centre, 1 the lower right corner of the lamp.
    void anchorPoint(int handle, CanvasPoint* out) override;
    // "Choose a Frequency!" for a rate on cycle without frequency.
    const char* checkErrors() override;
    int handleAt(int x, int y) override;
    // The member declaration (1), cond() line (72) and function (3).
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    PointRep* getPoint(int) override { return nullptr; }
    PointRep* addPoint(PointRep*) override { return nullptr; }
    int isPointFree(int) override { return 0; }
    void dropPoint(int) override {}
    const char* defaultCondition() override;
    // Back to the idle colour without text.
    void fade() override;
    // Off colour and no text for a record naming the watcher, whatever its type.
    int rtLeave(const RuntimeMsg* record) override;
    // On colour and the record's text.
    int rtEnter(const RuntimeMsg* record) override;
    void defaultSize() override { size = kSize; }
    int isEnabled() override { return !disabled; }
    int isDisabled() override { return disabled; }

    // Whether the watcher takes part: not disabled and watchers enabled in the database.
    int isActive() const;

    int32_t size = kSize;
    int32_t disabled = 0;
    int32_t displayMode = 0;  // 0 lamp
    int32_t onColour = 0x00FF00;
    int32_t offColour = kIdle;
    int32_t x = 0;
    int32_t y = 0;
    int32_t lampColour = kIdle;   // run-time state, not saved
    char displayText[kTextSize] = {};  // run-time state, not saved

private:
    void light(int lamp, const char* text);
    void drawAt(Canvas* canvas, float zoom, bool greyed);
};

class WatchList final : public ItemList {
public:
    WatchList() : ItemList("WatchList", makeItem<WatchRep>) {}
    ~WatchList() override { clean(); }

    // The count and the watchers; a count of 0 in the runtime copy while watchers are off.
    void save(FILE* file);
    // While the database enables watchers the class "<L>_WchDef" (1), watcher_tbl (71),
    // factory, constructor and cond() (2) and functions (3); else only an empty table and a
    // factory that makes nothing.
    void generate(FILE* out, int code, LogkRep* logic) override;

protected:
    // Watchers never hold a selection back.
    int isComplete(BaseObj*) override { return 1; }
    int clearsOnClean() const override { return 0; }
};
