// A 1.3 federate of the generated header ("header.h") and ambassador functions
// ("functions.inc") from the including folder, driven through its entry points as the engine
// drives it. The engine's runtime is not linked: the few of its members the text calls are
// defined here. The argument names the play; it prints what the ambassador is left with.

#include "header.h"

#include "functions.inc"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// The engine's runtime, as far as the text calls it.
Qx_RTC::Qx_RTC() : network_(new Qx_Network) { networks = network_.get(); }
Qx_RTC::~Qx_RTC() {}
int Qx_RTC::getSimMode() const
{
    return RTC_Started;
}

void Qx_RTC::timeStart() {}
void Qx_SimEvents::push(const char*, const char*, const void*, int) {}
bool Qx_CycleRate::canCycle()
{
    return true;
}
void Qx_FedItems::start() {}
Qx_FedItem* Qx_FedItems::find(const char*)
{
    return nullptr;
}
void Qx_FedItems::publish(unsigned long, unsigned long, const char*) {}
void Qx_FedItems::discover(unsigned long, unsigned long, const char*) {}
void Qx_FedItems::remove(unsigned long) {}
void Qx_FedItems::subscribe(int, int, void*) {}
void Qx_FedItems::focusOn(int, int, void*) {}
void qxPause() {}
void qxYield() {}
// The texts are the program's until it ends.
char* strGetNew(int size)
{
    return static_cast<char*>(std::calloc(size + 1, 1));
}
char* strAlloc(const char* text)
{
    return strdup(text ? text : "");
}
char* strDup(const char* text)
{
    return strAlloc(text);
}
char* strAdd(const char* first, const char* second, const char* third)
{
    return strAlloc((std::string(first ? first : "") + (second ? second : "") + (third ? third : "")).c_str());
}

Qx_RTC* qx_rtc = nullptr;

namespace {

void show(const char* what, long value)
{
    std::printf("%s %ld\n", what, value);
    std::fflush(stdout);
}

RTI::ParameterHandleValuePairSet* parameters(int count)
{
    RTI::ParameterHandleValuePairSet* set = RTI::ParameterSetFactory::create(count);
    for (int at = 0; at < count; ++at)
        set->add(at + 1, "7", 1);
    return set;
}

RTI::AttributeHandleValuePairSet* attributes(int count)
{
    RTI::AttributeHandleValuePairSet* set = RTI::AttributeSetFactory::create(count);
    for (int at = 0; at < count; ++at)
        set->add(at + 1, "7", 1);
    return set;
}

// Every entry point once, as the engine calls them after a failed join.
void callEveryEntryPoint()
{
    BrindlexAmbassadorReset();
    for (int state : {RTC_Idle, RTC_Starting, RTC_Paused, RTC_Resuming, RTC_Stopping})
        BrindlexAmbassadorState(state);
    BrindlexAmbassadorReflect(1);
    BrindlexAmbassadorExport(nullptr);
    BrindlexAmbassadorExit();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string play = argv[1];
    Qx_RTC rtc;
    qx_rtc = &rtc;
    qx_amb = new BrindlexAmbassador();
    if (play == "idle") {
        // Before the join: no RTI call.
        BrindlexAmbassadorState(RTC_Idle);
        show("enabled", qx_amb->_enabled);
        BrindlexAmbassadorExit();
    } else if (play == "refused") {
        BrindlexAmbassadorInit();
        show("ambassador", qx_amb != NULL);
        callEveryEntryPoint();
        show("ambassador", qx_amb != NULL);
    } else if (play == "send") {
        BrindlexAmbassadorInit();
        std::unique_ptr<RTI::ParameterHandleValuePairSet> none(parameters(0)), two(parameters(2));
        std::unique_ptr<RTI::AttributeHandleValuePairSet> values(attributes(1));
        qx_amb->sendInteraction(2, 21, none.get());
        qx_amb->sendInteraction(2, 21, two.get());
        qx_amb->sendInteraction(3, 31, two.get());
        // The subscriber's id, then the publisher's without a registered instance.
        qx_amb->updateObject(3, 31, nullptr, values.get());
        qx_amb->updateObject(1, 11, nullptr, values.get());
        BrindlexAmbassadorState(RTC_Idle);
        BrindlexAmbassadorState(RTC_Stopping);
        BrindlexAmbassadorExit();
    } else if (play == "reflect") {
        BrindlexAmbassadorInit();
        BrindlexAmbassadorReflect(1);
        show("inside", qx_amb->_insideReflect);
        BrindlexAmbassadorExport(nullptr);
        BrindlexAmbassadorReflect(0);
        BrindlexAmbassadorExit();
    }
    show("ambassador at the end", qx_amb != NULL);
    return 0;
}
