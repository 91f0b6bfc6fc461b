#pragma once
// The searches and the sort order of list and combo boxes, over any list of
// item texts: letter case is ignored (byte-wise, after folding A-Z), except by
// the exact search, which walks the case-insensitive prefix matches and keeps
// the first that equals the text exactly.

#include <functional>
#include <string>

namespace platform {

using ItemText = std::function<std::string(int index)>;

// Case-insensitive comparison: negative, 0 or positive.
int compareIgnoringCase(const std::string& a, const std::string& b);

// The first item that begins with prefix, searching after start (-1: from the
// top) to the end and then from the top up to start; -1 when none.
int findPrefix(int count, const ItemText& item, const std::string& prefix, int start);

// The first item that equals text exactly, in the order of findPrefix; -1 when none.
int findExact(int count, const ItemText& item, const std::string& text, int start);

// Where a sorted list puts text: after every item that sorts before it or equal to it.
int sortedPosition(int count, const ItemText& item, const std::string& text);

} // namespace platform
