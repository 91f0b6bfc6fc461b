#pragma once
// The items of a list box's widget or of a combo box's list behind one interface,
// with Win32's rules: adding an item never selects it, deleting the selected
// item leaves no selection, and a combo box's edit text changes only when the
// selection does. Nothing done here raises a notification.

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;

namespace platform {

class ListBoxWidget;

class ListItems {
public:
    explicit ListItems(QWidget* widget);
    bool valid() const { return list_ || combo_; }
    bool sorted() const;
    int count() const;
    std::string text(int index) const;
    void insert(int index, const std::string& text) { insert(index, std::vector<std::string>{text}); }
    // The texts in their order, the first at index.
    void insert(int index, const std::vector<std::string>& texts);
    void remove(int index);
    void clear();
    int selected() const;
    void select(int index);

private:
    ListBoxWidget* list_;
    QComboBox* combo_;
};

} // namespace platform
