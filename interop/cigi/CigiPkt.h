#pragma once

// Not built yet: the packet of the CIGI manager, as far as the networks section makes it: a name, an id and a
// position. It is neither drawn nor written; its subsystem replaces it.

#include "database/UnbuiltObj.h"

class CigiPkt final : public UnbuiltObj<CigiPkt> {
public:
    static constexpr int kType = 127;

    explicit CigiPkt(const char* name) : UnbuiltObj(kType, name) {}
};
