/*
 * Implements the list box widget. texts_ holds the items; selected_ and current_ are row indexes
 * (-1: none) that insert, remove and clear shift so they follow their items, and each edit tells
 * the accessibility layer, recomputes the scroll bar and repaints. Painting, hit testing and
 * scrolling rest on one row height measured from the style and on the scroll bar's value as the
 * top row. Mouse, keys and typed search end in selectByUser, which signals only when the selection
 * changes. setCurrent scrolls the current row into view, or leaves that to showEvent while the
 * widget is hidden.
 */
#include "platform/ui/listboxwidget.h"

#include "platform/base/clock.h"
#include "platform/ui/focusmark.h"
#include "platform/ui/listboxaccessibility.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWheelEvent>

#include <algorithm>

namespace platform {

ListBoxWidget::ListBoxWidget(bool sorted, QWidget* parent) : QFrame(parent), sorted_(sorted)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // WheelFocus lets the list take the focus by tab, by click and by the wheel.
    setFocusPolicy(Qt::WheelFocus);
}

// Opens as many empty slots at row as there are texts, then copies the texts into them in order;
// an empty list of texts changes and announces nothing.
void ListBoxWidget::insert(int row, const QStringList& texts)
{
    if (texts.isEmpty())
        return;
    texts_.insert(row, texts.size(), QString());
    std::copy(texts.begin(), texts.end(), texts_.begin() + row);
    const int added = static_cast<int>(texts.size());
    // A selected or current row at or after row moves down by the count: inserting two texts at
    // row 1 while row 3 is selected leaves row 5 selected.
    if (selected_ >= row)
        selected_ += added;
    if (current_ >= row)
        current_ += added;
    announceListChanged(this);
    updateScrollRange();
    update();
}

// A selected or current row that is removed becomes -1; one after it moves up by one, so with row
// 4 selected, removing row 2 leaves row 3 selected.
void ListBoxWidget::remove(int row)
{
    texts_.removeAt(row);
    if (selected_ == row)
        selected_ = -1;
    else if (selected_ > row)
        --selected_;
    if (current_ == row)
        current_ = -1;
    else if (current_ > row)
        --current_;
    announceListChanged(this);
    updateScrollRange();
    update();
}

void ListBoxWidget::clear()
{
    texts_.clear();
    selected_ = current_ = -1;
    announceListChanged(this);
    updateScrollRange();
    update();
}

// The row becomes current even when the selection stays, but only a real change is announced as a
// selection; passing the selected row again just scrolls it into view.
void ListBoxWidget::select(int row)
{
    const int before = selected_;
    selected_ = row;
    setCurrent(row);
    if (before != row)
        announceSelection(this, row, before);
    update();
}

// A row already selected is only made current, with no signal; otherwise select runs first, so the
// new selection is in place when selectedByUser reaches its receivers.
void ListBoxWidget::selectByUser(int row)
{
    if (row == selected_) {
        setCurrent(row);
        return;
    }
    select(row);
    emit selectedByUser();
}

// A negative row only clears current_; a hidden list marks the scroll for showEvent instead.
void ListBoxWidget::setCurrent(int row)
{
    current_ = row;
    if (row < 0)
        return;
    announceFocus(this, row);
    if (isVisible())
        bringIntoView(row);
    else
        scrollOnShow_ = true;
}

// Without a scroll bar the rows have never overflowed, so the top row is 0.
int ListBoxWidget::topRow() const { return bar_ ? bar_->value() : 0; }

// Counts whole rows only: a 100-pixel-high inside with 18-pixel rows shows 5, and a list lower
// than one row still counts 1.
int ListBoxWidget::rowsInView() const { return std::max(1, contentsRect().height() / rowHeight()); }

QRect ListBoxWidget::viewRect() const
{
    QRect view = contentsRect();
    if (bar_ && !bar_->isHidden())
        view.setRight(bar_->x() - 1);
    return view;
}

QRect ListBoxWidget::rowRect(int row) const
{
    const QRect view = viewRect();
    // Rows above the top row get negative offsets: with top row 3 and 20-pixel rows, row 1 starts
    // 40 pixels above the view.
    return {view.left(), view.top() + (row - topRow()) * rowHeight(), view.width(), rowHeight()};
}

int ListBoxWidget::rowAt(const QPoint& pos) const
{
    const QRect view = viewRect();
    if (!view.contains(pos))
        return -1;
    // Integer division picks the row under the point; a point below the last row gives -1.
    const int row = topRow() + (pos.y() - view.top()) / rowHeight();
    return row < count() ? row : -1;
}

