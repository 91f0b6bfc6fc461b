/*
 * Runs print jobs. TPrinter settles where the pages go and which range to print; printOn opens a
 * QPainter on the QPrinter, and drawPages gives the printout a TPainterDC over that painter and
 * asks it for each page. The result is checked before success is reported. The QPrinter is made on
 * the first Print and reused, so dialog choices such as the printer carry over. Under a test
 * harness the queued PrintTestHooks answer takes the place of the dialog.
 */
#include "platform/ui/printer.h"

#include "platform/base/testhooks.h"
#include "platform/base/uiservices.h"
#include "platform/ui/gdipainterdc.h"
#include "platform/ui/printtesthooks.h"
#include "platform/ui/qttext.h"
#include "platform/ui/uitesthooks.h"
#include "platform/ui/window.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <functional>

namespace {

constexpr const char* kErrorCaption = "Print Error";
// Pages drawn by tests into PDF files: fine enough to show every line,
// small enough to stay quick.
constexpr int kTestPdfResolution = 300;

void reportFailure(const std::string& reason)
{
    MessageBox(nullptr, "Nothing was printed: " + reason, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

// Draws pages from..to (0 for all) that the printout has on an open painter;
// newPage starts each page after the first and answers false when it cannot.
// False when no page was drawn.
bool drawPages(TPrintout& printout, QPainter& painter, int fromPage, int toPage, const std::function<bool()>& newPage)
{
    QPaintDevice& device = *painter.device();
    TPainterDC dc(painter);
    printout.SetPrintParams(&dc, TSize(device.width(), device.height()));
    const int first = fromPage > 0 ? fromPage : 1;
    bool drawn = false;
    // Printing stops after toPage or at the first page the printout lacks. With from and to both 0
    // and the default HasPage, only page 1 is drawn; with 2..3 nothing is drawn, and the result is
    // false.
    for (int page = first; (toPage <= 0 || page <= toPage) && printout.HasPage(page); ++page) {
        if (drawn && !newPage())
            break;
        TRect band(0, 0, device.width(), device.height());
        printout.PrintPage(page, band, 0);
        dc.flush(); // onto this page, before the next begins
        drawn = true;
    }
    // The context is local to this call, so the printout's pointer to it is cleared before
    // returning.
    printout.SetPrintParams(nullptr, TSize());
    return drawn;
}

bool printOn(QPrinter& printer, TPrintout& printout)
{
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    const std::string where =
        toFile ? "the file \"" + printer.outputFileName().toStdString() + "\" could not be written."
               : "the printer \"" + printer.printerName().toStdString() + "\" could not be used.";
    QPainter painter;
    if (!painter.begin(&printer)) {
        reportFailure(where);
        return false;
    }
    const bool drawn =
        drawPages(printout, painter, printer.fromPage(), printer.toPage(), [&] { return printer.newPage(); });
    const bool ended = painter.end();
    // When no page was drawn, the job returns false without a message box.
    if (!drawn)
        return false;
    // A PDF job also counts as failed when no file exists at the output path afterwards.
    if (!ended || printer.printerState() == QPrinter::Error ||
        (toFile && !QFileInfo(printer.outputFileName()).isFile())) {
        reportFailure(where);
        return false;
    }
    return true;
}

} // namespace

void TPrintout::GetDialogInfo(int& minPage, int& maxPage, int& fromPage, int& toPage)
{
    // By default the dialog offers and preselects the single page 1.
    minPage = maxPage = fromPage = toPage = 1;
}

void TPrintout::SetPrintParams(TDC* dc, const TSize& pageSize)
{
    DC = dc;
    PageSize = pageSize;
}

TPrinter::TPrinter() = default;
TPrinter::~TPrinter() = default;

bool TPrinter::Print(TWindow* parent, TPrintout& printout, bool prompt)
{
    platform::PrintDialogInfo offered;
    printout.GetDialogInfo(offered.minPage, offered.maxPage, offered.fromPage, offered.toPage);
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setDocName(platform::toQt(printout.GetTitle()));
    // Each job starts with the whole document, because 0..0 means no range until the dialog sets
    // one.
    printer_->setFromTo(0, 0);

    if (platform::TestHarness::active()) {
        platform::PrintTestHooks* hooks = platform::PrintTestHooks::active();
        if (!hooks) {
            platform::reportUnexpectedDialog("print dialog");
            return false;
        }
        const auto answer = hooks->takeAnswer(offered);
        // No queued answer (already reported by takeAnswer) and a queued cancel both end the job
        // unprinted.
        if (!answer || !*answer)
            return false;
        const platform::PrintTarget& target = **answer;
        if (target.image) {
            target.image->fill(Qt::white);
            QPainter painter(target.image);
            // Only page 1 is drawn on an image, since the newPage callback refuses every further
            // page.
            return drawPages(printout, painter, 1, 1, [] { return false; });
        }
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(platform::pathToQt(target.pdfPath));
        printer_->setResolution(kTestPdfResolution);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageOrientation(target.orientation);
        return printOn(*printer_, printout);
    }

    if (prompt) {
        QPrintDialog dialog(printer_.get(), parent ? parent->GetHandle() : nullptr);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        // With no maximum the range choice is hidden; otherwise the dialog offers minPage..maxPage
        // with the printout's from..to preselected.
        if (offered.maxPage <= 0) {
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        } else {
            dialog.setMinMax(offered.minPage, offered.maxPage);
            printer_->setFromTo(offered.fromPage, offered.toPage);
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Choosing all pages clears the range again, so drawPages starts at 1 and runs until
        // HasPage fails.
        if (dialog.printRange() != QAbstractPrintDialog::PageRange)
            printer_->setFromTo(0, 0);
    }
    return printOn(*printer_, printout);
}
