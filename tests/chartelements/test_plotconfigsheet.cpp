// The "Plot Configuration" sheet with its three style pages, as the chart
// window runs it, shown as the user sees it: every caption of a page lies
// clear of the other controls and shows its text whole; the sheet keeps its
// size whichever page is shown; each page fills the page area; Tab runs
// from the tabs down the page to the buttons and round again, Shift+Tab
// the other way. The pictures of each page
// go to KESTROVA_SHEET_PICTURES, when set, to be looked at.

#include "chartelements/fontspage.h"
#include "chartelements/linespage.h"
#include "chartelements/markerspage.h"
#include "chartelements/plotstyledefaults.h"
#include "platform/base/dialogregistry.h"
#include "platform/base/menuresource.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Dialog resource ids of the three pages' layouts, looked up with findDialogResource.
constexpr int pageLayouts[] = {10, 11, 12};

// Labels a control in failure messages by its id and, when it has text, that text in quotes.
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
            // Only static controls with text count as captions; every other control is only
            // checked against them.
            if (caption.kind != platform::ControlKind::Static || caption.text.empty())
                continue;
            const TRect at = platform::controlRectInPixels(caption);
            for (const platform::ControlResource& other : layout->controls) {
                // Controls are told apart by id, so any control sharing the caption's id is
                // skipped along with the caption itself.
                if (other.id != caption.id) {
                    // Rectangles are compared in pixels; touching edges give area 0 and pass, any
                    // shared area fails.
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
        // Pages are made in the order lines, markers, fonts, so an index into pages is also the
        // sheet's page index; the markers and fonts pages also take lines.
        std::vector<TPropertyPage*> pages{new TLinesDlg(&sheet, &lines), new TMarkersDlg(&sheet, &markers, &lines),
                                          new TFontsDlg(&sheet, &fonts, &lines)};
        // The script runs with the sheet shown and pending events handled, so widgets have their
        // laid-out sizes when it looks at them.
        harness.scriptPropertySheet([&](TPropertySheet& s) {
            s.GetHandle()->show();
            QApplication::processEvents();
            script(s, pages);
        });
        sheet.Execute();
        // Pages are deleted only after Execute returns, so the script can use them throughout.
        for (TPropertyPage* page : pages)
            delete page;
    }

    static void showPage(TPropertySheet& sheet, int index)
    {
        // Events are processed after SelectPage so the new page is shown and laid out before the
        // caller measures it.
        sheet.SelectPage(index);
        QApplication::processEvents();
    }

    kestrova::test::UiHarness harness;
    lineConfig lines = defaultLineStyle();
    markerConfig markers = defaultMarkerStyle();
    // Both font halves start from the default fonts.
    fontConfig fonts = fontConfig(defaultFonts(), defaultFonts());
};

