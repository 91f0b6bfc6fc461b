#pragma once
// Running the "Plot Configuration" sheet under test with one style page, as
// the chart window runs it, and reading the page's lists and previews.

#include "chartelements/plotconfigpage.h"
#include "platform/base/dialogregistry.h"
#include "platform/base/gdirecorddc.h"
#include "platform/ui/listbox.h"
#include "chartelements/plotstyledefaults.h"
#include "tests/chartelements/printgeometry.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pagetest {

using kestrova::test::click;

// A test of one style page over the styles a chart window starts with: run
// makes the page on a sheet, runs the sheet with the script, deletes the page
// afterwards and returns the sheet's result.
template <class Page> class PageTest : public ::testing::Test {
protected:
    virtual Page* makePage(TPropertySheet& sheet) = 0;

    int run(std::function<void(TPropertySheet&, Page&)> script)
    {
        TPropertySheet sheet(nullptr, "Plot Configuration");
        Page* page = makePage(sheet);
        harness.scriptPropertySheet([&](TPropertySheet& s) { script(s, *page); });
        const int result = sheet.Execute();
        delete page;
        return result;
    }

    kestrova::test::UiHarness harness;
    lineConfig lines = defaultLineStyle();
};

inline TListBox& listOf(TWindow& page, int id)
{
    auto* list = dynamic_cast<TListBox*>(page.ChildWithId(id));
    if (!list)
        ADD_FAILURE() << "no list " << id;
    return *list;
}

inline std::vector<std::string> itemsOf(TWindow& page, int id)
{
    TListBox& list = listOf(page, id);
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetString(i));
    return items;
}

// The selected text of a list, "" without a selection.
inline std::string selectionOf(TWindow& page, int id)
{
    TListBox& list = listOf(page, id);
    return list.GetSelIndex() < 0 ? std::string() : list.GetSelString();
}

// The user picks the entry with this text.
inline bool pick(TWindow& page, int id, const std::string& text)
{
    const int index = listOf(page, id).FindExactString(text);
    return index >= 0 && kestrova::test::pickItem(page, id, index);
}

// Presses Apply; false when it was not offered (no page reported a change).
inline bool pressApply(TPropertySheet& sheet) { return kestrova::test::click(sheet, ID_APPLY_NOW); }

// Where a preview frame of a page's layout lies, in the page's client pixels.
inline TRect frameRect(int dialogId, int controlId)
{
    for (const platform::ControlResource& c : platform::findDialogResource(dialogId)->controls)
        if (c.id == controlId)
            return platform::controlRectInPixels(c);
    ADD_FAILURE() << "no control " << controlId;
    return {};
}

inline TPoint centreOf(const TRect& r) { return {r.left + r.Width() / 2, r.top + r.Height() / 2}; }

// What a page's Paint draws.
inline std::vector<GdiRecord> painted(plotConfigPage& page)
{
    TRecordingDC dc;
    page.Paint(dc);
    return dc.records();
}

} // namespace pagetest
