#pragma once
// TPropertySheet: a modal tabbed sheet of TPropertyPage dialogs with OK,
// Cancel and Apply. The sheet has room for its largest page from the start
// and keeps its size; each page fills the page area. A page's window is made
// when the page is first shown; Tab runs from the tabs through the shown
// page's controls in its layout's order to the buttons and round to the tabs
// again, Shift+Tab the other way. Apply and OK reach only pages that have a
// window. Apply is enabled once a page reports a change (PageChanged).
// Execute returns 1 when the sheet ended with OK or after any Apply, 0
// otherwise.
//
// Under a test harness the sheet is never shown: the script queued with
// UiTestHooks::scriptPropertySheet drives it (tests/support/uidriver.h:
// showPage, click on IDOK, IDCANCEL or ID_APPLY_NOW); a sheet the script
// leaves open ends as if cancelled.

#include "platform/ui/dialog.h"

#include <vector>

class QTabWidget;
class TPropertyPage;

// The command id of the sheet's Apply button.
constexpr int ID_APPLY_NOW = 0x3021;
// A page's Apply result that lets the sheet go on.
constexpr int PSNRET_NOERROR = 0;

class TPropertySheet : public TDialog {
public:
    TPropertySheet(TWindow* parent, const std::string& title);
    ~TPropertySheet() override;

    int Execute() override;
    void CmOk() override;
    void CmCancel() override;
    void EvClose() override;

    // The page reports a change: Apply becomes available.
    void PageChanged(const TPropertyPage& page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    TPropertyPage* GetPage(int index) const;
    // Shows the page at index, making its window if it has none.
    void SelectPage(int index);
    int GetCurrentPageIndex() const;

    // Platform internals.
    void addPage(TPropertyPage* page) { pages_.push_back(page); }
    void removePage(TPropertyPage* page);
    QWidget* childParentWidget() const override;
    QWidget* layoutControl(int id) const override;

protected:
    QWidget* createWidget(QWidget* parentWidget) override;
    void SetupWindow() override;
    bool defaultCommand(const TNotification& notification) override;
    bool runScript(int& result) override;
    std::string describe() const override { return "property sheet \"" + title_ + "\""; }

private:
    // Sends Apply to every page with a window; false when one refuses.
    bool applyPages();
    // Shows the page at index in its tab, making its window if it has none.
    void showPage(int index);
    void orderTabStops(const TPropertyPage& page);

    std::string title_;
    std::vector<TPropertyPage*> pages_;
    QTabWidget* tabs_ = nullptr;
    std::vector<QWidget*> pageHosts_;
    QWidget* hostForCreation_ = nullptr;
    std::map<int, QWidget*> buttons_;
    bool applied_ = false;
};

class TPropertyPage : public TDialog {
public:
    TPropertyPage(TPropertySheet* sheet, int resourceId, const std::string& title);
    ~TPropertyPage() override;

    // The sheet's apply notification (OK or Apply); PSNRET_NOERROR lets it go on.
    virtual int Apply();

    TPropertySheet* GetSheet() const { return sheet_; }
    const std::string& GetTitle() const { return title_; }

    // Enter and Escape belong to the sheet.
    bool handleKey(int virtualKey, unsigned modifiers) override;

private:
    TPropertySheet* sheet_;
    std::string title_;
};
