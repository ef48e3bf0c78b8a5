#pragma once

#include "interop/NetManager.h"

// The LAN manager: the sockets that the simulation sends and receives through.
class SocketList final : public NetManager {
public:
    SocketList();

    // Not disabled, with a socket, and connecting before the start. Not built yet: the
    // sockets' settings; none connects.
    bool connectsBeforeStart() const { return false; }

protected:
    // "LAN " and the machine's address.
    std::string titleText() const override;
};
