#pragma once

// A 1516 handle as the integer the engine keeps instances and classes by: 0 for an invalid
// handle, else the number its encoded bytes make, plus one.

#include <RTI/RTI1516.h>

template <class Handle>
unsigned long handleNumber(Handle const& handle)
{
    if (!handle.isValid())
        return 0;
    const rti1516::VariableLengthData code = handle.encode();
    const unsigned char* bytes = static_cast<const unsigned char*>(code.data());
    unsigned long value = 0;
    for (unsigned long i = 0; i < code.size(); ++i)
        value = value << 8 | bytes[i];
    return value + 1;
}
