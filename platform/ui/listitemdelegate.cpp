#include "platform/ui/listitemdelegate.h"

#include "platform/ui/focusmark.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace platform {
namespace {

// Every list's items come from a few known sets (symbols, names of
// annotations, indicators, portfolios); the bound only stops an unforeseen
// stream of texts from growing it for ever.
constexpr qsizetype maxMeasuredTexts = 8192;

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

// Never destroyed: its fonts go with the application object, by the routine
// that empties it, which may run after the static objects' destructors.
QHash<MeasuredText, QSize>& measuredTexts()
{
    static auto* sizes = new QHash<MeasuredText, QSize>;
    return *sizes;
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
    QHash<MeasuredText, QSize>& sizes = measuredTexts();
    if (auto it = sizes.constFind(key); it != sizes.cend())
        return *it;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (sizes.size() >= maxMeasuredTexts)
        sizes.clear();
    if (sizes.isEmpty()) // a routine runs once: each first text after a start registers it
        qAddPostRoutine([] { measuredTexts().clear(); });
    sizes.insert(key, size);
    return size;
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
