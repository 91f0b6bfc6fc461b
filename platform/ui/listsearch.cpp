/*
 * Case-insensitive search and ordering over item texts reached only through an ItemText callback
 * and a count, so the same code serves list boxes and combo boxes alike.
 */
#include "platform/ui/listsearch.h"

namespace platform {
namespace {

// Only ASCII A-Z fold; every other byte, including those of multi-byte characters, compares as it
// is.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (fold(text[i]) != fold(prefix[i]))
            return false;
    return true;
}

} // namespace

int compareIgnoringCase(const std::string& a, const std::string& b)
{
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(fold(a[i]));
        auto cb = static_cast<unsigned char>(fold(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: "ab" before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int findPrefix(int count, const ItemText& item, const std::string& prefix, int start)
{
    if (count <= 0)
        return -1;
    // A start of -1 or past the end searches from index 0; otherwise the search begins after start
    // and wraps, so start itself is tried last. With count 4 and start 2 the order is 3, 0, 1, 2.
    int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        int index = (first + n) % count;
        if (startsWithIgnoringCase(item(index), prefix))
            return index;
    }
    return -1;
}

int findExact(int count, const ItemText& item, const std::string& text, int start)
{
    if (count <= 0)
        return -1;
    int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        int index = (first + n) % count;
        std::string candidate = item(index);
        if (startsWithIgnoringCase(candidate, text) && candidate == text)
            return index;
    }
    return -1;
}

int sortedPosition(int count, const ItemText& item, const std::string& text)
{
    // The items are in order already: the first one that sorts after text.
    int low = 0;
    int high = count;
    while (low < high) {
        int middle = low + (high - low) / 2;
        // Equal items count as before text, so text goes after them: with items a, b, B, c and
        // text "b", middle 2 ("B") moves low to 3, middle 3 ("c") moves high to 3, giving 3.
        if (compareIgnoringCase(item(middle), text) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace platform
