#pragma once

#include "interop/NetManager.h"

struct RuntimeMsg;

// The CIGI manager: the packets exchanged with the image generator.
class CigiList final : public NetManager {
public:
    CigiList();

    // The monitor record's highlight of a packet.
    int rtEnter(const RuntimeMsg* record) { return items.rtEnter(record); }
    int rtLeave(const RuntimeMsg* record) { return items.rtLeave(record); }

protected:
    // "LAN " and the image generator's address. Not built yet: the address of the settings.
    std::string titleText() const override { return "LAN "; }
};
