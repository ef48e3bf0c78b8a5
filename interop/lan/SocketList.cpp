#include "interop/lan/SocketList.h"

#include "core/Environment.h"

namespace {

const NetManager::Kind kLan = {86, "LAN", "SocketList", {"sockets.db", 54, "Sockets are read-only!"},
                               100, 190, 190, "Send", "Receive"};

}  // namespace

SocketList::SocketList() : NetManager(kLan) {}

// The address is looked up once: a lookup at every paint would ask the system each time.
std::string SocketList::titleText() const
{
    static const std::string address = getLocalIp();
    return "LAN " + address;
}
