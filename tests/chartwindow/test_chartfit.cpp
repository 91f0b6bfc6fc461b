// Every text a chart can show, whole and apart from every other, at its
// smallest size and at sizes far from the set-up's proportions: the texts
// the chart draws (title, legends, axis labels, readout rows, the band
// readout box) and the captions and contents of its controls, with quote
// editing and the band readout shown. Rendered to rendered_charts/fit_*.png.

#include "tests/chartwindow/chartfixture.h"
#include "tests/chartwindow/paintchecks.h"

#include "chartelements/lineannotations.h"
#include "platform/base/gdicoorddc.h"
#include "platform/ui/edit.h"
#include "platform/ui/gdiqtfont.h"
#include "platform/ui/listboxwidget.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace charttest;

namespace {

struct Placed {
    std::string what;
    TRect rect;
};

bool overlap(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const TRect& outer, const TRect& r)
{
    return r.left >= outer.left && r.top >= outer.top && r.right <= outer.right && r.bottom <= outer.bottom;
}

std::string describe(const Placed& p)
{
    return "\"" + p.what + "\" at (" + std::to_string(p.rect.left) + "," + std::to_string(p.rect.top) + ")-(" +
           std::to_string(p.rect.right) + "," + std::to_string(p.rect.bottom) + ")";
}

// The device rectangle of a drawn text, measured with its font as the
// mapping in force when it was drawn makes it (a text that stands up runs
// upward from its reference point).
TRect deviceTextRect(const GdiRecord& text)
{
    const GdiTextMetrics m = drawnTextMetrics(text);
    const UINT align = text.state.textAlign;
    int left = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        left = -m.width / 2;
    else if (align & TA_RIGHT)
        left = -m.width;
    int top = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = -m.ascent;
    else if (align & TA_BOTTOM)
        top = -m.height();
    const TPoint at = text.shape.device[0];
    if (text.state.font.Description().lfEscapement == 900)
        return TRect(at.x + top, at.y - left - m.width, at.x + top + m.height(), at.y - left);
    return TRect(at.x + left, at.y + top, at.x + left + m.width, at.y + top + m.height());
}

// The texts a full paint draws at the window's current size; a text drawn
// twice at one place (the readout values) counts once.
std::vector<Placed> drawnTexts(testPlotWin& chart)
{
    TRecordingDC dc(qtTextMeasure());
    chart.readoutOnlyRepaint = false;
    chart.paint(dc);
    std::vector<Placed> texts;
    for (const GdiRecord& r : dc.recordsOf(GdiShape::Text)) {
        const std::string& t = r.shape.text;
        if (t.find_first_not_of(' ') == std::string::npos)
            continue;
        const Placed p{t, deviceTextRect(r)};
        const bool again = std::any_of(texts.begin(), texts.end(),
                                       [&](const Placed& q) { return q.what == p.what && q.rect == p.rect; });
        if (!again)
            texts.push_back(p);
    }
    return texts;
}

QRect widgetRect(const QWidget& w) { return w.geometry(); }

TRect toTRect(const QRect& r) { return TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }

// What a control needs to show its caption whole (its check mark
// included), or an edit as many digits as it takes, in its own
// coordinates; empty where it shows no text.
QSize captionNeed(TWindow& chart, const QWidget& control)
{
    const QFontMetrics metrics = control.fontMetrics();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.rect = edit->rect();
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        constexpr int textMargins = 2 * 2; // the edit's own margin each side of its text
        int limit = 0;
        for (int id : {103, 105, 107, 109, 111, 113, 128})
            if (chart.layoutControl(id) == edit)
                limit = static_cast<int>(dynamic_cast<const TEdit&>(*chart.ChildWithId(id)).GetTextLimit());
        EXPECT_GT(limit, 0) << "an edit the chart does not have";
        const QString digits(limit, '0');
        return QSize(metrics.horizontalAdvance(digits) + textMargins + edit->width() - contents.width(),
                     metrics.height() + edit->height() - contents.height());
    }
    QString text;
    int mark = 0;
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        text = button->text();
        if (qobject_cast<const QCheckBox*>(&control))
            mark = control.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &control) +
                   control.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &control);
    }
    if (text.isEmpty())
        return {};
    return QSize(metrics.horizontalAdvance(text) + mark, metrics.height());
}

class ChartFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        plotSymbol(*chart, display, data, symbol, BandKind::Bollinger, 3);
        plotRsi(*chart, data); // its axis labels stand right of the price pane
        ASSERT_TRUE(kestrova::test::click(*chart, 130)); // Band Readout
        chart->ShowWindow(SW_SHOW);
        chart->refreshReadout();
    }

    // Sizes the client area and checks every text shown: the chart's own and
    // the controls', whole, inside the window and over no other.
    // In annotation mode, then with quote editing shown in its place.
    void expectWholeAndApart(const QSize& size, const std::string& png)
    {
        QWidget* window = chart->GetHandle();
        window->resize(size);
        ASSERT_EQ(window->size(), size) << "smaller than the window allows";
        for (const bool quoteEditing : {false, true}) {
            SCOPED_TRACE(quoteEditing ? "quote editing" : "annotations");
            chart->showQuoteControls(quoteEditing);
            chart->showAnnotationControls(!quoteEditing);
            expectWholeAndApartNow(png + (quoteEditing ? "_quotes.png" : ".png"));
        }
    }

    void expectWholeAndApartNow(const std::string& png)
    {
        QWidget* window = chart->GetHandle();
        const QSize size = window->size();
        QApplication::processEvents();
        saveRenderedPng(chart->renderImage(), png.c_str());
        const TRect client(0, 0, size.width(), size.height());

        std::vector<Placed> shown = drawnTexts(*chart);
        const size_t drawn = shown.size();
        ASSERT_GT(drawn, 20u);
        for (const Placed& text : shown)
            EXPECT_TRUE(inside(client, text.rect)) << describe(text) << " leaves the window";
        for (const QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->isHidden() || !control->isWidgetType() || control->isWindow())
                continue;
            const Placed placed{control->objectName().toStdString() + " " +
                                    (qobject_cast<const QLabel*>(control)
                                         ? qobject_cast<const QLabel*>(control)->text().toStdString()
                                         : std::string(control->metaObject()->className())),
                                toTRect(widgetRect(*control))};
            EXPECT_TRUE(inside(client, placed.rect)) << describe(placed) << " leaves the window";
            const QSize need = captionNeed(*chart, *control);
            EXPECT_LE(need.width(), control->width()) << describe(placed) << " cuts its text";
            EXPECT_LE(need.height(), control->height()) << describe(placed) << " cuts its text";
            shown.push_back(placed);
        }
        // Texts against texts and controls; controls against one another.
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(overlap(shown[a].rect, shown[b].rect)) << describe(shown[a]) << " over " << describe(shown[b]);
    }

    kestrova::test::TempDir dir;
    std::string symbol = plottedSymbol;
    std::unique_ptr<testPlotWin> chart = makeChart({plottedSymbol});
    PlotData data = weekdayData(150, 23);
    candleSticks display;
};

} // namespace

TEST_F(ChartFit, SmallestSizeHoldsEveryTextWhole)
{
    expectWholeAndApart(chart->GetHandle()->minimumSize(), "fit_smallest");
}

TEST_F(ChartFit, WideAndLowHoldsEveryTextWhole)
{
    expectWholeAndApart(QSize(1360, chart->GetHandle()->minimumSize().height()), "fit_wide_low");
}

// As high as a 1080-line screen shows a chart, and as a 2000-line one does.
TEST_F(ChartFit, NarrowAndHighHoldsEveryTextWhole)
{
    for (const int height : {900, 1900}) {
        SCOPED_TRACE(height);
        expectWholeAndApart(QSize(chart->GetHandle()->minimumSize().width(), height),
                            "fit_narrow_high_" + std::to_string(height));
    }
}


