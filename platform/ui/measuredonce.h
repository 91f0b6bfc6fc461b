#pragma once
// Measures of text kept for their text and font: Qt lays a text out again for
// every width or size it is asked, and the same captions are asked for in
// every window that shows them.

#include <QCoreApplication>
#include <QHash>

namespace platform {

// The texts measured come from a few known sets (captions, symbols, names of
// annotations, indicators, portfolios); the bound only stops an unforeseen
// stream of texts from growing a cache for ever.
constexpr qsizetype maxMeasuredTexts = 8192;

// The value measure() gives for key, measured at the first request only. Each
// call site (each Measure) keeps a cache of its own. A cache is never
// destroyed: its fonts go with the application object, by the routine that
// empties it, which may run after the static objects' destructors.
template <class Key, class Value, class Measure>
Value measuredOnce(const Key& key, Measure&& measure)
{
    static auto* values = new QHash<Key, Value>;
    if (auto it = values->constFind(key); it != values->cend())
        return *it;
    const Value value = measure();
    if (values->size() >= maxMeasuredTexts)
        values->clear();
    if (values->isEmpty()) // a routine runs once: each first value after a start registers it
        qAddPostRoutine([] { values->clear(); });
    values->insert(key, value);
    return value;
}

} // namespace platform
