// Every one-line caption of the program's dialogs fits its control in the
// dialogs' own font: a layout measured for one face and shown in a wider one
// cuts "Restore Default" to "Restore Defau". Every dialog is as wide as its
// title, and the chart's lists show their entries whole.

#include "tests/app/appfixture.h"

#include "platform/base/dialogregistry.h"
#include "platform/ui/dialog.h"
#include "platform/ui/listboxwidget.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

namespace {

using platform::ControlKind;

// The room a control's frame or indicator takes beside its text.
int decorationWidth(ControlKind kind, const QWidget& widget)
{
    switch (kind) {
    case ControlKind::PushButton:
        return 4;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return widget.style()->pixelMetric(QStyle::PM_IndicatorWidth) +
               widget.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    default:
        return 0;
    }
}

class Captions : public ::testing::TestWithParam<int> {
protected:
    kestrova::test::UiHarness harness;
};

TEST_P(Captions, EveryOneLineCaptionFitsItsControl)
{
    const platform::DialogResource* layout = platform::findDialogResource(GetParam());
    ASSERT_NE(layout, nullptr);
    TDialog dialog(nullptr, GetParam());
    ASSERT_TRUE(dialog.Create());
    int measured = 0;
    for (const platform::ControlResource& control : layout->controls) {
        const bool captioned = control.kind == ControlKind::PushButton || control.kind == ControlKind::CheckBox ||
                               control.kind == ControlKind::RadioButton || control.kind == ControlKind::Static;
        QWidget* widget = kestrova::test::controlWidget(dialog, control.id);
        if (!captioned || control.text.empty() || control.text.find('\n') != std::string::npos || !widget)
            continue;
        // A static taller than a line wraps its text, as the platform's statics do.
        if (control.kind == ControlKind::Static && widget->height() >= 2 * widget->fontMetrics().height())
            continue;
        QString text = QString::fromStdString(control.text);
        text.remove(QLatin1Char('&'));
        const int needed = widget->fontMetrics().horizontalAdvance(text) + decorationWidth(control.kind, *widget);
        EXPECT_LE(needed, widget->width()) << "dialog " << GetParam() << ", control " << control.id << " \""
                                           << control.text << "\"";
        ++measured;
    }
    EXPECT_GT(measured, 0);
    dialog.Destroy();
}

// The title in the bold face title bars use, beside at least an icon, a
// close button and the bar's margins (about 32 pixels each): a narrower
// window has its title cut by the window manager.
int leastTitleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 3 * 32;
}

TEST_P(Captions, EveryDialogIsWideEnoughForItsWholeTitle)
{
    const platform::DialogResource* layout = platform::findDialogResource(GetParam());
    ASSERT_NE(layout, nullptr);
    TDialog dialog(nullptr, GetParam());
    ASSERT_TRUE(dialog.Create());
    EXPECT_GE(dialog.GetHandle()->width(), leastTitleBarWidth(QString::fromStdString(layout->caption)))
        << "dialog " << GetParam() << " \"" << layout->caption << "\"";
    dialog.Destroy();
}

INSTANTIATE_TEST_SUITE_P(ProgramDialogs, Captions, ::testing::Values(2000, 8, 1, 6, 7, 9, 10, 11, 12, 14, 15));

} // namespace

namespace {

// The widest of a list widget's entries beside the room an entry takes in it.
struct ListFit {
    int widest = 0;
    int room = 0;
};

ListFit fitOf(const platform::ListBoxWidget& list)
{
    ListFit fit;
    for (int i = 0; i < list.count(); ++i)
        fit.widest = std::max(fit.widest, list.fontMetrics().horizontalAdvance(list.text(i)));
    // An entry's text stands inside the row less the item's margins.
    fit.room = list.rowRect(0).width() - 2 * list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) - 2;
    return fit;
}

class ChartLists : public MainDialogTest {};

TEST_F(ChartLists, EveryAnnotationKindAndSymbolShowsWholeInItsList)
{
    writeStandardFolder();
    start();
    recordingChart* chart = plot();
    ASSERT_NE(chart, nullptr);
    for (int id : {115, 123}) { // the annotation kinds, the symbols
        auto* list = qobject_cast<platform::ListBoxWidget*>(kestrova::test::controlWidget(*chart, id));
        ASSERT_NE(list, nullptr) << id;
        ASSERT_GT(list->count(), 0) << id;
        const ListFit fit = fitOf(*list);
        EXPECT_LE(fit.widest, fit.room) << "list " << id;
    }
}

} // namespace
