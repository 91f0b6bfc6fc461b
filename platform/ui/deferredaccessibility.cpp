#include "platform/ui/deferredaccessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QObject>
#include <QRect>
#include <QString>

#include <vector>

namespace platform {
namespace {

class StandIn;

// The stand-ins alive, each until its widget goes or a screen reader listens.
std::vector<StandIn*>& standIns()
{
    static auto* all = new std::vector<StandIn*>; // the accessibility cache may outlive static objects
    return *all;
}

bool readerListens = false;

class StandIn : public QAccessibleInterface {
public:
    explicit StandIn(QObject* object) : object_(object), slot_(standIns().size()) { standIns().push_back(this); }
    ~StandIn() override
    {
        // The last one takes this one's slot.
        std::vector<StandIn*>& all = standIns();
        all[slot_] = all.back();
        all[slot_]->slot_ = slot_;
        all.pop_back();
    }

    bool isValid() const override { return false; }
    QObject* object() const override { return object_; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override { return {}; }

private:
    QObject* object_;
    size_t slot_; // where standIns() holds it
};

QAccessibleInterface* standInFactory(const QString&, QObject* object)
{
    if (readerListens || !object || !object->isWidgetType())
        return nullptr; // the next factory makes the real interface
    return new StandIn(object);
}

void dropStandIns()
{
    // Deleting one from the cache runs its destructor: walk a copy.
    const std::vector<StandIn*> all = standIns();
    for (StandIn* standIn : all)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(standIn));
}

class ReaderObserver : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        readerListens = active;
        if (active)
            dropStandIns();
    }
};

} // namespace

void deferAccessibleInterfaces()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    static ReaderObserver observer;
    readerListens = QAccessible::isActive();
    QAccessible::installActivationObserver(&observer);
    QAccessible::installFactory(standInFactory);
}

} // namespace platform
