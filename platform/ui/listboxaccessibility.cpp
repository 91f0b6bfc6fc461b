/*
 * Gives a screen reader a list box as a one-column table. A factory makes the list's interface,
 * which makes one interface per row on demand and keeps their ids by row. Items reach the list
 * through a guarded pointer, so once the widget is gone an item reports empty text, rectangle and
 * states. A reader's selection or toggle goes through selectByUser, as a user's press would. The
 * announce functions send events only while an accessibility client is active; the model-reset
 * event makes the list drop its item interfaces and make them anew.
 */
#include "platform/ui/listboxaccessibility.h"

#include "platform/ui/listboxwidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace platform {
namespace {

// Offsets a rectangle in the list's coordinates by where the list's origin lies on screen; e.g. a
// row at (2, 40) in a list whose origin is at (100, 200) on screen reports (102, 240).
QRect onScreen(const ListBoxWidget& list, const QRect& rect) { return rect.translated(list.mapToGlobal(QPoint(0, 0))); }

// One row's interface. It has no object of its own, so Qt knows it only by the id the list
// registers for it; it answers as a list item, as a table cell and as an action target.
class ItemInterface : public QAccessibleInterface,
                      public QAccessibleTableCellInterface,
                      public QAccessibleActionInterface {
public:
    ItemInterface(ListBoxWidget* list, int row) : list_(list), row_(row) {}
    const ListBoxWidget* list() const { return list_; }

    // False once the widget is destroyed (the guarded pointer then reads null) or once the list
    // has shrunk to this row or below; text, rect and state then return empty values.
    bool isValid() const override { return list_ && row_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        // Only the name carries the row's text; every other kind of text is empty.
        return t == QAccessible::Name && isValid() ? list_->text(row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? onScreen(*list_, list_->rowRect(row_)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        state.focused = list_->current() == row_;
        // A row counts as invisible only when its screen rectangle misses the list's whole
        // rectangle, e.g. a row scrolled above the top; a row partly in view is visible.
        state.invisible = !onScreen(*list_, list_->rect()).intersects(rect());
        return state;
    }
    // Only the cell and action interfaces are offered; any other kind gives null.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // As a cell of a one-column table.
    bool isSelected() const override { return list_ && list_->selected() == row_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Handed out behind the wrapper that drops a reader's actions where the
    // user's input is (refusalaccessibility.h).
    QStringList actionNames() const override { return {toggleAction()}; }
    // Toggling selects an unselected row or clears the selection when this row is the selected
    // one, through selectByUser, so the list signals as it does for a user's choice.
    void doAction(const QString& name) override
    {
        if (name == toggleAction() && isValid())
            list_->selectByUser(isSelected() ? -1 : row_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Becomes null when the widget is destroyed, which isValid checks.
    QPointer<ListBoxWidget> list_;
    int row_;
};

// The list's own interface, made by the factory; its children are the items, also offered as the
// rows of one column.
class ListInterface : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ListInterface(ListBoxWidget* list) : QAccessibleWidget(list, QAccessible::List) {}
    // Deletes the item interfaces this list registered, so none outlives its list.
    ~ListInterface() override { dropItems(); }

    ListBoxWidget* list() const { return static_cast<ListBoxWidget*>(widget()); }

    int childCount() const override { return list()->count(); }
    // Makes a row's interface the first time it is asked for and reuses its id afterwards; items_
    // grows to the highest row asked for, e.g. asking for row 5 with an empty cache gives six
    // slots, five of them still 0.
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (items_.size() <= static_cast<size_t>(index))
            items_.resize(static_cast<size_t>(index) + 1, 0);
        QAccessible::Id& id = items_[static_cast<size_t>(index)];
        // A 0 id marks a row never asked for since the last drop.
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new ItemInterface(list(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only an item made for this same list counts; an item of another list, or any other
        // interface, gives -1.
        const auto* item = dynamic_cast<const ItemInterface*>(child);
        return item && item->list() == list() ? item->rowIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Qt gives screen coordinates and rowAt wants the widget's; a point off the rows gives -1,
        // for which child returns null.
        return child(list()->rowAt(list()->mapFromGlobal(QPoint(x, y))));
    }
    QAccessibleInterface* focusChild() const override
    {
        // Without the keyboard focus, or with no current row (child(-1) is null), no child has the
        // focus.
        return list()->hasFocus() ? child(list()->current()) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // As a one-column table whose rows are the items.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return column == 0 ? child(row) : nullptr; }
    int selectedCellCount() const override { return list()->selected() >= 0 ? 1 : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        if (list()->selected() < 0)
            return {};
        return {child(list()->selected())};
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return selectedCellCount(); }
    int columnCount() const override { return 1; }
    int rowCount() const override { return childCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        if (list()->selected() < 0)
            return {};
        return {list()->selected()};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return row >= 0 && row == list()->selected(); }
    // A reader's selection counts as the user's and signals when the selection changes; a row
    // outside the list is refused.
    bool selectRow(int row) override
    {
        if (row < 0 || row >= childCount())
            return false;
        list()->selectByUser(row);
        return true;
    }
    bool selectColumn(int) override { return false; }
    // Only the selected row can be unselected, which leaves the list with no selection.
    bool unselectRow(int row) override
    {
        if (!isRowSelected(row))
            return false;
        list()->selectByUser(-1);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // The items' interfaces stand for rows: any change makes them anew.
    void modelChange(QAccessibleTableModelChangeEvent*) override { dropItems(); }

private:
    // Deletes every registered item and empties the cache, so the next child call makes fresh
    // items for the rows as they now are.
    void dropItems()
    {
        for (QAccessible::Id id : items_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        items_.clear();
    }

    mutable std::vector<QAccessible::Id> items_; // by row; 0 where none was asked for
};

// Answers only for ListBoxWidget itself, by exact class name, and gives null for every other
// class.
QAccessibleInterface* listFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(ListBoxWidget::staticMetaObject.className()))
        return nullptr;
    return new ListInterface(static_cast<ListBoxWidget*>(object));
}

// Sends one event naming the list's child at row; selection and focus events all name the row this
// way.
void announceRow(ListBoxWidget* list, QAccessible::Event type, int row)
{
    QAccessibleEvent event(list, type);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void installListBoxAccessibility()
{
    // The static flag keeps a second call from installing the factory again.
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(listFactory);
    installed = true;
}

void announceListChanged(ListBoxWidget* list)
{
    // With no screen reader listening, no event is built.
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(list, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void announceSelection(ListBoxWidget* list, int row, int before)
{
    if (!QAccessible::isActive())
        return;
    // Either side is skipped at -1, so a first selection sends only SelectionAdd and clearing the
    // selection sends only SelectionRemove.
    if (row >= 0)
        announceRow(list, QAccessible::SelectionAdd, row);
    if (before >= 0)
        announceRow(list, QAccessible::SelectionRemove, before);
}

void announceFocus(ListBoxWidget* list, int row)
{
    // A list without the keyboard focus says nothing of its current row.
    if (QAccessible::isActive() && list->hasFocus())
        announceRow(list, QAccessible::Focus, row);
}

} // namespace platform
