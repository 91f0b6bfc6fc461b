/*
 * Gives layout combo boxes an accessibility interface through a Qt factory. The factory answers
 * only for ComboBoxWidget objects asked for under the class name QComboBox and returns nullptr
 * otherwise, leaving them to other factories. The interface reports the accessible name, the shown
 * text as value, the popup list and the edit field as children, and one action that opens or
 * closes the popup.
 */
#include "platform/ui/comboboxaccessibility.h"

#include "platform/ui/listwidgets.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QLineEdit>

namespace platform {
namespace {

class ComboBoxInterface : public QAccessibleWidget {
public:
    explicit ComboBoxInterface(ComboBoxWidget* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // With no accessible name set, the name falls back to the value, so an uncaptioned
            // combo is still spoken by its content.
            return combo()->accessibleName().isEmpty() ? value() : combo()->accessibleName();
        case QAccessible::Value:
            return value();
        case QAccessible::Accelerator:
            return QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText); // opens the list
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // The list first, then the edit field where there is one.
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    // Index 0 is always the popup's view and index 1 the edit field only when editable;
    // indexOfChild maps back the same way, -1 for anything else.
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }
    // Only the edit field is hit-tested, in screen coordinates from its top-left corner mapped to
    // global; any other point, the list included, gives nullptr.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QLineEdit* edit = combo()->lineEdit();
        if (edit && edit->isVisible() && QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y))
            return child(1);
        return nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString& name) const override
    {
        if (name == showMenuAction() || name == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return {};
    }
    // Both the show-menu and the press action toggle the popup: hidden when its view is visible,
    // shown otherwise.
    void doAction(const QString& name) override
    {
        if (name != showMenuAction() && name != pressAction())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // An editable combo reports the typed text, which may match no item; otherwise the selected
    // item's text.
    QString value() const { return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText(); }
};

QAccessibleInterface* comboFactory(const QString& className, QObject* object)
{
    // The layouts' combo boxes declare no class of their own: Qt asks by QComboBox.
    auto* combo = className == QLatin1String("QComboBox") ? dynamic_cast<ComboBoxWidget*>(object) : nullptr;
    return combo ? new ComboBoxInterface(combo) : nullptr;
}

} // namespace

// The static flag makes every later call a no-op, so the factory is installed once per process.
void installComboBoxAccessibility()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(comboFactory);
    installed = true;
}

} // namespace platform
