#pragma once
// What a screen reader may do to a control whose input is dropped
// (inputDroppedAt, inputhold.h): a control of a window that refuses input, of
// a window that a modal dialog or message box blocks, or of a window that
// takes none under a hold. Qt's own interfaces ask only
// QWidget::isEnabled(), which a refusal leaves as it is, so every widget's
// interface is wrapped, and so is every part of a control that is no widget
// (a list's items, a tab, a menu's items) as the interfaces around it hand it
// out: while its input is dropped the control, and each part of it, reads as
// disabled, offers no action, and leaves its value, text, selection and caret
// as they are, whatever the reader asks. A listening reader is told of each
// control (not of its parts) when a refusal or a hold it was told of ends,
// and when a refusal (a modal window's block included) begins.

#include <QPointer>

#include <vector>

class QWidget;

namespace platform {

// Installs the wrappers' factory (once; later calls do nothing) and has the
// windows a modal window blocks refuse input (followModalBlocking). Installed
// after the factories of the program's own interfaces, so that it wraps
// theirs too, and before the stand-ins of deferredaccessibility.h.
void installRefusalAccessibility();

// Tells a listening screen reader of each control of widget (widget
// included) that Qt reads as enabled and whose input is dropped at the
// object's end but was not at its start, or the other way round.
class RefusalAnnouncement {
public:
    explicit RefusalAnnouncement(QWidget* widget);
    ~RefusalAnnouncement();
    RefusalAnnouncement(const RefusalAnnouncement&) = delete;
    RefusalAnnouncement& operator=(const RefusalAnnouncement&) = delete;

private:
    struct Control {
        QPointer<QWidget> widget;
        bool dropped;
    };
    std::vector<Control> before_;
};

} // namespace platform
