// The LAN sockets of the engine over POSIX sockets: TCP or UDP, unicast, multicast or
// broadcast, never blocking the cycle.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "qx_rtc.h"

namespace {

// Prints the text of the current errno, so it has to run before any call that may change it.
// Without fout it writes nothing.
void logSocket(const Qx_Socket& socket, const char* what)
{
    if (fout)
        std::fprintf(fout, "Socket %d: %s: %s\n", socket.getId(), what, std::strerror(errno));
}

// Adds O_NONBLOCK to the flags the descriptor already has; a failed F_GETFL ends here, before its
// -1 could be passed on as flags.
bool nonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

// Closes what was open, then sets the socket up for its role. A failure that ends the setup is
// logged and leaves the socket closed, so open() can be tried again. In record.cast, 1 joins a
// multicast group and 2 broadcasts.
bool Qx_Socket::open(const brx_engine::SocketDef& record)
{
    close();
    tcp_ = record.tcp;
    receives_ = record.receives;
    sockaddr_in at = {};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<uint16_t>(record.port));
    // A broadcast without an address goes to 255.255.255.255. A receiver of broadcasts does not
    // use this text, since anyAddress wins.
    const char* address = record.cast == 2 && record.ip.empty() ? "255.255.255.255" : record.ip.c_str();
    const bool anyAddress = receives_ && (record.ip.empty() || record.cast == 2);
    if (anyAddress)
        at.sin_addr.s_addr = htonl(INADDR_ANY);
    else if (inet_pton(AF_INET, address, &at.sin_addr) != 1) {
        // inet_pton() leaves errno alone for a malformed text, so EINVAL gives the log line a
        // fitting reason.
        errno = EINVAL;
        logSocket(*this, "the address is no IPv4 address");
        return false;
    }
    fd_ = ::socket(AF_INET, (tcp_ ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        logSocket(*this, "no socket");
        return false;
    }
    const int on = 1;
    bool ok = true;
    if (receives_) {
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // The multicast group stays in at for the membership below, while the socket itself binds
        // to all local interfaces.
        sockaddr_in bound = at;
        if (record.cast == 1)
            bound.sin_addr.s_addr = htonl(INADDR_ANY);
        ok = ::bind(fd_, reinterpret_cast<sockaddr*>(&bound), sizeof bound) == 0;
        if (ok && record.cast == 1) {
            ip_mreq group = {};
            group.imr_multiaddr = at.sin_addr;
            group.imr_interface.s_addr = htonl(INADDR_ANY);
            ok = setsockopt(fd_, IPPROTO_IP, IP_ADD_MEMBERSHIP, &group, sizeof group) == 0;
        }
        if (ok && tcp_)
            ok = ::listen(fd_, 1) == 0;
        listening_ = tcp_;
    } else if (tcp_) {
        // The descriptor still blocks here, so the result is final; on a non-blocking one
        // connect() would give EINPROGRESS and count as a failure.
        ok = ::connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    } else {
        if (record.cast == 2)
            ok = setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
        static_assert(sizeof to_ >= sizeof at);
        std::memcpy(to_, &at, sizeof at);
    }
    if (!ok || !nonBlocking(fd_)) {
        // Logged before close(), which could overwrite errno.
        logSocket(*this, receives_ ? "cannot listen" : "cannot reach its address");
        close();
        return false;
    }
    return true;
}

// Can be called repeatedly: both descriptors go back to -1, so none is closed twice.
void Qx_Socket::close()
{
    if (peer_ >= 0)
        ::close(peer_);
    if (fd_ >= 0)
        ::close(fd_);
    peer_ = fd_ = -1;
    listening_ = false;
}

int Qx_Socket::send(MsgData* message)
{
    return message ? send(message, message->size) : -1;
}

// Returns the bytes the system took, which over TCP may be fewer than length, or -1. As the
// descriptor does not block, a full send buffer also gives -1 instead of a wait.
int Qx_Socket::send(const void* bytes, int length)
{
    if (!isOpen() || !bytes || length <= 0 || length > kBufferSize)
        return -1;
    ssize_t sent;
    // Without MSG_NOSIGNAL, writing to a peer that has gone would raise SIGPIPE, which ends the
    // process by default.
    if (tcp_)
        sent = ::send(fd_, bytes, static_cast<size_t>(length), MSG_NOSIGNAL);
    else
        sent = ::sendto(fd_, bytes, static_cast<size_t>(length), 0, reinterpret_cast<const sockaddr*>(to_),
                        sizeof(sockaddr_in));
    return sent < 0 ? -1 : static_cast<int>(sent);
}

// The descriptor to read from: fd_ itself, or for a TCP listener its one accepted peer, -1 while
// nobody has connected. Further clients wait in the listen queue until receive() drops the peer.
int Qx_Socket::connection()
{
    if (peer_ < 0 && listening_) {
        // An accepted socket does not inherit O_NONBLOCK on Linux, so the flag is given again;
        // otherwise recv() could stall the cycle.
        peer_ = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (peer_ < 0)
            peer_ = -1;
    }
    return listening_ ? peer_ : fd_;
}

int Qx_Socket::receive(void* buffer, int length)
{
    if (!isOpen() || !buffer || length <= 0)
        return -1;
    const int from = connection();
    if (from < 0)
        return 0;
    if (tcp_) {
        const ssize_t got = ::recv(from, buffer, static_cast<size_t>(length), 0);
        if (got == 0 && listening_) {  // the peer left: the next one may connect
            ::close(peer_);
            peer_ = -1;
        }
        return got > 0 ? static_cast<int>(got) : 0;
    }
    // With a buffer of 100 bytes, a datagram of 150 answers 150, is counted in dropped_ and the
    // next one is read. An empty queue answers -1 and ends the loop with 0.
    for (;;) {
        // MSG_TRUNC answers the datagram's whole length: one longer than the buffer is dropped.
        const ssize_t got = ::recv(from, buffer, static_cast<size_t>(length), MSG_TRUNC);
        if (got < 0)
            return 0;
        if (got <= length)
            return static_cast<int>(got);
        ++dropped_;
    }
}

// Hands each message to get(message) until receive() has no more, then calls get() once, even if
// nothing arrived. The message lies in buffer_, which the next read overwrites.
void Qx_Socket::pump()
{
    buffer_.resize(kBufferSize);
    for (;;) {
        const int got = receive(buffer_.data(), kBufferSize);
        if (got <= 0)
            break;
        // The message's fields past what arrived read as zero.
        std::memset(buffer_.data() + got, 0, std::min<size_t>(sizeof(MsgData), kBufferSize - got));
        get(reinterpret_cast<MsgData*>(buffer_.data()));
    }
    get();
}

// ---------------------------------------------------------------------------------------

void Qx_Sockets::connect()
{
    Qx_Network* network = Qx_Base::network;
    // A filled list means an earlier call did the work, so nothing is created twice.
    if (!sockets.empty() || !network)
        return;
    for (SocketTbl* row = network->getSocketTbl(); row && row->used; ++row) {
        Qx_Socket* socket = network->createSocket(row->id);
        if (!socket)
            continue;
        socket->setName(row->name);
        // Listed before it is opened: a socket that fails to open still gets its init() and can be
        // found by name.
        sockets.push_back(socket);
        const brx_engine::SocketDef* record = network->db ? network->db->lan.socket(row->id) : nullptr;
        if (!record || !socket->open(*record)) {
            if (fout)
                std::fprintf(fout, "Socket <%s> is not open\n", row->name);
        }
        socket->init(INIT, NULL);
    }
}

void Qx_Sockets::tic()
{
    for (Qx_Socket* socket : sockets) {
        if (socket->receives())
            socket->pump();
        else
            socket->tic();
    }
}

// When names repeat, the first socket in table order is returned.
Qx_Socket* Qx_Sockets::find(const char* name)
{
    for (Qx_Socket* socket : sockets)
        if (SAMESTR(socket->getName(), name))
            return socket;
    return nullptr;
}
