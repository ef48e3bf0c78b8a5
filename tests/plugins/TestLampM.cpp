// The data library of the example sprite plug-in TestLamp, each call recorded. Its managers are
// plain records of its own; BRX_LAMP_SPRITES makes them sprite managers (LampSprites.h), whose
// classes the program that loads it holds. BRX_LAMP_NO_FACTORY builds it without dataFactory,
// BRX_LAMP_THROWS with a dataFactory that throws.

#include <cstring>
#include <stdexcept>

#include "GuiEntries.h"
#include "PluginRecord.h"
#include "plugins/sdk/brx_addon.h"

#ifdef BRX_LAMP_SPRITES
#include "LampSprites.h"
using LampManager = LampMgr;
#else
struct LampManager {
    char name[80];
};
#endif

BRX_PLUGIN_DECLARE()

#ifndef BRX_LAMP_NO_FACTORY
BRX_PLUGIN_EXPORT void* dataFactory(const char* name, void* context1, void* context2)
{
#ifdef BRX_LAMP_THROWS
    throw std::runtime_error("no lamp today");
#endif
    auto* manager = new LampManager;
    std::snprintf(manager->name, sizeof manager->name, "%s", name);
    recordLine("dataFactory %s %p %p -> %p", name, context1, context2, static_cast<void*>(manager));
    return manager;
}
#endif

BRX_PLUGIN_EXPORT void dataClean(void* manager)
{
    recordLine("dataClean %p", manager);
    delete static_cast<LampManager*>(manager);
}


// Run when the library is released.
__attribute__((destructor)) static void released()
{
    recordLine("released data library");
}
