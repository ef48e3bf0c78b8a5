#include "interop/lan/SocketList.h"

#include "core/Environment.h"

namespace {

const NetManager::Kind kLan = {86, "LAN", "SocketList", {"sockets.db", 54, "Sockets are read-only!"},
                               100, 190, 190, "Send", "Receive"};

}  // namespace

SocketList::SocketList() : NetManager(kLan) {}

std::string SocketList::titleText() const
{
    return std::string("LAN ") + getLocalIp();
}
