#include "platform/ui/propertysheet.h"

#include "platform/base/dialogregistry.h"
#include "platform/base/testhooks.h"
#include "platform/ui/uitesthooks.h"
#include "platform/ui/widgettext.h"
#include "platform/ui/windowwidget.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Sheets have no layout of their own: no resource id.
constexpr int noLayout = 0;
} // namespace

TPropertySheet::TPropertySheet(TWindow* parent, const std::string& title) : TDialog(parent, noLayout), title_(title) {}

// Pages still alive go first: each takes itself off the list as it goes.
TPropertySheet::~TPropertySheet()
{
    while (!pages_.empty())
        delete pages_.back();
}

QWidget* TPropertySheet::createWidget(QWidget* parentWidget)
{
    QWidget* widget = createDialogWidget(parentWidget, false);
    widget->setWindowTitle(platform::toQt(title_));
    auto* layout = new QVBoxLayout(widget);
    tabs_ = new QTabWidget(widget);
    // The sheet is as wide as its tab row: every caption shows whole, none
    // is cut short or reached through scroll arrows.
    tabs_->setUsesScrollButtons(false);
    tabs_->tabBar()->setElideMode(Qt::ElideNone);
    layout->addWidget(tabs_);
    pageHosts_.clear();
    for (TPropertyPage* page : pages_) {
        auto* host = new QWidget;
        // Room for every page from the start: the sheet keeps its size as pages are shown.
        if (const platform::DialogResource* layout = platform::findDialogResource(page->GetResourceId())) {
            const TSize size = platform::dialogSizeInPixels(*layout);
            host->setMinimumSize(size.cx, size.cy);
        }
        auto* hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        tabs_->addTab(host, platform::toQt(page->GetTitle()));
        pageHosts_.push_back(host);
    }
    // A plain row, right-aligned: a QDialogButtonBox makes its first button
    // its focus proxy, which puts the box in the Tab chain as a second stop
    // of that button and keeps Tab going round among the buttons.
    auto* row = new QHBoxLayout;
    row->addStretch();
    layout->addLayout(row);
    buttons_.clear();
    struct Button {
        int id;
        const char* text;
    };
    for (Button b : {Button{IDOK, "OK"}, Button{IDCANCEL, "Cancel"}, Button{ID_APPLY_NOW, "&Apply"}}) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), widget);
        row->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, button, [this, id = b.id] {
            if (IsWindow())
                dispatchCommand(TNotification{id, 0, nullptr});
        });
        buttons_[b.id] = button;
    }
    buttons_[ID_APPLY_NOW]->setEnabled(false);
    QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this](int index) {
        if (IsWindow())
            showPage(index);
    });
    return widget;
}

void TPropertySheet::SetupWindow()
{
    TDialog::SetupWindow();
    applied_ = false;
    if (!pages_.empty())
        showPage(0);
}

void TPropertySheet::showPage(int index)
{
    TPropertyPage* page = GetPage(index);
    if (!page)
        return;
    if (!page->IsWindow()) {
        QWidget* host = pageHosts_[static_cast<std::size_t>(index)];
        hostForCreation_ = host;
        page->Create();
        hostForCreation_ = nullptr;
        if (QWidget* pageWidget = page->GetHandle()) {
            // The page fills the sheet's page area, its controls where its layout puts them.
            pageWidget->setMinimumSize(pageWidget->size().expandedTo(host->minimumSize()));
            pageWidget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            host->layout()->addWidget(pageWidget);
        }
    }
    orderTabStops(*page);
}

void TPropertySheet::orderTabStops(const TPropertyPage& page)
{
    // Tab runs down the sheet: the tabs, the shown page's controls in the
    // order of its layout, then the buttons.
    std::vector<QWidget*> chain{tabs_->tabBar()};
    if (const platform::DialogResource* layout = platform::findDialogResource(page.GetResourceId()))
        for (const platform::ControlResource& c : layout->controls)
            if (QWidget* control = page.layoutControl(c.id); control && (control->focusPolicy() & Qt::TabFocus))
                chain.push_back(control);
    for (const int id : {IDOK, IDCANCEL, ID_APPLY_NOW})
        chain.push_back(buttons_[id]);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

QWidget* TPropertySheet::childParentWidget() const { return hostForCreation_ ? hostForCreation_ : GetHandle(); }

QWidget* TPropertySheet::layoutControl(int id) const
{
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

TPropertyPage* TPropertySheet::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return pages_[static_cast<std::size_t>(index)];
}

void TPropertySheet::SelectPage(int index)
{
    if (tabs_ && IsWindow() && index >= 0 && index < tabs_->count())
        tabs_->setCurrentIndex(index); // shows the page, making its window on the way
}

int TPropertySheet::GetCurrentPageIndex() const { return tabs_ && IsWindow() ? tabs_->currentIndex() : -1; }

void TPropertySheet::removePage(TPropertyPage* page)
{
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
}

void TPropertySheet::PageChanged(const TPropertyPage&)
{
    if (auto it = buttons_.find(ID_APPLY_NOW); it != buttons_.end() && IsWindow())
        it->second->setEnabled(true);
}

bool TPropertySheet::applyPages()
{
    for (TPropertyPage* page : std::vector<TPropertyPage*>(pages_))
        if (page->IsWindow() && page->Apply() != PSNRET_NOERROR)
            return false;
    applied_ = true;
    return true;
}

bool TPropertySheet::defaultCommand(const TNotification& notification)
{
    if (notification.id == ID_APPLY_NOW && notification.code == 0) {
        QWidget* apply = layoutControl(ID_APPLY_NOW);
        if (apply && apply->isEnabled() && applyPages() && IsWindow())
            apply->setEnabled(false);
        return true;
    }
    return TDialog::defaultCommand(notification);
}

void TPropertySheet::CmOk()
{
    if (applyPages())
        Destroy(IDOK);
}

void TPropertySheet::CmCancel() { Destroy(applied_ ? IDOK : 0); }

void TPropertySheet::EvClose() { CmCancel(); }

int TPropertySheet::Execute()
{
    int result = TDialog::Execute();
    tabs_ = nullptr;
    pageHosts_.clear();
    buttons_.clear();
    return result;
}

bool TPropertySheet::runScript(int& result)
{
    platform::UiTestHooks* hooks = platform::UiTestHooks::active();
    if (!hooks || !hooks->hasSheetScript())
        return false;
    auto script = hooks->takeSheetScript();
    result = runScriptedWindow([&] {
        script(*this);
        if (IsWindow())
            CmCancel();
        return modalResult();
    });
    return true;
}

TPropertyPage::TPropertyPage(TPropertySheet* sheet, int resourceId, const std::string& title)
    : TDialog(sheet, resourceId), sheet_(sheet), title_(title)
{
    setChildWindow(true);
    sheet_->addPage(this);
}

TPropertyPage::~TPropertyPage() { sheet_->removePage(this); }

int TPropertyPage::Apply() { return PSNRET_NOERROR; }

bool TPropertyPage::handleKey(int, unsigned) { return false; }
