#pragma once
// URL templates of the download sources: the host and request path of a
// template, and the filling of its placeholders with symbols, a ticker and
// dates. Every value that comes from the user is percent-encoded into the
// path, so it can change neither the request line nor the query.

#include <string>
#include <vector>

// The host of SCHEME://HOST/DIR/PAGE?QUERY; empty when the template has no host field.
std::string urlHost(const std::string& urlTemplate);
// "/DIR/PAGE?QUERY": every field after the host, each preceded by "/"; empty
// when nothing follows the host.
std::string urlPath(const std::string& urlTemplate);

// Replaces the first "(sym+)" in the path by the batch's symbols joined with a
// literal "+", last entry first; empties the batch. A path without the
// placeholder is returned unchanged.
std::string expandSymbols(const std::string& pathTemplate, std::vector<std::string>& batch);

// Replaces every query value holding "(" by placeholderValue of it without
// its last character; a part without "=" comes out as part=part.
std::string expandQueryPlaceholders(const std::string& pathTemplate, const std::string& fromDate,
                                    const std::string& toDate, const std::string& ticker);

// The value of one placeholder ("(s", "(fyyyy", "(tm", ...), dates yymmdd;
// percent-encoded. A date too short for the part asked gives what it holds.
std::string placeholderValue(const std::string& placeholder, const std::string& fromDate,
                             const std::string& toDate, const std::string& ticker);

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
std::string percentEncode(const std::string& text);

// The path as it may stand in a request line: blanks, control characters
// (CR and LF among them) and bytes outside ASCII as %XX, the rest unchanged.
std::string requestSafePath(const std::string& path);
