#pragma once

// An entity class C with the routine "go" (one parameter, speed), fresh for every test, and
// plan points made on it.

#include <cstring>
#include <memory>

#include "database/CInterface.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "model/behaviour/RoutineList.h"
#include "model/behaviour/RoutineRep.h"
#include "model/scenario/PlanDef.h"

class ClassWithRoutine {
public:
    ClassWithRoutine()
    {
        database().classes.reset();
        cls = new ClassDef(kEntityCode, "C");
        database().classes.addToEntity(cls);
        cls->methods = std::make_unique<RoutineList>(cls, cls->name);
        go = cls->methods->newRoutine("go");
        go->data.set("float speed;  //&&  DEF[] UNIT[m/s]\n", nullptr);
        go->rebuildInterface();
    }
    ~ClassWithRoutine() { database().classes.reset(); }
    ClassWithRoutine(const ClassWithRoutine&) = delete;
    ClassWithRoutine& operator=(const ClassWithRoutine&) = delete;

    // A point running go with its parameter set.
    PlanPoint* driving(const char* pointName = "Drive") const
    {
        auto* point = new PlanPoint(pointName);
        point->routine = go;
        point->updateInterface();
        return point;
    }
    // The user's edit of the point's speed: the item picked and given the value.
    static void setSpeed(PlanPoint& point, const char* value)
    {
        std::strcpy(point.parameters->pick("go", 0)->value, value);
    }
    static const char* speedOf(const PlanPoint& point) { return point.parameters->find("go")->item(0)->value; }

    ClassDef* cls = nullptr;
    RoutineRep* go = nullptr;
};
