#pragma once
// TWindow: the C++ object of a window. The object outlives its window: it is
// built first, gets a window from Create() and may lose it (Destroy(), the
// user closing it, its parent going) long before it is deleted. A window
// object owns the child window objects registered with it and deletes those
// still alive when it is deleted.
//
// Handlers are kept in tables that constructors fill (onCommand, onNotify,
// onTimer, onSize, onMouse, onPaint); a message is looked up in its table in
// the order of registration, and what no entry takes goes to the base
// behaviour. Handlers run guarded: no exception leaves them (see dispatch.h).

#include "platform/base/geometry.h"
#include "platform/base/wintypes.h"

#include <QPoint>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class QPainter;
class QTimer;
class QWidget;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_RESTORE = 9;

// Standard cursors.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_CROSS = 32515;

// Mouse message key flags.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

// Size message kinds.
constexpr UINT SIZE_RESTORED = 0;
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;

// Window flags.
constexpr unsigned wfDeleteOnClose = 0x0001; // delete the object once its window is destroyed
constexpr unsigned wfAutoCreate = 0x0002;    // made together with its parent's window (controls)

class TWindow;

// Asks whether a command is available now (a menu item about to be shown).
class TCommandEnabler {
public:
    explicit TCommandEnabler(int id, bool enabled = true) : id_(id), enabled_(enabled) {}
    int GetId() const { return id_; }
    void Enable(bool enable = true) { enabled_ = enable; }
    bool IsEnabled() const { return enabled_; }

private:
    int id_;
    bool enabled_;
};

// A command or a control notification as a handler receives it: the control
// or command id, the notification code (0 for a command or a click) and the
// window that sent it (nullptr for menus and accelerators).
struct TNotification {
    int id = 0;
    int code = 0;
    TWindow* sender = nullptr;
};

enum class MouseEvent { LButtonDown, LButtonUp, LButtonDblClk, RButtonDown, RButtonUp, MButtonDown, MButtonUp, MouseMove };

class TWindow {
public:
    explicit TWindow(TWindow* parent = nullptr, const std::string& title = {});
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Where and how large the window is made, in its parent's client coordinates.
    struct Attributes {
        int Id = 0;
        int X = 0;
        int Y = 0;
        int W = 0;
        int H = 0;
    } Attr;

    // Makes the window (and the windows of its children) and shows it unless
    // told not to. Returns false when the window cannot be made.
    virtual bool Create();
    // Destroys the window at once; the object stays.
    virtual void Destroy(int retVal = 0);
    bool IsWindow() const;
    // Asks CanClose and destroys the window when it agrees.
    virtual void CloseWindow(int retVal = 0);
    // True when every child window agrees.
    virtual bool CanClose();
    // The user asked the window to close (the close box, Alt+F4).
    virtual void EvClose();

    bool ShowWindow(int cmdShow);
    bool IsWindowVisible() const;
    void SetCaption(const std::string& caption);
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    // As on Win32, a disabled window refuses input but keeps the keyboard
    // focus where it is inside it, and its controls keep their look; so does
    // a disabled list box that has the focus, drawn disabled. Other controls
    // are disabled as Qt disables them.
    bool EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    void SetFocus();
    bool HasFocus() const;
    void SetCursor(int cursorId);
    // Marks the whole client area (or rect) for painting; without erase the
    // next paint draws over what the window shows now.
    void Invalidate(bool erase = true);
    void InvalidateRect(const TRect& rect, bool erase = true);
    // Paints what is marked at once, not when the loop comes round.
    void UpdateWindow();
    TRect GetClientRect() const;
    TRect GetWindowRect() const; // in screen coordinates
    void ScreenToClient(TPoint& point) const;
    void ClientToScreen(TPoint& point) const;
    void MoveWindow(const TRect& rect, bool repaint = true);

    TWindow* GetParent() const { return parent_; }
    // Moves the object under another parent (before its window is made).
    void SetParent(TWindow* newParent);
    int GetId() const { return Attr.Id; }
    TWindow* ChildWithId(int id) const;
    void SetFlag(unsigned flag) { flags_ |= flag; }
    void ClearFlag(unsigned flag) { flags_ &= ~flag; }
    bool IsFlagSet(unsigned flag) const { return (flags_ & flag) != 0; }

    // Window timers: each fires its id at the timer handlers until killed.
    UINT SetTimer(UINT timerId, UINT milliseconds);
    bool KillTimer(UINT timerId);

    // Sends the parent a child notification (id, code) naming this window as the sender.
    void NotifyParent(int id, int code);

    // The Qt widget of the window, nullptr while there is none.
    QWidget* GetHandle() const;

    // Handler tables.
    template <class F> void onCommand(int id, F fn) { addCommandEntry(id, 0, adapt(std::move(fn))); }
    template <class F> void onNotify(int id, int code, F fn) { addCommandEntry(id, code, adapt(std::move(fn))); }
    void onTimer(std::function<void(UINT timerId)> fn) { timerHandlers_.push_back(std::move(fn)); }
    void onSize(std::function<void(UINT sizeType, const TSize& clientSize)> fn) { sizeHandlers_.push_back(std::move(fn)); }
    void onMouse(MouseEvent event, std::function<void(UINT modKeys, const TPoint& point)> fn)
    {
        mouseHandlers_.push_back({event, std::move(fn)});
    }
    // Painting through a Qt painter on the window's client area (the drawing
    // layer builds its device contexts on it). A window that paints itself
    // keeps its pixels between paints: erase says whether the dirty area was
    // cleared to the background first (an erasing invalidation, or the system
    // exposing the window), so a paint without it may draw only what changed.
    // The handler takes (QPainter&, bool erase, const TRect& dirty), or
    // (QPainter&, const TRect& dirty) when erasing does not matter to it.
    template <class F> void onPaint(F fn)
    {
        if constexpr (std::is_invocable_v<F, QPainter&, bool, const TRect&>)
            paintHandler_ = std::move(fn);
        else
            paintHandler_ = [f = std::move(fn)](QPainter& painter, bool, const TRect& dirty) { f(painter, dirty); };
    }
    bool hasPaintHandler() const { return static_cast<bool>(paintHandler_); }

