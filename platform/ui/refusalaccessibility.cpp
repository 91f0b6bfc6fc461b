#include "platform/ui/refusalaccessibility.h"

#include "platform/ui/inputhold.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace platform {
namespace {

void announceStateChange(QWidget* widget)
{
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

// Controls a reader was told were disabled because a hold was in force, told
// again once no hold is: the bridge answers a reader only in an event loop,
// which a long operation runs at each of its pumps, each under a hold of its
// own, so the end of one pump is not the end of the wait.
std::vector<QPointer<QWidget>> toldHeld;

void announceHoldsEnded()
{
    std::vector<QPointer<QWidget>> told;
    told.swap(toldHeld);
    for (const QPointer<QWidget>& widget : told)
        if (widget && widget->isEnabled() && !inputDroppedAt(widget))
            announceStateChange(widget);
}

void announceWhenHoldsEnd()
{
    static QTimer* timer = nullptr;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] {
            if (innermostInputHold())
                timer->start();
            else
                announceHoldsEnded();
        });
    }
    if (!timer->isActive())
        timer->start();
}

void noteToldHeld(QWidget* widget)
{
    if (std::none_of(toldHeld.begin(), toldHeld.end(), [widget](const QPointer<QWidget>& w) { return w == widget; }))
        toldHeld.emplace_back(widget);
    announceWhenHoldsEnd();
}

