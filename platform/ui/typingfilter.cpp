#include "platform/ui/typingfilter.h"

#include "platform/ui/qttext.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform {
namespace {

constexpr char16_t rawByteMark = 0x034F;

// A line end, or any other control character: what arrives ends before it.
bool endsArrival(QChar c)
{
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph;
}

// Where a run of characters from outside, converted to bytes, must end to
// keep within room bytes: after its last whole character that fits. Walks
// only as far as the room reaches.
qsizetype fittingLength(const QString& text, std::size_t room)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    std::size_t bytes = 0;
    qsizetype fits = 0;
    qsizetype at = 0;
    for (qsizetype end = boundaries.toNextBoundary(); end > 0; end = boundaries.toNextBoundary()) {
        for (; at < end; ++at) {
            const char16_t c = text[at].unicode();
            const bool pair = QChar::isHighSurrogate(c) && at + 1 < end && text[at + 1].isLowSurrogate();
            bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : pair ? 4 : 3;
            at += pair ? 1 : 0;
        }
        if (bytes > room)
            break;
        fits = end;
    }
    return fits;
}

// The start of the character (with its marks) that position is in: a change
// never parts a character from its marks, so what the box held converts
// to its bytes in whole pieces.
qsizetype characterStart(const QString& text, qsizetype position)
{
    while (position > 0 && position < text.size() && text[position] == QChar(rawByteMark))
        --position;
    if (position > 0 && position < text.size() && text[position].isLowSurrogate() &&
        text[position - 1].isHighSurrogate())
        --position;
    return position;
}

class TypingValidator : public QValidator {
public:
    TypingValidator(QLineEdit& edit, TypingRules rules)
        : QValidator(&edit), edit_(edit), rules_(std::move(rules)), before_(edit.text())
    {
        connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
    }

    // Runs a change that puts back text the box held or that was already
    // checked (Undo, Redo, what may stay of a refused arrival).
    void restore(const std::function<void()>& change) const
    {
        restoring_ = true;
        change();
        restoring_ = false;
        before_ = edit_.text();
    }

    State validate(QString& input, int& cursor) const override
    {
        // QLineEdit::setText (the program's text, a list item picked into a
        // combo box's edit field) empties the undo history, as documented;
        // every edit of the user's leaves a step to undo.
        if (restoring_ || (!edit_.isUndoAvailable() && !edit_.isRedoAvailable())) {
            before_ = input;
            return Acceptable;
        }
        // The change replaced [head, before_.size() - tail) of the text
        // before it. The cursor stands right after what arrived, so all
        // after it is the untouched tail.
        const qsizetype most = std::min<qsizetype>(before_.size(), input.size() - cursor);
        qsizetype tail = 0;
        while (tail < most && before_[before_.size() - 1 - tail] == input[input.size() - 1 - tail])
            ++tail;
        const qsizetype headRoom = std::min<qsizetype>(cursor, before_.size() - tail);
        qsizetype head = 0;
        while (head < headRoom && before_[head] == input[head])
            ++head;
        head = characterStart(before_, head);
        const QString arrived = input.mid(head, input.size() - head - tail);
        if (arrived.isEmpty())
            return Acceptable; // taking characters out is always allowed
        // What arrived up to a line end or another control character: the
        // first line of a paste, the first cell of a copied table row.
        QString kept = arrived.left(std::find_if(arrived.begin(), arrived.end(), endsArrival) - arrived.begin());
        if (rules_.accepts && !rules_.accepts(typedBytes(kept)))
            return refuse();
        const std::string headBytes = fromQt(before_.left(head));
        const std::string tailBytes = fromQt(before_.right(tail));
        if (const std::size_t limit = rules_.limit ? rules_.limit() : 0) {
            const std::size_t held = headBytes.size() + tailBytes.size();
            kept.truncate(fittingLength(kept, held < limit ? limit - held : 0));
        }
        if (kept.isEmpty())
            return refuse();
        // The box shows bytes as toQt does: a joiner that arrived after a
        // character that could stand for a byte is doubled, and so is one
        // the box held that now follows such a character. How the kept text
        // and the tail show depends only on the character before them.
        const qsizetype lastStart = characterStart(before_, head > 0 ? head - 1 : 0);
        const std::string lastBytes = fromQt(before_.mid(lastStart, head - lastStart));
        const qsizetype lastShown = toQt(lastBytes).size();
        const std::string keptBytes = typedBytes(kept);
        const QString rest = toQt(lastBytes + keptBytes + tailBytes).mid(lastShown);
        if (kept == arrived && QStringView(input).mid(head) == rest)
            return Acceptable;
        if (kept != arrived)
            QApplication::beep(); // as a full edit box does
        const qsizetype keptTail = rest.endsWith(before_.right(tail)) ? tail : 0;
        const qsizetype newCursor = head + toQt(lastBytes + keptBytes).size() - lastShown;
        // Changing the text here would clear the box's undo history: the
        // change is refused, and the checked text goes in as an edit of its
        // own, which Undo takes back, as soon as the event that made the
        // change is over: before the box takes its next input, or from the
        // event loop; unless something else changed the box meanwhile.
        pending_ = [this, refused = before_, head, replaced = before_.size() - head - keptTail,
                    insert = rest.left(rest.size() - keptTail), newCursor] {
            if (edit_.text() != refused || edit_.isReadOnly())
                return;
            restore([&] {
                edit_.setSelection(static_cast<int>(head), static_cast<int>(replaced));
                edit_.insert(insert);
                edit_.setCursorPosition(static_cast<int>(newCursor));
            });
        };
        QTimer::singleShot(0, this, [this] { applyPending(); });
        return Invalid;
    }