TEST_F(PlotConfigurationSheet, KeepsItsSizeAndEachPageFillsThePageArea)
{
    run([](TPropertySheet& sheet, const std::vector<TPropertyPage*>& pages) {
        const QSize opened = sheet.GetHandle()->size();
        // Pages 1, 2 and 0 are each shown, then page 1 once more, and each time the sheet must
        // still be the size it opened with.
        for (const int index : {1, 2, 0, 1}) {
            SCOPED_TRACE(pages[index]->GetTitle());
            showPage(sheet, index);
            EXPECT_EQ(sheet.GetHandle()->size(), opened);
            const QWidget* page = pages[index]->GetHandle();
            ASSERT_NE(page, nullptr);
            const auto* tabs = sheet.GetHandle()->findChild<QTabWidget*>();
            ASSERT_NE(tabs, nullptr);
            EXPECT_EQ(page->parentWidget(), tabs->currentWidget());
            // A page must sit directly in the tab widget's current page and cover its whole
            // rectangle.
            EXPECT_EQ(page->geometry(), tabs->currentWidget()->rect());
            // When the picture folder variable is set, each shown page is saved there as
            // sheet<index>.png.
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
            // Every non-empty label must fit its text: the text's width within the label's width
            // and one line's height within its height.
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

// The widgets the focus visits from the tab bar as Tab (or Shift+Tab) is
// pressed, until it comes back to the tab bar or has made more stops than
// there are widgets.
std::vector<QWidget*> tabStops(TPropertySheet& sheet, QWidget* tabBar, unsigned modifiers)
{
    // The walk starts with focus on the tab bar, which is also the first stop.
    tabBar->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> stops{QApplication::focusWidget()};
    // No walk may make more stops than the sheet has widgets, so a cycle that never reaches the
    // tab bar ends after limit + 1 stops.
    const auto limit = static_cast<std::size_t>(sheet.GetHandle()->findChildren<QWidget*>().size());
    while (stops.size() <= limit) {
        kestrova::test::pressKey(sheet, VK_TAB, modifiers);
        stops.push_back(QApplication::focusWidget());
        // Reaching the tab bar again closes the loop; it is kept as the last stop.
        if (stops.back() == tabBar)
            break;
    }
    return stops;
}

std::string describe(const QWidget* w)
{
    if (!w)
        return "nothing";
    // Class name, button text when there is one, and position in the window make each stop
    // readable in a failed comparison.
    std::string text = w->metaObject()->className();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text += " \"" + button->text().toStdString() + "\"";
    return text + " at " + std::to_string(w->mapTo(w->window(), QPoint()).x()) + "," +
           std::to_string(w->mapTo(w->window(), QPoint()).y());
}

TEST_F(PlotConfigurationSheet, TabRunsInALoopThroughTheTabsThePageAndTheButtonsEitherWay)
{
    run([](TPropertySheet& sheet, const std::vector<TPropertyPage*>& pages) {
        // Key presses go to the active window, so the sheet is activated and the test waits for it
        // first.
        sheet.GetHandle()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.GetHandle()));
        QTabBar* tabBar = sheet.GetHandle()->findChild<QTabBar*>();
        ASSERT_NE(tabBar, nullptr);
        struct Case {
            int page;
            bool changed; // Apply is enabled
        };
        // Each page is checked with Apply disabled, then pages 0 and 1 again after PageChanged has
        // enabled it, which adds one stop.
        for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{0, true}, Case{1, true}}) {
            showPage(sheet, c.page);
            const TPropertyPage& page = *pages[static_cast<std::size_t>(c.page)];
            SCOPED_TRACE(page.GetTitle() + (c.changed ? ", Apply enabled" : ""));
            if (c.changed)
                sheet.PageChanged(page);
            std::vector<QWidget*> controls;
            // Only the page's direct children that take Tab focus and are visible and enabled are
            // expected as stops.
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
            // After the page come OK and Cancel, then Apply only while it is enabled.
            expected.push_back(sheet.layoutControl(IDOK));
            expected.push_back(sheet.layoutControl(IDCANCEL));
            if (c.changed)
                expected.push_back(sheet.layoutControl(ID_APPLY_NOW));
            expected.push_back(tabBar); // and round again
            // Shift+Tab should visit the same stops in reverse, from the tab bar back to the tab
            // bar.
            std::vector<QWidget*> backwards(expected.rbegin(), expected.rend());
            const std::pair<unsigned, std::vector<QWidget*>> ways[] = {{0u, expected}, {platform::FSHIFT, backwards}};
            for (const auto& [modifiers, want] : ways) {
                const std::vector<QWidget*> stops = tabStops(sheet, tabBar, modifiers);
                std::vector<std::string> got, wanted;
                // Stops are compared as descriptions rather than pointers, so a failure shows
                // which widget came where.
                std::transform(stops.begin(), stops.end(), std::back_inserter(got), describe);
                std::transform(want.begin(), want.end(), std::back_inserter(wanted), describe);
                EXPECT_EQ(got, wanted) << (modifiers ? "Shift+Tab" : "Tab");
            }
        }
    });
}

} // namespace
