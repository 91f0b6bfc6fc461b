#include "platform/ui/qtuibackend.h"

#include "platform/ui/inputhold.h"
#include "platform/ui/progressview.h"
#include "platform/ui/widgettext.h"
#include "platform/ui/windowtitle.h"
#include "platform/ui/window.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

QMessageBox::Icon iconOf(UINT flags)
{
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct ButtonAnswer {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonAnswer> buttonsOf(UINT flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL: return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

// The arrow pointer in place of a wait cursor, for as long as it lives.
class arrowOverWait {
public:
    arrowOverWait() : overriding_(QApplication::overrideCursor() != nullptr)
    {
        if (overriding_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~arrowOverWait()
    {
        if (overriding_)
            QApplication::restoreOverrideCursor();
    }
    arrowOverWait(const arrowOverWait&) = delete;
    arrowOverWait& operator=(const arrowOverWait&) = delete;

private:
    bool overriding_;
};

} // namespace

int QtUiBackend::messageBox(TWindow* owner, const std::string& text, const std::string& caption, UINT flags)
{
    QWidget* parent = owner ? owner->GetHandle() : nullptr;
    QMessageBox box(iconOf(flags), toQt(caption), toQt(text), QMessageBox::NoButton, parent);
    std::vector<ButtonAnswer> buttons = buttonsOf(flags);
    for (const ButtonAnswer& b : buttons)
        box.addButton(b.button);
    box.setDefaultButton(buttons.front().button);
    makeRoomForTitle(box);
    // A box with an owner blocks that window; an ownerless one blocks nothing,
    // so the other windows stay usable while it waits for its answer.
    box.setWindowModality(parent ? Qt::WindowModal : Qt::NonModal);
    const BoxOverBlockedWindows over(&box);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    const arrowOverWait arrow; // the box waits for the user, not the user for the program
    box.show();
    loop.exec();
    auto* clicked = box.clickedButton();
    for (const ButtonAnswer& b : buttons)
        if (clicked == box.button(b.button))
            return b.answer;
    // Closed without a button: Cancel where there is one, else the only button.
    for (const ButtonAnswer& b : buttons)
        if (b.answer == IDCANCEL)
            return IDCANCEL;
    return buttons.back().answer;
}

// Widgets destroyed meanwhile are deleted by Qt's own rule, once the loop
// that was running when they went comes round: one may be delivering the
// event whose handler waits here.
void QtUiBackend::pumpWaitingMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// Timers wait. The user's input is taken from the window system now and
// dropped by the hold in force (close requests held), rather than left queued
// for the loop after the operation, which would deliver it onto what the
// operation changed: a click on a chart that now shows another symbol.
void QtUiBackend::repaintWaitingWindows()
{
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
}

void QtUiBackend::holdInput(bool begin, InputHold::Takers takers)
{
    if (begin)
        beginInputHold(takers);
    else
        endInputHold();
}

void QtUiBackend::showWaitCursor(bool on)
{
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

std::unique_ptr<ProgressView> QtUiBackend::makeProgressView(TWindow* parent, int resourceId)
{
    return std::make_unique<QtProgressView>(parent, resourceId);
}

} // namespace platform
