#pragma once

// The engine's controller and scenario as the registration drivers' scenes stand them in, after
// the generated text: the run-control state is the scene's.

namespace {
int simMode = RTC_Started;
}

Qx_RTC* qx_rtc = NULL;
FILE* fout = NULL;
Qx_RTC::Qx_RTC() : network_(new Qx_Network) { networks = network_.get(); }
Qx_RTC::~Qx_RTC() {}
int Qx_RTC::getSimMode() const { return simMode; }
void Qx_RTC::timeStart() { std::printf("timeStart\n"); }
Qx_Scenario::~Qx_Scenario() {}
Qx_Entity::~Qx_Entity() {}
void* brx_engine::InRunBlocks::operator new(std::size_t size) { return ::operator new(size); }
void brx_engine::InRunBlocks::operator delete(void* object, std::size_t) { ::operator delete(object); }
void Qx_SimEvents::push(const char* name, const char* text, const void*, int code)
{
    std::printf("event %s %s %d\n", name, text, code);
}
Qx_Entity* Qx_Scenario::findEntity(int id)
{
    for (Qx_Entity* entity : entities)
        if (entity->getId() == id)
            return entity;
    return NULL;
}
Qx_FedItem* Qx_Network::createFederate(int) { return NULL; }
FedTbl* Qx_Network::getFederateTbl() { return NULL; }
