/*
 * Fetches a URL over TLS and stores the reply's body in a file. httpGetToFile leads the way:
 * parseUrl splits the address, fetch connects and runs a TlsSession through handshake, write and
 * readAll in that order, and storeFile puts the body in place. Connecting has one time limit and
 * everything after it another, each kept as a deadline that the waits count down to. Failures
 * travel up as empty strings or false, with a separate flag for a timeout, and end as 0 or -1. The
 * host, limits and authorities come from the one settings object behind tileClientSettings.
 */
#include "map/TileClient.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace {

constexpr unsigned short kTlsPort = 443;
constexpr std::size_t kNoTileBody = 1033;
constexpr std::string_view kSecureScheme = "https://";
constexpr std::string_view kPlainScheme = "http://";

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline)
{
    // Rounded up: a wait that ends is at the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // 0 means that the deadline has passed. With 0.3 ms left the result is 1, so a last short wait
    // still takes place.
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until the socket is ready for the events; false at the deadline or on an error.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    pollfd entry{fd, events, 0};
    for (;;) {
        // Worked out again on each round, so that signals which interrupt poll cannot stretch the
        // wait.
        const int ms = msLeft(deadline);
        if (ms == 0)
            return false;
        const int ready = poll(&entry, 1, ms);
        // Ready also covers an error or a hang-up on the socket; the caller's next call on it
        // brings that to light.
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Owns the descriptor and closes it once, which is why it cannot be copied. It may hold -1 when
// connecting failed.
class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// A non-blocking connect to one address, finished within the deadline.
int connectAddress(const addrinfo& address, Clock::time_point deadline)
{
    // The socket stays non-blocking after the connect. TlsSession relies on this: send and recv
    // return at once and the waiting is done in waitFor, under the deadline.
    const int fd = socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0)
        return -1;
    if (connect(fd, address.ai_addr, address.ai_addrlen) == 0)
        return fd;
    int error = errno;
    if (error == EINPROGRESS && waitFor(fd, POLLOUT, deadline)) {
        socklen_t length = sizeof error;
        // A socket becomes writable when the connect ends, whether it worked or not; SO_ERROR
        // tells which.
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
            return fd;
    }
    close(fd);
    return -1;
}

struct SslFree {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};

// A TLS session over a connected socket. OpenSSL works on memory buffers; this class moves
// their bytes over the socket itself, so that every send has MSG_NOSIGNAL and every wait the
// deadline.
class TlsSession {
public:
    TlsSession(int fd, Clock::time_point deadline) : fd_(fd), deadline_(deadline) {}

    bool handshake(const std::string& name, const std::string& authorities)
    {
        context_.reset(SSL_CTX_new(TLS_client_method()));
        if (!context_)
            return false;
        SSL_CTX_set_min_proto_version(context_.get(), TLS1_2_VERSION);
        // With SSL_VERIFY_PEER a client handshake fails when the server's certificate cannot be
        // verified.
        SSL_CTX_set_verify(context_.get(), SSL_VERIFY_PEER, nullptr);
        // Without a file of authorities, OpenSSL's default locations are used.
        const int loaded = authorities.empty()
                               ? SSL_CTX_set_default_verify_paths(context_.get())
                               : SSL_CTX_load_verify_locations(context_.get(), authorities.c_str(), nullptr);
        if (loaded != 1)
            return false;
        ssl_.reset(SSL_new(context_.get()));
        if (!ssl_)
            return false;
        BIO* in = BIO_new(BIO_s_mem());
        BIO* out = BIO_new(BIO_s_mem());
        if (!in || !out) {
            // Either pointer may be null here, which BIO_free accepts.
            BIO_free(in);
            BIO_free(out);
            return false;
        }
        // From here on the session owns both buffers and frees them with itself; in_ and out_ are
        // only borrowed.
        SSL_set_bio(ssl_.get(), in, out);
        in_ = in;
        out_ = out;
        // Must come before SSL_connect: the server name goes out in the first message, and the
        // expected name is checked while the certificate is verified.
        if (!verifyName(name))
            return false;
        for (;;) {
            const int result = SSL_connect(ssl_.get());
            // Sent before the result is looked at: a call that wants input has usually just
            // written the message the server must answer, and the last call may leave bytes to
            // send too.
            if (!flush())
                return false;
            if (result == 1)
                return SSL_get_verify_result(ssl_.get()) == X509_V_OK;
            if (!await(result))
                return false;
        }
    }

    bool write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            // After an incomplete call the loop comes back with the same bytes, as OpenSSL
            // requires for a repeated write.
            const int result = SSL_write(ssl_.get(), bytes.data(), static_cast<int>(bytes.size()));
            if (!flush())
                return false;
            if (result > 0)
                bytes.remove_prefix(static_cast<size_t>(result));
            else if (!await(result))
                return false;
        }
        return true;
    }

    // Reads until the server ends the session. false on an error, at the deadline or past the
    // cap; closedCleanly tells whether the server said the end (else the connection just closed).
    bool readAll(std::string& reply, std::size_t cap, bool& closedCleanly)
    {
        char chunk[16384];
        for (;;) {
            const int result = SSL_read(ssl_.get(), chunk, sizeof chunk);
            if (result > 0) {
                reply.append(chunk, static_cast<size_t>(result));
                // Tested after the append, so reply may exceed the cap by up to one chunk before
                // the read is given up.
                if (reply.size() > cap)
                    return false;
                continue;
            }
            // The server sent its closing alert, so nothing was cut off at the end.
            if (SSL_get_error(ssl_.get(), result) == SSL_ERROR_ZERO_RETURN) {
                closedCleanly = true;
                return true;
            }
            if (!flush())
                return false;
            if (!await(result)) {
                closedCleanly = false;
                // True only when the connection closed without that alert. Whether the reply is
                // whole is then left to fetch, which compares lengths.
                return ended_;
            }
        }
    }

