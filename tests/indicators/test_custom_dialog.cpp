// The Custom Indicators dialog and command, driven as the user drives them.

#include "indicators/customcommand.h"
#include "indicators/customdialog.h"
#include "indicators/customfile.h"
#include "indicators/customindicator.h"

#include "platform/ui/checkbox.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "tests/support/tempdir.h"
#include "tests/support/uidriver.h"
#include "tests/support/uiharness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

using namespace kestrova::test;

// The main dialog as the command sees it: an indicator list, checked menu
// items and a selection given by its text.
class fakeHost : public customIndicatorHost {
public:
    // Program directory handed to the command; SetUp gives it a trailing slash, and the expected
    // error texts below are built by appending file names to it.
    std::string directory;
    // Definitions the command edits in place; the tests read them back through definition() right
    // after each button press.
    customIndicatorMap definitions;
    // Indicator object whose attached definition the tests check once the dialog has closed.
    customIndicator instance;
    // Stands in for the main dialog's indicator list: built-in and custom names together in one
    // ordered vector.
    std::vector<std::string> entries;
    // Returned as the main dialog's current selection; a test sets it to choose which definition
    // the object must end up running.
    std::string selection;
    std::set<std::string> checkedMenuItems;
    // Counts indicatorChanged calls, so a test can require exactly one refresh for a whole
    // session.
    int refreshes = 0;

    std::string programDirectory() const override { return directory; }
    customIndicatorMap& customIndicators() override { return definitions; }
    customIndicator& customIndicatorInstance() override { return instance; }
    // Returns the position of the first entry equal to name, or -1 when there is none.
    int findIndicatorEntry(const std::string& name) const override
    {
        const auto found = std::find(entries.begin(), entries.end(), name);
        return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
    }
    // Erases by position without a range check, so the index must come from a lookup that did not
    // return -1.
    void deleteIndicatorEntry(int index) override { entries.erase(entries.begin() + index); }
    void addIndicatorEntry(const std::string& name) override { entries.push_back(name); }
    std::string selectedIndicatorEntry() const override { return selection; }
    bool isIndicatorMenuItemChecked(const std::string& text) const override
    {
        return checkedMenuItems.count(text) != 0;
    }
    // Only counts the call; nothing is redrawn here.
    void indicatorChanged() override { ++refreshes; }
    TWindow* dialogParent() override { return nullptr; }
};

// The definition listed first, since the list is sorted by name: enabled, one parameter (Period,
// default 14), the close as its only input, one output, and the price scale.
customIndicatorParms average()
{
    customIndicatorParms d;
    d.name = "Average";
    d.enabled = true;
    d.commandLine = "zarnex";
    d.paramOn = {true, false, false};
    d.paramDefault = {14, 0, 0};
    d.paramLabel = {"Period", "", ""};
    d.input[inputClose] = true;
    d.outputOn = {true, false, false};
    d.legend = {"EMA", "", ""};
    d.usePriceScale = true;
    return d;
}

// A sortable two-line definition with a scale of its own (minimum left at its default, increment
// 10, maximum 100) and two reference lines, one large enough to be shown in exponent form.
customIndicatorParms bandsTwo()
{
    customIndicatorParms d;
    d.name = "Bands Two";
    d.enabled = true;
    d.sortable = true;
    d.commandLine = "bands -w 2";
    d.input = {false, true, true, false, false};
    d.outputOn = {true, true, false};
    d.legend = {"Upper", "Lower", ""};
    d.axisLabel = "Width";
    d.scaleMax = 100;
    d.scaleIncrement = 10;
    d.showScale = true;
    d.lineAt = {75, 250000};
    return d;
}

// The smallest definition, left disabled; the delete steps below remove it.
customIndicatorParms momentum()
{
    customIndicatorParms d;
    d.name = "Momentum";
    d.commandLine = "mom";
    d.outputOn = {true, false, false};
    return d;
}

