#pragma once
// TSortWin: the options of Sort Database (dialog 9): the ranking date, how
// many symbols go into the portfolio "sort results", the minimum volume, and
// whether to write all results, to write that portfolio, and to rank
// ascending. It edits the caller's options in place; Enter never closes it.

#include "platform/ui/dialog.h"

#include <cstdint>
#include <string>

class TCheckBox;
class TEdit;

struct sortOptions {
    std::string date;              // yyyymmdd
    int count = 50;                // symbols for the portfolio
    std::int32_t minimumVolume = 1000;
    bool writeToFile = false;      // "sortres.txt"
    bool sortToPortfolio = true;   // "sortport.txt" and the portfolio "sort results"
    bool ascending = false;
};

class TSortWin : public TDialog {
public:
    static constexpr int resourceId = 9;
    // Control ids of dialog 9.
    static constexpr int writeToFileId = 101, sortToPortfolioId = 102, countId = 104, dateId = 105;
    static constexpr int ascendingId = 107, minimumVolumeId = 108;

    TSortWin(TWindow* parent, sortOptions& options, int resId = resourceId);

    // Writes the controls back into the options, even when it then refuses
    // to close because Return is held down.
    bool CanClose() override;

protected:
    void SetupWindow() override;

private:
    sortOptions& options_;
    TEdit* dateEdit_;
    TEdit* countEdit_;
    TEdit* minimumVolumeEdit_;
    TCheckBox* writeToFileCheck_;
    TCheckBox* sortToPortfolioCheck_;
    TCheckBox* ascendingCheck_;
};
