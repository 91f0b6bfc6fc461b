/*
 * Implements the socket layer on POSIX. A name lookup runs on a detached thread and is awaited
 * either through a condition variable, bounded by the lookup time-out, or through an
 * `ExchangeWatch`. The watch cuts every wait into slices of at most 20 ms, pumping window messages
 * and checking the stop callback between them. `Connect` leaves the socket non-blocking, so every
 * connect, send and receive first waits for readiness: through the socket's watch when one is set,
 * else through one plain poll bounded by the step's time-out. Time-outs come from the active
 * `SocketTestHooks` when one exists, else from the defaults.
 */
#include "platform/base/socket.h"

#include "platform/base/clock.h"
#include "platform/base/sockettesthooks.h"
#include "platform/base/testhooks.h"
#include "platform/base/uiservices.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// Null outside tests; `socketTimeouts` then gives the defaults and `Connect` redirects nothing.
SocketTestHooks* currentHooks = nullptr;

// A lookup that the caller may stop waiting for: the looking-up thread keeps
// its share of the state alive and drops its result when nobody waits.
struct PendingLookup {
    // Guards `finished` and `addresses`, which the lookup thread and the waiter both reach through
    // their own `shared_ptr`.
    std::mutex mutex;
    std::condition_variable done;
    // Set only after `addresses` is stored, under the mutex, so a waiter that sees true reads the
    // complete list.
    bool finished = false;
    std::vector<std::uint32_t> addresses;
};

// `std::thread` copies its arguments, so the detached thread holds its own `shared_ptr` and name,
// and the state outlives a caller that gave up waiting.
void lookUp(const std::shared_ptr<PendingLookup>& pending, const std::string& name)
{
    addrinfo hints{};
    // Only IPv4 is asked for, as `THostEntry` holds 32-bit addresses.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::vector<std::uint32_t> addresses;
    // When `getaddrinfo` fails, `addresses` stays empty, which `GetHostInfo` reports as an error.
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) == 0) {
        for (addrinfo* a = found; a; a = a->ai_next)
            if (a->ai_family == AF_INET)
                addresses.push_back(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
        freeaddrinfo(found);
    }
    // Stored even when nobody waits any more; the result is then freed with the last `shared_ptr`.
    std::lock_guard lock(pending->mutex);
    pending->addresses = std::move(addresses);
    pending->finished = true;
    pending->done.notify_all();
}

// Under a watch, the longest a wait goes without letting window messages through.
constexpr auto pumpInterval = std::chrono::milliseconds(20);

