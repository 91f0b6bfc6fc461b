#include "platform/ui/typingfilter.h"

#include <QKeyEvent>

namespace platform {
namespace {

class TypingFilter : public QObject {
public:
    TypingFilter(QLineEdit& edit, TypingCheck check) : QObject(&edit), edit_(edit), check_(std::move(check)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &edit_ || event->type() != QEvent::KeyPress || edit_.isReadOnly())
            return false;
        QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty() || text.at(0) < QChar(' ') || text.at(0) == QChar(0x7f))
            return false;
        return !check_(text.toStdString(), static_cast<int>(edit_.selectedText().size()));
    }

private:
    QLineEdit& edit_;
    TypingCheck check_;
};

} // namespace

void installTypingCheck(QLineEdit& edit, TypingCheck check)
{
    removeTypingCheck(edit);
    edit.installEventFilter(new TypingFilter(edit, std::move(check)));
}

void removeTypingCheck(QLineEdit& edit)
{
    // Found by type among the edit's own children (no meta-object of its own).
    for (QObject* child : edit.children())
        if (auto* filter = dynamic_cast<TypingFilter*>(child))
            delete filter;
}

} // namespace platform
