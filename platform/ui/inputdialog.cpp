/*
 * Asks for one line of text: a queued harness answer is tried first, and if the harness returns 0
 * a Qt input dialog runs instead. Only an IDOK result changes the buffer, cut to its room.
 */
#include "platform/ui/inputdialog.h"

#include "platform/ui/harnessanswer.h"
#include "platform/ui/typingfilter.h"
#include "platform/ui/widgettext.h"
#include "platform/ui/window.h"

#include <QInputDialog>
#include <QLineEdit>

int TInputDialog::Execute()
{
    std::string prompt = prompt_;
    std::string entered = buffer_;
    // Room for the text is one byte less than the buffer size (a size of 10 allows 9 bytes), and a
    // size of 0 or 1 leaves none.
    std::size_t room = bufferSize_ > 1 ? static_cast<std::size_t>(bufferSize_ - 1) : 0;
    int result = platform::harnessAnswer(
        [&prompt](platform::UiTestHooks& hooks) { return hooks.takeInputAnswer(prompt); }, entered, "input dialog");
    if (result == 0) {
        QInputDialog dialog(parent_ ? parent_->GetHandle() : nullptr);
        dialog.setWindowTitle(platform::toQt(title_));
        dialog.setLabelText(platform::toQt(prompt_));
        dialog.setTextValue(platform::toQt(buffer_));
        // The dialog's line edit gets typing rules bound to the same room, so what can be typed
        // matches what the buffer keeps.
        if (auto* edit = dialog.findChild<QLineEdit*>())
            platform::installTypingRules(*edit, {{}, [room] { return room; }});
        result = dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
        entered = platform::fromQt(dialog.textValue());
    }
    if (result == IDOK)
        buffer_ = platform::leadingCharacters(entered, room); // what the buffer holds
    return result;
}
