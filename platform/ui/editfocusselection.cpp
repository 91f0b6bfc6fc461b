#include "platform/ui/editfocusselection.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace platform {

namespace {

// Qt gives the focus with the same reason when a window opens and when the
// user comes back to it; only the first of these after the window was first
// shown is its opening. Qt's own edit selects on Tab only while nothing is
// selected.
class keyboardFocusSelection : public QObject {
public:
    explicit keyboardFocusSelection(QLineEdit& edit) : QObject(&edit), edit_(edit) { edit.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &edit_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // Shown first with a window that is not active yet: the window
            // opens. A window the program hid and shows again does not.
            opening_ = !shownBefore_ && !edit_.isActiveWindow();
            shownBefore_ = true;
            break;
        case QEvent::WindowDeactivate:
            opening_ = false; // the opening focus, if any, has come and gone
            break;
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
            const bool onOpening = reason == Qt::ActiveWindowFocusReason && opening_;
            opening_ = false;
            if (byKeyboard || onOpening)
                edit_.selectAll();
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit& edit_;
    bool shownBefore_ = false;
    bool opening_ = false;
};

} // namespace

void selectTextOnKeyboardFocus(QLineEdit& edit)
{
    new keyboardFocusSelection(edit);
}

} // namespace platform
