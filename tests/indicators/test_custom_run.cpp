// A custom indicator computed by an external program through the exchange
// files, against the real sample program and small scripted stand-ins.

#include "indicators/customcommandline.h"
#include "indicators/customexchange.h"
#include "indicators/customindicator.h"

#include "tests/indicators/fakeparameteredit.h"
#include "tests/indicators/recordingplotwin.h"
#include "tests/indicators/testhistory.h"
#include "tests/support/boundedwait.h"
#include "tests/support/harness.h"
#include "tests/support/tempdir.h"

#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using kestrova::test::Harness;
using kestrova::test::TempDir;
using kestrova::test::eventually;
using kestrova::test::readBytes;
using kestrova::test::writeBytes;
using kestrova::test::recordingPlotWin;

// Writes a shell script and makes it executable (0755) so that it can be started by name.
void writeScript(const std::string& name, const std::string& body)
{
    writeBytes(name, "#!/bin/sh\n" + body);
    chmod(name.c_str(), 0755);
}

// Answers with the prepared "answer.txt" and leaves "cts.txt", so it is
// started for every request.
void writeAnsweringScript()
{
    // Each start appends its arguments as one line to starts.log.
    writeScript("answers", "echo \"$@\" >> starts.log\ncp answer.txt outputs.txt\necho done > done.txt\n");
}