// Each helper reads a dialog control by its id; checked is true only for BF_CHECKED.
std::string textOf(TWindow& dialog, int id) { return control<TEdit>(dialog, id).GetText(); }
bool checked(TWindow& dialog, int id) { return control<TCheckBox>(dialog, id).GetCheck() == BF_CHECKED; }
bool enabled(TWindow& dialog, int id) { return control<TControl>(dialog, id).IsWindowEnabled(); }

// Returns the strings of list box 120, the dialog's list of definition names, in display order.
std::vector<std::string> listOf(TWindow& dialog)
{
    auto& list = control<TListBox>(dialog, 120);
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetString(i));
    return items;
}

class CustomDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash lets file names be appended straight to the directory.
        host.directory = dir.path().string() + "/";
        customIndicatorMap file;
        for (const auto& d : {average(), bandsTwo(), momentum()})
            file[d.name] = std::make_unique<customIndicatorParms>(d);
        // Writes the three definitions, then keeps the file's bytes so a test can prove that a
        // cancel or a failed save left it untouched.
        ASSERT_TRUE(writeCustomIndicators("custom.ini", file));
        original = readBytes("custom.ini");
        // Fills host.definitions from the file written above, so the host starts with the same
        // three definitions the file holds.
        loadCustomIndicators(host);
        // The main dialog's list mixes the built-in None and RSI with the three custom names;
        // Momentum and RSI are marked checked in the menu.
        host.entries = {"None", "Momentum", "Average", "Bands Two", "RSI"};
        host.checkedMenuItems = {"Momentum", "RSI"};
    }

    // Runs the command; the script plays the user and ends the dialog.
    void run(std::function<int(TWindow&)> script)
    {
        // Arms the harness before the command runs, so the script is played when the dialog with
        // this resource id opens; its return value ends the dialog.
        harness.scriptDialog(TCustomDialog::resourceId, std::move(script));
        editCustomIndicators(host);
    }

    // at() throws for an unknown name, so a definition that is missing fails the test instead of
    // being read.
    const customIndicatorParms& definition(const std::string& name) { return *host.definitions.at(name); }

    TempDir dir;
    UiHarness harness;
    fakeHost host;
    std::string original;
};

} // namespace

TEST_F(CustomDialog, ShowsTheFirstDefinitionWhenItOpens)
{
    run([](TWindow& dialog) {
        // Average is shown because it comes first in the sorted list; every check below reflects
        // its fields.
        EXPECT_EQ(listOf(dialog), (std::vector<std::string>{"Average", "Bands Two", "Momentum"}));
        EXPECT_EQ(textOf(dialog, 103), "Average");
        EXPECT_EQ(textOf(dialog, 101), "zarnex");
        EXPECT_TRUE(checked(dialog, 149));
        EXPECT_FALSE(checked(dialog, 167));
        EXPECT_TRUE(checked(dialog, 121));
        EXPECT_EQ(textOf(dialog, 124), "14");
        EXPECT_EQ(textOf(dialog, 123), "Period");
        // Parameter 2 is off for Average, so both of its fields are disabled and empty.
        EXPECT_FALSE(checked(dialog, 131));
        EXPECT_FALSE(enabled(dialog, 133) || enabled(dialog, 132));
        EXPECT_EQ(textOf(dialog, 133), "");
        // Only box 110 is checked, matching the close as Average's single input.
        for (int id : {107, 108, 109, 111})
            EXPECT_FALSE(checked(dialog, id)) << id;
        EXPECT_TRUE(checked(dialog, 110));
        EXPECT_FALSE(enabled(dialog, 112) || enabled(dialog, 113) || enabled(dialog, 114));
        EXPECT_TRUE(checked(dialog, 116));
        EXPECT_EQ(textOf(dialog, 139), "EMA");
        // With only output 1 on, output 2's box is offered but unchecked, and output 3's box stays
        // disabled.
        EXPECT_TRUE(enabled(dialog, 117));
        EXPECT_FALSE(checked(dialog, 117));
        EXPECT_FALSE(enabled(dialog, 118) || enabled(dialog, 141));
        // The price scale leaves the scale fields empty and disabled.
        EXPECT_TRUE(checked(dialog, 150));
        // The axis label, minimum, increment, maximum and both reference lines are all blanked and
        // disabled while the price scale is on.
        for (int id : {146, 147, 166, 152, 162, 163}) {
            EXPECT_FALSE(enabled(dialog, id)) << id;
            EXPECT_EQ(textOf(dialog, id), "") << id;
        }
        EXPECT_FALSE(enabled(dialog, 161));
        return IDCANCEL;
    });
}

