#pragma once
// TListBox: a single-selection list; TComboBox (combobox.h) shares its list
// operations. A sorted list (by its layout style) puts each new item in
// case-insensitive order. Indexes count from 0; LB_ERR (-1) means none. The
// program's changes, selection included, never notify; a user's selection
// notifies LBN_SELCHANGE when the layout asks for notifications.
// Without a window the list is empty and every change fails.

#include "platform/ui/controlcodes.h"
#include "platform/ui/control.h"

#include <string>
#include <vector>

class TListBox : public TControl {
public:
    TListBox(TWindow* parent, int resourceId) : TControl(parent, resourceId) {}

    // Returns the index the text went to (its sorted place in a sorted list).
    int AddString(const std::string& text);
    // Each text as AddString would add them one after another, in one change
    // of the list (a list filled at once lays its items out once).
    void AddStrings(const std::vector<std::string>& texts);
    // At index (-1: at the end), sorted or not; the index, or LB_ERR.
    int InsertString(const std::string& text, int index);
    // The number of items left, or LB_ERR.
    int DeleteString(int index);
    void ClearList();
    int GetCount() const;
    std::string GetString(int index) const; // empty when there is no such item
    int GetStringLen(int index) const { return static_cast<int>(GetString(index).size()); }
    // Case-insensitive prefix search after indexStart (-1: from the top), wrapping around.
    int FindString(const std::string& prefix, int indexStart = -1) const;
    // Exact search (letter case counts) in the same order.
    int FindExactString(const std::string& text, int indexStart = -1) const;

    int GetSelIndex() const;
    // -1 clears the selection; LB_ERR for an index out of range.
    int SetSelIndex(int index);
    std::string GetSelString() const;
    // Selects the first item found as FindString finds it; its index, or LB_ERR.
    int SetSelString(const std::string& prefix, int indexStart = -1);

    // An item too long for the list shows its start and its end, losing its
    // middle, so that items that begin alike read apart (once the window is made).
    void ShortenLongItemsInTheMiddle();

protected:
    platform::ControlKind kind() const override { return platform::ControlKind::ListBox; }
    bool isSorted() const;
};
