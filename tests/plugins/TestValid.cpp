// An example validation routine. Check records each call and, for a value check (134) of a set
// whose first value is 99, answers 1 with its message; notify records each call and answers 0.
// Built with BRX_VALID_CHECK_ONLY, the library has no notify call.

#include <cstdlib>

#include "PluginRecord.h"
#include "database/CIntfcItem.h"
#include "database/UsrInterface.h"
#include "plugins/sdk/brx_plugin.h"

BRX_PLUGIN_DECLARE()

BRX_VALID_CHECK(Check)
{
    recordLine("Check %ld %p %p %p", static_cast<long>(code), owner, values, argument);
    auto* set = static_cast<UsrInterface*>(values);
    CIntfcItem* first = set ? set->pick("", 0) : nullptr;
    if (code == 134 && argument && first && std::atoi(first->valueText()) == 99) {
        *static_cast<const char**>(argument) = "Value 99 is out of range";
        return 1;
    }
    return 0;
}

#ifndef BRX_VALID_CHECK_ONLY
BRX_VALID_NOTIFY(Notify)
{
    recordLine("Notify %p %p %p %ld", context, first, second, static_cast<long>(code));
    return 0;
}
#endif
