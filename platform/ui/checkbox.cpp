#include "platform/ui/checkbox.h"

#include <QAbstractButton>
#include <QSignalBlocker>

UINT TCheckBox::GetCheck() const
{
    auto* button = widgetAs<QAbstractButton>();
    return button && button->isChecked() ? BF_CHECKED : BF_UNCHECKED;
}

void TCheckBox::SetCheck(UINT state)
{
    auto* button = widgetAs<QAbstractButton>();
    if (!button)
        return;
    QSignalBlocker quiet(button);
    // Qt keeps a checked radio button of a group checked; the program may clear it.
    bool exclusive = button->autoExclusive();
    if (state != BF_CHECKED)
        button->setAutoExclusive(false);
    button->setChecked(state == BF_CHECKED);
    button->setAutoExclusive(exclusive);
}
