/*
 * Adds to the list box a limit on what is typed into the edit field, and a text setter that
 * notifies nothing. The typing rules go on after the base setup and come off before the base
 * cleanup.
 */
#include "platform/ui/combobox.h"

#include "platform/ui/typingfilter.h"
#include "platform/ui/widgettext.h"

#include <QComboBox>
#include <QSignalBlocker>

TComboBox::TComboBox(TWindow* parent, int resourceId, UINT textLimit)
    : TListBox(parent, resourceId), textLimit_(textLimit)
{
}

// Takes the typing rules off, since their limit callback captures this.
TComboBox::~TComboBox() { CleanupWindow(); }

void TComboBox::SetupWindow()
{
    TListBox::SetupWindow();
    auto* combo = widgetAs<QComboBox>();
    if (!combo || !combo->lineEdit())
        return;
    // The limit is read at each check, so SetTextLimit takes effect without reinstalling the
    // rules; 0 is passed through as is.
    platform::installTypingRules(*combo->lineEdit(), {{}, [this] { return std::size_t{textLimit_}; }});
}

void TComboBox::CleanupWindow()
{
    if (auto* combo = widgetAs<QComboBox>(); combo && combo->lineEdit())
        platform::removeTypingRules(*combo->lineEdit());
    TListBox::CleanupWindow();
}

void TComboBox::SetText(const std::string& text)
{
    auto* combo = widgetAs<QComboBox>();
    if (!combo || !combo->isEditable())
        return;
    // Blocking signals keeps the program's change from notifying the parent; a non-editable combo
    // ignores SetText.
    QSignalBlocker quiet(combo);
    combo->setEditText(platform::toQt(text));
}
