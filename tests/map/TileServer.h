#pragma once

// A tile server on the loopback interface: TLS with the test certificate, on a thread of its own
// and an ephemeral port. Each connection's request is kept, then answered the way the test set.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/ssl.h>

#include "TestPaths.h"


class TileServer {
public:
    enum class Ending {
        Closed,   // the reply, then the end of the session
        Cut,      // the reply, then the connection dropped without the end of the session
        Silent,   // no reply at all, until the client gives up
    };

    explicit TileServer(const char* address = "127.0.0.1") : address_(address)
    {
        context_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_file(context_, fixturePath("/map/tls/server.pem").c_str(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(context_, fixturePath("/map/tls/server.key").c_str(), SSL_FILETYPE_PEM);
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in bound{};
        bound.sin_family = AF_INET;
        inet_pton(AF_INET, address_.c_str(), &bound.sin_addr);
        bind(listener_, reinterpret_cast<sockaddr*>(&bound), sizeof bound);
        listen(listener_, 8);
        socklen_t length = sizeof bound;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &length);
        port_ = ntohs(bound.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~TileServer()
    {
        stop_ = true;
        thread_.join();
        close(listener_);
        SSL_CTX_free(context_);
    }
    TileServer(const TileServer&) = delete;
    TileServer& operator=(const TileServer&) = delete;

    // The raw bytes of every reply, status line and header included.
    void answer(std::string reply, Ending ending = Ending::Closed)
    {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
        ending_ = ending;
    }
    // "<address>:<port>".
    std::string host() const { return address_ + ":" + std::to_string(port_); }
    std::vector<std::string> requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int connections() const { return connections_; }

    // A status-200 reply with a body of n bytes.
    static std::string okReply(std::size_t n, char fill = 'j')
    {
        return "HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\n\r\n" + std::string(n, fill);
    }

private:
    void run()
    {
        // A client that hangs up while a reply is written must not stop the test program.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        while (!stop_) {
            pollfd entry{listener_, POLLIN, 0};
            if (poll(&entry, 1, 20) <= 0)
                continue;
            const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            ++connections_;
            serve(fd);
            close(fd);
        }
    }

    void serve(int fd)
    {
        timeval limit{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        SSL* ssl = SSL_new(context_);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
            std::string request;
            char chunk[4096];
            int n;
            while (request.find("\r\n\r\n") == std::string::npos && (n = SSL_read(ssl, chunk, sizeof chunk)) > 0)
                request.append(chunk, static_cast<size_t>(n));
            std::string reply;
            Ending ending;
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
                reply = reply_;
                ending = ending_;
            }
            if (ending == Ending::Silent) {
                while (!stop_ && SSL_read(ssl, chunk, sizeof chunk) > 0) {
                }
            } else {
                SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
                if (ending == Ending::Closed)
                    SSL_shutdown(ssl);
            }
        }
        SSL_free(ssl);
    }

    std::string address_;
    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::string reply_ = okReply(1032);
    Ending ending_ = Ending::Closed;
    std::thread thread_;
};