// As a list view fills it.
void ListBoxWidget::initItemOption(QStyleOptionViewItem& option) const
{
    // Starts from the widget's own state, then clears hover and focus, since the list draws its
    // own focus mark; a list refusing input is drawn as disabled.
    option.initFrom(this);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (refusesInput(this)) {
        option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    // Clearing State_Active lets the style draw the items as an inactive view's while the list
    // lacks the focus.
    if (!hasFocus())
        option.state &= ~QStyle::State_Active;
    option.font = font();
    const int iconSize = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
    option.decorationSize = QSize(iconSize, iconSize);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = elideMode_;
    option.showDecorationSelected = style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
    option.locale = locale();
    // Numbers shown through the locale get no group separators.
    option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    option.widget = this;
    // Only a text is drawn: no icon, check box or wrapping.
    option.features = QStyleOptionViewItem::HasDisplay;
}

void ListBoxWidget::setTextElideMode(Qt::TextElideMode mode)
{
    elideMode_ = mode;
    update();
}

int ListBoxWidget::rowHeight() const
{
    // Measured from the style's size for one item and kept until changeEvent clears it; at least
    // 1, so the divisions by the row height elsewhere never divide by zero.
    if (rowHeight_ == 0) {
        QStyleOptionViewItem option;
        initItemOption(option);
        rowHeight_ = std::max(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
    }
    return rowHeight_;
}

void ListBoxWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event); // the frame
    const QRect view = viewRect();
    QPainter painter(this);
    painter.setClipRect(view & event->rect());
    QStyleOptionViewItem option;
    initItemOption(option);
    painter.fillRect(view, option.palette.brush(QPalette::Base));

    const QStyle::State state = option.state;
    const bool focused = hasFocus();
    // An enabled list paints its rows in the normal colour group whatever group initFrom chose; a
    // list refusing input keeps the disabled group.
    if (state & QStyle::State_Enabled)
        option.palette.setCurrentColorGroup(QPalette::Normal);
    // One row more than fit whole, so a row cut by the bottom edge is painted too: top row 10, a
    // 95-pixel view and 20-pixel rows paint rows 10 to 14, fewer at the end of the list.
    const int last = std::min(count(), topRow() + view.height() / rowHeight() + 1);
    for (int row = topRow(); row < last; ++row) {
        option.rect = rowRect(row);
        // Rows outside the region being repainted are skipped.
        if (!option.rect.intersects(event->rect()))
            continue;
        option.text = texts_[row];
        option.state = state;
        const bool selected = row == selected_;
        if (selected)
            option.state |= QStyle::State_Selected;
        style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
        // The style's own focus mark, where it draws one, would lie under ours.
        if (focused && row == current_)
            drawFocusMark(painter, option.rect,
                          option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    }
}

void ListBoxWidget::mousePressEvent(QMouseEvent* event)
{
    // Kept so that a drag and a double click know whether the press began on a row.
    pressedRow_ = rowAt(event->position().toPoint());
    if (pressedRow_ >= 0)
        selectByUser(pressedRow_);
}

void ListBoxWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Only a left-button drag that began on a row moves the selection; positions off the rows are
    // passed over.
    if (!(event->buttons() & Qt::LeftButton) || pressedRow_ < 0)
        return;
    const int row = rowAt(event->position().toPoint());
    if (row >= 0)
        selectByUser(row);
}

// The second press of a double click on the row the first one pressed.
void ListBoxWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    // A second press on no row or on another row is handled as a single press, so it selects
    // without emitting rowDoubleClicked.
    if (row < 0 || row != pressedRow_) {
        mousePressEvent(event);
        return;
    }
    emit rowDoubleClicked();
}

void ListBoxWidget::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls through the scroll bar; with no bar shown the event is ignored and goes on
    // to the parent.
    if (bar_ && !bar_->isHidden())
        QApplication::sendEvent(bar_, event);
    else
        event->ignore();
}

int ListBoxWidget::rowAfterKey(int key) const
{
    // With no current row a moving key starts at row 0, while Space has nothing to select and
    // gives -1.
    if (current_ < 0)
        return key == Qt::Key_Space || key == Qt::Key_Select ? -1 : 0;
    // A page moves one row less than the view shows, keeping one row of the old view in sight; a
    // one-row view still moves one.
    const int page = std::max(1, rowsInView() - 1);
    switch (key) {
    case Qt::Key_Up:
        return std::max(0, current_ - 1);
    case Qt::Key_Down:
        return std::min(count() - 1, current_ + 1);
    case Qt::Key_PageUp:
        return std::max(0, current_ - page);
    case Qt::Key_PageDown:
        return std::min(count() - 1, current_ + page);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return count() - 1;
    // Space and Select land here, keeping the current row, which keyPressEvent then selects.
    default:
        return current_;
    }
}

void ListBoxWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
    case Qt::Key_Select: {
        // A key that moves nowhere goes on to the window, as Return and Escape do;
        // Space selects the current row.
        const bool space = event->key() == Qt::Key_Space || event->key() == Qt::Key_Select;
        const int row = rowAfterKey(event->key());
        // Ignored when the row is out of range or nothing would change: for a moving key, the row
        // it reaches is already current; for Space, the current row is already selected. E.g. Down
        // on the last row reaches that same row and goes on to the window.
        if (row < 0 || row >= count() || row == (space ? selected_ : current_)) {
            event->ignore();
            return;
        }
        selectByUser(row);
        return;
    }
    default:
        break;
    }
    // Copies the current row's text, selected or not, and consumes the key even with no current
    // row.
    if (event->matches(QKeySequence::Copy)) {
        if (current_ >= 0)
            QGuiApplication::clipboard()->setText(texts_[current_]);
        return;
    }
    const bool modified = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->text().isEmpty() || modified || !event->text().at(0).isPrint()) {
        event->ignore(); // Return, Escape and shortcuts go on to the window
        return;
    }
    searchTyped(event->text());
}

// Keys typed in a quick run search for their whole run; the same key again
// and again steps through the texts that begin with it.
void ListBoxWidget::searchTyped(const QString& typed)
{
    // An empty list has nothing to find, and the run of typed keys is left as it was.
    if (count() == 0)
        return;
    const auto now = steadyNow();
    // A key continues the run when it follows the last one within the application's keyboard input
    // interval.
    const bool runGoesOn = !typed_.isEmpty() && now - typedAt_ <= std::chrono::milliseconds(
                                                                      QApplication::keyboardInputInterval());
    typedAt_ = now;
    typed_ = runGoesOn ? typed_ + typed : typed;
    // A run of one repeated character, such as "aaa", searches for just "a" and steps one matching
    // row further each time.
    const bool sameKey = typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size();
    const QString sought = sameKey ? typed_.left(1) : typed_;
    // A continuing run starts at the current row, so a row that still matches the longer text
    // keeps the selection; a new run or a repeated key starts one row after it, wrapping from the
    // last row to row 0.
    int start = std::max(current_, 0);
    if ((!runGoesOn && current_ >= 0) || sameKey)
        start = (start + 1) % count();
    // Each row is tried once, wrapping around; with no match nothing changes.
    for (int n = 0; n < count(); ++n) {
        const int row = (start + n) % count();
        if (texts_[row].startsWith(sought, Qt::CaseInsensitive)) {
            selectByUser(row);
            return;
        }
    }
}

void ListBoxWidget::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event); // repaints
    // As a list view, the list speaks of an item only when the focus makes
    // one current: Qt tells a screen reader of the list's focus itself.
    if (current_ < 0 && count() > 0 && event->reason() != Qt::MouseFocusReason) {
        current_ = 0; // where the keys start from, left where the view is
        announceFocus(this, current_);
    }
}

void ListBoxWidget::inputRefusalChanged()
{
    const bool refused = refusesInput(this);
    // The scroll bar follows the refusal; the rows repaint as disabled through initItemOption.
    if (bar_)
        bar_->setEnabled(!refused);
    update();
}

void ListBoxWidget::bringIntoView(int row)
{
    // With no scroll bar shown every row is already in view.
    if (!bar_ || bar_->isHidden())
        return;
    // A row above the view moves to the top and one below it to the bottom: with 5 rows in view,
    // bringing row 12 into view sets the top row to 8.
    if (row < topRow())
        bar_->setValue(row);
    else if (row >= topRow() + rowsInView())
        bar_->setValue(row - rowsInView() + 1);
}

void ListBoxWidget::updateScrollRange()
{
    // The bar shows only when the rows are taller than the inside of the frame; when they fit it
    // is emptied, which sets the top row back to 0, and hidden.
    const bool overflows = count() * rowHeight() > contentsRect().height();
    if (!overflows) {
        if (bar_ && !bar_->isHidden()) {
            bar_->setRange(0, 0);
            bar_->hide();
        }
        return;
    }
    // Made the first time the rows overflow and kept from then on; its scrolling repaints the
    // list, and it starts disabled when the list refuses input.
    if (!bar_) {
        bar_ = new QScrollBar(Qt::Vertical, this);
        connect(bar_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
        bar_->setEnabled(!refusesInput(this));
    }
    bar_->setSingleStep(1);
    bar_->setPageStep(rowsInView());
    // The highest top row leaves the last rows filling the view: 20 rows with 5 in view give a
    // range of 0 to 15.
    bar_->setRange(0, count() - rowsInView());
    const QRect inside = contentsRect();
    const int width = bar_->sizeHint().width();
    // Laid along the right edge inside the frame; viewRect then ends just left of it.
    bar_->setGeometry(inside.right() - width + 1, inside.top(), width, inside.height());
    bar_->show();
}

void ListBoxWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // A new height can make the rows overflow or fit, and changes how many rows show.
    updateScrollRange();
}

void ListBoxWidget::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Scrolls to a row made current while the list was hidden; the flag is cleared either way.
    if (scrollOnShow_ && current_ >= 0)
        bringIntoView(current_);
    scrollOnShow_ = false;
}

void ListBoxWidget::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Forgets the row height so that the next use measures it with the new font or style, and
        // refits the scroll range to it.
        rowHeight_ = 0;
        updateScrollRange();
    }
}

} // namespace platform
