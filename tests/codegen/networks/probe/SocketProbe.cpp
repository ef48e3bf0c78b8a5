// A receiving socket of the engine read by hand on a port of the loopback address: nothing is
// pending at first, then a datagram longer than the buffer is dropped and counted and the next
// one, which fits, is read.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <qx_rtc.h>

class Probe : public Qx_Socket {
public:
    Probe() : Qx_Socket(1) {}
    int tic() override { return DONE; }
    int get() override { return 0; }
    int get(MsgData*) override { return DONE; }
};

int main(int argc, char** argv)
{
    const int port = std::atoi(argv[1]);
    brx_engine::SocketDef record;
    record.tcp = false;
    record.receives = true;
    record.ip = "127.0.0.1";
    record.port = port;
    Probe probe;
    if (!probe.open(record))
        return 2;
    char buffer[16];
    std::printf("idle %d\n", probe.receive(buffer, sizeof buffer));
    const int out = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    const char big[100] = {};
    const char small[10] = "fits";
    sendto(out, big, sizeof big, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    sendto(out, small, sizeof small, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    // The datagrams arrive soon on the loopback interface: looked for during 5 s at most.
    int got = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (got == 0 && std::chrono::steady_clock::now() < end)
        got = probe.receive(buffer, sizeof buffer);
    std::printf("got %d <%s> dropped %ld\n", got, buffer, probe.dropped());
    return 0;
}
