/*
 * Wraps whichever of a ListBoxWidget or a QComboBox the widget turns out to be and sends each call
 * to that one; combo box changes run with its signals blocked, and the selection and edit text
 * that Qt would change are put back.
 */
#include "platform/ui/listitems.h"

#include "platform/ui/listboxwidget.h"
#include "platform/ui/listwidgets.h"
#include "platform/ui/widgettext.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace platform {

// Both casts give nullptr for a widget of another type, so at most one pointer is set, and valid()
// is false when neither matched.
ListItems::ListItems(QWidget* widget)
    : list_(qobject_cast<ListBoxWidget*>(widget)), combo_(qobject_cast<QComboBox*>(widget))
{
}

bool ListItems::sorted() const { return isSortedList(list_ ? static_cast<QWidget*>(list_) : combo_); }

int ListItems::count() const { return list_ ? list_->count() : combo_ ? combo_->count() : 0; }

std::string ListItems::text(int index) const
{
    // An index outside 0..count()-1 gives an empty string; with no widget count() is 0, so every
    // index is out of range.
    if (index < 0 || index >= count())
        return {};
    return fromQt(list_ ? list_->text(index) : combo_->itemText(index));
}

void ListItems::insert(int index, const std::vector<std::string>& texts)
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        items.append(toQt(text));
    if (list_) {
        list_->insert(index, items);
        return;
    }
    QSignalBlocker quiet(combo_);
    // Saved before inserting, so a combo box with no selection (-1) still has none afterwards and
    // an editable one keeps the text typed in it.
    int before = combo_->currentIndex();
    QString editText = combo_->currentText();
    combo_->insertItems(index, items);
    if (before < 0) { // Qt selects the first item of an empty list
        combo_->setCurrentIndex(-1);
        if (combo_->isEditable())
            combo_->setEditText(editText);
    }
}

void ListItems::remove(int index)
{
    if (list_) {
        list_->remove(index);
        return;
    }
    QSignalBlocker quiet(combo_);
    // The selection is reset only when the removed item was the selected one.
    int before = combo_->currentIndex();
    QString editText = combo_->currentText();
    combo_->removeItem(index);
    if (before == index) { // Qt would move to a neighbour
        combo_->setCurrentIndex(-1);
        if (combo_->isEditable())
            combo_->setEditText(editText);
    }
}

void ListItems::clear()
{
    if (list_) {
        list_->clear();
    } else if (combo_) {
        QSignalBlocker quiet(combo_);
        combo_->clear();
    }
}

int ListItems::selected() const
{
    if (list_)
        return list_->selected();
    return combo_ ? combo_->currentIndex() : -1;
}

void ListItems::select(int index)
{
    if (list_) {
        list_->select(index);
    } else if (combo_) {
        QSignalBlocker quiet(combo_);
        combo_->setCurrentIndex(index);
    }
}

} // namespace platform