    // Platform internals: the Qt side and the test drivers deliver messages here.
    // Runs fn as a handler of this window: guarded, and counted as running, so
    // the window is neither destroyed nor deleted while fn waits for messages.
    void runHandler(const std::function<void()>& fn);
    bool dispatchCommand(const TNotification& notification);
    void dispatchTimer(UINT timerId);
    void dispatchSize(UINT sizeType, const TSize& clientSize);
    void dispatchMouse(MouseEvent event, UINT modKeys, const TPoint& point);
    bool dispatchPaint(QPainter& painter, const TRect& dirty);
    bool timerArmed(UINT timerId) const { return timers_.count(timerId) != 0; }
    // A key that reached the window (its focused child did not take it), with
    // the FSHIFT, FCONTROL, FALT modifiers held; true when taken.
    virtual bool handleKey(int virtualKey, unsigned modifiers);
    // A child's window was destroyed.
    virtual void childDestroyed(TWindow* child);
    // Command enablers: a handler decides whether command id is available.
    void onCommandEnable(int id, std::function<void(class TCommandEnabler&)> fn)
    {
        enablers_.push_back({id, std::move(fn)});
    }
    bool dispatchCommandEnable(class TCommandEnabler& enabler);
    // Made without being shown (a scripted dialog, a page not yet shown).
    void setCreateHidden(bool hidden) { createHidden_ = hidden; }
    // The window is a child of its parent's window rather than a window of its own.
    void setChildWindow(bool child) { childWindow_ = child; }
    bool isChildWindow() const { return childWindow_; }
    const std::vector<TWindow*>& children() const { return children_; }
    // The widget the children are made in.
    virtual QWidget* childParentWidget() const;
    // The widget a layout made for control id, if the window was built from one.
    virtual QWidget* layoutControl(int id) const;

protected:
    // A window whose handler (or a child's) waits in a deeper loop (a pump, a
    // message box, a modal dialog) is destroyed once that handler returns:
    // true when the destruction was put off so. Every Destroy asks first.
    bool destroyMustWait(int retVal);
    // After the window exists: makes the child windows. Overrides call it first.
    virtual void SetupWindow();
    // Before the window is destroyed.
    virtual void CleanupWindow();
    // Makes the widget of this kind of window.
    virtual QWidget* createWidget(QWidget* parentWidget);
    // The base behaviour for commands no table entry took.
    virtual bool defaultCommand(const TNotification& notification);

    // Binds the object to a widget that its parent made (a control of a layout).
    void attachWidget(QWidget* widget);
    void createChildren();

private:
    using CommandHandler = std::function<void(const TNotification&)>;
    struct CommandEntry {
        int id;
        int code;
        CommandHandler fn;
    };
    struct MouseEntry {
        MouseEvent event;
        std::function<void(UINT, const TPoint&)> fn;
    };

    template <class F> static CommandHandler adapt(F fn)
    {
        if constexpr (std::is_invocable_v<F, const TNotification&>)
            return CommandHandler(std::move(fn));
        else
            return [f = std::move(fn)](const TNotification&) { f(); };
    }
    void addCommandEntry(int id, int code, CommandHandler fn) { commands_.push_back({id, code, std::move(fn)}); }
    class HandlerScope;
    friend class HandlerScope;
    // A handler of this window or of a child runs, or waits in a deeper loop.
    bool handlerRuns() const;
    bool handlerWaits() const;
    void destroyWidget();
    void scheduleDeletion();
    // Does what waited for a handler to return: the destruction, then the deletion.
    void finishWaitingWork();
    static void retryWaitingWork();
    void returnToHiddenPlace();
    bool keepsFocusWhenDisabled() const;

    TWindow* parent_ = nullptr;
    std::string title_;
    std::vector<TWindow*> children_;
    QPointer<QWidget> widget_;
    unsigned flags_ = 0;
    bool createHidden_ = false;
    // Where a top-level window stood (its frame) when the program hid it.
    std::optional<QPoint> hiddenAt_;
    bool childWindow_ = false;
    bool ownsWidget_ = true;
    std::map<UINT, QTimer*> timers_;
    std::vector<CommandEntry> commands_;
    std::vector<std::function<void(UINT)>> timerHandlers_;
    std::vector<std::function<void(UINT, const TSize&)>> sizeHandlers_;
    std::vector<MouseEntry> mouseHandlers_;
    std::function<void(QPainter&, bool, const TRect&)> paintHandler_;
    bool invalidated_ = false; // marked by the program since the last paint
    bool eraseNext_ = false;
    TRect invalidRect_;
    std::vector<std::pair<int, std::function<void(class TCommandEnabler&)>>> enablers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<int> handlerLevels_; // the loop level each running handler started at
    std::optional<int> pendingDestroy_;
    bool pendingDeletion_ = false;
};
