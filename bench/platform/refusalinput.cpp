// A mouse move over a chart-sized window among 5 and 30 of them while another
// refuses input (as a chart does during its symbol switch), beside the same
// move with no window refusing, when the input gate lets every event through
// at its first test. What the gate spends on a refusal must not grow with the
// windows open.

#include "bench/support/besidefloor.h"
#include "platform/ui/inputhold.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kControlsPerWindow = 50; // about a chart's

std::unique_ptr<QWidget> chartSizedWindow()
{
    auto window = std::make_unique<QWidget>();
    window->resize(640, 480);
    for (int i = 0; i < kControlsPerWindow; ++i) {
        auto* control = new QPushButton(QStringLiteral("Show"), window.get());
        control->setGeometry(10 + (i % 10) * 62, 10 + (i / 10) * 30, 60, 24);
    }
    window->show();
    return window;
}

void mouseMoveBesideRefusingWindow(benchmark::State& state)
{
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 0; i < state.range(0); ++i)
        windows.push_back(chartSizedWindow());
    QApplication::processEvents();
    QWidget* refusing = windows.front().get();
    QWindow* target = windows.back()->windowHandle();
    const QPointF over(300, 200); // between the controls
    const auto move = [&] {
        QMouseEvent event(QEvent::MouseMove, over, target->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    constexpr int kMoves = 100; // so that beginning and ending the refusal weigh little
    const auto movesWhileRefusing = [&] {
        platform::refuseInput(refusing, true);
        for (int i = 0; i < kMoves; ++i)
            move();
        platform::refuseInput(refusing, false);
    };
    const auto movesWithNoRefusal = [&] {
        for (int i = 0; i < kMoves; ++i)
            move();
    };
    movesWhileRefusing(); // the gate is installed at the first refusal, before either side is timed
    benchsupport::timeBesideFloor(state, movesWhileRefusing, movesWithNoRefusal);
}
BENCHMARK(mouseMoveBesideRefusingWindow)->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
