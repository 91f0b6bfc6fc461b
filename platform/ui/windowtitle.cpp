#include "platform/ui/windowtitle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace platform {
namespace {

// The icon and up to three buttons of a title bar, each about 32 pixels wide,
// and its margins.
constexpr int titleBarDecoration = 4 * 32 + 16;

} // namespace

int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    // Each new chart window asks for the same title: it is measured again
    // only for another title or font. Never destroyed, so no font outlives
    // the application object in a destructor at exit.
    struct Measured {
        QFont font;
        QString title;
        int width = 0;
    };
    static auto* last = new Measured;
    if (last->title.isNull() || last->title != title || last->font != font)
        *last = {font, title, QFontMetrics(font).horizontalAdvance(title) + titleBarDecoration};
    return last->width;
}

void makeRoomForTitle(QMessageBox& box)
{
    // QMessageBox resets its minimum width as it lays itself out; a spacer
    // across its grid is the width it keeps.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int frame = grid->contentsMargins().left() + grid->contentsMargins().right();
    grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()) - frame, 0, QSizePolicy::Fixed,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace platform
