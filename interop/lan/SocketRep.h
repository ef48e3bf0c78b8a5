#pragma once

// Not built yet: the socket of the LAN manager, as far as the networks section makes it: a name, an id and a
// position. It is neither drawn nor written; its subsystem replaces it.

#include "database/UnbuiltObj.h"

class SocketRep final : public UnbuiltObj<SocketRep> {
public:
    static constexpr int kType = 54;

    explicit SocketRep(const char* name) : UnbuiltObj(kType, name) {}
};
