#include "platform/ui/frame.h"

#include "platform/base/menuresource.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/icon.h"
#include "platform/ui/keytracker.h"
#include "platform/ui/menu.h"
#include "platform/ui/windowwidget.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Hands the frame the keys pressed anywhere in its window before the focused
// control sees them, so its accelerators act wherever the focus is. It goes
// with the frame's widget, and asks that widget for its frame each time.
class AcceleratorFilter : public QObject {
public:
    explicit AcceleratorFilter(QWidget& frameWidget) : QObject(&frameWidget), frameWidget_(frameWidget) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* frame = dynamic_cast<TFrameWindow*>(platform::windowOf(&frameWidget_));
        if (!widget || !frame || widget->window() != &frameWidget_)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const int command = frame->acceleratorFor(platform::virtualKeyOf(*key), platform::modifiersOf(*key));
        if (command == 0)
            return false;
        event->accept(); // no shortcut, and no control, takes it
        if (event->type() == QEvent::KeyPress) // taken even when nothing handles the command
            platform::guarded([&] { frame->routeCommand(command); });
        return true;
    }

private:
    QWidget& frameWidget_;
};

} // namespace

TFrameWindow::TFrameWindow(TWindow* parent, const std::string& title, TWindow* client, bool shrinkToClient)
    : TWindow(parent, title), client_(client)
{
    if (shrinkToClient)
        SetFlag(wfShrinkToClient);
    if (client_) {
        client_->SetParent(this);
        client_->setChildWindow(true);
    }
}

QWidget* TFrameWindow::createWidget(QWidget* parentWidget)
{
    auto* widget = new platform::WindowWidget(this, parentWidget, Qt::Window);
    layout_ = new QVBoxLayout(widget);
    layout_->setContentsMargins(0, 0, 0, 0);
    if (Attr.W > 0 && Attr.H > 0)
        widget->resize(Attr.W, Attr.H);
    qApp->installEventFilter(new AcceleratorFilter(*widget));
    return widget;
}


void TFrameWindow::SetupWindow()
{
    TWindow::SetupWindow();
    closePosted_ = false;
    buildMenu();
    applyIcons();
    if (client_ && client_->Create() && client_->GetHandle())
        layout_->addWidget(client_->GetHandle());

    if (IsFlagSet(wfShrinkToClient))
        layout_->setSizeConstraint(QLayout::SetFixedSize);
}

bool TFrameWindow::AssignMenu(int menuId)
{
    if (!platform::findMenuResource(menuId))
        return false;
    menuId_ = menuId;
    if (IsWindow())
        buildMenu();
    return true;
}

void TFrameWindow::buildMenu()
{
    const platform::MenuResource* menu = platform::findMenuResource(menuId_);
    if (!menu || !layout_)
        return;
    delete menuBar_;
    menuBar_ = new QMenuBar(GetHandle());
    layout_->setMenuBar(menuBar_);
    platform::buildMenuBar(
        *menuBar_, *menu, [this](int id) { routeCommand(id); }, [this](QWidget& popup) { enableItems(popup); });
}

QWidget* TFrameWindow::GetMenu() const { return IsWindow() ? menuBar_ : nullptr; }

void TFrameWindow::enableItems(QWidget& popup)
{
    for (QAction* action : popup.actions()) {
        int id = platform::commandOf(*action);
        if (action->menu() || action->isSeparator() || id == 0)
            continue;
        TCommandEnabler enabler(id, action->isEnabled());
        bool decided = (client_ && client_->IsWindow() && client_->dispatchCommandEnable(enabler)) ||
                       dispatchCommandEnable(enabler);
        if (decided)
            action->setEnabled(enabler.IsEnabled());
    }
}

void TFrameWindow::routeCommand(int id)
{
    TNotification command{id, 0, nullptr};
    if (client_ && client_->IsWindow() && client_->dispatchCommand(command))
        return;
    dispatchCommand(command);
}

int TFrameWindow::acceleratorFor(int virtualKey, unsigned modifiers) const
{
    const platform::AcceleratorTableResource* table = platform::findAcceleratorTable(acceleratorTable_);
    if (!table || opensMenu(virtualKey, modifiers))
        return 0;
    for (const platform::AcceleratorResource& entry : table->entries)
        if (entry.virtualKey == virtualKey && entry.modifiers == modifiers)
            return entry.command;
    return 0;
}

bool TFrameWindow::opensMenu(int virtualKey, unsigned modifiers) const
{
    if (!menuBar_ || modifiers != platform::FALT)
        return false;
    const QKeySequence pressed(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(virtualKey)));
    for (const QAction* popup : menuBar_->actions())
        if (QKeySequence::mnemonic(popup->text()) == pressed)
            return true;
    return false;
}

void TFrameWindow::childDestroyed(TWindow* child)
{
    if (child != client_ || closePosted_ || !IsWindow())
        return;
    // Closed from the queue, after the handler that destroyed the client is done.
    closePosted_ = true;
    // The frame object may be deleted before the queue gets there while its
    // widget waits for deletion: the widget then no longer names it.
    QWidget* widget = GetHandle();
    QTimer::singleShot(0, widget, [widget] {
        TWindow* frame = platform::windowOf(widget);
        if (frame && frame->IsWindow())
            frame->EvClose();
    });
}

void TFrameWindow::SetStyle(UINT style)
{
    QWidget* widget = GetHandle();
    if (!widget)
        return;
    const bool grows = style & WS_THICKFRAME;
    // Without CustomizeWindowHint Qt fills in every title-bar button as soon
    // as one is asked for: only the customized set shows just these.
    constexpr Qt::WindowFlags titleBar = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                         Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint;
    Qt::WindowFlags flags = (widget->windowFlags() & ~titleBar) | Qt::CustomizeWindowHint;
    if (style & WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    // A window that keeps its size has nothing to maximize.
    if ((style & WS_MAXIMIZEBOX) && grows)
        flags |= Qt::WindowMaximizeButtonHint;
    widget->setWindowFlags(flags);
    if (grows) {
        layout_->setSizeConstraint(QLayout::SetDefaultConstraint);
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        widget->setFixedSize(widget->size());
    }
    widget->setVisible(style & WS_VISIBLE); // changing window flags hides a window
}

bool TFrameWindow::SetIcon(int iconId)
{
    bigIconId_ = iconId;
    applyIcons();
    return !iconImage(iconId).isNull();
}

bool TFrameWindow::SetIconSm(int iconId)
{
    smallIconId_ = iconId;
    applyIcons();
    return !iconImage(iconId).isNull();
}

void TFrameWindow::applyIcons()
{
    QWidget* widget = GetHandle();
    if (!widget)
        return; // applied when the window is made
    // One window icon holds both: the system picks the size it shows.
    QIcon icon;
    for (int id : {bigIconId_, smallIconId_}) {
        const QIcon images = iconImage(id);
        for (const QSize& size : images.availableSizes())
            icon.addPixmap(images.pixmap(size));
    }
    widget->setWindowIcon(icon);
}
