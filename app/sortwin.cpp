/*
 * Fills the dialog's controls from the caller's sortOptions when the window is set up, and writes
 * them back into the same options each time closing is asked for. Each edit is limited to a length
 * when it is made, and its text is cut to that same length again when read back.
 */
#include "app/sortwin.h"

#include "platform/base/keystate.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/edit.h"

#include <cstdlib>

namespace {
// Each length serves twice: as the edit's limit in the constructor and as the cut made in
// CanClose.
constexpr UINT dateLength = 8, countLength = 2, volumeLength = 8;

UINT checkState(bool on) { return on ? BF_CHECKED : BF_UNCHECKED; }
bool isChecked(const TCheckBox& box) { return box.GetCheck() == BF_CHECKED; }
std::string leading(const TEdit& edit, UINT length) { return edit.GetText().substr(0, length); }
} // namespace

TSortWin::TSortWin(TWindow* parent, sortOptions& options, int resId)
    : TDialog(parent, resId), options_(options), dateEdit_(new TEdit(this, dateId, dateLength)),
      countEdit_(new TEdit(this, countId, countLength)),
      minimumVolumeEdit_(new TEdit(this, minimumVolumeId, volumeLength)),
      writeToFileCheck_(new TCheckBox(this, writeToFileId)),
      sortToPortfolioCheck_(new TCheckBox(this, sortToPortfolioId)), ascendingCheck_(new TCheckBox(this, ascendingId))
{
}

void TSortWin::SetupWindow()
{
    // The base set-up runs first so that the controls exist before any text or check state is put
    // into them.
    TDialog::SetupWindow();
    dateEdit_->SetText(options_.date);
    countEdit_->SetText(std::to_string(options_.count));
    minimumVolumeEdit_->SetText(std::to_string(options_.minimumVolume));
    writeToFileCheck_->SetCheck(checkState(options_.writeToFile));
    sortToPortfolioCheck_->SetCheck(checkState(options_.sortToPortfolio));
    ascendingCheck_->SetCheck(checkState(options_.ascending));
}

bool TSortWin::CanClose()
{
    options_.ascending = isChecked(*ascendingCheck_);
    options_.writeToFile = isChecked(*writeToFileCheck_);
    options_.sortToPortfolio = isChecked(*sortToPortfolioCheck_);
    // atol reads leading digits and gives 0 when there are none, so "7x" becomes 7 and an empty
    // box becomes 0.
    options_.count = static_cast<int>(std::atol(leading(*countEdit_, countLength).c_str()));
    options_.date = leading(*dateEdit_, dateLength);
    options_.minimumVolume = static_cast<std::int32_t>(std::atol(leading(*minimumVolumeEdit_, volumeLength).c_str()));
    // A negative GetKeyState means the key is down.
    if (GetKeyState(VK_RETURN) < 0)
        return false;
    return TDialog::CanClose();
}