private:
    bool verifyName(const std::string& name)
    {
        in_addr v4;
        in6_addr v6;
        // A numeric address is matched against the addresses in the certificate and sent without a
        // server name, since that extension carries host names only.
        if (inet_pton(AF_INET, name.c_str(), &v4) == 1 || inet_pton(AF_INET6, name.c_str(), &v6) == 1)
            return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_.get()), name.c_str()) == 1;
        return SSL_set_tlsext_host_name(ssl_.get(), name.c_str()) == 1 && SSL_set1_host(ssl_.get(), name.c_str()) == 1;
    }

    // Sends what the session has written.
    bool flush()
    {
        char chunk[16384];
        int pending;
        // Reading takes the bytes out of the buffer, so after a failed send the session cannot go
        // on and must be dropped.
        while ((pending = BIO_read(out_, chunk, sizeof chunk)) > 0) {
            std::string_view bytes(chunk, static_cast<size_t>(pending));
            while (!bytes.empty()) {
                const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (sent > 0)
                    bytes.remove_prefix(static_cast<size_t>(sent));
                else if (sent < 0 && errno == EINTR)
                    continue;
                else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd_, POLLOUT, deadline_))
                    continue;
                else
                    return false;
            }
        }
        return true;
    }

    // After a call that did not complete: feeds the bytes the session waits for. false on an
    // error, at the deadline or when the connection closed (ended_).
    bool await(int result)
    {
        // Wanting input is the only state that can be mended here: output goes to a memory buffer
        // that grows, so the session does not wait for room to write.
        if (SSL_get_error(ssl_.get(), result) != SSL_ERROR_WANT_READ)
            return false;
        char chunk[16384];
        for (;;) {
            const ssize_t received = recv(fd_, chunk, sizeof chunk, 0);
            // One portion is enough; the caller repeats its call and comes back if the session
            // needs more.
            if (received > 0)
                return BIO_write(in_, chunk, static_cast<int>(received)) == static_cast<int>(received);
            if (received == 0) {
                ended_ = true;
                return false;
            }
            if (errno == EINTR)
                continue;
            if ((errno != EAGAIN && errno != EWOULDBLOCK) || !waitFor(fd_, POLLIN, deadline_))
                return false;
        }
    }

    int fd_;
    Clock::time_point deadline_;
    std::unique_ptr<SSL_CTX, SslFree> context_;
    std::unique_ptr<SSL, SslFree> ssl_;
    BIO* in_ = nullptr;
    BIO* out_ = nullptr;
    bool ended_ = false;
};

