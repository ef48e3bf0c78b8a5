#pragma once

// A local HTTP server that answers every request with one canned reply, on the event loop of
// the test's thread. It keeps the head of each request it answered.

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CannedHttpServer {
public:
    CannedHttpServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                serve(socket);
        });
    }

    // The reply's status line after "HTTP/1.0 " and its body.
    void answer(std::string status, std::string body)
    {
        status_ = std::move(status);
        body_ = std::move(body);
    }
    // The reply's body is sent with no length and the connection kept open: a reply that
    // never ends.
    void keepOpen() { keepOpen_ = true; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/version.txt"; }

    // An address where nothing listens: the port of a server that was closed.
    static std::string refusedUrl()
    {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        const std::string url = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/version.txt";
        closed.close();
        return url;
    }

    std::vector<std::string> requests;
    // Called as each request's head has come in, before the reply.
    std::function<void()> onRequest;

private:
    void serve(QTcpSocket* socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray& head = heads_[socket];
            head += socket->readAll();
            const qsizetype end = head.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            requests.push_back(head.left(end).toStdString());
            heads_.erase(socket);
            if (onRequest)
                onRequest();
            const std::string length = keepOpen_ ? "" : "Content-Length: " + std::to_string(body_.size()) + "\r\n";
            const std::string reply = "HTTP/1.0 " + status_ + "\r\nContent-Type: text/plain\r\n" + length +
                                      "Connection: close\r\n\r\n" + body_;
            socket->write(reply.data(), qint64(reply.size()));
            if (!keepOpen_)
                socket->disconnectFromHost();
        });
    }

    QTcpServer server_;
    std::string status_ = "200 OK";
    std::string body_;
    bool keepOpen_ = false;
    std::map<QTcpSocket*, QByteArray> heads_;
};
