#pragma once
// Printing: TPrinter shows the print dialog (a CUPS printer or a PDF file) and
// runs the job on a QPrinter; a TPrintout says which pages exist and draws
// each one into the printer's context. There is no banding: every page is
// drawn whole, once, with the page rectangle as its band. The printer keeps
// the choices of its last dialog for the next job.
//
// Under a test harness the dialog is never shown: the answer queued with
// platform::PrintTestHooks (printtesthooks.h) sends the page to a PDF file or
// an image, or cancels.

#include "platform/base/gdidc.h"

#include <memory>
#include <string>

class QPaintDevice;
class QPrinter;
class TWindow;

class TPrintout {
public:
    explicit TPrintout(const std::string& title) : title_(title) {}
    virtual ~TPrintout() = default;
    TPrintout(const TPrintout&) = delete;
    TPrintout& operator=(const TPrintout&) = delete;

    // The page range the dialog offers; a maximum of 0 offers none.
    virtual void GetDialogInfo(int& minPage, int& maxPage, int& fromPage, int& toPage);
    virtual bool HasPage(int page) { return page == 1; }
    // Draws one page into the context of SetPrintParams; band is the part of
    // the page to draw, in device units (always the whole page here).
    virtual void PrintPage(int page, TRect& band, unsigned flags) = 0;

    // The printer's context and the printable page size in device units,
    // set before the pages are printed.
    void SetPrintParams(TDC* dc, const TSize& pageSize);
    const std::string& GetTitle() const { return title_; }

protected:
    TDC* DC = nullptr;
    TSize PageSize;

private:
    std::string title_;
};

class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // With prompt, shows the print dialog first. True when the pages were
    // printed; false when the dialog was cancelled or the job failed, which
    // is reported to the user in a "Print Error" message box.
    bool Print(TWindow* parent, TPrintout& printout, bool prompt);

private:
    std::unique_ptr<QPrinter> printer_;
};
