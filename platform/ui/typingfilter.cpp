#include "platform/ui/typingfilter.h"

#include "platform/ui/qttext.h"

#include <QKeyEvent>

#include <vector>

namespace platform {
namespace {

class TypingFilter : public QObject {
public:
    TypingFilter(QWidget& receiver, QLineEdit& edit, TypingCheck check)
        : QObject(&receiver), receiver_(receiver), edit_(edit), check_(std::move(check))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &receiver_ || event->type() != QEvent::KeyPress || edit_.isReadOnly())
            return false;
        QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty() || text.at(0) < QChar(' ') || text.at(0) == QChar(0x7f))
            return false;
        // Limits count the program's bytes, which a character may stand for several of or one of.
        return !check_(fromQt(text), static_cast<int>(fromQt(edit_.selectedText()).size()));
    }

private:
    QWidget& receiver_;
    QLineEdit& edit_;
    TypingCheck check_;
};

// The edit and its focus proxies: an editable combo box holds the keyboard
// focus for its edit field and hands typed keys to it directly, past any
// filter on the edit, so the combo box must be watched too.
std::vector<QWidget*> keyReceivers(QLineEdit& edit)
{
    std::vector<QWidget*> receivers{&edit};
    while (QWidget* proxy = receivers.back()->focusProxy())
        receivers.push_back(proxy);
    return receivers;
}

} // namespace

void installTypingCheck(QLineEdit& edit, TypingCheck check)
{
    removeTypingCheck(edit);
    for (QWidget* receiver : keyReceivers(edit))
        receiver->installEventFilter(new TypingFilter(*receiver, edit, check));
}

void removeTypingCheck(QLineEdit& edit)
{
    // Found by type among each receiver's own children (no meta-object of its own).
    for (QWidget* receiver : keyReceivers(edit))
        for (QObject* child : receiver->children())
            if (auto* filter = dynamic_cast<TypingFilter*>(child))
                delete filter;
}

} // namespace platform