TEST_F(CustomDialog, ShowsScaleNumbersInTheirFormatsAndKeepsThemThroughThePriceScaleSwitch)
{
    run([&](TWindow& dialog) {
        // Index 1 is Bands Two in the sorted list.
        EXPECT_TRUE(pickItem(dialog, 120, 1));
        EXPECT_EQ(textOf(dialog, 103), "Bands Two");
        // The minimum keeps its default of 0; scale numbers show with three decimals in seven
        // places, while the reference lines have their own widths, the large one in exponent form.
        EXPECT_EQ(textOf(dialog, 147), "  0.000");
        EXPECT_EQ(textOf(dialog, 166), " 10.000");
        EXPECT_EQ(textOf(dialog, 152), "100.000");
        EXPECT_EQ(textOf(dialog, 162), "   75.0");
        EXPECT_EQ(textOf(dialog, 163), "  2.5e+05");
        EXPECT_TRUE(checked(dialog, 161));

        // The typed 5 is never applied: switching the price scale on and off again reloads the
        // fields from the stored definition.
        EXPECT_TRUE(retype(dialog, 147, "5"));
        EXPECT_TRUE(click(dialog, 150));
        EXPECT_FALSE(enabled(dialog, 147));
        EXPECT_EQ(textOf(dialog, 162), "");
        EXPECT_FALSE(enabled(dialog, 161));
        EXPECT_TRUE(checked(dialog, 161)) << "Show Scale keeps its check while disabled";
        EXPECT_TRUE(click(dialog, 150));
        EXPECT_EQ(textOf(dialog, 147), "  0.000") << "the stored value, not the one typed";
        EXPECT_EQ(textOf(dialog, 162), "   75.0");

        // Apply with the reference fields untouched keeps both values exactly, so the rounding of
        // the display never reaches the definition.
        EXPECT_TRUE(click(dialog, 9));
        EXPECT_EQ(definition("Bands Two").lineAt, (std::vector<double>{75, 250000}));

        // A small reference line, added under a new name.
        EXPECT_TRUE(retype(dialog, 103, "Tiny"));
        // One reference line and an emptied second field give a lineAt of a single element.
        EXPECT_TRUE(retype(dialog, 162, "0.05"));
        EXPECT_TRUE(retype(dialog, 163, ""));
        EXPECT_TRUE(click(dialog, 159));
        EXPECT_EQ(definition("Tiny").lineAt, std::vector<double>{0.05});
        // Moving away and back to index 3, now Tiny, redisplays it from its stored definition; the
        // small value shows as 0.05 rather than rounded to one decimal like 75.
        EXPECT_TRUE(pickItem(dialog, 120, 0));
        EXPECT_TRUE(pickItem(dialog, 120, 3));
        EXPECT_EQ(textOf(dialog, 162), "     0.05");
        return IDCANCEL;
    });
}

