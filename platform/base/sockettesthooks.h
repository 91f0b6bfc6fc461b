#pragma once
// Test hooks of the socket layer: while one exists, a connection to port 80
// goes to a loopback test server instead, and the time-outs can be made
// short. One at a time; its destructor undoes everything it set.

#include "platform/base/socket.h"

#include <cstddef>
#include <cstdint>

namespace platform {

class SocketTestHooks {
public:
    SocketTestHooks();
    ~SocketTestHooks();
    SocketTestHooks(const SocketTestHooks&) = delete;
    SocketTestHooks& operator=(const SocketTestHooks&) = delete;

    static SocketTestHooks* active();

    // Every connection to port 80 goes to 127.0.0.1 at port (host byte order).
    void redirectPort80(std::uint16_t port) { port80Target_ = port; }
    std::uint16_t port80Target() const { return port80Target_; }
    void setTimeouts(const SocketTimeouts& timeouts) { timeouts_ = timeouts; }
    const SocketTimeouts& timeouts() const { return timeouts_; }
    // The bytes every socket has received so far, so a test can tell what
    // arrived before and after an event of its own.
    std::size_t bytesReceived() const { return received_; }
    void noteReceived(std::size_t bytes) { received_ += bytes; }

private:
    std::uint16_t port80Target_ = 0;
    SocketTimeouts timeouts_;
    std::size_t received_ = 0;
};

} // namespace platform
