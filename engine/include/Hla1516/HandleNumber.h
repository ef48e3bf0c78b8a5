#pragma once

// A handle of the 1516 and 1516-2010 interfaces as the integer the runtime keeps for it (the handle table of
// Qx_FedItem, trace lines): 0 for an invalid handle, a number of its own from 1 on for each
// valid one.

#include <RTI/Handle.h>

template <class Handle>
unsigned long handleNumber(Handle const& handle)
{
    if (!handle.isValid())
        return 0;
    const auto code = handle.encode();
    const unsigned char* bytes = static_cast<const unsigned char*>(code.data());
    unsigned long value = 0;
    for (unsigned long i = 0; i < code.size(); ++i)
        value = value << 8 | bytes[i];
    return value + 1;
}
