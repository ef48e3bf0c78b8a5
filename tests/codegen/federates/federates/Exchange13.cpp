// A federate of the RTI 1.3 interface around the generated header, the ambassador's functions
// and the FedItem classes (GENERATED). The database's Entity class, the scenario with its
// catalog and the engine's controller stand in here; the first argument names the scene main
// plays, which prints what the FedItem of id 2 did.

#include <cstdio>
#include <cstring>
#include <string>

#include GENERATED

Entity::Entity(const char* catalog, const char* name) : Qx_Entity(TT_Entity, 0)
{
    setName(name ? name : catalog);
}

// The engine's controller and entities, as far as the FedItem goes.
Qx_RTC* qx_rtc = NULL;
FILE* fout = NULL;
BrindlexAmbassador* qx_amb = NULL;
Qx_RTC::Qx_RTC() : network_(new Qx_Network) { networks = network_.get(); }
Qx_RTC::~Qx_RTC() {}
int Qx_RTC::getSimMode() const { return RTC_Started; }
void Qx_RTC::timeStart() {}
Qx_Scenario::~Qx_Scenario() {}
Qx_Entity::~Qx_Entity() {}
void* brx_engine::InRunBlocks::operator new(std::size_t size) { return ::operator new(size); }
void brx_engine::InRunBlocks::operator delete(void* object, std::size_t) { ::operator delete(object); }
void Qx_Entity::remove() { std::printf("entity %s removed\n", getName()); }
void Qx_SimEvents::push(const char*, const char*, const void*, int) {}

namespace {

// A discovered instance of Car: a new entity from the default catalog, found again by focusOn,
// removed when the engine hands the instance's removal over.
int discoverAndFocus(FedS_Watch& watch)
{
    const RTI::ObjectHandle handle = 7;
    Qx_Entity* made = watch.discover(handle, qx_amb->_sOcar.Id, (char*)"Truck");
    std::printf("discovered %s, users %d, external %d, paired %d\n", made ? made->getName() : "none",
                watch.getUsedByList().nbElem(), made ? made->isExternal() : -1, qx_amb->_sOcar.instances.nb());
    RTI::ObjectHandle again = handle;
    watch.focusOn(21, &again);
    watch.subscribe(21, NULL);
    std::printf("focused %d\n", watch.entity != NULL && watch.entity == made);
    // The engine's hand-over of a removed instance, through the base class.
    Qx_FedItem& item = watch;
    const int removed = item.removeInstance(handle);
    std::printf("handed over %d, paired %d\n", removed, qx_amb->_sOcar.instances.nb());
    std::printf("again %d\n", item.removeInstance(handle));
    return made ? 0 : 1;
}

// An unknown instance: focusOn reports it, subscribe copes with no entity and no model, remove
// finds nothing.
int unknown(FedS_Watch& watch)
{
    RTI::ObjectHandle stranger = 99;
    watch.focusOn(21, &stranger);
    std::fflush(stdout);
    watch.subscribe(22, NULL);
    watch.subscribe(21, NULL);
    std::printf("remove %d\n", watch.remove(stranger));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string scene = argc > 1 ? argv[1] : "";
    Qx_RTC rtc;
    qx_rtc = &rtc;
    Qx_Scenario scenario(0);
    rtc.scenario = &scenario;
    Entity* catalog = new Entity("default", "default");
    scenario.catalog.addElem(catalog);
    // Left to the end of the process: its cleaning is the connection's.
    qx_amb = new BrindlexAmbassador;
    qx_amb->_sOcar.Id = 3;
    FedS_Watch watch(2);
    watch.init(INIT, NULL);
    if (scene == "discover")
        return discoverAndFocus(watch);
    if (scene == "unknown")
        return unknown(watch);
    return 2;
}