    // Puts in what may stay of the last refused change, if it waits.
    void applyPending() const
    {
        if (const std::function<void()> change = std::exchange(pending_, {}))
            change();
    }

private:
    State refuse() const
    {
        QApplication::beep();
        return Invalid;
    }

    QLineEdit& edit_;
    TypingRules rules_;
    mutable bool restoring_ = false;
    mutable std::function<void()> pending_; // what may stay of a refused change
    mutable QString before_; // the text before the change being checked
};

TypingValidator* validatorOf(QLineEdit& edit)
{
    return dynamic_cast<TypingValidator*>(const_cast<QValidator*>(edit.validator()));
}

// Undo and Redo put back texts the box held: they go past the rules.
void restoreThrough(QLineEdit& edit, void (QLineEdit::*change)())
{
    if (TypingValidator* validator = validatorOf(edit))
        validator->restore([&] { (edit.*change)(); });
    else
        (edit.*change)();
}

bool takesInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::FocusOut:
        return true;
    default:
        return false;
    }
}

// Backspace right after a mark removes the character it marks with it; the
// Undo and Redo keys and the context menu's Undo and Redo restore.
class EditKeysFilter : public QObject {
public:
    EditKeysFilter(QWidget& receiver, QLineEdit& edit) : QObject(&receiver), receiver_(receiver), edit_(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &receiver_)
            return false;
        if (takesInput(event->type()))
            if (const TypingValidator* validator = validatorOf(edit_))
                validator->applyPending(); // the last change is over
        if (event->type() == QEvent::ContextMenu && watched == &edit_)
            return showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            if (!edit_.isReadOnly())
                restoreThrough(edit_, key->matches(QKeySequence::Undo) ? &QLineEdit::undo : &QLineEdit::redo);
            return true;
        }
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
    bool showContextMenu(const QPoint& at)
    {
        QMenu* menu = edit_.createStandardContextMenu();
        if (!menu)
            return false;
        // Qt's own items, known by their (translated) texts before the key.
        for (QAction* action : menu->actions()) {
            const QString item = action->text().section(u'\t', 0, 0);
            const bool undo = item == QLineEdit::tr("&Undo");
            if (!undo && item != QLineEdit::tr("&Redo"))
                continue;
            action->disconnect(&edit_);
            connect(action, &QAction::triggered, &edit_,
                    [edit = &edit_, undo] { undo ? undoTyping(*edit) : redoTyping(*edit); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
        return true;
    }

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
        receiver->installEventFilter(new EditKeysFilter(*receiver, edit));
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
            if (auto* filter = dynamic_cast<EditKeysFilter*>(child))
                delete filter;
}

void undoTyping(QLineEdit& edit)
{
    if (!edit.isReadOnly())
        restoreThrough(edit, &QLineEdit::undo);
}

void redoTyping(QLineEdit& edit)
{
    if (!edit.isReadOnly())
        restoreThrough(edit, &QLineEdit::redo);
}

} // namespace platform
