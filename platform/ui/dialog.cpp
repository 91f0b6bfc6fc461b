/*
 * Builds a dialog's widget from the layout found by its resource id, runs it modally in a nested
 * QEventLoop, and turns Enter, Escape and code-0 OK and Cancel notifications into its commands.
 * Execute sets modal_ before Create, so createDialogWidget makes a top-level window
 * application-modal. Destroy stores the result in modalResult_ and exits modalLoop_, which ends
 * the loop Execute waits in. Under a test harness runScriptedWindow creates the window hidden,
 * runs the script on it and destroys it with the script's result.
 */
#include "platform/ui/dialog.h"

#include "platform/base/dialogregistry.h"
#include "platform/base/testhooks.h"
#include "platform/ui/dialoglayout.h"
#include "platform/ui/editfocusselection.h"
#include "platform/ui/uitesthooks.h"
#include "platform/ui/widgettext.h"
#include "platform/ui/windowtitle.h"
#include "platform/ui/windowwidget.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <iostream>

TDialog::TDialog(TWindow* parent, int resourceId) : TWindow(parent), resourceId_(resourceId)
{
    Attr.Id = resourceId;
}

TDialog::~TDialog()
{
    if (modalLoop_)
        modalLoop_->exit();
}

QWidget* TDialog::createWidget(QWidget* parentWidget)
{
    const platform::DialogResource* layout = platform::findDialogResource(resourceId_);
    if (!layout) {
        std::cerr << "no dialog layout " << resourceId_ << '\n';
        return nullptr;
    }
    // The layout's minimize-box flag matters only to a top-level window; a child window gets plain
    // widget flags.
    QWidget* widget = createDialogWidget(parentWidget, layout->flags & platform::dialogStyle::minimizeBox);
    TSize size = platform::dialogSizeInPixels(*layout);
    const int layoutWidth = size.cx;
    const QString title = platform::toQt(layout->caption);
    const bool resizable = layout->flags & platform::dialogStyle::resizable;
    // Only a top-level window is widened to fit its title bar; a child window keeps the layout's
    // width.
    if (!isChildWindow())
        size.cx = std::max(size.cx, platform::titleBarWidth(title));
    if (resizable)
        widget->resize(size.cx, size.cy);
    else
        widget->setFixedSize(size.cx, size.cy);
    widget->setWindowTitle(title);
    layoutControls_ = platform::makeLayoutControls(*layout, *widget);
    // Only direct children are searched: every layout control is made with the dialog widget as
    // its parent.
    for (QLineEdit* edit : widget->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        platform::selectTextOnKeyboardFocus(*edit);
    // The room the title adds lies on both sides of the controls. A resizable
    // window keeps its layout's places: its owner lays it out again on resizes.
    if (!resizable && size.cx > layoutWidth)
        for (QWidget* control : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            control->move(control->x() + (size.cx - layoutWidth) / 2, control->y());
    return widget;
}

QWidget* TDialog::createDialogWidget(QWidget* parentWidget, bool withMinimizeBox)
{
    Qt::WindowFlags flags = Qt::Widget;
    if (!isChildWindow()) {
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowCloseButtonHint;
        if (withMinimizeBox)
            flags |= Qt::WindowMinimizeButtonHint;
    }
    auto* widget = new platform::WindowWidget(this, parentWidget, flags);
    if (modal_ && !isChildWindow())
        widget->setWindowModality(Qt::ApplicationModal);
    return widget;
}

QWidget* TDialog::layoutControl(int id) const
{
    return platform::findLayoutControl(layoutControls_, id);
}

void TDialog::FocusFirstControl()
{
    QWidget* dialog = GetHandle();
    if (!dialog)
        return;
    // The focus chain holds the controls in the layout's order.
    for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain()) {
        // A widget counts only if it lies inside the dialog, takes Tab focus, is enabled, is shown
        // within the dialog and hands its focus to no proxy.
        if (dialog->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(dialog) && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // No control qualified, so the dialog itself takes the focus.
    dialog->setFocus(Qt::OtherFocusReason);
}

int TDialog::Execute()
{
    if (platform::TestHarness::active()) {
        int result = IDCANCEL;
        if (!runScript(result))
            platform::reportUnexpectedDialog(describe());
        return result;
    }
    modal_ = true;
    // Reset on each run, so a run that ends without a value from Destroy answers IDCANCEL rather
    // than an earlier run's result.
    modalResult_ = IDCANCEL;
    // A failed Create returns -1 and leaves the dialog modeless again.
    if (!Create()) {
        modal_ = false;
        return -1;
    }
    QEventLoop loop;
    // Destroy and the destructor exit this loop through modalLoop_, which is cleared right after
    // exec returns, before the local loop is gone.
    modalLoop_ = &loop;
    // The window may already be gone after Create; then no loop is entered.
    if (IsWindow())
        loop.exec();
    modalLoop_ = nullptr;
    if (IsWindow())
        Destroy(modalResult_); // the application's loops were ended
    modal_ = false;
    return modalResult_;
}

bool TDialog::runScript(int& result)
{
    platform::TestHarness* harness = platform::TestHarness::active();
    if (!harness->hasDialogScript(resourceId_))
        return false;
    result = runScriptedWindow([&] { return harness->runDialogScript(resourceId_, *this); });
    return true;
}

int TDialog::runScriptedWindow(const std::function<int()>& script)
{
    modal_ = true;
    // The window is created hidden, and modal_ is set so Destroy takes the script's result.
    setCreateHidden(true);
    int result = -1;
    if (Create()) {
        result = script();
        // The script may have closed the dialog itself; its result is returned either way.
        if (IsWindow())
            Destroy(result);
    }
    setCreateHidden(false);
    modal_ = false;
    return result;
}

void TDialog::Destroy(int retVal)
{
    if (!IsWindow() || destroyMustWait(retVal))
        return;
    // The result is stored before the loop exits, so Execute returns retVal.
    if (modal_) {
        modalResult_ = retVal;
        if (modalLoop_)
            modalLoop_->exit();
    }
    TWindow::Destroy(retVal);
    // The stored widget pointers go with the window, so layoutControl answers nullptr afterwards.
    layoutControls_.clear();
}

void TDialog::EvClose() { Destroy(IDCANCEL); }

void TDialog::CmOk() { CloseWindow(IDOK); }

void TDialog::CmCancel() { Destroy(IDCANCEL); }

bool TDialog::defaultCommand(const TNotification& notification)
{
    // Only code 0, a click or command, is handled here; any other id or code returns false.
    if (notification.code != 0)
        return false;
    if (notification.id == IDOK) {
        CmOk();
        return true;
    }
    if (notification.id == IDCANCEL) {
        CmCancel();
        return true;
    }
    return false;
}

bool TDialog::handleKey(int virtualKey, unsigned)
{
    if (virtualKey == VK_RETURN) {
        // Enter presses the focused push button, or else is the OK command.
        if (auto* button = qobject_cast<QPushButton*>(GetHandle()->focusWidget())) {
            button->click();
            return true;
        }
        // Sent as the same code-0 notification a click on an OK button gives.
        dispatchCommand(TNotification{IDOK, 0, nullptr});
        return true;
    }
    if (virtualKey == VK_ESCAPE) {
        dispatchCommand(TNotification{IDCANCEL, 0, nullptr});
        return true;
    }
    // A dialog inside another window (a frame's client) keeps its keys from
    // that window; the frame's accelerators have had them before its controls.
    return isChildWindow();
}
