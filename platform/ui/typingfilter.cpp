#include "platform/ui/typingfilter.h"

#include "platform/ui/qttext.h"

#include <QKeyEvent>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

constexpr char16_t rawByteMark = 0x034F;

bool endsLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph;
}

// The text without its last character (a character and its marks go together).
QString withoutLastCharacter(const QString& text)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    boundaries.toEnd();
    const qsizetype previous = boundaries.toPreviousBoundary();
    return text.left(std::max<qsizetype>(previous, 0));
}

class TypingValidator : public QValidator {
public:
    TypingValidator(QLineEdit& edit, TypingRules rules)
        : QValidator(&edit), edit_(edit), rules_(std::move(rules)), before_(edit.text())
    {
        connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
    }

    State validate(QString& input, int&) const override
    {
        // Setting the text (the program's way, and a list pick's) clears the
        // undo history; every change the user makes leaves some.
        if (!edit_.isUndoAvailable() && !edit_.isRedoAvailable()) {
            before_ = input;
            return Acceptable;
        }
        // What arrived: the text between the parts the change left alone.
        qsizetype head = 0;
        while (head < before_.size() && head < input.size() && before_[head] == input[head])
            ++head;
        qsizetype tail = 0;
        while (tail < before_.size() - head && tail < input.size() - head &&
               before_[before_.size() - 1 - tail] == input[input.size() - 1 - tail])
            ++tail;
        QString arrived = input.mid(head, input.size() - head - tail);
        if (arrived.isEmpty())
            return Acceptable; // taking characters out is always allowed
        const QString original = arrived;
        if (const auto lineEnd = std::find_if(arrived.begin(), arrived.end(), endsLine); lineEnd != arrived.end())
            arrived.truncate(lineEnd - arrived.begin());
        if (std::any_of(arrived.begin(), arrived.end(), isControl))
            return Invalid;
        if (rules_.accepts && !rules_.accepts(fromQt(arrived)))
            return Invalid;
        const QString start = input.left(head);
        const QString end = input.right(tail);
        if (const std::size_t limit = rules_.limit ? rules_.limit() : 0) {
            while (!arrived.isEmpty() && fromQt(start + arrived + end).size() > limit)
                arrived = withoutLastCharacter(arrived);
        }
        if (arrived.isEmpty())
            return Invalid;
        if (arrived != original) {
            // Changing the text here would clear the box's undo history: the
            // change is refused, and what may stay of it goes in as an edit
            // of its own right after, which Undo takes back.
            QTimer::singleShot(0, &edit_, [edit = &edit_, arrived] { edit->insert(arrived); });
            return Invalid;
        }
        return Acceptable;
    }

private:
    QLineEdit& edit_;
    TypingRules rules_;
    mutable QString before_; // the text before the change being checked
};

// Backspace right after a mark removes the character it marks with it.
class BackspaceFilter : public QObject {
public:
    BackspaceFilter(QWidget& receiver, QLineEdit& edit) : QObject(&receiver), receiver_(receiver), edit_(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &receiver_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plainBackspace =
            key->key() == Qt::Key_Backspace && (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
        const int cursor = edit_.cursorPosition();
        if (!plainBackspace || edit_.isReadOnly() || edit_.hasSelectedText() || cursor == 0 ||
            edit_.text().at(cursor - 1) != QChar(rawByteMark))
            return false;
        edit_.cursorBackward(true); // selects back to the character's start
        edit_.backspace();
        return true;
    }

private:
    QWidget& receiver_;
    QLineEdit& edit_;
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

void installTypingRules(QLineEdit& edit, TypingRules rules)
{
    removeTypingRules(edit);
    edit.setValidator(new TypingValidator(edit, std::move(rules)));
    for (QWidget* receiver : keyReceivers(edit))
        receiver->installEventFilter(new BackspaceFilter(*receiver, edit));
}

void removeTypingRules(QLineEdit& edit)
{
    // Found by type among each object's own children (no meta-object of their own).
    for (QObject* child : QObjectList(edit.children()))
        if (auto* validator = dynamic_cast<TypingValidator*>(child)) {
            edit.setValidator(nullptr);
            delete validator;
        }
    for (QWidget* receiver : keyReceivers(edit))
        for (QObject* child : QObjectList(receiver->children()))
            if (auto* filter = dynamic_cast<BackspaceFilter*>(child))
                delete filter;
}

} // namespace platform
