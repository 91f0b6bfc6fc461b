// The "Plot Configuration" sheet with its three style pages, as the chart
// window runs it, shown as the user sees it: every caption of a page lies
// clear of the other controls and shows its text whole; the sheet keeps its
// size whichever page is shown; each page fills the page area; Tab runs
// from the tabs down the page to the buttons. The pictures of each page
// go to KESTROVA_SHEET_PICTURES, when set, to be looked at.

#include "chartelements/fontspage.h"
#include "chartelements/linespage.h"
#include "chartelements/markerspage.h"
#include "chartelements/plotstyledefaults.h"
#include "platform/base/dialogregistry.h"
#include "tests/support/uiharness.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int pageLayouts[] = {10, 11, 12};

std::string named(const platform::ControlResource& c)
{
    return std::to_string(c.id) + (c.text.empty() ? std::string() : " \"" + c.text + "\"");
}

TEST(PlotConfigurationLayouts, EveryCaptionLiesClearOfTheOtherControls)
{
    for (const int id : pageLayouts) {
        const platform::DialogResource* layout = platform::findDialogResource(id);
        ASSERT_NE(layout, nullptr) << id;
        for (const platform::ControlResource& caption : layout->controls) {
            if (caption.kind != platform::ControlKind::Static || caption.text.empty())
                continue;
            const TRect at = platform::controlRectInPixels(caption);
            for (const platform::ControlResource& other : layout->controls) {
                if (other.id != caption.id) {
                    EXPECT_EQ(overlapArea(at, platform::controlRectInPixels(other)), 0)
                        << "page " << id << ": caption " << named(caption) << " overlaps control " << named(other);
                }
            }
        }
    }
}

class PlotConfigurationSheet : public ::testing::Test {
protected:
    // Runs the sheet with the three pages, shown, as the chart window makes them.
    void run(const std::function<void(TPropertySheet&, const std::vector<TPropertyPage*>&)>& script)
    {
        TPropertySheet sheet(nullptr, "Plot Configuration");
        std::vector<TPropertyPage*> pages{new TLinesDlg(&sheet, &lines), new TMarkersDlg(&sheet, &markers, &lines),
                                          new TFontsDlg(&sheet, &fonts, &lines)};
        harness.scriptPropertySheet([&](TPropertySheet& s) {
            s.GetHandle()->show();
            QApplication::processEvents();
            script(s, pages);
        });
        sheet.Execute();
        for (TPropertyPage* page : pages)
            delete page;
    }

    static void showPage(TPropertySheet& sheet, int index)
    {
        sheet.SelectPage(index);
        QApplication::processEvents();
    }

    kestrova::test::UiHarness harness;
    lineConfig lines = defaultLineStyle();
    markerConfig markers = defaultMarkerStyle();
    fontConfig fonts = fontConfig(defaultFonts(), defaultFonts());
};

TEST_F(PlotConfigurationSheet, KeepsItsSizeAndEachPageFillsThePageArea)
{
    run([](TPropertySheet& sheet, const std::vector<TPropertyPage*>& pages) {
        const QSize opened = sheet.GetHandle()->size();
        for (const int index : {1, 2, 0, 1}) {
            SCOPED_TRACE(pages[index]->GetTitle());
            showPage(sheet, index);
            EXPECT_EQ(sheet.GetHandle()->size(), opened);
            const QWidget* page = pages[index]->GetHandle();
            ASSERT_NE(page, nullptr);
            const auto* tabs = sheet.GetHandle()->findChild<QTabWidget*>();
            ASSERT_NE(tabs, nullptr);
            EXPECT_EQ(page->parentWidget(), tabs->currentWidget());
            EXPECT_EQ(page->geometry(), tabs->currentWidget()->rect());
            if (const char* folder = std::getenv("KESTROVA_SHEET_PICTURES"))
                sheet.GetHandle()->grab().save(QString::fromLocal8Bit(folder) + "/sheet" + QString::number(index) + ".png");
        }
    });
}

TEST_F(PlotConfigurationSheet, EveryCaptionShowsItsTextWhole)
{
    run([](TPropertySheet& sheet, const std::vector<TPropertyPage*>& pages) {
        for (std::size_t index = 0; index < pages.size(); ++index) {
            showPage(sheet, static_cast<int>(index));
            for (const QLabel* caption : pages[index]->GetHandle()->findChildren<QLabel*>()) {
                if (caption->text().isEmpty())
                    continue;
                const QFontMetrics metrics = caption->fontMetrics();
                EXPECT_LE(metrics.horizontalAdvance(caption->text()), caption->width())
                    << pages[index]->GetTitle() << ": " << caption->text().toStdString();
                EXPECT_LE(metrics.height(), caption->height())
                    << pages[index]->GetTitle() << ": " << caption->text().toStdString();
            }
        }
    });
}

// The widgets Tab reaches from the tab bar, in turn, as many as expected.
std::vector<QWidget*> tabChain(QWidget* from, std::size_t count)
{
    std::vector<QWidget*> chain{from};
    for (QWidget* w = from->nextInFocusChain(); w != from && chain.size() < count; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            chain.push_back(w);
    return chain;
}

TEST_F(PlotConfigurationSheet, TabRunsFromTheTabsDownThePageToTheButtons)
{
    run([](TPropertySheet& sheet, const std::vector<TPropertyPage*>& pages) {
        QTabBar* tabBar = sheet.GetHandle()->findChild<QTabBar*>();
        ASSERT_NE(tabBar, nullptr);
        for (const int index : {0, 1, 2, 0}) {
            showPage(sheet, index);
            const TPropertyPage& page = *pages[static_cast<std::size_t>(index)];
            SCOPED_TRACE(page.GetTitle());
            std::vector<QWidget*> controls;
            for (QWidget* w : page.GetHandle()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
                    controls.push_back(w);
            ASSERT_FALSE(controls.empty());
            // Down the page: by the top edge, then from the left.
            std::sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
                return std::tuple(a->y(), a->x()) < std::tuple(b->y(), b->x());
            });
            std::vector<QWidget*> expected{tabBar};
            expected.insert(expected.end(), controls.begin(), controls.end());
            for (const int id : {IDOK, IDCANCEL}) // Apply waits for a change
                expected.push_back(sheet.layoutControl(id));
            const std::vector<QWidget*> chain = tabChain(tabBar, expected.size());
            ASSERT_EQ(chain.size(), expected.size());
            for (std::size_t i = 0; i < chain.size(); ++i)
                EXPECT_EQ(chain[i], expected[i]) << "stop " << i << ": " << chain[i]->metaObject()->className() << " "
                                                 << chain[i]->objectName().toStdString() << " at " << chain[i]->x()
                                                 << "," << chain[i]->y();
        }
    });
}

} // namespace
