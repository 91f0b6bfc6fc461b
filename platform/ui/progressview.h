#pragma once
// The progress window of long operations on Qt: a modeless dialog from its
// layout (dialog 1: a message line 101 and Cancel) with a gauge that writes
// the percentage inside its bar. Cancel and the close box destroy the window
// at once; the view object stays usable until its owner deletes it. Started
// from the window the user works in, it takes the keyboard, so Escape and
// Enter reach its Cancel and a screen reader is told of it.

#include "platform/base/uiservices.h"

#include <QPointer>

#include <memory>

class TDialog;
class TGauge;
class TStatic;
class TWindow;
class QWidget;

namespace platform {

class AnswersDuringWaits;

class QtProgressView : public ProgressView {
public:
    // The dialog is a window of its own: its object is owned here, not by a
    // parent. The parent is the window whose command shows it.
    QtProgressView(TWindow* parent, int resourceId);
    ~QtProgressView() override;

    void create() override;
    bool isWindow() const override;
    void destroy() override;
    void setMessage(const std::string& text) override;
    void setPercent(int percent) override;

    TDialog& dialog() { return *dialog_; }
    TGauge& gauge() { return *gauge_; }
    TStatic& messageLine() { return *messageLine_; }

private:
    QPointer<QWidget> startedFrom_;
    std::unique_ptr<TDialog> dialog_;
    std::unique_ptr<AnswersDuringWaits> answering_; // Cancel and the close box stop the operation
    TStatic* messageLine_;
    TGauge* gauge_;
};

} // namespace platform
