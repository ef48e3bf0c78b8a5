#pragma once

// OpenRTI's rtinode on a free port of loopback, for the federates the tests run on it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "FederateCompile.h"
#include "RunProgram.h"

// A port of loopback that was free a moment ago.
inline int freePort()
{
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(sock);
    return port;
}

inline bool accepts(int port)
{
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(sock);
    return connected;
}

// The rtinode of the test, on a free loopback port: ended with its process group.
class RtiNode {
public:
    explicit RtiNode(const std::string& log)
        : port_(freePort()),
          pid_(port_ > 0 ? spawnProgram({rtiPrefix() + "/bin/rtinode", "-i", "127.0.0.1:" + std::to_string(port_)},
                                        {.ownGroup = true, .output = log.c_str(), .errors = log.c_str(),
                                         .environment = {"LD_LIBRARY_PATH=" + rtiLib()}})
                         : -1)
    {
    }
    ~RtiNode() { stop(); }
    RtiNode(const RtiNode&) = delete;
    RtiNode& operator=(const RtiNode&) = delete;

    // Whether the node takes connections within the time-out.
    bool listening() const { return pid_ > 0 && waitUntil(30, [&] { return accepts(port_); }); }
    int port() const { return port_; }
    // The federation's name that reaches the node: "rti://127.0.0.1:PORT/<name>".
    std::string federation(const std::string& name) const
    {
        return "rti://127.0.0.1:" + std::to_string(port_) + "/" + name;
    }
    void stop()
    {
        if (pid_ > 0)
            endProcessGroup(pid_);
        pid_ = -1;
    }

private:
    int port_;
    pid_t pid_;
};
