/*
 * A loopback server that runs on its own thread. The thread polls the listener, accepts one
 * connection, reads the request, records it under the mutex, and then asks the responder for a
 * Reply. It carries out that reply before it accepts the next connection. Connections of silent
 * replies stay open in held_ until the destructor. The destructor sets stop_, joins the thread,
 * and only then closes the held connections and the listener, so the thread never touches a
 * descriptor that has already been closed.
 */
#include "tests/support/testserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace kestrova::test {
namespace {

constexpr int pollMs = 20;
constexpr int requestWaitRounds = 250; // 5 s at most for a request to arrive
constexpr std::size_t requestLimit = 8192;

// A timeout or an error of poll both count as not readable.
bool readable(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, timeoutMs) > 0;
}

// The zeroed address asks for port zero, so the kernel picks a free port, which getsockname then
// reads back into port. SOCK_CLOEXEC keeps the socket out of any program a test starts with exec.
int listenOnLoopback(std::uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on the loopback address");
    port = ntohs(address.sin_port);
    return fd;
}

// The request: bytes up to the blank line that ends it.
std::string readRequest(int connection)
{
    std::string request;
    char buffer[512];
    // Reading stops at the first "\n\n", at requestLimit bytes, when the peer closes or fails, or
    // after 250 rounds. A round is a read or an idle poll of at most 20 ms, so a silent client
    // holds the thread for about 5 s.
    for (int round = 0; round < requestWaitRounds && request.find("\n\n") == std::string::npos &&
                        request.size() < requestLimit;
         ++round) {
        if (!readable(connection, pollMs))
            continue;
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    return request;
}

void sendAll(int connection, const std::string& bytes, std::size_t pieceSize)
{
    // A zero piece size makes the step the whole length, so everything goes in one send. An empty
    // string makes no send at all, because at < 0 is false.
    const std::size_t step = pieceSize ? pieceSize : bytes.size();
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        // MSG_NOSIGNAL keeps a client that has already gone from raising SIGPIPE; the rest of the
        // bytes is then dropped.
        if (send(connection, bytes.data() + at, std::min(step, bytes.size() - at), MSG_NOSIGNAL) < 0)
            return;
        if (pieceSize)
            std::this_thread::sleep_for(std::chrono::milliseconds(2)); // let the pieces arrive apart
    }
}

} // namespace

TestServer::TestServer(Responder respond) : respond_(std::move(respond))
{
    listener_ = listenOnLoopback(port_);
    thread_ = std::thread([this] { serve(); });
}

// The thread is joined before any descriptor is closed. The join returns within a poll interval,
// or within a trickle pause round, once stop_ is set.
TestServer::~TestServer()
{
    stop_ = true;
    thread_.join();
    for (int fd : held_)
        close(fd);
    close(listener_);
}

std::vector<std::string> TestServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void TestServer::serve()
{
    // Ends within one poll interval of the stop flag.
    while (!stop_) {
        if (!readable(listener_, pollMs))
            continue;
        // The connection is answered on this thread, so a second client waits in the listen
        // backlog of 8 until the first is done.
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0)
            answer(connection);
    }
}

void TestServer::answer(int connection)
{
    const std::string request = readRequest(connection);
    // index is the zero-based position of this request among all requests so far. It is fixed
    // under the lock, so requests() already includes the request before the responder runs.
    int index;
    {
        std::lock_guard lock(mutex_);
        index = static_cast<int>(requests_.size());
        requests_.push_back(request);
    }
    const Reply reply = respond_(request, index);
    switch (reply.kind) {
    case Reply::Kind::Page:
        sendAll(connection, reply.bytes, reply.pieceSize);
        close(connection);
        break;
    case Reply::Kind::Silent:
        sendAll(connection, reply.bytes, reply.pieceSize);
        // Kept open, and never read again, until the destructor closes it.
        held_.push_back(connection);
        break;
    case Reply::Kind::Trickle:
        trickle(connection, reply.bytes, reply.trickleMs);
        close(connection);
        break;
    case Reply::Kind::Reset: {
        sendAll(connection, reply.bytes, reply.pieceSize);
        linger hard{1, 0}; // closing with a zero linger time resets the connection
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        close(connection);
        break;
    }
    }
}

void TestServer::trickle(int connection, const std::string& bytes, int everyMs) const
{
    for (char byte : bytes) {
        if (send(connection, &byte, 1, MSG_NOSIGNAL) < 0)
            return;
        // The pause between bytes, in rounds short enough to stop with the server.
        for (int waited = 0; waited < everyMs; waited += pollMs) {
            if (stop_)
                return;
            // With everyMs 50 the pause is three rounds: 20 ms, 20 ms, then min(20, 10) = 10 ms.
            // An everyMs of zero gives no pause, and a pause also follows the last byte.
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(pollMs, everyMs - waited)));
        }
    }
}

std::vector<std::string> requestedSymbols(const std::string& request)
{
    std::vector<std::string> symbols;
    const auto start = request.find("s=");
    if (start == std::string::npos)
        return symbols;
    // When neither '&' nor a space follows, find_first_of gives npos. The huge length that results
    // makes substr take the rest of the request.
    const std::string list = request.substr(start + 2, request.find_first_of("& ", start) - start - 2);
    // The test is <= so that the piece after the last '+' is taken. "s=AB+CD&" gives AB and CD. A
    // trailing '+' adds an empty symbol, and "s=&" gives one empty symbol.
    for (std::size_t at = 0; at <= list.size();) {
        const auto plus = std::min(list.find('+', at), list.size());
        symbols.push_back(list.substr(at, plus - at));
        at = plus + 1;
    }
    return symbols;
}

std::uint16_t closedPort()
{
    std::uint16_t port = 0;
    // The port was free when it was bound, and nothing listens on it once the socket is closed.
    close(listenOnLoopback(port));
    return port;
}

} // namespace kestrova::test
