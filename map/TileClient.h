#pragma once

// The download client of the web map tiles: one HTTP/1.0 GET over TLS a tile, synchronous, with
// time-outs and a reply size cap. The request carries the service token, so it never goes out
// in clear: the server's certificate and host name are verified, and the port is 443 unless the
// host names another ("host:port").

#include <cstddef>
#include <string>
#include <string_view>

struct TileClientSettings {
    // The host of the tile service; BRINDLEX_TILE_HOST names another.
    std::string host = "ecn.t0.tiles.virtualearth.net";
    // A file of the certificate authorities to trust; "" for the system's.
    std::string authorities;
    int connectTimeoutMs = 5000;
    // The whole exchange: handshake, request and reply.
    int replyTimeoutMs = 10000;
    std::size_t maxReply = std::size_t{4} << 20;
};

// The program's settings of the client. Main thread only, while no tile is being fetched
// (WebMapTiles::stopFetches).
TileClientSettings& tileClientSettings();

struct ParsedUrl {
    bool secure = false;  // the URL began with "https://"
    std::string host;     // with its ":port" when it names one
    std::string path;     // "/" when the URL has none
    std::string last;     // the part of the path after its last '/'
};

// "http://" or "https://" dropped, then host up to the first '/', path from it.
ParsedUrl parseUrl(std::string_view url);

// The bytes up to and including the blank line that ends the reply's header ("\r\n\r\n", else
// "\n\r\n\r"); -1 when there is none.
int headerLength(std::string_view reply);

// A socket connected to host at port within the time-out (every address getaddrinfo gives is
// tried in turn); -1 when none could be reached.
int connectTcp(const char* host, unsigned short port, int timeoutMs);

// Fetches an "https://" URL and stores the body of a complete status-200 reply in file, through
// a temporary file in the same folder; a body of exactly 1033 bytes is the service's "no tile",
// and an empty one or one shorter than its Content-Length is no tile either.
// 1 when the file was written; -1 with nothing written when the server did not answer within
// the time-outs; 0 with nothing written otherwise.
int httpGetToFile(const char* url, const char* file);

// A tile of the service: httpGetToFile of "https://", the settings' host and the path with its
// query.
int fetchTile(const char* pathAndQuery, const char* file);
