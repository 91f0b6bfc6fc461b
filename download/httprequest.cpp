/*
 * Sends one GET to port 80 of a host and collects the whole reply in memory before any of it
 * reaches the caller's stream, so the raw file gets either the full reply or nothing. exchange
 * does the lookup, connection, send and read loop under one deadline tied to the caller's stop
 * check, and request writes the result out. The two public calls differ only in read chunk and
 * reply limit. Each failure records its step in the RequestWatch.
 */
#include "download/httprequest.h"

#include "download/urltemplate.h"
#include "platform/base/socket.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <optional>
#include <vector>

namespace {

constexpr std::uint16_t httpPort = 80;
constexpr int quoteChunk = 1000;
constexpr int historyChunk = 10000;

// The whole reply, or nothing (with watch.failure set) when any step failed.
std::optional<std::string> exchange(const std::string& host, const std::string& path, int chunk,
                                    std::size_t limit, RequestWatch& watch)
{
    const platform::ExchangeWatch deadline(watch.stopRequested);
    const auto fail = [&](RequestFailure step) {
        // A step that fails because the user stopped the exchange is reported as stopped rather
        // than as the step itself.
        watch.failure = deadline.stopped() ? RequestFailure::stopped : step;
        return std::nullopt;
    };
    THostInfoManager lookup(&deadline);
    THostEntry* entry = nullptr;
    if (lookup.GetHostInfo(entry, host) != platform::WINSOCK_NOERROR)
        return fail(RequestFailure::lookup);
    TStreamSocket socket(AF_INET, SOCK_STREAM, 0);
    socket.SetWatch(&deadline);
    TINetSocketAddress peer;
    // Only the first address the lookup returned is tried.
    peer.SetAddress(AF_INET, htons(httpPort), entry->GetNthINetAddress(0));
    if (socket.CreateSocket() != platform::WINSOCK_NOERROR || socket.Connect(peer) != platform::WINSOCK_NOERROR)
        return fail(RequestFailure::connection);
    const std::string request = requestText(path);
    if (socket.Write(request.data(), static_cast<int>(request.size())) != platform::WINSOCK_NOERROR)
        return fail(RequestFailure::reply);
    std::string reply;
    std::vector<char> buffer(static_cast<std::size_t>(chunk));
    // Each round takes at least one byte or ends, and the reply is capped, so
    // the loop is bounded by the limit (and in time by the deadline).
    for (;;) {
        int count = chunk;
        if (socket.Read(buffer.data(), count) != platform::WINSOCK_NOERROR)
            return fail(RequestFailure::reply);
        if (count == 0)
            break;
        reply.append(buffer.data(), static_cast<std::size_t>(count));
        // A reply of exactly the limit is taken; one byte more fails, and nothing reaches the
        // stream.
        if (reply.size() > limit) {
            watch.replyLimit = limit;
            return fail(RequestFailure::tooLarge);
        }
    }
    if (socket.CloseSocket() != platform::WINSOCK_NOERROR || reply.empty()) // closed without a word: no answer
        return fail(RequestFailure::reply);
    if (reply.back() != '\n')
        reply += "\r\n";
    return reply;
}

int request(const std::string& host, const std::string& path, std::ostream& out, int chunk, std::size_t limit,
            RequestWatch& watch)
{
    const auto reply = exchange(host, path, chunk, limit, watch);
    if (!reply)
        return -1;
    out.write(reply->data(), static_cast<std::streamsize>(reply->size()));
    out.flush();
    // The stream's state after the flush covers both the write and the flush, so a full disk or a
    // closed file is reported as output.
    if (!out) {
        watch.failure = RequestFailure::output;
        return -1;
    }
    return 0;
}

} // namespace

std::string requestText(const std::string& path)
{
    return "GET " + requestSafePath(path) + " HTTP/1.0\n\n";
}

int sendQuoteRequest(const std::string& host, const std::string& path, std::ostream& out, RequestWatch& watch)
{
    return request(host, path, out, quoteChunk, quoteReplyLimit, watch);
}

int sendHistoryRequest(const std::string& host, const std::string& path, std::ostream& out, RequestWatch& watch)
{
    return request(host, path, out, historyChunk, historyReplyLimit, watch);
}
