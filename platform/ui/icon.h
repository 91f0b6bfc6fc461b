#pragma once
// TIcon: an icon loaded by id from the registered icon data
// (platform/base/iconresource.h), and TIconStatic, a static control that
// shows one. Frames take their icons through TFrameWindow::SetIcon.

#include "platform/ui/static.h"

#include <QIcon>

class TIcon {
public:
    // An icon id without registered images gives an icon that IsValid() denies.
    explicit TIcon(int resourceId);

    int GetId() const { return id_; }
    bool IsValid() const { return !icon_.isNull(); }
    // Every image of the icon, one per size.
    const QIcon& image() const { return icon_; }

private:
    int id_;
    QIcon icon_;
};

// The icon image of id, empty when none is registered.
QIcon iconImage(int resourceId);

class TIconStatic : public TStatic {
public:
    TIconStatic(TWindow* parent, int resourceId) : TStatic(parent, resourceId) {}

    // Shows icon as large as the control allows in its own shape, centred
    // across on the control's bottom edge, or nothing for nullptr; the icon
    // must outlive its use here.
    void SetIcon(const TIcon* icon);
    const TIcon* GetIcon() const { return icon_; }

protected:
    platform::ControlKind kind() const override { return platform::ControlKind::Icon; }
    void SetupWindow() override;

private:
    void showIcon();

    const TIcon* icon_ = nullptr;
};