// "name:port" split; the TLS port when the host names none.
bool splitHost(const std::string& host, std::string& name, unsigned short& port)
{
    name = host;
    port = kTlsPort;
    const size_t colon = host.rfind(':');
    // No colon means no port. More than one is taken as an IPv6 address and kept whole, with the
    // TLS port.
    if (colon == std::string::npos || host.find(':') != colon)
        return true;
    name = host.substr(0, colon);
    const char* first = host.data() + colon + 1;
    const char* last = host.data() + host.size();
    auto [end, error] = std::from_chars(first, last, port);
    // The port must be all digits and fit 16 bits: "tiles:8443" passes, while "tiles:",
    // "tiles:84x", "tiles:70000" and "tiles:0" fail.
    return error == std::errc() && end == last && port != 0;
}

bool isStatus200(std::string_view reply)
{
    if (!reply.starts_with("HTTP/"))
        return false;
    const size_t space = reply.find(' ');
    if (space == std::string_view::npos)
        return false;
    // Four characters are taken so that the one after the code can be checked: "200 " passes and
    // "2001" does not.
    const std::string_view code = reply.substr(space + 1, 4);
    return code.starts_with("200") && (code.size() == 3 || code[3] == ' ' || code[3] == '\r' || code[3] == '\n');
}

// The Content-Length of a header, or -1.
long long contentLength(std::string_view header)
{
    constexpr std::string_view kName = "content-length:";
    for (size_t start = 0; start < header.size();) {
        size_t end = header.find('\n', start);
        if (end == std::string_view::npos)
            end = header.size();
        std::string_view line = header.substr(start, end - start);
        start = end + 1;
        // The length test keeps the comparison inside the line, which has no terminating zero.
        if (line.size() <= kName.size() || strncasecmp(line.data(), kName.data(), kName.size()) != 0)
            continue;
        line.remove_prefix(kName.size());
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        long long value = -1;
        // Parsing stops at the first character that is no digit, so "512\r" gives 512. Without
        // digits, or with a number too large, value stays -1. The first matching line decides.
        std::from_chars(line.data(), line.data() + line.size(), value);
        return value;
    }
    return -1;
}

// The reply over a TLS session; empty when it could not be had whole, with timedOut set when the
// server did not answer in time.
std::string fetch(const ParsedUrl& url, bool& timedOut)
{
    const TileClientSettings& settings = tileClientSettings();
    std::string name;
    unsigned short port;
    if (!url.secure || !splitHost(url.host, name, port))
        return {};
    const auto start = Clock::now();
    const Socket socket(connectTcp(name.c_str(), port, settings.connectTimeoutMs));
    if (socket.fd() < 0) {
        // A refusal that comes early is an ordinary failure; only one that used up the allowed
        // time counts as a timeout.
        timedOut = Clock::now() - start >= std::chrono::milliseconds(settings.connectTimeoutMs);
        return {};
    }
    // The reply's time starts after the connect and covers handshake, request and reading
    // together.
    const auto deadline = Clock::now() + std::chrono::milliseconds(settings.replyTimeoutMs);
    TlsSession session(socket.fd(), deadline);
    // With HTTP/1.0 the server ends the connection after its reply, which is the end readAll waits
    // for.
    const std::string request = "GET " + url.path + " HTTP/1.0\r\nHost: " + url.host + "\r\n\r\n";
    std::string reply;
    bool clean = false;
    if (!session.handshake(name, settings.authorities) || !session.write(request) ||
        !session.readAll(reply, settings.maxReply, clean)) {
        // OpenSSL keeps errors in a queue per thread that SSL_get_error also consults, so
        // leftovers could spoil the next session on this thread.
        ERR_clear_error();
        timedOut = Clock::now() >= deadline;
        return {};
    }
    const int header = headerLength(reply);
    if (header < 0)
        return {};
    // A body of another length than its header says was cut, however the session ended; without
    // the server's end of the session only that length tells a whole reply.
    const long long length = contentLength(std::string_view(reply).substr(0, static_cast<size_t>(header)));
    const auto body = static_cast<long long>(reply.size() - static_cast<size_t>(header));
    // A header that says 100 with a body of 60 is refused. Without a length the reply passes only
    // if the session was ended by the server.
    if (length != body && (length >= 0 || !clean))
        return {};
    return reply;
}

