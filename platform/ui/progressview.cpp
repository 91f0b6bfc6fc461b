#include "platform/ui/progressview.h"

#include "platform/ui/dialog.h"
#include "platform/ui/gauge.h"
#include "platform/ui/inputhold.h"
#include "platform/ui/screen.h"
#include "platform/ui/static.h"

#include <QWidget>

namespace platform {
namespace {
constexpr int messageLineId = 101;
// The gauge's place in the dialog's client area, in pixels.
constexpr int gaugeX = 55;
constexpr int gaugeY = 38;
constexpr int gaugeWidth = 200;
constexpr int gaugeHeight = 24;
} // namespace

QtProgressView::QtProgressView(TWindow* parent, int resourceId)
    : startedFrom_(parent ? parent->GetHandle() : nullptr),
      dialog_(std::make_unique<TDialog>(nullptr, resourceId)),
      messageLine_(new TStatic(dialog_.get(), messageLineId)),
      gauge_(new TGauge(dialog_.get(), "%d%%", 0, gaugeX, gaugeY, gaugeWidth, gaugeHeight))
{
}

QtProgressView::~QtProgressView() = default; // the dialog deletes its controls

void QtProgressView::create()
{
    gauge_->SetRange(0, 100);
    // The user may work in another window while a long operation runs: its
    // progress is no reason to take the keyboard from there.
    dialog_->setCreateHidden(true);
    dialog_->Create();
    if (QWidget* window = dialog_->GetHandle())
        showLeavingKeyboardElsewhere(*window, startedFrom_);
    dialog_->SetCursor(IDC_WAIT);
    answering_ = std::make_unique<AnswersDuringWaits>(dialog_->GetHandle());
}

bool QtProgressView::isWindow() const { return dialog_->IsWindow(); }

void QtProgressView::destroy() { dialog_->Destroy(IDCANCEL); }

void QtProgressView::setMessage(const std::string& text)
{
    messageLine_->SetText(text);
    messageLine_->Invalidate();
    messageLine_->UpdateWindow();
}

void QtProgressView::setPercent(int percent)
{
    gauge_->SetValue(percent);
    // Repainted now, changed or not: the operation keeps the loop busy between its pumps.
    gauge_->Invalidate();
    gauge_->UpdateWindow();
}

} // namespace platform
