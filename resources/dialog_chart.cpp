// Dialog 8: the chart window. The chart draws itself over the left part of the
// client area ("Draw Area" marks it); the legend frames and the band-line
// icons sit beside the price pane, the date sliders and the quote edits below
// it, the symbol list, buttons and switches in the column on the right.

#include "platform/base/dialogregistry.h"
#include "platform/base/wintypes.h"

namespace {
using platform::ControlKind;
namespace style = platform::style;
namespace dialogStyle = platform::dialogStyle;

constexpr unsigned clickFrame = style::whiteFrame | style::notify;
// Shown and enabled only while the band readout shows.
constexpr unsigned bandIcon = style::notify | style::hidden | style::disabled;
constexpr unsigned quoteEdit = style::border | style::tabStop | style::hidden;
constexpr unsigned list = style::border | style::vScroll | style::notify | style::tabStop;
constexpr unsigned button = style::tabStop | style::centerText;

const platform::DialogResourceRegistration chartDialog({
    8,
    "Plot",
    515,
    322,
    {
        {101, ControlKind::Static, "Draw Area", 0, 11, 424, 261, style::hidden},
        // Legend frames beside the price pane.
        {132, ControlKind::Static, "", 384, 24, 30, 8, clickFrame},
        {146, ControlKind::Static, "", 384, 36, 30, 8, clickFrame},
        {136, ControlKind::Static, "", 384, 48, 30, 8, clickFrame},
        {145, ControlKind::Static, "", 384, 60, 30, 8, clickFrame},
        // Band-line icons, top (line 6) to bottom (line 0).
        {142, ControlKind::Icon, "", 360, 24, 10, 10, bandIcon},
        {143, ControlKind::Icon, "", 360, 36, 10, 10, bandIcon},
        {141, ControlKind::Icon, "", 360, 48, 10, 10, bandIcon},
        {140, ControlKind::Icon, "", 360, 60, 10, 10, bandIcon},
        {139, ControlKind::Icon, "", 360, 72, 10, 10, bandIcon},
        {144, ControlKind::Icon, "", 360, 84, 10, 10, bandIcon},
        {138, ControlKind::Icon, "", 360, 96, 10, 10, bandIcon},
        // Date sliders under the chart, clear of the date labels above them at every size.
        {120, ControlKind::Slider, "Start Date", 4, 280, 206, 14, style::tabStop},
        {119, ControlKind::Slider, "End Date", 216, 280, 206, 14, style::tabStop},
        // Quote editing: each label and edit as wide as its text (eight
        // digits in an edit) needs at about nine tenths of the set-up size,
        // so the chart shrinks that far with every one whole. Commit takes
        // the place of Erase and Cancel, which quote editing hides.
        {102, ControlKind::Static, "Date:", 1, 298, 20, 10, style::hidden},
        {103, ControlKind::Edit, "", 22, 296, 41, 12, quoteEdit | style::readOnly},
        {104, ControlKind::Static, "Open:", 65, 298, 23, 10, style::hidden},
        {105, ControlKind::Edit, "", 89, 296, 41, 12, quoteEdit},
        {106, ControlKind::Static, "High:", 132, 298, 20, 10, style::hidden},
        {107, ControlKind::Edit, "", 153, 296, 41, 12, quoteEdit},
        {108, ControlKind::Static, "Low:", 196, 298, 18, 10, style::hidden},
        {109, ControlKind::Edit, "", 215, 296, 41, 12, quoteEdit},
        {110, ControlKind::Static, "Close:", 258, 298, 24, 10, style::hidden},
        {111, ControlKind::Edit, "", 283, 296, 41, 12, quoteEdit},
        {112, ControlKind::Static, "Volume (100s):", 326, 298, 56, 10, style::hidden},
        {113, ControlKind::Edit, "", 383, 296, 41, 12, quoteEdit},
        {114, ControlKind::PushButton, "Commit", 428, 278, 40, 14, button | style::hidden | style::disabled},
        // The column on the right.
        {124, ControlKind::Static, "Select:", 428, 4, 40, 10, 0},
        {123, ControlKind::ListBox, "", 428, 14, 83, 80, list},
        {121, ControlKind::PushButton, "Show", 428, 98, 40, 14, button},
        // Print carries Cancel's id: the chart takes that command (and Escape) to print.
        {IDCANCEL, ControlKind::PushButton, "Print", 471, 98, 40, 14, button},
        {9, ControlKind::PushButton, "Configure", 428, 114, 40, 14, button},
        {131, ControlKind::PushButton, "Reset Incr.", 471, 114, 40, 14, button},
        {129, ControlKind::Static, "Band Increment:", 428, 132, 83, 10, 0},
        {128, ControlKind::Edit, "", 428, 142, 30, 12, style::border | style::tabStop},
        {127, ControlKind::CheckBox, "Lag", 428, 158, 40, 10, style::tabStop},
        {135, ControlKind::CheckBox, "Sticky", 471, 158, 40, 10, style::tabStop},
        {130, ControlKind::CheckBox, "Band Readout", 428, 170, 83, 10, style::tabStop},
        {122, ControlKind::CheckBox, "Raff Channel", 428, 182, 83, 10, style::tabStop},
        {125, ControlKind::CheckBox, "linear regression", 428, 194, 83, 10, style::tabStop},
        {126, ControlKind::CheckBox, "Tirone Mean", 428, 206, 83, 10, style::tabStop},
        {116, ControlKind::Static, "Annotations:", 428, 220, 83, 10, 0},
        // Wider than the column: "Fibonacci retracement" shows whole beside the scroll bar.
        {115, ControlKind::ListBox, "", 425, 230, 89, 44, list},
        {117, ControlKind::PushButton, "Erase", 428, 278, 40, 14, button},
        {118, ControlKind::PushButton, "Cancel", 471, 278, 40, 14, button},
    },
    dialogStyle::resizable | dialogStyle::minimizeBox,
});
} // namespace