// The bytes into a temporary file beside path, then renamed over it.
bool storeFile(const std::string& path, std::string_view bytes)
{
    // Being in the same directory keeps the file on the same file system, where rename replaces
    // path in one step: a reader finds the old file or the complete new one. mkostemp writes the
    // unique letters into this string.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = true;
    while (ok && !bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0)
            bytes.remove_prefix(static_cast<size_t>(written));
        else
            ok = written < 0 && errno == EINTR;
    }
    // mkostemp makes the file readable by its owner only, so the mode is widened. ok stands last
    // here and below so that both calls run even after a failed write.
    ok = fchmod(fd, 0644) == 0 && ok;
    // close can report a write error that came late, so its result counts too.
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    unlink(temporary.c_str());
    return false;
}

} // namespace

TileClientSettings& tileClientSettings()
{
    // Set up once, at the first call; the environment variable is not read again after that. Later
    // changes go through the returned reference and apply to the fetches that follow.
    static TileClientSettings settings = [] {
        TileClientSettings initial;
        if (const char* host = std::getenv("BRINDLEX_TILE_HOST"); host && *host)
            initial.host = host;
        return initial;
    }();
    return settings;
}

ParsedUrl parseUrl(std::string_view url)
{
    ParsedUrl parsed;
    if (url.starts_with(kPlainScheme)) {
        url.remove_prefix(kPlainScheme.size());
    } else if (url.starts_with(kSecureScheme)) {
        url.remove_prefix(kSecureScheme.size());
        parsed.secure = true;
    }
    const size_t slash = url.find('/');
    if (slash == std::string_view::npos) {
        parsed.host = url;
        parsed.path = "/";
        return parsed;
    }
    parsed.host = url.substr(0, slash);
    parsed.path = url.substr(slash);
    parsed.last = parsed.path.substr(parsed.path.rfind('/') + 1);
    return parsed;
}

int headerLength(std::string_view reply)
{
    size_t end = reply.find("\r\n\r\n");
    if (end == std::string_view::npos)
        end = reply.find("\n\r\n\r");
    // The blank line is counted in, so the result is where the body starts: "HTTP/1.0 200
    // OK\r\n\r\n" gives 15 + 4 = 19.
    return end == std::string_view::npos ? -1 : static_cast<int>(end + 4);
}

int connectTcp(const char* host, unsigned short port, int timeoutMs)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host, service.c_str(), &hints, &found) != 0)
        return -1;
    // One deadline for all addresses together, counted from the end of the name lookup.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int fd = -1;
    // Addresses are tried in the order given, IPv4 or IPv6, until one connects. The caller owns
    // the descriptor returned.
    for (const addrinfo* address = found; address && fd < 0; address = address->ai_next)
        fd = connectAddress(*address, deadline);
    freeaddrinfo(found);
    return fd;
}

int httpGetToFile(const char* url, const char* file)
{
    bool timedOut = false;
    const std::string reply = fetch(parseUrl(url ? url : ""), timedOut);
    // Tested before the empty reply, because a timeout leaves the reply empty as well. Returns are
    // 1 for a stored file, 0 for no tile or a failure, -1 for a timeout.
    if (timedOut)
        return -1;
    if (reply.empty() || !isStatus200(reply))
        return 0;
    // fetch returns a non-empty reply only when it found the header's end, so headerLength cannot
    // be -1 here.
    const std::string_view body = std::string_view(reply).substr(static_cast<size_t>(headerLength(reply)));
    // A body of exactly kNoTileBody bytes counts as no tile even with status 200, and file is left
    // as it was.
    if (body.empty() || body.size() == kNoTileBody)
        return 0;
    return storeFile(file, body) ? 1 : 0;
}

int fetchTile(const char* pathAndQuery, const char* file)
{
    // pathAndQuery must begin with "/", or its text runs into the host name: "tiles" and "a.png"
    // would become the host "tilesa.png". Null asks for "/".
    const std::string url = "https://" + tileClientSettings().host + (pathAndQuery ? pathAndQuery : "");
    return httpGetToFile(url.c_str(), file);
}