// Symbols of 20 and of 35 characters: the title and the legend stay inside
// their room at the smallest size, whole or shortened in the middle, and
// two symbols that share their first 20 characters still read apart.
TEST_F(ChartFit, LongSymbolsStayInTheirRoomAndReadApart)
{
    const std::string start = "KESTROVA-HOLDINGS-AB";
    ASSERT_TRUE(kestrova::test::click(*chart, 130)); // Band Readout off: the legends show
    chart->GetHandle()->resize(chart->GetHandle()->minimumSize());
    std::vector<std::vector<std::string>> namesShown;
    for (const std::string& name : {start, start + "-PREFERRED-A-01", start + "-PREFERRED-A-02"}) {
        SCOPED_TRACE(name);
        symbol = name;
        plotSymbol(*chart, display, data, symbol, BandKind::Bollinger, 3);
        plotRsi(*chart, data);
        chart->refreshReadout();
        expectWholeAndApartNow("fit_symbol_" + std::to_string(name.size()) + "_" + name.substr(name.size() - 2) + ".png");
        std::vector<std::string> shown;
        for (const Placed& text : drawnTexts(*chart))
            if (text.what[0] == 'K')
                shown.push_back(text.what);
        ASSERT_EQ(shown.size(), 2u); // the legend and the title
        namesShown.push_back(shown);
    }
    for (size_t k = 0; k < 2; ++k)
        EXPECT_NE(namesShown[1][k], namesShown[2][k]) << namesShown[1][k];
}

// Symbols of 35 characters that share their first 30, in the "Select:" list
// of a chart at its smallest size: too long for the list, each row still
// shows how it ends, so the two rows read apart.
TEST(ChartSelectList, LongSymbolsThatBeginAlikeReadApart)
{
    const std::string start = "KESTROVA-HOLDINGS-AB-PREFERRED-";
    const std::vector<std::string> symbols{start + "A0001", start + "A0002"};
    std::unique_ptr<testPlotWin> chart = makeChart(symbols);
    chart->GetHandle()->resize(chart->GetHandle()->minimumSize());
    chart->ShowWindow(SW_SHOW);
    auto* list = qobject_cast<platform::ListBoxWidget*>(kestrova::test::controlWidget(*chart, 123));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    list->select(-1); // both rows drawn alike but for their texts
    list->clearFocus();
    ASSERT_GT(list->fontMetrics().horizontalAdvance(list->text(0)), list->viewRect().width()); // shortened
    const QImage shown = list->grab().toImage();
    saveRenderedPng(shown, "select_list_long_symbols.png");
    const QRect first = list->rowRect(0) & list->viewRect(), second = list->rowRect(1) & list->viewRect();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(shown.copy(first), shown.copy(second));
}

// The window's pixels as the screen shows them: what its back buffer holds.
QImage shownPixels(QWidget& window)
{
    QApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

// Clicks in the symbol list repaint the controls beside the readouts: the
// "Select:" caption above it is drawn anew on a cleared background, the same
// each time, never over itself.
TEST_F(ChartFit, SelectCaptionLooksTheSameAfterClicks)
{
    QWidget* window = chart->GetHandle();
    const QRect caption = kestrova::test::controlWidget(*chart, 124)->geometry();
    const QImage before = shownPixels(*window).copy(caption);
    const QRect list = kestrova::test::controlWidget(*chart, 123)->geometry();
    for (int k = 0; k < 4; ++k) {
        kestrova::test::clickAt(*chart, 123, TPoint(10, 5 + k % 2));
        // A readout repaint without erasing, the whole window after a
        // resize or a new style, while the controls are painted again.
        chart->Invalidate(false);
        window->update(list.adjusted(0, -list.height(), 0, 0));
        shownPixels(*window);
    }
    const QImage after = shownPixels(*window).copy(caption);
    saveRenderedPng(after, "select_caption_after_clicks.png");
    EXPECT_EQ(before, after);
}