// Waits until fd is ready for events; false on a time-out or an error.
bool waitFor(int fd, short events, int timeoutMs)
{
    pollfd p{fd, events, 0};
    int ready;
    do {
        ready = poll(&p, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    // `POLLHUP` and `POLLERR` count as ready, so the following send or recv reports the failure
    // instead of the wait running out.
    return ready > 0 && (p.revents & (events | POLLHUP | POLLERR)) != 0;
}

// The milliseconds left until end, at most one pump interval.
int sliceUntil(std::chrono::steady_clock::time_point end)
{
    // Rounded up so a fraction of a millisecond still gives a slice: 0.3 ms left gives 1, 45 ms
    // gives 20, and an end already passed gives 0, which callers take as failure.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - steadyNow()).count();
    return left > 0 ? static_cast<int>(std::min<long long>(left, pumpInterval.count())) : 0;
}

} // namespace

// The deadline counts from construction, so a watch is made just before the exchange it covers.
ExchangeWatch::ExchangeWatch(std::function<bool()> stopRequested)
    : deadline_(steadyNow() + std::chrono::milliseconds(socketTimeouts().exchangeMs)),
      stopRequested_(std::move(stopRequested)), lastPump_(steadyNow() - pumpInterval) // the first wait pumps
{
}

bool ExchangeWatch::pumpAndCheckStop() const
{
    const TestHarness* harness = TestHarness::active();
    const auto now = steadyNow();
    // Under a harness that does not ask for pacing, every round pumps, so a test can act at each
    // step.
    if ((harness && !harness->pumpsPaced()) || now - lastPump_ >= pumpInterval) {
        lastPump_ = now;
        pumpWaitingMessages();
    }
    // `stopped_` never resets, so once set every later wait of any lookup or socket sharing this
    // watch returns stopped at once.
    if (stopRequested_ && stopRequested_())
        stopped_ = true;
    return stopped_;
}

ExchangeWatch::Wait ExchangeWatch::waitUntil(const std::function<bool()>& done, int stepMs) const
{
    // The earlier of the step time-out and the overall deadline: with 5 s left and stepMs 15000,
    // the wait ends after at most 5 s.
    const auto end = std::min(deadline_, steadyNow() + std::chrono::milliseconds(stepMs));
    // Every round waits a slice or ends, and the end is fixed, so the loop is bounded in time.
    for (;;) {
        if (pumpAndCheckStop())
            return Wait::stopped;
        if (done())
            return Wait::ready;
        const int slice = sliceUntil(end);
        if (slice == 0)
            return Wait::failed;
        // Sleeping instead of blocking on the condition variable lets messages be pumped, at the
        // cost of noticing `done` up to one slice late.
        std::this_thread::sleep_for(std::chrono::milliseconds(slice));
    }
}

ExchangeWatch::Wait ExchangeWatch::waitFor(int fd, short events, int stepMs) const
{
    const auto end = std::min(deadline_, steadyNow() + std::chrono::milliseconds(stepMs));
    // The messages get their turn before every poll, data ready or not.
    for (;;) {
        if (pumpAndCheckStop())
            return Wait::stopped;
        const int slice = sliceUntil(end);
        if (slice == 0)
            return Wait::failed;
        pollfd p{fd, events, 0};
        // Polls for one slice only; a slice that passes empty, or an `EINTR`, goes round again to
        // pump and recheck the end.
        const int ready = poll(&p, 1, slice);
        if (ready < 0 && errno != EINTR)
            return Wait::failed;
        if (ready > 0)
            return (p.revents & (events | POLLHUP | POLLERR)) != 0 ? Wait::ready : Wait::failed;
    }
}

SocketTimeouts socketTimeouts()
{
    // Read on every step, so timeouts a test sets take effect on the next wait.
    return currentHooks ? currentHooks->timeouts() : SocketTimeouts{};
}

// The pointer holds one hook object; destroying it brings back the defaults and ends the
// redirection.
SocketTestHooks::SocketTestHooks() { currentHooks = this; }
SocketTestHooks::~SocketTestHooks() { currentHooks = nullptr; }
SocketTestHooks* SocketTestHooks::active() { return currentHooks; }

} // namespace platform

using platform::WINSOCK_ERROR;
using platform::WINSOCK_NOERROR;

TSocketManager::TSocketManager(short, short) {}
TSocketManager::~TSocketManager() = default;

std::uint32_t THostEntry::GetNthINetAddress(int n) const
{
    // An index out of range gives 0 instead of failing.
    return n >= 0 && n < GetAddressCount() ? addresses_[static_cast<std::size_t>(n)] : 0;
}

int THostInfoManager::GetHostInfo(THostEntry*& entry, const std::string& name)
{
    entry = nullptr;
    if (name.empty())
        return WINSOCK_ERROR;
    auto pending = std::make_shared<platform::PendingLookup>();
    // Never joined: when the wait below gives up, the thread still finishes on its own and drops
    // its share.
    std::thread(platform::lookUp, pending, name).detach();
    const int limitMs = platform::socketTimeouts().lookupMs;
    // `wait_for` with a predicate checks `finished` before sleeping, so a lookup done before this
    // point is not missed.
    std::unique_lock lock(pending->mutex);
    if (watch_) {
        lock.unlock(); // the looking-up thread must be able to finish while this one pumps
        const auto finished = [&] {
            std::lock_guard held(pending->mutex);
            return pending->finished;
        };
        // A stop, the deadline or the lookup time-out all fail the call while the lookup thread
        // runs on.
        if (watch_->waitUntil(finished, limitMs) != platform::ExchangeWatch::Wait::ready)
            return WINSOCK_ERROR;
        // Relocked before reading `addresses`, which the lookup thread wrote under the mutex.
        lock.lock();
    } else if (!pending->done.wait_for(lock, std::chrono::milliseconds(limitMs), [&] { return pending->finished; })) {
        return WINSOCK_ERROR;
    }
    // An unknown name, or one with no IPv4 address, fails here.
    if (pending->addresses.empty())
        return WINSOCK_ERROR;
    // The manager keeps each entry, so the returned pointer stays valid as long as the manager.
    entries_.push_back(std::make_unique<THostEntry>(std::move(pending->addresses)));
    entry = entries_.back().get();
    return WINSOCK_NOERROR;
}

