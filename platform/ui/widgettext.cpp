#include "platform/ui/widgettext.h"

#include "platform/ui/controlcaption.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace platform {
namespace {

// Setting an edit's text also drops its selection and undo history and puts
// the cursor at the end, and lays the text out again: an edit already so,
// showing that text (a chart redrawn with the same band increment), is left
// as it is.
bool showsAlready(const QLineEdit& edit, const QString& text)
{
    return edit.text() == text && edit.cursorPosition() == text.size() && !edit.hasSelectedText() &&
           !edit.isUndoAvailable() && !edit.isRedoAvailable() && !edit.isModified() && !edit.hasFocus();
}

} // namespace

std::string widgetText(const QWidget& widget)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return fromQt(edit->text());
    if (auto* label = qobject_cast<const QLabel*>(&widget))
        return fromQt(label->text());
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return fromQt(button->text());
    if (auto* combo = qobject_cast<const QComboBox*>(&widget))
        return fromQt(combo->currentText());
    if (auto* group = qobject_cast<const QGroupBox*>(&widget))
        return fromQt(group->title());
    return fromQt(widget.windowTitle());
}

void setWidgetText(QWidget& widget, const std::string& text)
{
    QString t = toQt(text);
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        if (!showsAlready(*edit, t))
            edit->setText(t);
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(t);
        captionTextChanged(*label);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(t);
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        if (combo->isEditable())
            combo->setEditText(t);
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        group->setTitle(t);
        captionTextChanged(*group);
    } else {
        widget.setWindowTitle(t);
    }
}

} // namespace platform
