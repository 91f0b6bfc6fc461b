#include "platform/ui/icon.h"

#include "platform/base/iconresource.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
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

// Keeps the image of an icon's label fitted to the label as the label is
// moved and stretched with its window: the icon keeps its shape, as large as
// the label allows, centred across and standing on the label's bottom edge,
// the line that texts drawn beside an icon keep to.
class IconFitter : public QObject {
public:
    explicit IconFitter(QLabel& label) : QObject(&label), label_(label)
    {
        label.setScaledContents(false);
        label.setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label.installEventFilter(this);
    }

    void show(const QIcon& icon)
    {
        icon_ = icon;
        fit();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fit();
        return false;
    }

private:
    void fit()
    {
        const QList<QSize> sizes = icon_.availableSizes();
        if (sizes.isEmpty()) {
            label_.clear();
            return;
        }
        const QSize room = label_.size().isEmpty() ? QSize(16, 16) : label_.size();
        const QSize largest = *std::max_element(sizes.begin(), sizes.end(), [](const QSize& a, const QSize& b) {
            return a.width() * a.height() < b.width() * b.height();
        });
        const QSize fitted = largest.scaled(room, Qt::KeepAspectRatio);
        const qreal ratio = label_.devicePixelRatioF();
        QPixmap image = icon_.pixmap(fitted, ratio);
        // An icon's images are never drawn larger than they are: a cell
        // larger than the largest one takes it scaled up.
        const QSize pixels = fitted * ratio;
        if (image.size() != pixels) {
            image = image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            image.setDevicePixelRatio(ratio);
        }
        label_.setPixmap(image);
    }

    QLabel& label_;
    QIcon icon_;
};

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
    const QObjectList& children = label->children();
    const auto found = std::find_if(children.begin(), children.end(),
                                    [](QObject* child) { return dynamic_cast<IconFitter*>(child) != nullptr; });
    auto* fitter = found != children.end() ? static_cast<IconFitter*>(*found) : new IconFitter(*label);
    fitter->show(icon_ && icon_->IsValid() ? icon_->image() : QIcon());
}
