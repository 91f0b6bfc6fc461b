#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for the download tests (the
// download dialogs and the main dialog's download commands): it listens on
// an ephemeral port, takes one connection at a time, records each request
// and answers it as the test's responder says (a page, silence, a reset, a
// reply trickled one byte a second).
// Everything runs on a thread of its own, and every wait in it is bounded.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kestrova::test {

struct Reply {
    enum class Kind {
        Page,   // send bytes, then close
        Silent, // read the request, send bytes, then nothing more until the server stops
        Reset,  // read the request, send bytes, then reset the connection
        Trickle, // read the request, send bytes one every trickleMs, then close
    };
    Kind kind = Kind::Page;
    std::string bytes;
    std::size_t pieceSize = 0; // send the page in pieces of this size (0: at once)
    int trickleMs = 1000;
};

inline Reply page(std::string bytes, std::size_t pieceSize = 0)
{
    return {Reply::Kind::Page, std::move(bytes), pieceSize};
}

// bytes, one every everyMs milliseconds.
inline Reply trickle(std::string bytes, int everyMs)
{
    return {Reply::Kind::Trickle, std::move(bytes), 0, everyMs};
}

class TestServer {
public:
    using Responder = std::function<Reply(const std::string& request, int index)>;

    explicit TestServer(Responder respond);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    std::uint16_t port() const { return port_; }
    // The request texts received so far, in order.
    std::vector<std::string> requests() const;

private:
    void serve();
    void answer(int connection);
    // Sends one byte every everyMs until all are sent, the client is gone or the server stops.
    void trickle(int connection, const std::string& bytes, int everyMs) const;

    Responder respond_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<int> held_; // connections of silent replies, closed at the end
    std::thread thread_;
};

// An HTTP/1.0 reply around body.
inline std::string httpReply(const std::string& body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
}

// The symbols a current-quote request names: its text after "s=" up to "&"
// or the blank, split at "+".
std::vector<std::string> requestedSymbols(const std::string& request);

// A loopback port on which nothing listens.
std::uint16_t closedPort();

} // namespace kestrova::test
