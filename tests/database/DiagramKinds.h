#pragma once

// Concrete kinds over the abstract database objects, for the tests.

#include <string>
#include <vector>

#include "core/UniqueId.h"
#include "database/BaseObj.h"
#include "database/Database.h"
#include "database/OperObj.h"
#include "database/StateObj.h"

// Hands out ids from a counter of its own for the time of a test.
class IdCounter {
public:
    explicit IdCounter(int first = 1000) : next(first), previous_(setIdCounter(&next)) { setIdMode(1); }
    ~IdCounter()
    {
        setIdCounter(previous_);
        setIdMode(0);
    }
    IdCounter(const IdCounter&) = delete;
    IdCounter& operator=(const IdCounter&) = delete;

    int next;

private:
    int* previous_;
};

// Grid snapping off for the time of a test.
class NoSnap {
public:
    NoSnap() : previous_(database().grid.snapOn) { database().grid.snapOn = 0; }
    ~NoSnap() { database().grid.snapOn = previous_; }
    NoSnap(const NoSnap&) = delete;
    NoSnap& operator=(const NoSnap&) = delete;

private:
    int16_t previous_;
};

// A database object with nothing of its own.
class PlainObj : public BaseObj {
public:
    using BaseObj::BaseObj;
    void translate(int, int) override {}
    void moveTo(CanvasPoint) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pointedBy(int, int, int) override { return nullptr; }
    PlainObj* clone() override
    {
        auto* copy = new PlainObj(type, name);
        copyTo(copy);
        return copy;
    }
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint*) override {}
    int handleAt(int, int) override { return -1; }
    void generate(FILE*, int) override {}
    PointRep* getPoint(int) override { return nullptr; }
    PointRep* addPoint(PointRep*) override { return nullptr; }
    int isPointFree(int) override { return 0; }
    void dropPoint(int) override {}
};

// An object that writes each operation called on it, with its name, into a shared log, and
// answers hit tests and checks as it is told.
class SpyObj final : public PlainObj {
public:
    SpyObj(const char* text, std::vector<std::string>* calls) : PlainObj(5, text), log(calls) {}

    void translate(int, int) override { note("translate"); }
    Base* pointedBy(int, int, int) override
    {
        note("pointedBy");
        return hits ? this : nullptr;
    }
    void draw(Canvas*, int) override { note("draw"); }
    const char* checkErrors() override
    {
        note("checkErrors");
        return message;
    }
    BaseObj* findById(int filter, int objectId) override
    {
        note("findById");
        return BaseObj::findById(filter, objectId);
    }
    void runStart() override { note("runStart"); }
    void fade() override { note("fade"); }
    void generate(FILE*, int) override { note("generate"); }

    bool hits = false;
    const char* message = nullptr;

private:
    void note(const char* operation) { log->push_back(std::string(operation) + " " + name); }
    std::vector<std::string>* log;
};

// A task-like box node with its exit arrow.
class TestState final : public StateObj {
public:
    TestState(int px, int py, const char* text) : StateObj(5, px, py, text) {}
    void moveTo(CanvasPoint) override {}
    TestState* clone() override
    {
        auto* copy = new TestState(0, 0, name);
        copy->copyStateFrom(this);
        return copy;
    }
    void draw(Canvas*, int) override {}
    void generate(FILE*, int) override {}
    int kindOperation() override { return 0; }
};

// A choice-like operator node.
class TestOper final : public OperObj {
public:
    TestOper(int px, int py, const char* text) : OperObj(9, px, py, text) {}
    void moveTo(CanvasPoint) override {}
    TestOper* clone() override
    {
        auto* copy = new TestOper(0, 0, name);
        copyOperTo(copy);
        return copy;
    }
    void draw(Canvas*, int) override {}
    void generate(FILE*, int) override {}
    void setLinkFree(int) override {}
    int leadsTo(const BaseObj*) override { return 0; }
};
