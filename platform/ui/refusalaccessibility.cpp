#include "platform/ui/refusalaccessibility.h"

#include "platform/ui/inputhold.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <unordered_map>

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

// What a reader is handed for Qt's interface of a control or of a part of
// one: the wrapper the factory made for a widget, or one made here for a part
// that is no widget (a list's item, a tab of a tab row, a menu's item).
QAccessibleInterface* guarded(QAccessibleInterface* theirs);
// Qt's interface behind a wrapper, for Qt's own calls that take one of its own.
const QAccessibleInterface* theirsOf(const QAccessibleInterface* iface);

QList<QAccessibleInterface*> guarded(QList<QAccessibleInterface*> list)
{
    for (QAccessibleInterface*& iface : list)
        iface = guarded(iface);
    return list;
}

// Qt's interface for a control or for a part of one, answering for it but for
// what the user's input would change while the control's input is dropped.
// Qt's interface is reached through its id each time: Qt may delete a part's
// interface without telling (a list's items at a change of its model), and
// hands out an id again only after going round all of them, as a wrapper is
// always made after the interface it wraps.
class GuardedInterface : public QAccessibleInterface,
                         public QAccessibleActionInterface,
                         public QAccessibleValueInterface,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface,
                         public QAccessibleTableInterface,
                         public QAccessibleTableCellInterface {
public:
    // object: what Qt's interface stands for (the control, a menu item's
    // action, or nothing); control: the widget whose input decides; owned:
    // whether Qt's interface goes with this one (Qt finds this one under the
    // object from then on, so it would delete only this one).
    GuardedInterface(QObject* object, QWidget* control, QAccessible::Id theirs, bool owned)
        : object_(object), control_(control), innerId_(theirs), ownsInner_(owned)
    {
    }
    ~GuardedInterface() override;
    GuardedInterface(const GuardedInterface&) = delete;
    GuardedInterface& operator=(const GuardedInterface&) = delete;

    // Qt's interface, while it lives.
    QAccessibleInterface* inner() const { return QAccessible::accessibleInterface(innerId_); }

    bool isValid() const override { return inner() && inner()->isValid(); }
    QObject* object() const override { return object_; }
    QWindow* window() const override { return inner() ? inner()->window() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> related;
        if (inner())
            related = inner()->relations(match);
        for (auto& relation : related)
            relation.first = guarded(relation.first);
        return related;
    }
    QAccessibleInterface* focusChild() const override { return inner() ? guarded(inner()->focusChild()) : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return inner() ? guarded(inner()->childAt(x, y)) : nullptr;
    }
    QAccessibleInterface* parent() const override { return inner() ? guarded(inner()->parent()) : nullptr; }
    QAccessibleInterface* child(int index) const override { return inner() ? guarded(inner()->child(index)) : nullptr; }
    int childCount() const override { return inner() ? inner()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QAccessibleInterface* theirs = theirsOf(child);
        return inner() && theirs ? inner()->indexOfChild(theirs) : -1;
    }
    QString text(QAccessible::Text t) const override { return inner() ? inner()->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (takesInput())
            inner()->setText(t, text);
    }
    QRect rect() const override { return inner() ? inner()->rect() : QRect(); }
    QAccessible::Role role() const override { return inner() ? inner()->role() : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        if (!inner())
            return {};
        QAccessible::State state = inner()->state();
        if (!state.disabled && dropped()) {
            state.disabled = true;
            if (object_ == control_ && !inputRefusedAt(control_))
                noteToldHeld(control_);
        }
        return state;
    }
    QColor foregroundColor() const override { return inner() ? inner()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return inner() ? inner()->backgroundColor() : QColor(); }
    void virtual_hook(int id, void* data) override
    {
        if (inner())
            inner()->virtual_hook(id, data);
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        void* theirs = inner() ? inner()->interface_cast(type) : nullptr;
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
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        default:
            return theirs; // nothing in it changes the control
        }
    }

    // Actions: none while input is dropped.
    QStringList actionNames() const override { return dropped() ? QStringList() : theirActions()->actionNames(); }
    QString localizedActionName(const QString& name) const override
    {
        return theirActions()->localizedActionName(name);
    }
    QString localizedActionDescription(const QString& name) const override
    {
        return theirActions()->localizedActionDescription(name);
    }
    void doAction(const QString& name) override
    {
        if (takesInput())
            theirActions()->doAction(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return theirActions()->keyBindingsForAction(name);
    }

    // A value (a slider's): read, but set only while input is taken.
    QVariant currentValue() const override { return inner()->valueInterface()->currentValue(); }
    void setCurrentValue(const QVariant& value) override
    {
        if (takesInput())
            inner()->valueInterface()->setCurrentValue(value);
    }
    QVariant maximumValue() const override { return inner()->valueInterface()->maximumValue(); }
    QVariant minimumValue() const override { return inner()->valueInterface()->minimumValue(); }
    QVariant minimumStepSize() const override { return inner()->valueInterface()->minimumStepSize(); }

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
            inner()->editableTextInterface()->deleteText(start, end);
    }
    void insertText(int offset, const QString& text) override
    {
        if (takesInput())
            inner()->editableTextInterface()->insertText(offset, text);
    }
    void replaceText(int start, int end, const QString& text) override
    {
        if (takesInput())
            inner()->editableTextInterface()->replaceText(start, end, text);
    }

    // A table (a list's): read, but selected in only while input is taken.
    QAccessibleInterface* caption() const override { return guarded(theirTable()->caption()); }
    QAccessibleInterface* summary() const override { return guarded(theirTable()->summary()); }
    QAccessibleInterface* cellAt(int row, int column) const override { return guarded(theirTable()->cellAt(row, column)); }
    int selectedCellCount() const override { return theirTable()->selectedCellCount(); }
    QList<QAccessibleInterface*> selectedCells() const override { return guarded(theirTable()->selectedCells()); }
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

    // A cell of a table (an item of a list): read only.
    bool isSelected() const override { return theirCell()->isSelected(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return guarded(theirCell()->columnHeaderCells()); }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return guarded(theirCell()->rowHeaderCells()); }
    int columnIndex() const override { return theirCell()->columnIndex(); }
    int rowIndex() const override { return theirCell()->rowIndex(); }
    int columnExtent() const override { return theirCell()->columnExtent(); }
    int rowExtent() const override { return theirCell()->rowExtent(); }
    QAccessibleInterface* table() const override { return guarded(theirCell()->table()); }

