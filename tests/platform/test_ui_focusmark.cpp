// Every control that takes the keyboard focus shows it plainly: a list whose
// current item is selected and a slider draw the focus mark.

#include "platform/base/dialogregistry.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/slider.h"
#include "tests/support/uidriver.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

using kestrova::test::controlWidget;
using platform::ControlKind;
namespace style = platform::style;

namespace {

constexpr int focusDialogId = 9106;
constexpr int editId = 145, listId = 150, sliderId = 120;

const platform::DialogResourceRegistration focusLayout({
    focusDialogId,
    "Focus",
    200,
    120,
    {
        {editId, ControlKind::Edit, "", 5, 5, 30, 12, 0},
        {listId, ControlKind::ListBox, "", 5, 20, 80, 40, style::notify},
        {sliderId, ControlKind::Slider, "Start Date", 5, 70, 120, 15, 0},
    },
});

class FocusDialog : public TDialog {
public:
    FocusDialog() : TDialog(nullptr, focusDialogId)
    {
        new TEdit(this, editId);
        list = new TListBox(this, listId);
        slider = new THSlider(this, sliderId);
    }
    TListBox* list;
    THSlider* slider;
};

// The pixels of widget that change plainly (not a faint tint) when the
// focus moves onto it from the edit.
int plainlyChangedPixels(QWidget& widget, QWidget& elsewhere)
{
    elsewhere.setFocus();
    const QImage without = widget.grab().toImage();
    widget.setFocus();
    EXPECT_TRUE(widget.hasFocus());
    const QImage with = widget.grab().toImage();
    int changed = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const QColor a = without.pixelColor(x, y), b = with.pixelColor(x, y);
            changed += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 200;
        }
    return changed;
}

} // namespace

TEST(FocusMark, AListWithItsCurrentItemSelectedAndASliderShowTheFocus)
{
    FocusDialog dialog;
    ASSERT_TRUE(dialog.Create());
    for (const char* name : {"AAA", "BBB", "CCC"})
        dialog.list->AddString(name);
    dialog.list->SetSelIndex(1);
    dialog.slider->SetRange(0, 12);
    QWidget* window = dialog.GetHandle();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget& edit = *controlWidget(dialog, editId);
    for (int id : {listId, sliderId}) {
        QWidget& control = *controlWidget(dialog, id);
        // At least a dotted side's worth of pixels, in a colour far from the ones beneath.
        EXPECT_GE(plainlyChangedPixels(control, edit), control.width() / 3) << id;
    }
}
