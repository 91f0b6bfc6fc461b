#pragma once
// Counts the keyboard focus events, in and out, that a widget receives: a
// screen reader speaks each as a move of the focus.

#include <QEvent>
#include <QObject>

namespace kestrova::test {

class FocusEventCounter : public QObject {
public:
    explicit FocusEventCounter(QObject* watched) { watched->installEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

} // namespace kestrova::test