TEST_F(CustomDialog, OutputLinesAreOfferedOnlyAfterTheLineBefore)
{
    run([&](TWindow& dialog) {
        // Bands Two has outputs 1 and 2 on, so output 3's box is offered.
        EXPECT_TRUE(pickItem(dialog, 120, 1));
        EXPECT_TRUE(checked(dialog, 117));
        EXPECT_TRUE(enabled(dialog, 118));
        // Unchecking output 1 disables output 2's box, and the box keeps its check.
        EXPECT_TRUE(click(dialog, 116));
        EXPECT_FALSE(enabled(dialog, 117));
        EXPECT_FALSE(enabled(dialog, 142));
        // Apply stores all three outputs off: a checked box that is disabled counts as off.
        EXPECT_TRUE(click(dialog, 9));
        EXPECT_EQ(definition("Bands Two").outputOn, (std::array<bool, 3>{false, false, false}));

        // Checking output 1 again offers output 2 with its check intact, which in turn offers
        // output 3.
        EXPECT_TRUE(click(dialog, 116));
        EXPECT_TRUE(enabled(dialog, 117));
        EXPECT_TRUE(enabled(dialog, 118)) << "output 2 is still checked";
        EXPECT_TRUE(click(dialog, 117));
        EXPECT_FALSE(enabled(dialog, 118));
        EXPECT_FALSE(enabled(dialog, 141));
        return IDCANCEL;
    });
}

TEST_F(CustomDialog, ParameterFieldsFollowTheirCheckBoxes)
{
    run([&](TWindow& dialog) {
        // Parameter 2 starts off for Average; its box enables both of its fields, and unchecking
        // parameter 1 disables both of that parameter's fields.
        EXPECT_TRUE(click(dialog, 131));
        EXPECT_TRUE(enabled(dialog, 133) && enabled(dialog, 132));
        EXPECT_TRUE(click(dialog, 121));
        EXPECT_FALSE(enabled(dialog, 124) || enabled(dialog, 123));
        return IDCANCEL;
    });
}

TEST_F(CustomDialog, OkSavesEveryChangeAndRebuildsTheIndicatorList)
{
    // With None selected, the object must end with no definition attached.
    host.selection = "None";
    run([&](TWindow& dialog) {
        // Add over an existing name replaces it and keeps one entry.
        EXPECT_TRUE(retype(dialog, 103, "Average"));
        EXPECT_TRUE(retype(dialog, 101, "zarnex 3"));
        // Add under the name of an existing definition replaces its fields; the list keeps three
        // names.
        EXPECT_TRUE(click(dialog, 159));
        EXPECT_EQ(listOf(dialog), (std::vector<std::string>{"Average", "Bands Two", "Momentum"}));
        EXPECT_EQ(definition("Average").commandLine, "zarnex 3");
        // An enabled definition named like a built-in indicator, then deleted again.
        EXPECT_TRUE(retype(dialog, 103, "RSI"));
        EXPECT_TRUE(click(dialog, 159));
        EXPECT_TRUE(isActiveCustomIndicator(host.definitions, "RSI"));
        // Delete removes the definition named in the name field, here RSI, which was stored as an
        // enabled custom definition even though it shares a built-in name.
        EXPECT_TRUE(click(dialog, 158));
        EXPECT_EQ(host.definitions.count("RSI"), 0u);
        EXPECT_TRUE(retype(dialog, 103, "Bands Two"));
        EXPECT_TRUE(click(dialog, 158));
        EXPECT_EQ(listOf(dialog), (std::vector<std::string>{"Average", "Momentum"}));
        // Clicking OK is what closes the dialog; the script's own return value follows it.
        EXPECT_TRUE(click(dialog, IDOK));
        EXPECT_FALSE(dialog.IsWindow());
        return IDOK;
    });
    // The saved file holds only what is left: Average with its new command line and Momentum
    // unchanged.
    customIndicatorMap saved;
    ASSERT_TRUE(readCustomIndicators("custom.ini", saved));
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved.at("Average")->commandLine, "zarnex 3");
    EXPECT_EQ(*saved.at("Momentum"), momentum());
    // The disabled "Momentum" and the built-in RSI stay, as built-in indicators.
    EXPECT_EQ(host.entries, (std::vector<std::string>{"None", "RSI", "Average", "Momentum"}));
    // One refresh for the whole session, however many edits were made in it.
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(host.instance.attachedParms(), nullptr);
}