void TINetSocketAddress::SetAddress(short family, std::uint16_t port, std::uint32_t address)
{
    family_ = family;
    port_ = port;
    address_ = address;
}

TSocket::~TSocket() { CloseSocket(); }

bool TSocket::waitFor(short events, int stepMs) const
{
    if (watch_)
        return watch_->waitFor(handle_, events, stepMs) == platform::ExchangeWatch::Wait::ready;
    return platform::waitFor(handle_, events, stepMs);
}

int TSocket::CreateSocket()
{
    CloseSocket();
    // Any previous descriptor is closed first, so calling this twice leaks nothing.
    handle_ = ::socket(family_, type_ | SOCK_CLOEXEC, protocol_);
    return handle_ < 0 ? WINSOCK_ERROR : WINSOCK_NOERROR;
}

int TSocket::CloseSocket()
{
    if (handle_ < 0)
        return WINSOCK_NOERROR;
    const int closed = ::close(handle_);
    // Reset even when `close` failed, so the descriptor is never closed twice.
    handle_ = -1;
    return closed == 0 ? WINSOCK_NOERROR : WINSOCK_ERROR;
}

int TStreamSocket::Connect(const TINetSocketAddress& peer)
{
    if (handle_ < 0)
        return WINSOCK_ERROR;
    sockaddr_in address{};
    address.sin_family = static_cast<sa_family_t>(peer.GetFamily());
    // Port and address are already in network byte order and are copied as they are.
    address.sin_port = peer.GetPort();
    address.sin_addr.s_addr = peer.GetNetworkAddress();
    const auto* hooks = platform::SocketTestHooks::active();
    if (hooks && hooks->port80Target() && ntohs(address.sin_port) == 80) {
        address.sin_port = htons(hooks->port80Target());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    // Connect without blocking, so that the wait can end at the time-out.
    const int flags = fcntl(handle_, F_GETFL);
    if (flags < 0 || fcntl(handle_, F_SETFL, flags | O_NONBLOCK) < 0)
        return WINSOCK_ERROR;
    // `EINPROGRESS` means the connection is under way; writability then ends the wait, and
    // `SO_ERROR` tells whether it succeeded.
    if (::connect(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EINPROGRESS || !waitFor(POLLOUT, platform::socketTimeouts().connectMs))
            return WINSOCK_ERROR;
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(handle_, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return WINSOCK_ERROR;
    }
    return WINSOCK_NOERROR;
}

int TStreamSocket::Write(const char* data, int count, int flags)
{
    if (handle_ < 0 || count < 0)
        return WINSOCK_ERROR;
    std::size_t sent = 0;
    const auto total = static_cast<std::size_t>(count);
    while (sent < total) {
        // The socket was left non-blocking by `Connect`, so each part waits for room first, and
        // `EAGAIN` just goes round again.
        if (!waitFor(POLLOUT, platform::socketTimeouts().transferMs))
            return WINSOCK_ERROR;
        // `MSG_NOSIGNAL` turns a write to a closed peer into an `EPIPE` failure instead of
        // `SIGPIPE`; partial sends loop until all are out.
        const ssize_t n = ::send(handle_, data + sent, total - sent, flags | MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        // A send of 0 bytes with data left is a failure, so the loop cannot spin.
        if (n <= 0)
            return WINSOCK_ERROR;
        sent += static_cast<std::size_t>(n);
    }
    return WINSOCK_NOERROR;
}

int TStreamSocket::Read(char* data, int& count)
{
    // `count` is both the buffer size going in and the bytes received coming out.
    const int wanted = count;
    count = 0;
    if (handle_ < 0 || wanted < 0)
        return WINSOCK_ERROR;
    for (;;) {
        if (!waitFor(POLLIN, platform::socketTimeouts().transferMs))
            return WINSOCK_ERROR;
        const ssize_t n = ::recv(handle_, data, static_cast<std::size_t>(wanted), 0);
        // 0 means the peer closed the connection and is reported as success with count 0.
        if (n >= 0) {
            count = static_cast<int>(n);
            if (auto* hooks = platform::SocketTestHooks::active())
                hooks->noteReceived(static_cast<std::size_t>(n));
            return WINSOCK_NOERROR;
        }
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            return WINSOCK_ERROR;
    }
}
