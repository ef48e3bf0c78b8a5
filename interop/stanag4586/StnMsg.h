#pragma once

// Not built yet: the message of the STANAG 4586 manager, as far as the networks section makes it: a name, an id, a
// position and the definition it uses. It is neither drawn nor written; its subsystem replaces it.

#include "database/UnbuiltObj.h"

class StnDef;

class StnMsg final : public UnbuiltObj<StnMsg> {
public:
    static constexpr int kType = 125;

    explicit StnMsg(const char* name) : UnbuiltObj(kType, name) {}

    StnDef* def = nullptr;
};
