#include "platform/ui/filedialog.h"

#include "platform/ui/harnessanswer.h"
#include "platform/ui/widgettext.h"
#include "platform/ui/window.h"

#include <QFile>
#include <QFileDialog>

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

} // namespace platform

int TFileOpenDialog::Execute()
{
    data_.Error = 0;
    std::string initialDir = data_.InitialDir;
    int tested = platform::harnessAnswer(
        [&initialDir](platform::UiTestHooks& hooks) { return hooks.takeFileAnswer(initialDir); }, data_.FileName,
        "file dialog");
    if (tested)
        return tested;
    QFileDialog dialog(parent_ ? parent_->GetHandle() : nullptr, {}, QFile::decodeName(QByteArray::fromStdString(data_.InitialDir)),
                       platform::toQt(platform::qtFileFilter(data_.Filter)));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Offering to create a missing file: any name may be chosen; otherwise it must exist.
    dialog.setFileMode((data_.Flags & OFN_CREATEPROMPT) ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    std::string suffix = data_.DefExt;
    if (!suffix.empty() && suffix != "*")
        dialog.setDefaultSuffix(platform::toQt(suffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    // Paths are the file system's, converted as Qt opens files.
    data_.FileName = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    return IDOK;
}