// Qt's interface for a widget, answering for it but for what the user's
// input would change while that input is dropped.
class GuardedInterface : public QAccessibleInterface,
                         public QAccessibleActionInterface,
                         public QAccessibleValueInterface,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface,
                         public QAccessibleTableInterface {
public:
    GuardedInterface(QWidget* widget, QAccessibleInterface* inner)
        : widget_(widget), inner_(inner), innerId_(QAccessible::uniqueId(inner))
    {
    }
    ~GuardedInterface() override { QAccessible::deleteAccessibleInterface(innerId_); }
    GuardedInterface(const GuardedInterface&) = delete;
    GuardedInterface& operator=(const GuardedInterface&) = delete;

    bool isValid() const override { return inner() && inner_->isValid(); }
    QObject* object() const override { return widget_; }
    QWindow* window() const override { return inner() ? inner_->window() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return inner() ? inner_->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
    }
    QAccessibleInterface* focusChild() const override { return inner() ? inner_->focusChild() : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override { return inner() ? inner_->childAt(x, y) : nullptr; }
    QAccessibleInterface* parent() const override { return inner() ? inner_->parent() : nullptr; }
    QAccessibleInterface* child(int index) const override { return inner() ? inner_->child(index) : nullptr; }
    int childCount() const override { return inner() ? inner_->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return inner() ? inner_->indexOfChild(child) : -1;
    }
    QString text(QAccessible::Text t) const override { return inner() ? inner_->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (takesInput())
            inner_->setText(t, text);
    }
    QRect rect() const override { return inner() ? inner_->rect() : QRect(); }
    QAccessible::Role role() const override { return inner() ? inner_->role() : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        if (!inner())
            return {};
        QAccessible::State state = inner_->state();
        if (!state.disabled && dropped()) {
            state.disabled = true;
            if (!inputRefusedAt(widget_))
                noteToldHeld(widget_);
        }
        return state;
    }
    QColor foregroundColor() const override { return inner() ? inner_->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return inner() ? inner_->backgroundColor() : QColor(); }
    void virtual_hook(int id, void* data) override
    {
        if (inner())
            inner_->virtual_hook(id, data);
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        void* theirs = inner() ? inner_->interface_cast(type) : nullptr;
        if (!theirs)
            return nullptr;
        switch (type) {
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface*>(this);
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        case QAccessible::TableInterface:
            return static_cast<QAccessibleTableInterface*>(this);
        default:
            return theirs; // nothing in it changes the control
        }
    }

    // Actions: none while input is dropped.
    QStringList actionNames() const override { return dropped() ? QStringList() : inner_->actionInterface()->actionNames(); }
    QString localizedActionName(const QString& name) const override
    {
        return inner_->actionInterface()->localizedActionName(name);
    }
    QString localizedActionDescription(const QString& name) const override
    {
        return inner_->actionInterface()->localizedActionDescription(name);
    }
    void doAction(const QString& name) override
    {
        if (takesInput())
            inner_->actionInterface()->doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return inner_->actionInterface()->keyBindingsForAction(name);
    }

    // A value (a slider's): read, but set only while input is taken.
    QVariant currentValue() const override { return inner_->valueInterface()->currentValue(); }
    void setCurrentValue(const QVariant& value) override
    {
        if (takesInput())
            inner_->valueInterface()->setCurrentValue(value);
    }
    QVariant maximumValue() const override { return inner_->valueInterface()->maximumValue(); }
    QVariant minimumValue() const override { return inner_->valueInterface()->minimumValue(); }
    QVariant minimumStepSize() const override { return inner_->valueInterface()->minimumStepSize(); }

    // Text (an edit's): read, but its selection and caret stay while input is dropped.
    void selection(int index, int* start, int* end) const override { theirText()->selection(index, start, end); }
    int selectionCount() const override { return theirText()->selectionCount(); }
    void addSelection(int start, int end) override
    {
        if (takesInput())
            theirText()->addSelection(start, end);
    }
    void removeSelection(int index) override
    {
        if (takesInput())
            theirText()->removeSelection(index);
    }
    void setSelection(int index, int start, int end) override
    {
        if (takesInput())
            theirText()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return theirText()->cursorPosition(); }
    void setCursorPosition(int position) override
    {
        if (takesInput())
            theirText()->setCursorPosition(position);
    }
    QString text(int start, int end) const override { return theirText()->text(start, end); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return theirText()->textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return theirText()->textAfterOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        return theirText()->textAtOffset(offset, boundary, start, end);
    }
    int characterCount() const override { return theirText()->characterCount(); }
    QRect characterRect(int offset) const override { return theirText()->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return theirText()->offsetAtPoint(point); }
    void scrollToSubstring(int start, int end) override
    {
        if (takesInput())
            theirText()->scrollToSubstring(start, end);
    }
    QString attributes(int offset, int* start, int* end) const override { return theirText()->attributes(offset, start, end); }

    // Editing: only while input is taken.
    void deleteText(int start, int end) override
    {
        if (takesInput())
            inner_->editableTextInterface()->deleteText(start, end);
    }
    void insertText(int offset, const QString& text) override
    {
        if (takesInput())
            inner_->editableTextInterface()->insertText(offset, text);
    }
    void replaceText(int start, int end, const QString& text) override
    {
        if (takesInput())
            inner_->editableTextInterface()->replaceText(start, end, text);
    }

    // A table (a list's): read, but selected in only while input is taken.
    QAccessibleInterface* caption() const override { return theirTable()->caption(); }
    QAccessibleInterface* summary() const override { return theirTable()->summary(); }
    QAccessibleInterface* cellAt(int row, int column) const override { return theirTable()->cellAt(row, column); }
    int selectedCellCount() const override { return theirTable()->selectedCellCount(); }
    QList<QAccessibleInterface*> selectedCells() const override { return theirTable()->selectedCells(); }
    QString columnDescription(int column) const override { return theirTable()->columnDescription(column); }
    QString rowDescription(int row) const override { return theirTable()->rowDescription(row); }
    int selectedColumnCount() const override { return theirTable()->selectedColumnCount(); }
    int selectedRowCount() const override { return theirTable()->selectedRowCount(); }
    int columnCount() const override { return theirTable()->columnCount(); }
    int rowCount() const override { return theirTable()->rowCount(); }
    QList<int> selectedColumns() const override { return theirTable()->selectedColumns(); }
    QList<int> selectedRows() const override { return theirTable()->selectedRows(); }
    bool isColumnSelected(int column) const override { return theirTable()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return theirTable()->isRowSelected(row); }
    bool selectRow(int row) override { return takesInput() && theirTable()->selectRow(row); }
    bool selectColumn(int column) override { return takesInput() && theirTable()->selectColumn(column); }
    bool unselectRow(int row) override { return takesInput() && theirTable()->unselectRow(row); }
    bool unselectColumn(int column) override { return takesInput() && theirTable()->unselectColumn(column); }
    void modelChange(QAccessibleTableModelChangeEvent* event) override { theirTable()->modelChange(event); }

private:
    // Qt's interface, while it lives: Qt's cache deletes it with the widget,
    // in whichever order it deletes the two.
    QAccessibleInterface* inner() const
    {
        return QAccessible::accessibleInterface(innerId_) == inner_ ? inner_ : nullptr;
    }
    bool dropped() const { return widget_ && inputDroppedAt(widget_); }
    bool takesInput() const { return inner() && !dropped(); }
    QAccessibleTextInterface* theirText() const { return inner_->textInterface(); }
    QAccessibleTableInterface* theirTable() const { return inner_->tableInterface(); }

    QPointer<QWidget> widget_;
    QAccessibleInterface* inner_;
    QAccessible::Id innerId_;
};

// The widgets whose interfaces are being made: asked of again while the
// factory makes Qt's interface, they are left to the other factories.
std::vector<QObject*> beingMade;

QAccessibleInterface* guardingFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType() ||
        std::find(beingMade.begin(), beingMade.end(), object) != beingMade.end())
        return nullptr;
    beingMade.push_back(object);
    // Qt keeps this one too, under the same widget; the wrapper, kept after
    // it, is the one Qt finds from then on.
    QAccessibleInterface* theirs = QAccessible::queryAccessibleInterface(object);
    beingMade.pop_back();
    return theirs ? new GuardedInterface(static_cast<QWidget*>(object), theirs) : nullptr;
}

} // namespace

void installRefusalAccessibility()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(guardingFactory);
    installed = true;
}

RefusalAnnouncement::RefusalAnnouncement(QWidget* widget)
{
    if (!QAccessible::isActive())
        return;
    const auto note = [this](QWidget* w) {
        if (w->isEnabled())
            before_.push_back({w, inputDroppedAt(w)});
    };
    note(widget);
    for (QWidget* child : widget->findChildren<QWidget*>())
        note(child);
}

RefusalAnnouncement::~RefusalAnnouncement()
{
    for (const Control& control : before_)
        if (control.widget && control.widget->isEnabled() && inputDroppedAt(control.widget) != control.dropped)
            announceStateChange(control.widget);
}

} // namespace platform
