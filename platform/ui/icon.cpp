#include "platform/ui/icon.h"

#include "platform/base/iconresource.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

#include <map>

namespace {

QIcon decodeIcon(const platform::IconResource& resource)
{
    QIcon icon;
    for (const platform::IconImage& image : resource.images) {
        QPixmap pixmap;
        if (pixmap.loadFromData(image.png, static_cast<uint>(image.size), "PNG"))
            icon.addPixmap(pixmap);
    }
    return icon;
}

// Decoded icons by id: every chart shows the same few icons, and decoding
// their PNG images again for each chart costs more than the rest of its
// icon work. Icons register while the program starts, so an id's images
// never change once decoded. The map itself is never destroyed, as the
// routine that empties it may run after the static objects' destructors.
std::map<int, QIcon>& decodedIcons()
{
    static auto* icons = new std::map<int, QIcon>;
    return *icons;
}

} // namespace

QIcon iconImage(int resourceId)
{
    const platform::IconResource* resource = platform::findIconResource(resourceId);
    if (!resource)
        return QIcon();
    std::map<int, QIcon>& icons = decodedIcons();
    // The pixmaps must not outlive the application object: they go with it
    // (a routine runs once, so each first icon after a start registers it).
    if (icons.empty())
        qAddPostRoutine([] { decodedIcons().clear(); });
    auto [it, added] = icons.try_emplace(resourceId);
    if (added)
        it->second = decodeIcon(*resource);
    return it->second;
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
