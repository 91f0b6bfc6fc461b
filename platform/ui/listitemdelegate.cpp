#include "platform/ui/listitemdelegate.h"

#include "platform/ui/focusmark.h"
#include "platform/ui/measuredonce.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace platform {
namespace {

struct MeasuredText {
    QString text;
    QFont font;
    const QStyle* style;
    unsigned features;
    bool operator==(const MeasuredText&) const = default;
};

size_t qHash(const MeasuredText& m, size_t seed = 0)
{
    return qHashMulti(seed, m.text, m.font, m.style, m.features);
}

} // namespace

QSize ListItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // Only plain text on one line: an icon, a check box, a size of its own or
    // wrapping (which depends on the list's width) is measured each time.
    constexpr auto measuredEachTime = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator |
                                      QStyleOptionViewItem::WrapText;
    if ((item.features & measuredEachTime) || index.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const MeasuredText key{item.text, item.font, item.widget ? item.widget->style() : QApplication::style(),
                           item.features.toInt()};
    return measuredOnce<MeasuredText, QSize>(key, [&] { return QStyledItemDelegate::sizeHint(option, index); });
}

void ListItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    item.state &= ~QStyle::State_HasFocus; // the style's own mark, where it draws one, would lie under ours
    QStyledItemDelegate::paint(painter, item, index);
    if (option.state & QStyle::State_HasFocus) {
        const bool selected = option.state & QStyle::State_Selected;
        drawFocusMark(*painter, option.rect,
                      option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    }
}

} // namespace platform
