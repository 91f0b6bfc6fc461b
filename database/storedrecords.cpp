#include "database/storedrecords.h"

#include "database/indexreaders.h"
#include "platform/base/textfile.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_set>

namespace {

std::optional<std::uint32_t> dateKey(std::string_view date)
{
    std::uint32_t key = 0;
    if (date.size() != 8 || date.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::from_chars(date.data(), date.data() + date.size(), key);
    return key;
}

} // namespace

StoredRecords::StoredRecords(const DirectoryMap& directory, std::string idxPath, std::string tmpPath,
                             std::size_t memoryCopyLimit, std::size_t heldEntryBound)
    : directory_(directory), idxPath_(std::move(idxPath)), tmpPath_(std::move(tmpPath)),
      memoryCopyLimit_(memoryCopyLimit), heldEntryBound_(heldEntryBound)
{
}

StoredRecords::~StoredRecords()
{
    copy_.reset();
    std::error_code ignored;
    std::filesystem::remove(tmpPath_, ignored);
}

bool StoredRecords::makeCopy()
{
    if (copyFailed_)
        return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(idxPath_, error);
    if (!error && size <= memoryCopyLimit_) {
        try {
            std::string bytes(static_cast<std::size_t>(size), '\0');
            std::ifstream in(idxPath_, std::ios::binary);
            if (in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
                copy_ = std::make_unique<std::istringstream>(std::move(bytes));
                return true;
            }
        } catch (const std::bad_alloc&) {
            // X.tmp instead
        }
    }
    if (!error) {
        std::filesystem::copy_file(idxPath_, tmpPath_, std::filesystem::copy_options::overwrite_existing, error);
        if (!error && std::filesystem::file_size(tmpPath_, error) == size && !error) {
            auto file = std::make_unique<platform::TextIfstream>(tmpPath_);
            if (file->is_open()) {
                copy_ = std::move(file);
                return true;
            }
        }
    }
    copyFailed_ = true;
    return false;
}

std::optional<StoredRecords::Found> StoredRecords::find(const std::string& symbol, const std::string& date)
{
    Chain& chain = chains_[symbol];
    const auto key = dateKey(date);
    // A date after the newest one of a walked chain needs none of its entries.
    const bool inRange = key && *key <= chain.newest;
    if (!chain.walked || (!chain.held && inRange)) {
        if (!copy_ && !makeCopy())
            return std::nullopt;
        walk(symbol, chain);
    }
    Found found{chain.hasEntries, std::nullopt};
    if (key && *key <= chain.newest) {
        const auto entry = std::lower_bound(chain.entries.begin(), chain.entries.end(), *key,
                                            [](const auto& held, DateKey wanted) { return held.first < wanted; });
        if (entry != chain.entries.end() && entry->first == *key)
            found.offset = entry->second;
    }
    return found;
}

void StoredRecords::walk(const std::string& symbol, Chain& chain)
{
    // The walk's own end (readChunkChain's): once the chain has given as many
    // different dates as the entry limit, counted only from then on.
    std::vector<std::pair<DateKey, FileOffset>> taken; // in walk order
    std::set<std::string> otherDates;
    std::unordered_set<DateKey> distinct;
    bool counting = false;
    const auto limit = static_cast<std::size_t>(dbfile::kChainEntryLimit);
    walkChunkChain(
        *copy_, chainStart(directory_, symbol), symbol,
        [&](std::string_view date, FileOffset offset) {
            if (const auto key = dateKey(date)) {
                taken.emplace_back(*key, offset);
                if (counting)
                    distinct.insert(*key);
            } else {
                otherDates.emplace(date);
            }
        },
        [&] {
            if (taken.size() + otherDates.size() < limit)
                return false;
            if (!counting) {
                counting = true;
                for (const auto& entry : taken)
                    distinct.insert(entry.first);
            }
            return distinct.size() + otherDates.size() >= limit;
        });

    // Of the entries of one date, the last one walked (the oldest chunk line's) counts.
    std::stable_sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<DateKey, FileOffset>> entries;
    entries.reserve(taken.size());
    for (const auto& entry : taken) {
        if (!entries.empty() && entries.back().first == entry.first)
            entries.back() = entry;
        else
            entries.push_back(entry);
    }
    chain.walked = true;
    chain.hasEntries = !taken.empty() || !otherDates.empty();
    chain.newest = entries.empty() ? 0 : entries.back().first;
    makeRoomFor(entries.size());
    chain.entries = std::move(entries);
    chain.held = true;
    held_.push_back(symbol);
    heldEntries_ += chain.entries.size();
}

void StoredRecords::makeRoomFor(std::size_t entries)
{
    while (!held_.empty() && heldEntries_ + entries > heldEntryBound_) {
        Chain& oldest = chains_.at(held_.front());
        heldEntries_ -= oldest.entries.size();
        oldest.entries = {};
        oldest.held = false;
        held_.pop_front();
    }
}