TEST_F(CustomDialog, CancelUndoesApplyAddAndDelete)
{
    // With Average selected, the object must end attached to the definition reloaded after the
    // cancel.
    host.selection = "Average";
    run([&](TWindow& dialog) {
        EXPECT_TRUE(retype(dialog, 101, "changed"));
        // Apply, Add and Delete each change host.definitions at once (3 + Fresh - Momentum = 3),
        // yet Cancel must give back the file's contents.
        EXPECT_TRUE(click(dialog, 9));
        EXPECT_TRUE(retype(dialog, 103, "Fresh"));
        EXPECT_TRUE(click(dialog, 159));
        EXPECT_TRUE(retype(dialog, 103, "Momentum"));
        EXPECT_TRUE(click(dialog, 158));
        EXPECT_EQ(host.definitions.size(), 3u);
        return IDCANCEL;
    });
    // The file was never rewritten, and the map in memory equals a fresh read of that file.
    EXPECT_EQ(readBytes("custom.ini"), original);
    customIndicatorMap expected;
    readCustomIndicators("custom.ini", expected);
    ASSERT_EQ(host.definitions.size(), expected.size());
    for (const auto& [name, d] : expected)
        EXPECT_EQ(definition(name), *d) << name;
    // The object runs the reloaded definition of the selected name.
    EXPECT_EQ(host.instance.attachedParms(), host.definitions.at("Average").get());
}

// Enter is swallowed; only the OK button ends the dialog.
TEST_F(CustomDialog, EnterNeverClosesIt)
{
    run([](TWindow& dialog) {
        pressKey(dialog, VK_RETURN);
        EXPECT_TRUE(dialog.IsWindow());
        EXPECT_TRUE(click(dialog, IDOK));
        EXPECT_FALSE(dialog.IsWindow());
        return IDOK;
    });
}

