#include "platform/ui/icon.h"

#include "platform/base/iconresource.h"

#include <QLabel>
#include <QPixmap>

QIcon iconImage(int resourceId)
{
    QIcon icon;
    if (const platform::IconResource* resource = platform::findIconResource(resourceId)) {
        for (const platform::IconImage& image : resource->images) {
            QPixmap pixmap;
            if (pixmap.loadFromData(image.png, static_cast<uint>(image.size), "PNG"))
                icon.addPixmap(pixmap);
        }
    }
    return icon;
}

TIcon::TIcon(int resourceId) : id_(resourceId), icon_(iconImage(resourceId)) {}

void TIconStatic::SetIcon(const TIcon* icon)
{
    icon_ = icon;
    showIcon();
}

void TIconStatic::SetupWindow()
{
    TStatic::SetupWindow();
    showIcon();
}

void TIconStatic::showIcon()
{
    auto* label = qobject_cast<QLabel*>(GetHandle());
    if (!label)
        return;
    label->setScaledContents(true);
    if (!icon_ || !icon_->IsValid()) {
        label->clear();
        return;
    }
    const QSize size = label->size().isEmpty() ? QSize(16, 16) : label->size();
    label->setPixmap(icon_->image().pixmap(size));
}
