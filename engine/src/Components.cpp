// The components of the runtime library that a database uses as External items: their classes
// come from the staged headers, their setUserCode() from the generated sources.

#include "basic_dyn.h"
#include "export.h"

Export::Export() : Export(0) {}

Export::Export(int id) : Qx_Component(id)
{
    reset(1, 0, true);
    setDefault();
    init(INIT, NULL);
}

int Export::tic()
{
    ++cycles;
    return AGAIN;
}

int Export::react(int, MData*)
{
    return 0;
}

void Export::init(int phase, MData*)
{
    if (phase == INIT || phase == RESET)
        cycles = 0;
}

void Export::setDefault() {}

void Export::setUserData(UsrInterface*) {}

void Export::update(char*) {}

BasicDyn::BasicDyn() : BasicDyn(0) {}

BasicDyn::BasicDyn(int id) : Qx_Component(id)
{
    reset(10, 0, true);
    setDefault();
    init(INIT, NULL);
}

int BasicDyn::tic()
{
    if (entity)
        entity->move(step);
    return AGAIN;
}

int BasicDyn::react(int, MData*)
{
    return 0;
}

void BasicDyn::init(int, MData*) {}

void BasicDyn::setDefault()
{
    step = 0.1;
}

void BasicDyn::setUserData(UsrInterface*) {}

void BasicDyn::update(char*) {}
