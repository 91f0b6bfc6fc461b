/*
 * Each TListBox call builds a fresh ListItems view over the control's handle. Sorted lists place
 * new texts with sortedPosition, and lookups run findPrefix or findExact over a callback that
 * reads item texts by index.
 */
#include "platform/ui/listbox.h"

#include "platform/ui/listboxwidget.h"
#include "platform/ui/listitems.h"
#include "platform/ui/listsearch.h"

namespace {

platform::ItemText textsOf(const platform::ListItems& items)
{
    // The callback captures items by reference, so it is only valid while that ListItems lives,
    // which here is the calling method's scope.
    return [&items](int index) { return items.text(index); };
}

} // namespace

bool TListBox::isSorted() const { return platform::ListItems(GetHandle()).sorted(); }

int TListBox::AddString(const std::string& text)
{
    platform::ListItems items(GetHandle());
    if (!items.valid())
        return LB_ERR;
    // A sorted list puts the text where sortedPosition finds it among the current items, and an
    // unsorted one appends it at count().
    int index = items.sorted() ? platform::sortedPosition(items.count(), textsOf(items), text) : items.count();
    items.insert(index, text);
    return index;
}

void TListBox::AddStrings(const std::vector<std::string>& texts)
{
    platform::ListItems items(GetHandle());
    if (!items.valid() || texts.empty())
        return;
    if (!items.sorted()) {
        // The whole unsorted batch is appended in one insert.
        items.insert(items.count(), texts);
        return;
    }
    // Each text's place, found as AddString finds it among the items before
    // it; then the runs of new items go in from the top, each where it stays.
    std::vector<std::string> all;
    std::vector<bool> added;
    // Builds the final order in memory: the existing texts come first, each flagged false in
    // added, which stays parallel to all through every insert.
    for (int i = 0; i < items.count(); ++i)
        all.push_back(items.text(i));
    added.assign(all.size(), false);
    for (const std::string& text : texts) {
        const int at = platform::sortedPosition(static_cast<int>(all.size()),
                                                [&all](int index) { return all[static_cast<size_t>(index)]; }, text);
        all.insert(all.begin() + at, text);
        added.insert(added.begin() + at, true);
    }
    // For example, old items [b, d] and new [a, c] give all [a, b, c, d] with added [true, false,
    // true, false]. The run [a] goes in at 0, then [c] at 2, since everything above each run
    // already sits at its final index.
    for (size_t start = 0; start < all.size();) {
        size_t end = start;
        while (end < all.size() && added[end])
            ++end;
        if (end > start)
            items.insert(static_cast<int>(start), std::vector<std::string>(all.begin() + static_cast<long>(start),
                                                                             all.begin() + static_cast<long>(end)));
        // Skips index end itself, which is either an old item or the end of the list.
        start = end + 1;
    }
}

int TListBox::InsertString(const std::string& text, int index)
{
    platform::ListItems items(GetHandle());
    // An index equal to count() is allowed and appends, while a negative one also appends.
    if (!items.valid() || index > items.count())
        return LB_ERR;
    if (index < 0)
        index = items.count();
    items.insert(index, text);
    return index;
}

int TListBox::DeleteString(int index)
{
    platform::ListItems items(GetHandle());
    // An out-of-range index gives LB_ERR. Otherwise the result is the number of items left after
    // the removal.
    if (index < 0 || index >= items.count())
        return LB_ERR;
    items.remove(index);
    return items.count();
}

void TListBox::ClearList() { platform::ListItems(GetHandle()).clear(); }

int TListBox::GetCount() const { return platform::ListItems(GetHandle()).count(); }

std::string TListBox::GetString(int index) const { return platform::ListItems(GetHandle()).text(index); }

int TListBox::FindString(const std::string& prefix, int indexStart) const
{
    platform::ListItems items(GetHandle());
    return platform::findPrefix(items.count(), textsOf(items), prefix, indexStart);
}

int TListBox::FindExactString(const std::string& text, int indexStart) const
{
    platform::ListItems items(GetHandle());
    return platform::findExact(items.count(), textsOf(items), text, indexStart);
}

int TListBox::GetSelIndex() const { return platform::ListItems(GetHandle()).selected(); }

int TListBox::SetSelIndex(int index)
{
    platform::ListItems items(GetHandle());
    if (!items.valid() || index >= items.count())
        return LB_ERR;
    // A negative index clears the selection yet still returns LB_ERR, and an index at or past
    // count() changes nothing.
    items.select(index < 0 ? -1 : index);
    return index < 0 ? LB_ERR : index;
}

std::string TListBox::GetSelString() const
{
    platform::ListItems items(GetHandle());
    return items.text(items.selected());
}

int TListBox::SetSelString(const std::string& prefix, int indexStart)
{
    // FindString's result is returned as it is, so a failed search leaves the selection alone and
    // passes its negative result back.
    int index = FindString(prefix, indexStart);
    if (index >= 0)
        SetSelIndex(index);
    return index;
}

void TListBox::ShortenLongItemsInTheMiddle()
{
    // Only a handle that is a ListBoxWidget gets middle elision; any other handle is left
    // unchanged.
    if (auto* list = qobject_cast<platform::ListBoxWidget*>(GetHandle()))
        list->setTextElideMode(Qt::ElideMiddle);
}
