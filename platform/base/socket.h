#pragma once
// Blocking TCP client sockets on POSIX in the vocabulary the download code
// speaks (socket manager, host lookup, Internet address, stream socket).
// Every step that waits on the network (name lookup, connect, send, receive)
// gives up after a time-out and reports a failure, so a silent or unreachable
// server can never freeze the program. Steps that share an `ExchangeWatch`
// also end by the watch's overall deadline or at once when the user stops
// them, and let window messages through while they wait. Writing to a
// connection the peer has closed is a failure, never a signal.

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

constexpr int WINSOCK_NOERROR = 0;
constexpr int WINSOCK_ERROR = -1;

// How long each network step may wait, in milliseconds.
struct SocketTimeouts {
    int lookupMs = 15000;
    int connectMs = 15000;
    int transferMs = 30000; // one send or one receive
    int exchangeMs = 60000; // a whole exchange, from the lookup to the last byte
};
SocketTimeouts socketTimeouts();

// One exchange with a server (lookup, connect, request, reply). Every wait of
// the lookups and sockets given the watch ends by its deadline (the exchange
// time-out from the watch's creation, on the program's monotonic clock), or
// as soon as `stopRequested` says so, and lets waiting window messages be
// handled at least every 20 ms, whether or not data keeps arriving: a server
// that trickles its reply cannot hold the program past the deadline, and the
// waiting window keeps painting and can be told to stop. Under a test
// harness every wait lets them through, unless the harness asks for the
// program's pacing.
class ExchangeWatch {
public:
    explicit ExchangeWatch(std::function<bool()> stopRequested = {});

    enum class Wait { ready, failed, stopped };
    // Waits up to stepMs, and never past the deadline, until fd is ready for events.
    Wait waitFor(int fd, short events, int stepMs) const;
    // Waits likewise, up to stepMs, until done() holds (checked between slices).
    Wait waitUntil(const std::function<bool()>& done, int stepMs) const;
    // Whether a wait ended because the user stopped the exchange.
    bool stopped() const { return stopped_; }

private:
    // Lets the waiting messages through when they have waited long enough,
    // then tells whether the user stopped the exchange meanwhile.
    bool pumpAndCheckStop() const;

    std::chrono::steady_clock::time_point deadline_;
    std::function<bool()> stopRequested_;
    mutable std::chrono::steady_clock::time_point lastPump_;
    mutable bool stopped_ = false;
};

} // namespace platform

// Starts and ends the socket layer; one serves any number of connections.
// On POSIX there is nothing to start: it stays so the callers read as before.
class TSocketManager {
public:
    TSocketManager(short versionMajor = 1, short versionMinor = 1);
    ~TSocketManager();
    TSocketManager(const TSocketManager&) = delete;
    TSocketManager& operator=(const TSocketManager&) = delete;
};

// The IPv4 addresses a host name resolved to, in network byte order.
class THostEntry {
public:
    explicit THostEntry(std::vector<std::uint32_t> addresses) : addresses_(std::move(addresses)) {}
    int GetAddressCount() const { return static_cast<int>(addresses_.size()); }
    // The n-th address; 0 (INADDR_ANY) when there is none.
    std::uint32_t GetNthINetAddress(int n = 0) const;

private:
    std::vector<std::uint32_t> addresses_;
};

// Name lookup. The lookup runs where it can be abandoned: when it takes
// longer than the lookup time-out the call fails and the lookup's late result
// is dropped.
class THostInfoManager {
public:
    // The lookups wait under watch, when one is given (it must outlive the manager).
    explicit THostInfoManager(const platform::ExchangeWatch* watch = nullptr) : watch_(watch) {}
    // WINSOCK_NOERROR and an entry owned by this manager, or WINSOCK_ERROR
    // and nullptr.
    int GetHostInfo(THostEntry*& entry, const std::string& name);

private:
    const platform::ExchangeWatch* watch_;
    std::vector<std::unique_ptr<THostEntry>> entries_;
};

// An IPv4 socket address; port and address in network byte order.
class TINetSocketAddress {
public:
    TINetSocketAddress() = default;
    void SetAddress(short family, std::uint16_t port, std::uint32_t address);
    short GetFamily() const { return family_; }
    std::uint16_t GetPort() const { return port_; }
    std::uint32_t GetNetworkAddress() const { return address_; }

private:
    short family_ = 0;
    std::uint16_t port_ = 0;
    std::uint32_t address_ = 0;
};

class TSocket {
public:
    TSocket(int family, int type, int protocol) : family_(family), type_(type), protocol_(protocol) {}
    virtual ~TSocket();
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;

    int CreateSocket();
    int CloseSocket();
    bool IsOpen() const { return handle_ >= 0; }
    // Every later wait of this socket runs under watch (which must outlive
    // the socket, or be replaced); without one each step has only its time-out.
    void SetWatch(const platform::ExchangeWatch* watch) { watch_ = watch; }

protected:
    // Waits up to stepMs for the socket to be ready for events.
    bool waitFor(short events, int stepMs) const;

    int family_;
    int type_;
    int protocol_;
    int handle_ = -1;
    const platform::ExchangeWatch* watch_ = nullptr;
};

class TStreamSocket : public TSocket {
public:
    explicit TStreamSocket(int family = AF_INET, int type = SOCK_STREAM, int protocol = 0)
        : TSocket(family, type, protocol)
    {
    }

    // Connects within the connect time-out; WINSOCK_ERROR when refused,
    // unreachable, timed out or not created.
    int Connect(const TINetSocketAddress& peer);
    // Sends all of count bytes (waiting at most the transfer time-out for each
    // part); WINSOCK_ERROR when any of them cannot be sent.
    int Write(const char* data, int count, int flags = 0);
    // One receive of at most count bytes; count becomes the bytes received (0
    // when the peer closed the connection). WINSOCK_ERROR with count 0 when
    // the receive fails, the connection is reset or nothing arrives within
    // the transfer time-out.
    int Read(char* data, int& count);
};
