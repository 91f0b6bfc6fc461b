#pragma once
// TFileOpenDialog: the file-open dialog on Qt's, titled "Open" unless a title
// is given. The filter is written as
// pairs "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|". Execute returns IDOK
// with the chosen path in FileName, or IDCANCEL (Error stays 0: a cancel is
// no failure). Under a test harness the answers queued in UiTestHooks answer.

#include "platform/base/wintypes.h"

#include <string>

class QFileDialog;
class TWindow;

constexpr UINT OFN_HIDEREADONLY = 0x00000004;
constexpr UINT OFN_PATHMUSTEXIST = 0x00000800;
constexpr UINT OFN_FILEMUSTEXIST = 0x00001000;
constexpr UINT OFN_CREATEPROMPT = 0x00002000;

class TOpenSaveDialog {
public:
    struct TData {
        TData(UINT flags = 0, const std::string& filter = {}, const std::string& initialDir = {},
              const std::string& defExt = {})
            : Flags(flags), Filter(filter), InitialDir(initialDir), DefExt(defExt)
        {
        }
        UINT Flags;
        std::string Filter;
        std::string InitialDir;
        std::string DefExt;
        std::string FileName; // out: the chosen path
        long Error = 0;       // out: why the dialog failed, 0 for a cancel
    };
};

class TFileOpenDialog : public TOpenSaveDialog {
public:
    TFileOpenDialog(TWindow* parent, TData& data, const std::string& title = {})
        : parent_(parent), data_(data), title_(title.empty() ? "Open" : title)
    {
    }
    int Execute();

private:
    TWindow* parent_;
    TData& data_;
    std::string title_;
};

namespace platform {
// Widens Qt's own file dialog (not a desktop's) when it is shown so that its
// file list shows every column whole, dates in the desktop's format included,
// beside a sidebar that shows its places' names whole.
void sizeToShowColumns(QFileDialog& dialog);
// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|" as Qt writes it: "Text Files (*.txt);;All Files (*.*)".
std::string qtFileFilter(const std::string& filter);
} // namespace platform
