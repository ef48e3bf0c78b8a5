#pragma once

// Stand-in of the engine's STANAG 4586 message handler, after the edition's generated message
// classes: what the generated interface calls.

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtNetwork/QHostAddress>

#include "message.h"

namespace AccessAuthorized {
enum { RELINQUISH_HANDOVER = 3 };
}

class VSMAuthorisationResponse : public Message {
public:
    void encode(Buffer&) override {}
    bool decode(Buffer&) override { return true; }
    int access_authorized = 0;
};

class MessageHandler : public QObject {
public:
    explicit MessageHandler(QObject* parent) : QObject(parent) {}
    bool join_group(const QHostAddress&, unsigned short) { return true; }
    void leave_group(const QHostAddress&) {}
    void datagram_arrived() {}
    template <class T>
    void send_msg(QSharedPointer<T>, const QHostAddress&, unsigned short, int, int) {}
};
