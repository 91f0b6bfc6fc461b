#pragma once
// One HTTP/1.0 GET to port 80 of a quote source, its reply appended to the
// raw download file. The reply is read until the server closes the
// connection and appended only when it came whole, with a line end after it
// if it lacks one, so two replies never run into one line and a failed
// exchange leaves the file as it was.

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

// The largest reply taken; a longer one is a failure.
constexpr std::size_t quoteReplyLimit = 1u << 20;
constexpr std::size_t historyReplyLimit = 16u << 20;

// The step a request failed at.
enum class RequestFailure {
    none,
    lookup,     // the host name was not found in time
    connection, // no connection was made in time
    reply,      // the request could not be sent, or no whole reply came in time
    tooLarge,   // the reply ran past its limit
    stopped,    // the user stopped it
    output,     // the reply could not be appended to the raw file
};

// What a caller hands each request: the check, made while any step waits,
// through which the user stops it; and what the last failed request failed at.
struct RequestWatch {
    std::function<bool()> stopRequested;
    RequestFailure failure = RequestFailure::none;
    std::size_t replyLimit = 0; // of the request that failed as tooLarge
};

// 0 when the whole reply was received and appended to out; -1 when the
// lookup, the connection, the send or any receive failed or timed out, the
// whole exchange outlasted its deadline, the user stopped it, the connection
// was reset, the server closed without replying, the reply was too long, or
// out could not take it. Window messages are handled while it waits.
int sendQuoteRequest(const std::string& host, const std::string& path, std::ostream& out, RequestWatch& watch);
int sendHistoryRequest(const std::string& host, const std::string& path, std::ostream& out, RequestWatch& watch);

// The request text: "GET ", the path made safe for a request line, " HTTP/1.0", two line feeds.
std::string requestText(const std::string& path);
