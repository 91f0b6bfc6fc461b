/*
 * Widens a combo box's drop-down to fit its widest item and tells whether a list or combo widget
 * was made sorted.
 */
#include "platform/ui/listwidgets.h"

#include "platform/ui/listboxwidget.h"

#include <QAbstractItemView>
#include <QScrollBar>

namespace platform {

void ComboBoxWidget::showPopup()
{
    QAbstractItemView* list = view();
    // The width keeps room for the frame on both sides and for a vertical scroll bar, whether or
    // not one shows.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          list->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}

bool isSortedList(const QWidget* widget)
{
    if (const auto* list = dynamic_cast<const ListBoxWidget*>(widget))
        return list->sorted();
    if (const auto* combo = dynamic_cast<const ComboBoxWidget*>(widget))
        return combo->sorted();
    return false;
}

} // namespace platform
