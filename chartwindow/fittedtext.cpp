// Texts shortened in the middle to fit a width.

#include "chartwindow/fittedtext.h"

#include "platform/ui/qttext.h"

#include <vector>

namespace {

constexpr const char* ellipsis = "\xE2\x80\xA6";

// The byte positions where a character of text starts, and its end.
std::vector<std::size_t> characterBoundaries(const std::string& text)
{
    std::vector<std::size_t> bounds{0};
    while (bounds.back() < text.size()) {
        const std::size_t from = bounds.back();
        const std::string rest = text.substr(from, 4); // the longest UTF-8 sequence
        std::size_t length = 1;
        while (length < rest.size() && platform::leadingCharacters(rest, length).size() != length)
            ++length;
        const std::size_t next = from + length;
        bounds.push_back(next);
    }
    return bounds;
}

} // namespace

std::string elidedMiddle(const std::string& text, int maxWidth, const std::function<int(const std::string&)>& widthOf)
{
    if (widthOf(text) <= maxWidth)
        return text;
    const std::vector<std::size_t> bounds = characterBoundaries(text);
    const std::size_t characters = bounds.size() - 1;
    // Keep k characters, the start's half rounded up: the most that fit.
    std::string best = ellipsis;
    for (std::size_t keep = 1; keep < characters; ++keep) {
        const std::size_t head = (keep + 1) / 2, tail = keep - head;
        std::string candidate =
            text.substr(0, bounds[head]) + ellipsis + text.substr(bounds[characters - tail]);
        if (widthOf(candidate) > maxWidth)
            break;
        best = std::move(candidate);
    }
    return best;
}