private:
    bool dropped() const { return control_ && inputDroppedAt(control_); }
    bool takesInput() const { return inner() && control_ && !dropped(); }
    QAccessibleActionInterface* theirActions() const { return inner()->actionInterface(); }
    QAccessibleTextInterface* theirText() const { return inner()->textInterface(); }
    QAccessibleTableInterface* theirTable() const { return inner()->tableInterface(); }
    QAccessibleTableCellInterface* theirCell() const { return inner()->tableCellInterface(); }

    QPointer<QObject> object_;
    QPointer<QWidget> control_;
    QAccessible::Id innerId_;
    bool ownsInner_;
};

// The wrappers made for parts, by the id of Qt's interface of the part. Kept
// as long as Qt's accessibility cache, which outlives static objects.
std::unordered_map<QAccessible::Id, QAccessible::Id>& partWrappers()
{
    static auto* wrappers = new std::unordered_map<QAccessible::Id, QAccessible::Id>;
    return *wrappers;
}

GuardedInterface::~GuardedInterface()
{
    if (ownsInner_)
        QAccessible::deleteAccessibleInterface(innerId_);
    // Qt's cache lets go of a wrapper's id before deleting it.
    auto& wrappers = partWrappers();
    const auto found = wrappers.find(innerId_);
    if (found != wrappers.end() && !QAccessible::accessibleInterface(found->second))
        wrappers.erase(found);
}

// Wrappers of parts whose interfaces Qt deleted, gone once the wrappers have
// doubled in number since the last look.
void dropWrappersOfDeletedParts()
{
    static size_t keptAtLastLook = 0;
    auto& wrappers = partWrappers();
    if (wrappers.size() < std::max<size_t>(64, 2 * keptAtLastLook))
        return;
    std::vector<QAccessible::Id> stale;
    for (const auto& [theirs, ours] : wrappers)
        if (!QAccessible::accessibleInterface(theirs))
            stale.push_back(ours);
    for (QAccessible::Id ours : stale)
        QAccessible::deleteAccessibleInterface(ours); // which leaves the map
    keptAtLastLook = wrappers.size();
}

// The widget a part belongs to: the first of its ancestors that is one.
QWidget* controlOf(QAccessibleInterface* part)
{
    for (QAccessibleInterface* up = part->parent(); up; up = up->parent())
        if (QObject* object = up->object(); object && object->isWidgetType())
            return static_cast<QWidget*>(object);
    return nullptr;
}

QAccessibleInterface* guarded(QAccessibleInterface* theirs)
{
    if (!theirs || dynamic_cast<GuardedInterface*>(theirs) || !theirs->isValid())
        return theirs;
    QObject* object = theirs->object();
    if (object && object->isWidgetType())
        return QAccessible::queryAccessibleInterface(object); // the factory's wrapper
    const QAccessible::Id theirsId = QAccessible::uniqueId(theirs);
    auto& wrappers = partWrappers();
    if (const auto found = wrappers.find(theirsId); found != wrappers.end())
        if (QAccessibleInterface* ours = QAccessible::accessibleInterface(found->second))
            return ours;
    QWidget* control = controlOf(theirs);
    if (!control)
        return theirs; // no control's input to follow
    auto* ours = new GuardedInterface(object, control, theirsId, object != nullptr);
    dropWrappersOfDeletedParts();
    wrappers[theirsId] = QAccessible::registerAccessibleInterface(ours);
    return ours;
}

const QAccessibleInterface* theirsOf(const QAccessibleInterface* iface)
{
    const auto* ours = dynamic_cast<const GuardedInterface*>(iface);
    return ours ? ours->inner() : iface;
}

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
    if (!theirs)
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    return new GuardedInterface(widget, widget, QAccessible::uniqueId(theirs), true);
}

} // namespace

void installRefusalAccessibility()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(guardingFactory);
    installed = true;
    followModalBlocking(); // a window a modal one blocks refuses a reader too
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
