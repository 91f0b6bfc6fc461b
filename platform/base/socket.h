#pragma once
// Blocking TCP client sockets on POSIX in the vocabulary the download code
// speaks (socket manager, host lookup, Internet address, stream socket).
// Every step that waits on the network (name lookup, connect, send, receive)
// gives up after a time-out and reports a failure, so a silent or unreachable
// server can never freeze the program. Writing to a connection the peer has
// closed is a failure, never a signal.

#include <sys/socket.h>

#include <cstdint>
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
};
SocketTimeouts socketTimeouts();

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
    // WINSOCK_NOERROR and an entry owned by this manager, or WINSOCK_ERROR
    // and nullptr.
    int GetHostInfo(THostEntry*& entry, const std::string& name);

private:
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

protected:
    int family_;
    int type_;
    int protocol_;
    int handle_ = -1;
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
