#pragma once

#include <cstdio>

#include "interop/NetManager.h"

// The STANAG 4586 manager: the messages of the link.
class StnMsgList final : public NetManager {
public:
    StnMsgList();

    // Not built yet: the message definitions.
    bool isEmpty() const { return true; }
    void genStanag4586(FILE*, int) {}

protected:
    // Not built yet: the edition of the settings, so none is named.
    std::string titleText() const override { return "STANAG 4586 - No Edition"; }
};
