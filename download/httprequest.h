#pragma once
// One HTTP/1.0 GET to port 80 of a quote source, its reply appended to the
// raw download file. The reply is read until the server closes the
// connection and appended only when it came whole, with a line end after it
// if it lacks one, so two replies never run into one line and a failed
// exchange leaves the file as it was.

#include <cstddef>
#include <ostream>
#include <string>

class THostInfoManager;

// The largest reply taken; a longer one is a failure.
constexpr std::size_t quoteReplyLimit = 1u << 20;
constexpr std::size_t historyReplyLimit = 16u << 20;

// 0 when the whole reply was received and appended to out; -1 when the
// lookup, the connection, the send or any receive failed or timed out, the
// connection was reset, the server closed without replying, the reply was
// too long, or out could not take it.
int sendQuoteRequest(const std::string& host, const std::string& path, std::ostream& out);
int sendHistoryRequest(const std::string& host, const std::string& path, std::ostream& out);

// The request text: "GET ", the path made safe for a request line, " HTTP/1.0", two line feeds.
std::string requestText(const std::string& path);
