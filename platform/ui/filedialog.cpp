#include "platform/ui/filedialog.h"

#include "platform/ui/harnessanswer.h"
#include "platform/ui/qttext.h"
#include "platform/ui/widgettext.h"
#include "platform/ui/window.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace platform {

std::string qtFileFilter(const std::string& filter)
{
    std::string result;
    std::size_t start = 0;
    bool isName = true;
    while (start < filter.size()) {
        std::size_t bar = filter.find('|', start);
        std::string part = filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (isName && !part.empty())
            result += (result.empty() ? "" : ";;") + part;
        isName = !isName;
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return result;
}

namespace {

// Room beside a text in a list or header: margins and a sort indicator.
constexpr int textRoom = 24;

// The date column is sized for a fixed sample date; the list shows dates in
// the desktop's own short format, which may be longer.
void widenDateColumn(QTreeView& files)
{
    constexpr int dateColumn = 3;
    QHeaderView* header = files.header();
    const QString date = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    const int wanted = files.fontMetrics().horizontalAdvance(date) + textRoom;
    if (header->count() > dateColumn && header->sectionSize(dateColumn) < wanted)
        header->resizeSection(dateColumn, wanted);
}

// The width the file list lacks to show every column whole.
int widthListLacks(const QTreeView& files)
{
    const QHeaderView* header = files.header();
    int columns = files.verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i))
            columns += header->sectionSize(i);
    return std::max(0, columns - files.viewport()->width());
}

// The width the sidebar lacks to show its places' names whole; the sidebar
// takes it from the list beside it.
int widenSidebar(QListView& sidebar)
{
    auto* splitter = qobject_cast<QSplitter*>(sidebar.parentWidget());
    const int lacks = std::max(0, sidebar.sizeHintForColumn(0) + textRoom - sidebar.viewport()->width());
    if (!splitter || lacks == 0 || splitter->count() != 2)
        return 0;
    QList<int> sizes = splitter->sizes();
    sizes[0] += lacks;
    sizes[1] -= lacks;
    splitter->setSizes(sizes);
    return lacks;
}

// The size and type columns as wide as what a folder shows in them, the
// name column as its names (or room for 24 characters, when they are shorter).
void fitToContents(QTreeView& files)
{
    const QAbstractItemView& view = files; // where the content width is public
    QHeaderView* header = files.header();
    for (int column : {1, 2})
        if (header->sectionSize(column) < view.sizeHintForColumn(column))
            header->resizeSection(column, view.sizeHintForColumn(column));
    header->resizeSection(0, std::max(view.sizeHintForColumn(0), 24 * files.fontMetrics().averageCharWidth()));
}

// Measured when the dialog is first shown, as only then are its parts laid
// out, and again as each folder's entries arrive (they are read apart from
// the dialog); the dialog only grows, within the screen.
class columnFitter : public QObject {
public:
    explicit columnFitter(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog)
    {
        dialog.installEventFilter(this);
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            connect(model, &QFileSystemModel::directoryLoaded, this, [this] {
                if (auto* files = dialog_.findChild<QTreeView*>("treeView")) {
                    fitToContents(*files);
                    widen(widthListLacks(*files));
                }
            });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &dialog_ && event->type() == QEvent::Show) {
            dialog_.removeEventFilter(this);
            auto* files = dialog_.findChild<QTreeView*>("treeView");
            auto* sidebar = dialog_.findChild<QListView*>("sidebar");
            if (files && sidebar) {
                widenDateColumn(*files);
                widen(widenSidebar(*sidebar) + widthListLacks(*files));
            }
        }
        return false;
    }

private:
    void widen(int by)
    {
        const int screenWidth = dialog_.screen() ? dialog_.screen()->availableGeometry().width() : dialog_.width() + by;
        const int width = std::min(dialog_.width() + by, std::max(dialog_.width(), screenWidth));
        if (width > dialog_.width())
            dialog_.resize(width, dialog_.height());
    }

    QFileDialog& dialog_;
};

} // namespace

void sizeToShowColumns(QFileDialog& dialog)
{
    new columnFitter(dialog);
}

} // namespace platform

int TFileOpenDialog::Execute()
{
    data_.Error = 0;
    std::string initialDir = data_.InitialDir;
    if (const platform::UiTestHooks* hooks = platform::UiTestHooks::active(); !hooks || !hooks->fileDialogsShown()) {
        int tested = platform::harnessAnswer(
            [&](platform::UiTestHooks& hooks) { return hooks.takeFileAnswer(initialDir, title_); }, data_.FileName,
            "file dialog");
        if (tested)
            return tested;
    }
    QFileDialog dialog(parent_ ? parent_->GetHandle() : nullptr, {}, platform::pathToQt(data_.InitialDir),
                       platform::toQt(platform::qtFileFilter(data_.Filter)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowTitle(platform::toQt(title_));
    // Offering to create a missing file: any name may be chosen; otherwise it must exist.
    dialog.setFileMode((data_.Flags & OFN_CREATEPROMPT) ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    std::string suffix = data_.DefExt;
    if (!suffix.empty() && suffix != "*")
        dialog.setDefaultSuffix(platform::toQt(suffix));
    platform::sizeToShowColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    // Paths are the file system's, converted as Qt opens files.
    data_.FileName = platform::pathFromQt(dialog.selectedFiles().front());
    return IDOK;
}
