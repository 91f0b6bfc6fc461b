/*
 * Splits a source URL template into host and path and fills the path's placeholders. expandSymbols
 * replaces "(sym+)" with a "+"-joined batch for quote requests. expandQueryPlaceholders rewrites
 * each query value holding "(" through placeholderValue from a ticker and two yymmdd dates for
 * history requests.
 */
#include "download/urltemplate.h"

#include "database/splitfields.h"

namespace {

constexpr const char* symbolPlaceholder = "(sym+)";

std::string hexByte(unsigned char c)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    // High nibble first, so 0xE9 gives "%E9" and a space "%20".
    return {'%', digits[c >> 4], digits[c & 0x0F]};
}

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Characters at [start, start + length) of text, fewer when text is shorter.
std::string part(const std::string& text, std::size_t start, std::size_t length)
{
    return start < text.size() ? text.substr(start, length) : std::string();
}

std::string withoutLeadingZero(const std::string& twoDigits, bool dropZero)
{
    return dropZero && !twoDigits.empty() && twoDigits[0] == '0' ? twoDigits.substr(1) : twoDigits;
}

} // namespace

std::string urlHost(const std::string& urlTemplate)
{
    const auto fields = splitFields(urlTemplate, "/");
    return fields.size() > 2 ? fields[2] : std::string();
}

std::string urlPath(const std::string& urlTemplate)
{
    const auto fields = splitFields(urlTemplate, "/");
    std::string path;
    for (std::size_t k = 3; k < fields.size(); ++k)
        path += "/" + fields[k];
    return path;
}

std::string expandSymbols(const std::string& pathTemplate, std::vector<std::string>& batch)
{
    std::string joined;
    for (bool first = true; !batch.empty(); first = false) {
        // Each symbol is encoded on its own, so a "+" inside a symbol becomes "%2B" and only the
        // joining "+" stays literal.
        joined += (first ? "" : "+") + percentEncode(batch.back());
        batch.pop_back();
    }
    std::string path = pathTemplate;
    if (const auto at = path.find(symbolPlaceholder); at != std::string::npos)
        path.replace(at, std::char_traits<char>::length(symbolPlaceholder), joined);
    return path;
}

std::string expandQueryPlaceholders(const std::string& pathTemplate, const std::string& fromDate,
                                    const std::string& toDate, const std::string& ticker)
{
    // The whole path is split, so "/q?s=(s)&a=(fmm)" gives key "/q?s" with value "(s)", and key
    // "a" whose value reaches placeholderValue as "(fmm".
    const auto parts = splitFields(pathTemplate, "&");
    std::string result;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::string& p = parts[k];
        const auto equals = p.find('=');
        const std::string key = equals == std::string::npos ? p : p.substr(0, equals);
        const std::string value = equals == std::string::npos ? p : p.substr(equals + 1);
        result += key + "=";
        if (value.find('(') == std::string::npos)
            result += value;
        else
            result += placeholderValue(value.substr(0, value.size() - 1), fromDate, toDate, ticker);
        if (k + 1 < parts.size())
            result += "&";
    }
    return result;
}

std::string placeholderValue(const std::string& placeholder, const std::string& fromDate,
                             const std::string& toDate, const std::string& ticker)
{
    const char kind = placeholder.size() > 1 ? placeholder[1] : '\0';
    if (kind == 's')
        return percentEncode(ticker);
    const std::string& date = kind == 'f' ? fromDate : toDate;
    const std::string field = part(placeholder, 2, std::string::npos);
    std::string value;
    if (!field.empty() && field[0] == 'y') {
        value = part(date, 0, 2);
        if (field.size() > 2)
            value.insert(0, value > "50" ? "19" : "20");
    } else if (!field.empty() && field[0] == 'm') {
        // A one-letter field drops a leading zero: from date "980307" gives "3" for "(fm" and "03"
        // for "(fmm". A field starting with neither y nor m, empty included, takes the day.
        value = withoutLeadingZero(part(date, 2, 2), field.size() == 1);
    } else {
        value = withoutLeadingZero(part(date, 4, 2), field.size() == 1);
    }
    return percentEncode(value);
}

std::string percentEncode(const std::string& text)
{
    std::string encoded;
    for (unsigned char c : text)
        encoded += isUnreserved(c) ? std::string(1, static_cast<char>(c)) : hexByte(c);
    return encoded;
}

std::string requestSafePath(const std::string& path)
{
    std::string safe;
    for (unsigned char c : path)
        safe += c <= ' ' || c >= 0x7F ? hexByte(c) : std::string(1, static_cast<char>(c));
    return safe;
}
