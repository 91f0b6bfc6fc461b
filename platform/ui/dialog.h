#pragma once
// TDialog: a window built from a dialog layout (platform/base/dialogresource.h,
// found by resource id). Create() makes it modeless, Execute() runs it modally
// in its own event loop and returns the value it ended with. Its base
// behaviour: the OK command (and Enter) closes it through CanClose; the Cancel
// command (and Escape) and the close box destroy it at once.
//
// Under a test harness Execute() shows nothing: a script queued for the
// dialog's resource id runs with the created dialog and its result is
// returned; without a script the dialog is reported and answers IDCANCEL.

#include "platform/base/dialogresource.h"
#include "platform/ui/dialoglayout.h"
#include "platform/ui/window.h"

#include <functional>

class QEventLoop;

class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, int resourceId);
    ~TDialog() override;

    virtual int Execute();
    void Destroy(int retVal = 0) override;
    void EvClose() override;
    virtual void CmOk();
    virtual void CmCancel();

    // Gives the keyboard focus to the first control a Tab reaches (shown,
    // enabled, a Tab stop), as a dialog that gets the focus passes it on; the
    // dialog keeps it when it has no such control.
    void FocusFirstControl();

    int GetResourceId() const { return resourceId_; }
    bool IsModal() const { return modal_; }

    // Platform internals.
    bool handleKey(int virtualKey, unsigned modifiers) override;
    QWidget* layoutControl(int id) const override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    bool defaultCommand(const TNotification& notification) override;
    // The top-level widget of a popup dialog, sized and titled by its caller.
    QWidget* createDialogWidget(QWidget* parentWidget, bool withMinimizeBox);
    // Under a test harness: runs the script queued for this dialog on its
    // created window and gives the result Execute returns; false when none is queued.
    virtual bool runScript(int& result);
    // Runs script on the window made hidden, then destroys the window with the
    // script's result if it is still there; returns that result.
    int runScriptedWindow(const std::function<int()>& script);
    int modalResult() const { return modalResult_; }
    // How a report of an unprepared modal run names the dialog.
    virtual std::string describe() const { return "dialog " + std::to_string(resourceId_); }

    int resourceId_;
    bool modal_ = false;
    int modalResult_ = IDCANCEL;
    QEventLoop* modalLoop_ = nullptr;
    platform::LayoutControls layoutControls_;
};
