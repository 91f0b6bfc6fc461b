#pragma once
// The widget of a list box: a framed single-selection list of texts. It keeps
// the texts in a plain list, paints only the rows in view, with the style's
// own item-view drawing, and makes its vertical scroll bar the first time the
// rows overflow it. Every row is one line of the font tall; a text wider than
// the list ends in an ellipsis.
//
// The program's changes never signal. The user's do, once the selection has
// changed: a press on a row (or a drag over rows), the arrow, Home, End and
// page keys, Space on the current row, and typing the start of a text, which
// selects the next row beginning with what was typed in a quick run of keys.
// Keys that move nowhere, Return and Escape go on to the window; the copy
// key puts the current row's text on the clipboard.
// While the list has the keyboard focus its current row carries the focus
// mark (focusmark.h); the first row becomes current, unselected, when the
// focus arrives by the keyboard at a list with no current row.
// Disabled while it has the keyboard focus, the list refuses input and keeps
// the focus (inputhold.h), drawn as a disabled list.

#include "platform/ui/inputhold.h"

#include <QFrame>
#include <QString>
#include <QStringList>

#include <chrono>

class QScrollBar;
class QStyleOptionViewItem;

namespace platform {

class ListBoxWidget : public QFrame, public ShowsInputRefusal {
    Q_OBJECT

public:
    ListBoxWidget(bool sorted, QWidget* parent);

    bool sorted() const { return sorted_; }
    int count() const { return static_cast<int>(texts_.size()); }
    const QString& text(int row) const { return texts_[row]; }
    // The texts in their order, the first at row; the selection stays with its item.
    void insert(int row, const QStringList& texts);
    // Removing the selected row leaves no selection.
    void remove(int row);
    void clear();

    int selected() const { return selected_; }
    int current() const { return current_; }
    // Selects row (-1: none), makes it current and brings it into view.
    void select(int row);
    // The same as the user's choice (a screen reader's among them): signals
    // when the selection changes.
    void selectByUser(int row);

    // The row at the top of the view, and how many rows show whole (at least one).
    int topRow() const;
    int rowsInView() const;
    // Row's rectangle in the widget; the part in view is what shows.
    QRect rowRect(int row) const;
    // The row at pos (in the widget), or -1 outside the rows.
    int rowAt(const QPoint& pos) const;
    // Where the rows show: inside the frame, beside a shown scroll bar.
    QRect viewRect() const;
    // Null until the rows first overflow the list.
    QScrollBar* scrollBar() const { return bar_; }
    // Scrolls the least that shows row whole (or at the top, when the list is lower than a row).
    void bringIntoView(int row);
    // Where a row too long for the list loses characters: at its end, as a
    // list view's, or in the middle, so that rows that begin alike read apart.
    void setTextElideMode(Qt::TextElideMode mode);

    void inputRefusalChanged() override;

signals:
    void selectedByUser();
    void rowDoubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initItemOption(QStyleOptionViewItem& option) const;
    int rowHeight() const;
    void setCurrent(int row);
    void updateScrollRange();
    int rowAfterKey(int key) const;
    void searchTyped(const QString& typed);

    QStringList texts_;
    bool sorted_;
    int selected_ = -1;
    int current_ = -1;
    int pressedRow_ = -1;
    bool scrollOnShow_ = false;
    QScrollBar* bar_ = nullptr;
    Qt::TextElideMode elideMode_ = Qt::ElideRight;
    mutable int rowHeight_ = 0; // measured when first needed, again after a font or style change
    QString typed_;
    std::chrono::steady_clock::time_point typedAt_;
};

} // namespace platform
