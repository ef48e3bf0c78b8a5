#pragma once

#include "interop/NetManager.h"

// The DIS manager: the PDUs the simulation exchanges.
class PduList final : public NetManager {
public:
    static constexpr int kItemType = 55;

    PduList();

    // Not built yet: the DIS panel; nothing is drawn.
    void drawPanel(Canvas*, float) override {}
};
