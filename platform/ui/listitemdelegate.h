#pragma once
// The item delegate of list boxes: it measures a plain text item once for
// its text, font and style, where Qt lays the text out again for every size
// it is asked (each list's show, selection and scroll-range update, in every
// window that holds one). The sizes are the ones Qt gives. While the list
// has the keyboard focus, its current item carries the focus mark
// (focusmark.h), which the style would leave out on a selected item.

#include <QStyledItemDelegate>

namespace platform {

class ListItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace platform
