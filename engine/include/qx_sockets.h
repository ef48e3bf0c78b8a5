#pragma once

// The LAN sockets of the simulation: the messages they carry, the generated socket table, the
// socket base of the generated classes and the sockets of the run, over POSIX sockets.

#include <string>
#include <vector>

#include "qx_scenarios.h"

namespace brx_engine {
struct SocketDef;
}

// A message of a socket: the user's message classes derive from it. Its bytes, from the start
// of the object to its size, are what a send puts on the wire.
class MsgData {
public:
    explicit MsgData(int bytes = sizeof(MsgData)) : size(bytes) {}
    int size;
    int source = 0;  // the sender's source id (0 none)
};

// A row of the generated socket table: used flag, socket id and name.
struct SocketTbl {
    int used;
    int id;
    const char* name;
};

// A socket of the LAN manager: the base of its generated class. A sending socket's tic sends;
// a receiving socket's get() runs once a cycle and each message that arrived is handed to
// get(MsgData*). It is opened from its record in the runtime copy and closed on init(CLEAN).
class Qx_Socket : public Qx_Base {
public:
    static constexpr int kBufferSize = 65536;

    explicit Qx_Socket(int id) : Qx_Base(0, id) {}
    ~Qx_Socket() override { close(); }

    void init(int phase, MData*) override
    {
        if (phase == CLEAN)
            close();
    }
    int tic() override = 0;
    virtual int get() = 0;
    virtual int get(MsgData* message) = 0;
    virtual void remove(Qx_Entity*) {}

    // The message's size bytes (at most the buffer's); the bytes sent or -1.
    int send(MsgData* message);
    // The bytes as one datagram (UDP) or on the connection (TCP); the bytes sent, or -1 when
    // the socket is not open, the length is not that of a buffer or the send failed.
    int send(const void* bytes, int length);
    // At once: the bytes of one message that arrived (UDP) or of what arrived (TCP) into the
    // buffer, at most length; 0 when nothing is pending, -1 when the socket is not open. A
    // datagram longer than length is dropped and counted.
    int receive(void* buffer, int length);

    // Opens the socket of the record: false (with the reason in the log) when it cannot.
    bool open(const brx_engine::SocketDef& record);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    bool receives() const { return receives_; }
    // The messages dropped for their length.
    long dropped() const { return dropped_; }
    // Hands every message that arrived to get(MsgData*), then runs get().
    void pump();

    void setEvent(Event* event) { event_ = event; }
    void clearEvent() { event_ = nullptr; }
    Event* getEvent() const { return event_; }

private:
    // The accepted connection of a listening TCP socket, taken when one waits.
    int connection();

    int fd_ = -1;
    int peer_ = -1;  // a listening TCP socket's accepted connection
    bool tcp_ = false;
    bool receives_ = false;
    bool listening_ = false;
    long dropped_ = 0;
    unsigned char to_[16] = {};  // the UDP destination address
    Event* event_ = nullptr;
    std::vector<unsigned char> buffer_;
};

class Qx_Network;

// The sockets of the run, made from the generated table and opened from the runtime copy.
class Qx_Sockets {
public:
    Qx_Sockets() = default;
    Qx_Sockets(const Qx_Sockets&) = delete;
    Qx_Sockets& operator=(const Qx_Sockets&) = delete;
    ~Qx_Sockets() { clear(); }

    // Makes and opens the sockets once and runs their INIT; nothing before the networks are made.
    void connect();
    // Sending sockets' tic, receiving sockets' messages.
    void tic();
    // Deletes them: each one's destructor runs its CLEAN and closes it.
    void clear()
    {
        for (Qx_Socket* socket : sockets)
            delete socket;
        sockets.clear();
    }
    int count() const { return static_cast<int>(sockets.size()); }
    Qx_Socket* find(const char* name);

    std::vector<Qx_Socket*> sockets;  // owned
};
