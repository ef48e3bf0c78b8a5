/*
 * Gives the generated message classes enough to compile and link against, with no real coding
 * behind it. A generated class derives from the message base, sets its version and number in its
 * constructor, and passes its fields one by one to the buffer's push and read calls.
 */
#pragma once

// Stand-in of the engine's STANAG 4586 message base: what the generated message classes call.

#include <cstdint>
#include <cstring>

#include "data_types.h"

// The templates accept a value of any type, so a compile checks that a coder's name exists, not
// that it suits the field. Reads report success and leave their argument as it was.
class Buffer {
public:
    template <class T> void push_byte(const T&) {}
    template <class T> void push_int8(const T&) {}
    template <class T> void push_int16(const T&) {}
    template <class T> void push_int24(const T&) {}
    template <class T> void push_int32(const T&) {}
    template <class T> void push_int40(const T&) {}
    template <class T> void push_int48(const T&) {}
    template <class T> void push_int56(const T&) {}
    template <class T> void push_int64(const T&) {}
    template <class T> void push_float(const T&) {}
    template <class T> void push_double(const T&) {}
    template <class T> void push_string(const T&) {}
    template <class T> bool read_byte(T&) { return true; }
    template <class T> bool read_int8(T&) { return true; }
    template <class T> bool read_int16(T&) { return true; }
    template <class T> bool read_int24(T&) { return true; }
    template <class T> bool read_int32(T&) { return true; }
    template <class T> bool read_int40(T&) { return true; }
    template <class T> bool read_int48(T&) { return true; }
    template <class T> bool read_int56(T&) { return true; }
    template <class T> bool read_int64(T&) { return true; }
    template <class T> bool read_float(T&) { return true; }
    template <class T> bool read_double(T&) { return true; }
    template <class T> bool read_string(T&) { return true; }
};

class Message {
public:
    virtual ~Message() = default;
    // Pure virtual, so a generated class that lacks either coder can't be instantiated by the
    // builder.
    virtual void encode(Buffer&) = 0;
    virtual bool decode(Buffer&) = 0;
    unsigned short type() const { return msg_type; }

    // Has no initial value here; the generated constructors fill it.
    IddVersion msg_version;
    unsigned short msg_type = 0;
};