TEST_F(CustomDialog, RefusesANamelessOrProgramlessDefinition)
{
    // Three message boxes are expected, each answered with OK in queue order.
    for (int i = 0; i < 3; ++i)
        harness.answerMessageBox(IDOK);
    run([&](TWindow& dialog) {
        // A name made only of blanks counts as no name; this Add shows the first box.
        EXPECT_TRUE(retype(dialog, 103, "   "));
        EXPECT_TRUE(click(dialog, 159));
        EXPECT_TRUE(retype(dialog, 103, "Fresh"));
        // A blank command line on Add shows the second box.
        EXPECT_TRUE(retype(dialog, 101, "  "));
        EXPECT_TRUE(click(dialog, 159));
        // Apply with the same blank command line changes nothing: Average keeps its command line
        // and the list still holds three names.
        EXPECT_TRUE(click(dialog, 9));
        EXPECT_EQ(definition("Average").commandLine, "zarnex");
        EXPECT_EQ(listOf(dialog).size(), 3u);
        // Names and command lines are kept as the file will read them back.
        EXPECT_TRUE(retype(dialog, 103, "  Fresh  "));
        EXPECT_TRUE(retype(dialog, 101, " fresh -a "));
        // The surrounding blanks are trimmed before the definition is stored, and the added name
        // becomes the list's selection.
        EXPECT_TRUE(click(dialog, 159));
        EXPECT_EQ(definition("Fresh").commandLine, "fresh -a");
        EXPECT_EQ(control<TListBox>(dialog, 120).GetSelString(), "Fresh");
        return IDOK;
    });
    // The first two texts are fixed; the third box is checked only by its caption.
    ASSERT_EQ(harness.messageBoxes().size(), 3u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Please enter a name for the custom indicator.");
    EXPECT_EQ(harness.messageBoxes()[1].text, "Please enter the command line of the custom indicator's program.");
    EXPECT_EQ(harness.messageBoxes()[2].caption, "Indicator Error");
    customIndicatorMap saved;
    readCustomIndicators("custom.ini", saved);
    // Ending with IDOK saved Fresh to the file.
    EXPECT_EQ(saved.count("Fresh"), 1u);
}

TEST_F(CustomDialog, StoresOnlyTheLeadingCharactersOfEachField)
{
    run([&](TWindow& dialog) {
        // 45 letters keep 39, the name's limit; the label keeps 19 characters, the default 4
        // digits (1234) and the scale minimum 9 digits (123456789).
        EXPECT_TRUE(retype(dialog, 103, std::string(45, 'n')));
        EXPECT_TRUE(retype(dialog, 123, "a label that is far too long"));
        EXPECT_TRUE(retype(dialog, 124, "123456"));
        // Turns the price scale off for Average so the scale fields take input.
        EXPECT_TRUE(click(dialog, 150));
        EXPECT_TRUE(retype(dialog, 147, "1234567890123"));
        // A scale increment that is not a number is stored as 0.
        EXPECT_TRUE(retype(dialog, 166, "x"));
        EXPECT_TRUE(click(dialog, 159));
        const customIndicatorParms& d = definition(std::string(39, 'n'));
        EXPECT_EQ(d.paramLabel[0], "a label that is far");
        EXPECT_EQ(d.paramDefault[0], 1234);
        EXPECT_EQ(d.scaleMin, 123456789);
        EXPECT_EQ(d.scaleIncrement, 0);
        EXPECT_FALSE(d.usePriceScale);
        return IDCANCEL;
    });
}

// Text typed or pasted into a field stops at the field's limit between two
// characters, so "custom.ini" never holds part of one; a longer text the
// file holds stays whole.
TEST_F(CustomDialog, TypedFieldsStopAtTheirLimitsBetweenCharacters)
{
    // A name whose characters take more than one byte, so the cut at the 39 bytes a plain name
    // keeps must step back to 38 to end between characters.
    const std::string name = "\xD0\xA1\xD0\xBA\xD0\xBE\xD0\xBB\xD1\x8C\xD0\xB7\xD1\x8F\xD1\x89\xD0\xB0\xD1\x8F "
                             "\xD1\x81\xD1\x80\xD0\xB5\xD0\xB4\xD0\xBD\xD1\x8F\xD1\x8F \xD0\xBF\xD0\xBE "
                             "\xD0\xBF\xD0\xB5\xD1\x80\xD0\xB8\xD0\xBE\xD0\xB4\xD1\x83"; // 55 bytes
    const std::string nameKept = name.substr(0, 38);
    // Kept whole or not at all: 9 + 11 = 20 bytes pass the legend's limit, so the whole sequence
    // is dropped although its first part alone would fit.
    const std::string coder = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB"; // one emoji of 11 bytes
    struct Field {
        const char* what;
        int id;
        std::string typed;
        std::string kept;
    };
    // Command line: 254 bytes plus a two-byte character pass the limit, so that character goes.
    // Label: 18 x plus e fit 19, but the accent would not, so the e goes with it. Axis label: 37 +
    // 2 = 39 fits, and a second character would make 41.
    const Field fields[] = {
        {"name, Cyrillic", 103, name, nameKept},
        {"command line", 101, std::string(254, 'c') + "\xC3\xA9", std::string(254, 'c')},
        {"legend, an emoji sequence", 139, "Legend123" + coder, "Legend123"},
        {"label, a combining accent", 123, std::string(18, 'x') + "e\xCC\x81", std::string(18, 'x')},
        {"axis label", 146, std::string(37, 'a') + "\xC3\xA9\xC3\xA9", std::string(37, 'a') + "\xC3\xA9"},
    };
    run([&](TWindow& dialog) {
        EXPECT_TRUE(click(dialog, 150)); // a scale of its own: the axis label opens
        for (const Field& f : fields) {
            SCOPED_TRACE(f.what);
            // Clearing first makes the paste the field's whole content, so the limit applies to
            // the pasted text alone.
            control<TEdit>(dialog, f.id).SetText("");
            EXPECT_TRUE(pasteText(dialog, f.id, f.typed));
            EXPECT_EQ(textOf(dialog, f.id), f.kept);
        }
        // Adds under the shortened name; the saved file must give back each kept text byte for
        // byte.
        EXPECT_TRUE(click(dialog, 159));
        return IDOK;
    });
    customIndicatorMap saved;
    ASSERT_TRUE(readCustomIndicators("custom.ini", saved));
    ASSERT_EQ(saved.count(nameKept), 1u);
    const customIndicatorParms& d = *saved.at(nameKept);
    EXPECT_EQ(d.commandLine, fields[1].kept);
    EXPECT_EQ(d.legend[0], fields[2].kept);
    EXPECT_EQ(d.paramLabel[0], fields[3].kept);
    EXPECT_EQ(d.axisLabel, fields[4].kept);
}

TEST_F(CustomDialog, ALongerTextTheFileHoldsStaysWholeThroughApply)
{
    // Set straight on the definition, texts longer than the typing limits must pass through Apply
    // unchanged: the limits bind typing, not what is loaded.
    const std::string legend = "A legend longer than nineteen bytes: \xC3\xA9t\xC3\xA9";
    host.definitions.at("Average")->legend[0] = legend;
    host.definitions.at("Average")->paramLabel[0] = legend;
    run([&](TWindow& dialog) {
        EXPECT_EQ(textOf(dialog, 139), legend);
        EXPECT_TRUE(click(dialog, 9));
        return IDOK;
    });
    EXPECT_EQ(definition("Average").legend[0], legend);
    EXPECT_EQ(definition("Average").paramLabel[0], legend);
}

// A full disk, or a "custom.ini" the user made read-only: the save is
// reported, and the file keeps its bytes and its mode.
TEST_F(CustomDialog, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        fs::perms mode;
        bool diskFull;
    };
    // The mode the file had after SetUp, used for the full-disk case so that only the disk is at
    // fault.
    const fs::perms writable = fs::status("custom.ini").permissions();
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const Case& c : {Case{"full disk", writable, true}, Case{"read-only", readOnly, false}}) {
        SCOPED_TRACE(c.what);
        fs::permissions("custom.ini", c.mode);
        // The boxes shown before this case, so the count check covers this run only.
        const std::size_t shown = harness.messageBoxes().size();
        harness.answerMessageBox(IDOK);
        // Held in an optional so the full disk begins inside the script and ends as soon as run
        // returns, before the file is checked.
        std::optional<FullDisk> full;
        run([&](TWindow& dialog) {
            EXPECT_TRUE(retype(dialog, 103, "Momentum"));
            EXPECT_TRUE(click(dialog, 158));
            if (c.diskFull)
                full.emplace(); // as the dialog closes
            return IDOK;
        });
        full.reset();
        ASSERT_EQ(harness.messageBoxes().size(), shown + 1);
        EXPECT_EQ(harness.messageBoxes().back().caption, "Indicator Error");
        // The full-disk text names the temporary file custom.ini.tmp, the read-only text names no
        // path; the last check below requires that temporary file to be gone either way.
        const std::string why =
            c.diskFull ? host.directory + "custom.ini.tmp cannot be written (File too large)" : "it is read-only";
        EXPECT_EQ(harness.messageBoxes().back().text,
                  "Cannot write " + host.directory + "custom.ini: " + why + ". The custom indicators were not saved.");
        EXPECT_EQ(harness.messageBoxes().back().flags, MB_OK | MB_ICONWARNING);
        // In both cases the bytes and the mode stay, so the deletion of Momentum is not saved.
        EXPECT_EQ(readBytes("custom.ini"), original);
        EXPECT_EQ(fs::status("custom.ini").permissions(), c.mode);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"custom.ini"});
    }
}

// With an empty map, Apply, the price-scale switch and a Delete of a once-known name all leave the
// map empty.
TEST_F(CustomDialog, WithoutDefinitionsNothingIsShownOrStored)
{
    host.definitions.clear();
    run([&](TWindow& dialog) {
        EXPECT_TRUE(listOf(dialog).empty());
        EXPECT_TRUE(click(dialog, 9));
        EXPECT_TRUE(click(dialog, 150));
        EXPECT_TRUE(retype(dialog, 103, "Average"));
        EXPECT_TRUE(click(dialog, 158));
        EXPECT_TRUE(host.definitions.empty());
        return IDCANCEL;
    });
}