// Formats as %g does, six significant digits, the form the exchange files use.
std::string general6(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Counts newline characters, that is complete lines.
int linesIn(const std::string& file)
{
    const std::string text = readBytes(file);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A definition that sends only the close and reads back one output line.
customIndicatorParms closeToOneLine(const std::string& commandLine)
{
    customIndicatorParms d;
    d.name = "Test";
    d.enabled = true;
    d.commandLine = commandLine;
    d.input[inputClose] = true;
    d.outputOn = {true, false, false};
    return d;
}

class CustomRun : public ::testing::Test {
protected:
    // calcState is shared by every test, so its series are cleared first.
    void SetUp() override { calcState.clearSeries(); }

    // Loads the history and computes it in one run of one request.
    void plot(const Ticker& history, int p1 = 14, int p2 = 0, int p3 = 0)
    {
        // The order matters: series loaded, run begun, bar computed, run ended.
        indicator.loadSeries(history);
        indicator.beginRun();
        indicator.computeBar(p1, p2, p3);
        indicator.endRun();
    }

    TempDir dir;
    Harness harness;
    customIndicator indicator;
};

} // namespace

TEST(CustomCommandLine, SplitsAtBlankRuns)
{
    using Tokens = std::vector<std::string>;
    EXPECT_EQ(splitCommandLine("zarnex"), Tokens{"zarnex"});
    EXPECT_EQ(splitCommandLine("prog  -x"), (Tokens{"prog", "-x"}));
    EXPECT_EQ(splitCommandLine("prog a   b  "), (Tokens{"prog", "a", "b"}));
    // A leading blank yields an empty first token and an empty line one empty token, while
    // trailing blanks add nothing.
    EXPECT_EQ(splitCommandLine(" prog"), (Tokens{"", "prog"}));
    EXPECT_EQ(splitCommandLine(""), Tokens{""});
    // The three parameters follow the program's own tokens.
    EXPECT_EQ(customProgramArguments("prog  -x", 12, 0, 0), (Tokens{"prog", "-x", "12", "0", "0"}));
}

TEST(CustomInputs, WritesTheSelectedSeriesPerBar)
{
    TempDir dir;
    const std::vector<double> open{10.75, 1}, high{11, 2}, low{10, 3}, close{10.75, 1234567}, volume{152300, 1523000};
    struct Case {
        std::array<bool, 5> selected;
        std::string text;
    };
    // One line per bar with the selected series in the order open, high, low, close, volume; every
    // value but volume is followed by a blank, and values carry six significant digits (1234567
    // becomes 1.23457e+06). With none selected each bar still gets an empty line.
    const std::vector<Case> cases = {
        {{false, false, false, true, true}, "10.75 152300\r\n1.23457e+06 1.523e+06\r\n"},
        {{true, false, false, false, false}, "10.75 \r\n1 \r\n"},
        {{true, true, true, true, false}, "10.75 11 10 10.75 \r\n1 2 3 1.23457e+06 \r\n"},
        {{false, false, false, false, false}, "\r\n\r\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(writeCustomInputs({open, high, low, close, volume}, c.selected));
        EXPECT_EQ(readBytes("inputs.txt"), c.text);
    }
}

TEST_F(CustomRun, TheSampleProgramReturnsAnExponentialAverage)
{
    // Links the sample program under the name the command line uses.
    fs::create_symlink(ZARNEX_PROGRAM, "zarnex");
    auto d = closeToOneLine("zarnex");
    indicator.attachParms(&d);
    const Ticker history = kestrova::test::randomHistory(120, 7);
    plot(history, 10);

    // The sample averages the close as written to "inputs.txt" (6 digits),
    // starting from 0, and writes 6 digits back.
    ASSERT_EQ(calcState.outputLine1.size(), history.close.size());
    // Period 10 gives alpha = 2 / (10 + 1); each input and each result are rounded to six digits,
    // as the files carry them.
    const long double alpha = 2.0L / 11;
    double average = 0;
    for (std::size_t i = 0; i < history.close.size(); ++i) {
        const double x = std::stod(general6(history.close[i]));
        average = static_cast<double>((1 - alpha) * average + alpha * x);
        ASSERT_EQ(calcState.outputLine1[i], std::stod(general6(average))) << "bar " << i;
    }
    EXPECT_TRUE(calcState.outputLine2.empty());
    // endRun leaves done in cts.txt for the program.
    EXPECT_EQ(readBytes("cts.txt"), "done\r\n");
    EXPECT_TRUE(harness.messageBoxes().empty());
}

TEST_F(CustomRun, ASortRanksBySeriesComputedByTheSampleProgram)
{
    fs::create_symlink(ZARNEX_PROGRAM, "zarnex");
    auto d = closeToOneLine("zarnex");
    d.sortable = true;
    indicator.attachParms(&d);
    EXPECT_TRUE(indicator.isSortable());
    const double price[3] = {10, 20, 30};
    indicator.beginRun();
    // Period 3 gives alpha 0.5: from 0 the averages are 5, 12.5 and 21.25, and the last bar's
    // value is returned. The sixth argument is the bar count, the seventh the first parameter.
    EXPECT_EQ(indicator.computeSeries(price, price, price, price, price, 3, 3, 0, 0), 21.25);
    const double flat[2] = {4, 4};
    // Period 1 gives alpha 1, so each average equals its input, 4; calcState keeps this last
    // request's series.
    EXPECT_EQ(indicator.computeSeries(flat, flat, flat, flat, flat, 2, 1, 0, 0), 4);
    indicator.endRun();
    EXPECT_EQ(calcState.outputLine1, (std::vector<double>{4, 4}));
}

TEST_F(CustomRun, HandsTheCommandLineAndParametersToTheProgram)
{
    writeAnsweringScript();
    writeBytes("answer.txt", "1 2 3 4 5 6\r\n");
    auto d = closeToOneLine("answers  -x");
    indicator.attachParms(&d);
    plot(kestrova::test::smallHistory(), 12, 0, 0);
    // Only the arguments are logged: the double blank collapses and the three parameters follow.
    EXPECT_EQ(readBytes("starts.log"), "-x 12 0 0\n");
    EXPECT_EQ(calcState.outputLine1, (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST_F(CustomRun, AProgramThatLeavesTheSignalIsStartedForEveryRequest)
{
    writeAnsweringScript();
    writeBytes("answer.txt", "7\r\n");
    auto d = closeToOneLine("answers");
    indicator.attachParms(&d);
    const double one[1] = {1};
    indicator.beginRun();
    // cts.txt is never taken, so each of the three requests starts the script anew, and each
    // returns the answer's 7.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(indicator.computeSeries(one, one, one, one, one, 1, 5, 0, 0), 7);
    indicator.endRun();
    EXPECT_EQ(linesIn("starts.log"), 3);
}

TEST_F(CustomRun, AResidentProgramThatTakesTheSignalIsStartedOncePerRun)
{
    // Serves requests until told "done"; ends by itself after a while anyway.
    writeScript("resident", "echo start >> starts.log\n"
                            "i=0\n"
                            "while [ $i -lt 3000 ]; do\n"
                            "  if [ -f cts.txt ]; then\n"
                            "    case \"$(cat cts.txt)\" in\n"
                            "      done*) echo end >> starts.log; exit 0;;\n"
                            "      Clear*) rm -f cts.txt; awk '{print $1 * 2}' inputs.txt > outputs.txt;"
                            " echo done > done.txt;;\n"
                            "    esac\n"
                            "  fi\n"
                            "  sleep 0.01; i=$((i+1))\n"
                            "done\n");
    // The script takes each Clear request by deleting cts.txt, doubles the first column and writes
    // done.txt; 3000 steps of 0.01 s end it after about 30 seconds anyway.
    auto d = closeToOneLine("resident");
    indicator.attachParms(&d);
    for (int run = 0; run < 2; ++run) {
        indicator.beginRun();
        for (double x : {1.5, 2.0, 3.25}) {
            const double bars[2] = {0, x};
            // With bars {0, x} the returned last value is 2x.
            EXPECT_EQ(indicator.computeSeries(bars, bars, bars, bars, bars, 2, 5, 0, 0), 2 * x);
        }
        indicator.endRun();
        // The program ends when it reads "done"; the next run starts it anew.
        ASSERT_TRUE(eventually([] { return linesIn("starts.log") % 2 == 0; }));
    }
    // Two runs, each with one start and one end.
    EXPECT_EQ(readBytes("starts.log"), "start\nend\nstart\nend\n");
}

TEST_F(CustomRun, ATimeOutEndsTheSilentProgramAndRestartsItNextTime)
{
    // exec makes the sleep keep the logged pid, so the check below probes the very process that
    // was started.
    writeScript("silent", "echo $$ >> pids.log\nexec sleep 300\n");
    auto d = closeToOneLine("silent");
    indicator.attachParms(&d);
    indicator.setTimeLimit(std::chrono::milliseconds(1000));
    const double bars[2] = {1, 2};
    // One warning is expected for each request.
    harness.answerMessageBox(IDOK);
    harness.answerMessageBox(IDOK);
    indicator.beginRun();
    for (int request = 1; request <= 2; ++request) {
        // The wait's first pump (after one for each bar written) holds until
        // the program has started, so the time-out comes after the start
        // however slowly the machine runs.
        harness.atPump(3, [request] { ASSERT_TRUE(eventually([&] { return linesIn("pids.log") == request; })); });
        // After the one-second limit the request gives no value.
        EXPECT_FALSE(indicator.computeSeries(bars, bars, bars, bars, bars, 2, 5, 0, 0).has_value());
        ASSERT_EQ(linesIn("pids.log"), request) << "started again after a time-out";
        // Only the process that was started is ended, and it is gone before the next request.
        const std::string pids = readBytes("pids.log");
        // Takes the last pid logged: the text after the newline that comes before the final one.
        const int pid = std::stoi(pids.substr(pids.rfind('\n', pids.size() - 2) + 1));
        // Signal 0 only probes; ESRCH means no such process remains.
        EXPECT_EQ(kill(pid, 0), -1);
        EXPECT_EQ(errno, ESRCH);
    }
    indicator.endRun();
    // The wait sleeps between its looks for the answer instead of spinning.
    EXPECT_LT(harness.pumpCount(), 2 * 1000 / 10);
    ASSERT_EQ(harness.messageBoxes().size(), 2u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Insufficient output data.");
    EXPECT_EQ(harness.messageBoxes()[0].caption, "Indicator Error");
    EXPECT_EQ(harness.messageBoxes()[0].flags, MB_OK | MB_ICONWARNING);
}

TEST_F(CustomRun, ACancelWhileTheInputsAreWrittenEndsTheWait)
{
    writeScript("silent", "exec sleep 300\n");
    auto d = closeToOneLine("silent");
    indicator.attachParms(&d);
    indicator.setTimeLimit(std::chrono::seconds(20));
    const Ticker history = kestrova::test::smallHistory();
    // The first pump happens while "inputs.txt" is written, before the wait.
    harness.atPump(1, [&] { indicator.cancelRun(); });
    // The cancel still ends in one warning box, and no output is stored.
    harness.answerMessageBox(IDOK);
    plot(history);
    // The wait ended at its first look instead of pumping until the limit.
    EXPECT_LE(harness.pumpCount(), static_cast<int>(history.close.size()) + 2);
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_TRUE(calcState.outputLine1.empty());
}

TEST_F(CustomRun, TheMainDialogsTimeOutCancelsTheWait)
{
    writeScript("silent", "exec sleep 300\n");
    auto d = closeToOneLine("silent");
    indicator.attachParms(&d);
    const Ticker history = kestrova::test::smallHistory();
    const int inputPumps = static_cast<int>(history.close.size());
    // The cancel comes at the third pump after the input pumps, within the wait, as the main
    // dialog's own time-out would.
    harness.atPump(inputPumps + 3, [&] { indicator.cancelRun(); });
    harness.answerMessageBox(IDOK);
    plot(history);
    // Without the cancel the wait would go on pumping until the 30-second limit.
    EXPECT_LE(harness.pumpCount(), inputPumps + 3 + 2);
    EXPECT_EQ(harness.messageBoxes().size(), 1u);
}

TEST_F(CustomRun, AFailedStartIsReportedOnceAndEndsTheRunButTheNextRunTriesAgain)
{
    auto d = closeToOneLine("no-such-indicator-program -q");
    indicator.attachParms(&d);
    const double bars[1] = {1};
    for (int i = 0; i < 2; ++i)
        harness.answerMessageBox(IDOK);
    for (int run = 0; run < 2; ++run) {
        indicator.beginRun();
        EXPECT_FALSE(indicator.runFailed());
        // The first request reports the failed start and marks the run failed; the second returns
        // no value and shows no further box.
        EXPECT_FALSE(indicator.computeSeries(bars, bars, bars, bars, bars, 1, 5, 0, 0));
        EXPECT_TRUE(indicator.runFailed());
        EXPECT_FALSE(indicator.computeSeries(bars, bars, bars, bars, bars, 1, 5, 0, 0));
        EXPECT_TRUE(calcState.outputLine1.empty());
        indicator.endRun();
    }
    std::vector<std::string> texts;
    for (const auto& box : harness.messageBoxes())
        texts.push_back(box.text);
    const std::string failed = "Cannot start the custom indicator program \"no-such-indicator-program\".";
    // The text names only the first token of the command line, once per run.
    EXPECT_EQ(texts, (std::vector<std::string>{failed, failed}));
}

TEST_F(CustomRun, ChecksThatEveryReadLineHasAValuePerBar)
{
    writeAnsweringScript();
    struct Case {
        const char* what;
        std::array<bool, 3> outputOn;
        std::string answer;
        std::vector<double> line1, line2, line3;
    };
    const std::vector<Case> cases = {
        {"exact count", {true, false, false}, "1\r\n2\r\n3\r\n", {1, 2, 3}, {}, {}},
        {"no last line end", {true, false, false}, "1 2 3", {1, 2, 3}, {}, {}},
        {"two numbers a line", {true, false, false}, "1 2\r\n3 4\r\n", {1, 2, 3, 4}, {}, {}},
        {"two lines", {true, true, false}, "1 10\r\n2 20\r\n3 30\r\n", {1, 2, 3}, {10, 20, 30}, {}},
        {"three lines", {true, true, true}, "1 10 100 2 20 200 3 30 300", {1, 2, 3}, {10, 20, 30}, {100, 200, 300}},
        {"line 3 needs line 2", {true, false, true}, "1 2 3", {1, 2, 3}, {}, {}},
        {"one short", {true, false, false}, "1\r\n2\r\n", {}, {}, {}},
        {"second line one short", {true, true, false}, "1 10 2 20 3", {}, {}, {}},
        {"third line one short", {true, true, true}, "1 10 100 2 20 200 3 30", {}, {}, {}},
        {"text ends the reading", {true, false, false}, "1 2 x 3 4", {}, {}, {}},
        {"no answer", {true, false, false}, "", {}, {}, {}},
    };
    for (const Case& c : cases) {
        writeBytes("answer.txt", c.answer);
        auto d = closeToOneLine("answers");
        d.outputOn = c.outputOn;
        indicator.attachParms(&d);
        // Only an incomplete case queues an answer for its warning.
        const bool complete = !c.line1.empty();
        if (!complete)
            harness.answerMessageBox(IDOK);
        const std::size_t boxes = harness.messageBoxes().size();
        const double bars[3] = {1, 2, 3};
        indicator.beginRun();
        indicator.computeSeries(bars, bars, bars, bars, bars, 3, 5, 0, 0);
        indicator.endRun();
        EXPECT_EQ(harness.messageBoxes().size(), boxes + (complete ? 0 : 1)) << c.what;
        EXPECT_EQ(calcState.outputLine1, c.line1) << c.what;
        EXPECT_EQ(calcState.outputLine2, c.line2) << c.what;
        EXPECT_EQ(calcState.outputLine3, c.line3) << c.what;
    }
}

// "outputs.txt" is read whole before its values are parsed (the parse lets
// messages through), so a file deleted, emptied or written anew meanwhile
// changes nothing of what is read: every value of the file as it was.
TEST_F(CustomRun, OutputsChangedWhileTheyAreParsedAreReadAsTheyWere)
{
    constexpr int count = 50000; // far beyond what a stream takes in one block
    std::string text;
    std::vector<double> values;
    for (int i = 1; i <= count; ++i) {
        text += std::to_string(i) + "\r\n";
        values.push_back(i);
    }
    const struct Case {
        const char* name;
        std::function<void()> change;
        bool leftThere;
    } cases[] = {
        {"deleted", [] { fs::remove(customOutputsFile); }, false},
        {"emptied", [] { fs::resize_file(customOutputsFile, 0); }, true},
        {"written anew", [] { writeBytes(customOutputsFile, "7\r\n"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calcState.clearSeries();
        writeBytes(customOutputsFile, text);
        // The file changes at the parse's first pump; the read must still report every value of
        // the original.
        harness.atPump(1, c.change);
        const customOutputs read = readCustomOutputs({true, false, false});
        EXPECT_TRUE(read.refusal.empty());
        EXPECT_EQ(read.counts[0], static_cast<std::size_t>(count));
        EXPECT_EQ(calcState.outputLine1, values);
        // The change was made while the values were parsed.
        EXPECT_EQ(fs::exists(customOutputsFile), c.leftThere);
        if (c.leftThere)
            EXPECT_NE(readBytes(customOutputsFile), text);
    }
}

TEST_F(CustomRun, WithoutOutputLinesNothingIsRead)
{
    writeAnsweringScript();
    writeBytes("answer.txt", "1\r\n");
    auto d = closeToOneLine("answers");
    d.outputOn = {false, false, false};
    indicator.attachParms(&d);
    calcState.outputLine1 = {42};
    plot(kestrova::test::smallHistory());
    EXPECT_EQ(linesIn("starts.log"), 1);
    EXPECT_EQ(calcState.outputLine1, std::vector<double>{42});
}

TEST_F(CustomRun, WithoutADefinitionNothingRuns)
{
    recordingPlotWin window;
    kestrova::test::fakeParameterEdits edits;
    // Without a definition nothing is written or plotted, no data is required, the indicator is
    // not sortable, its fields are disabled and its labels emptied.
    indicator.attachParms(nullptr);
    plot(kestrova::test::smallHistory());
    EXPECT_FALSE(fs::exists("inputs.txt"));
    indicator.setupPlot(&window);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_TRUE(indicator.hasRequiredData(kestrova::test::smallHistory()));
    EXPECT_FALSE(indicator.isSortable());
    indicator.enableParameterFields(edits.edits());
    EXPECT_FALSE(edits.p1.enabled || edits.p2.enabled || edits.p3.enabled);
    std::array<std::string, 3> labels{"x", "y", "z"};
    indicator.parameterLabels(labels);
    EXPECT_EQ(labels, (std::array<std::string, 3>{"", "", ""}));
}

TEST(CustomIndicator, FillsTheMainDialogsParameterFieldsFromTheDefinition)
{
    customIndicatorParms d;
    d.paramOn = {true, false, true};
    d.paramDefault = {21, 5, 9};
    d.paramLabel = {"Period", "", "Lag"};
    customIndicator indicator;
    indicator.attachParms(&d);
    indicator.setParameters(1, 2, 3);
    kestrova::test::fakeParameterEdits edits;
    edits.p2.text = "kept";
    indicator.enableParameterFields(edits.edits());
    // Defaults go only into fields whose parameter is on, so p2 keeps its text.
    indicator.setDefaultParameters(edits.edits());
    EXPECT_EQ((std::array<bool, 3>{edits.p1.enabled, edits.p2.enabled, edits.p3.enabled}),
              (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ((std::array<std::string, 3>{edits.p1.text, edits.p2.text, edits.p3.text}),
              (std::array<std::string, 3>{"21", "kept", "9"}));
    // 21 and 9 come from the defaults of the parameters that are on; 2 stays from setParameters
    // for the one that is off.
    EXPECT_EQ(indicator.getParameters(), (std::array<int, 3>{21, 2, 9}));
    std::array<std::string, 3> labels;
    indicator.parameterLabels(labels);
    EXPECT_EQ(labels, d.paramLabel);
}

TEST(CustomIndicator, NeedsTheSeriesItSends)
{
    customIndicatorParms d;
    d.input[inputOpen] = true;
    d.input[inputVolume] = true;
    customIndicator indicator;
    indicator.attachParms(&d);
    Ticker history = kestrova::test::smallHistory();
    // Only the series sent count: losing high, low and close still passes, losing volume does not.
    EXPECT_TRUE(indicator.hasRequiredData(history));
    history.hasHigh = history.hasLow = history.hasClose = false;
    EXPECT_TRUE(indicator.hasRequiredData(history));
    history.hasVolume = false;
    EXPECT_FALSE(indicator.hasRequiredData(history));
}

TEST(CustomIndicator, HandsItsLinesToTheChart)
{
    customIndicatorParms d;
    d.legend = {"One", "Two", "Three"};
    d.axisLabel = "Axis";
    d.scaleMin = -1;
    d.scaleIncrement = 0.5;
    d.scaleMax = 1;
    d.showScale = true;
    d.lineAt = {0.25, -0.25};
    customIndicator indicator;
    indicator.attachParms(&d);
    calcState.clearSeries();
    calcState.outputLine1 = {1, 2};
    calcState.outputLine2 = {3, 4};
    calcState.outputLine3 = {5, 6};

    struct Case {
        std::array<bool, 3> outputOn;
        const char* call;
        std::vector<std::vector<double>> lines;
        std::vector<std::string> legends;
    };
    // One or two lines go through plotDouble, a missing second line passed empty with an empty
    // legend; three go through plotTriple. Each setup also adds one horizontal line per lineAt
    // value.
    const std::vector<Case> cases = {
        {{true, false, false}, "plotDouble", {{1, 2}, {}}, {"One", ""}},
        {{true, true, false}, "plotDouble", {{1, 2}, {3, 4}}, {"One", "Two"}},
        {{true, true, true}, "plotTriple", {{1, 2}, {3, 4}, {5, 6}}, {"One", "Two", "Three"}},
    };
    for (const Case& c : cases) {
        d.outputOn = c.outputOn;
        recordingPlotWin window;
        indicator.setupPlot(&window);
        EXPECT_EQ(window.calls, (std::vector<std::string>{c.call, "addHorizontalLine", "addHorizontalLine"}));
        ASSERT_EQ(window.lineCalls.size(), 1u);
        const auto& call = window.lineCalls[0];
        EXPECT_EQ(call.lines, c.lines);
        EXPECT_EQ(call.legends, c.legends);
        EXPECT_EQ(call.title, "Axis");
        EXPECT_EQ((std::array<double, 3>{call.scaleMin, call.scaleIncrement, call.scaleMax}),
                  (std::array<double, 3>{-1, 0.5, 1}));
        EXPECT_TRUE(call.showScale);
        EXPECT_FALSE(call.usePriceScale);
        EXPECT_FALSE(call.hasReadout);
        EXPECT_EQ(window.horizontalLines, d.lineAt);
    }
    d.outputOn = {false, true, true};
    recordingPlotWin window;
    indicator.setupPlot(&window);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(CustomRun, InsufficientOutputEmptiesOnlyTheOutputLines)
{
    writeAnsweringScript();
    writeBytes("answer.txt", "1\r\n");
    auto d = closeToOneLine("answers");
    indicator.attachParms(&d);
    // The plot's bar loop has already filled the band series when the custom run ends.
    calcState.upperBand = {3, 4};
    calcState.middleBand = {2, 3};
    calcState.lowerBand = {1, 2};
    harness.answerMessageBox(IDOK);
    plot(kestrova::test::smallHistory());
    ASSERT_EQ(harness.messageBoxes().size(), 1u);
    EXPECT_EQ(harness.messageBoxes()[0].text, "Insufficient output data.");
    EXPECT_TRUE(calcState.outputLine1.empty());
    EXPECT_EQ(calcState.upperBand, (std::vector<double>{3, 4}));
    EXPECT_EQ(calcState.middleBand, (std::vector<double>{2, 3}));
    EXPECT_EQ(calcState.lowerBand, (std::vector<double>{1, 2}));
}
