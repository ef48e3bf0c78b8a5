#pragma once

// The LAN part of the runtime copy, which the engine's sockets open from.

#include <string>
#include <vector>

namespace brx_engine {

// A LAN socket of the runtime copy: id, name, protocol, direction, address kind (0 unicast,
// 1 multicast, 2 broadcast), address and port.
struct SocketDef {
    int id = 0;
    std::string name;
    bool tcp = true;
    bool receives = false;
    int cast = 0;
    std::string ip;
    int port = 0;
};

// The LAN settings of the runtime copy: the source id stamped on the messages sent (0 none),
// whether received messages of that source are dropped, when the sockets connect (0 before the
// start, 1 at the start, 2 by the user's code) and the enabled sockets.
struct LanDef {
    int source_id = 0;
    int filter_out = 0;
    int connect_mode = 1;
    std::vector<SocketDef> sockets;

    const SocketDef* socket(int id) const
    {
        for (const SocketDef& held : sockets)
            if (held.id == id)
                return &held;
        return nullptr;
    }
};

} // namespace brx_engine
