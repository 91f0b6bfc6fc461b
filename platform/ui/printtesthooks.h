#pragma once
// The test hook of the print dialog, beside UiTestHooks: each print dialog
// takes the next queued answer, which sends the job to a PDF file, draws it on
// an image (page 1 only), or cancels. One PrintTestHooks object at a time;
// while a TestHarness is active a print dialog without an answer is reported
// as an unexpected dialog and answers as cancelled.

#include <QPageLayout>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QImage;

namespace platform {

// What the printout asked the dialog to offer.
struct PrintDialogInfo {
    int minPage = 0;
    int maxPage = 0;
    int fromPage = 0;
    int toPage = 0;
};

// Where a job answered by a test goes: a PDF file (pdfPath; an A4 page at 300
// dots per inch) or an image the test owns, which is filled white and drawn on
// at its own size and resolution.
struct PrintTarget {
    std::string pdfPath;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QImage* image = nullptr;
};

class PrintTestHooks {
public:
    PrintTestHooks();
    ~PrintTestHooks();
    PrintTestHooks(const PrintTestHooks&) = delete;
    PrintTestHooks& operator=(const PrintTestHooks&) = delete;

    static PrintTestHooks* active();

    void answerPrintToPdf(const std::string& path, QPageLayout::Orientation orientation = QPageLayout::Portrait)
    {
        answers_.push_back(PrintTarget{path, orientation, nullptr});
    }
    void answerPrintToImage(QImage& page) { answers_.push_back(PrintTarget{{}, QPageLayout::Portrait, &page}); }
    void cancelPrintDialog() { answers_.push_back(std::nullopt); }
    // Runs action at the next print dialog, before it is answered: what the
    // user sees while the dialog is open.
    void whilePrintDialogOpen(std::function<void()> action) { whileOpen_ = std::move(action); }
    // What each print dialog was asked to offer, in order.
    const std::vector<PrintDialogInfo>& printDialogsShown() const { return shown_; }

    // Used by TPrinter: nullopt when nothing was queued (then reported), else
    // the queued answer (itself nullopt for cancel).
    std::optional<std::optional<PrintTarget>> takeAnswer(const PrintDialogInfo& offered);

private:
    std::deque<std::optional<PrintTarget>> answers_;
    std::vector<PrintDialogInfo> shown_;
    std::function<void()> whileOpen_;
};

} // namespace platform
