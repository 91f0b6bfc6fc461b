#pragma once
// The item delegate of list boxes: it measures a plain text item once for
// its text, font and style, where Qt lays the text out again for every size
// it is asked (each list's show, selection and scroll-range update, in every
// window that holds one). The sizes are the ones Qt gives.

#include <QStyledItemDelegate>

namespace platform {

class ListItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace platform
