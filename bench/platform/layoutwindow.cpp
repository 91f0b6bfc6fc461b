// A window made from a dialog layout and shown, with a control object bound
// to each of its controls as the program's windows bind them, beside a plain
// Qt window holding the same widgets made directly. The layout is the chart
// window's, the largest the program makes on every Plot.

#include "bench/support/besidefloor.h"
#include "platform/base/dialogregistry.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/icon.h"
#include "platform/ui/listbox.h"
#include "platform/ui/slider.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

constexpr int kChartLayout = 8;

// The layout's window with a control object bound to each control.
class LayoutWindow : public TDialog {
public:
    explicit LayoutWindow(const platform::DialogResource& layout) : TDialog(nullptr, layout.id)
    {
        for (const platform::ControlResource& c : layout.controls)
            bind(c);
    }

private:
    void bind(const platform::ControlResource& c)
    {
        using platform::ControlKind;
        switch (c.kind) {
        case ControlKind::Static:
            new TStatic(this, c.id);
            break;
        case ControlKind::Icon:
            new TIconStatic(this, c.id);
            break;
        case ControlKind::Edit:
            new TEdit(this, c.id);
            break;
        case ControlKind::PushButton:
            new TButton(this, c.id);
            break;
        case ControlKind::CheckBox:
            new TCheckBox(this, c.id);
            break;
        case ControlKind::ListBox:
            new TListBox(this, c.id);
            break;
        case ControlKind::Slider:
            new THSlider(this, c.id);
            break;
        default:
            break;
        }
    }
};

QWidget* plainWidget(const platform::ControlResource& c, QWidget* parent)
{
    using platform::ControlKind;
    const QString text = QString::fromStdString(c.text);
    switch (c.kind) {
    case ControlKind::Static:
    case ControlKind::Icon:
        return new QLabel(text, parent);
    case ControlKind::Edit:
        return new QLineEdit(text, parent);
    case ControlKind::PushButton:
        return new QPushButton(text, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::ListBox:
        return new QListWidget(parent);
    case ControlKind::Slider:
        return new QSlider(Qt::Horizontal, parent);
    default:
        return new QWidget(parent);
    }
}

// The floor: the same widgets, placed, hidden and disabled as the layout
// says, in a plain window of the same size and font, shown.
std::unique_ptr<QWidget> plainWindow(const platform::DialogResource& layout)
{
    auto window = std::make_unique<QWidget>();
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    window->setFont(font);
    const TSize size = platform::dialogSizeInPixels(layout);
    window->resize(size.cx, size.cy);
    window->setWindowTitle(QString::fromStdString(layout.caption));
    for (const platform::ControlResource& c : layout.controls) {
        QWidget* widget = plainWidget(c, window.get());
        const TRect r = platform::controlRectInPixels(c);
        widget->setGeometry(r.left, r.top, r.Width(), r.Height());
        if (c.flags & platform::style::hidden)
            widget->hide();
        if (c.flags & platform::style::disabled)
            widget->setEnabled(false);
    }
    window->show();
    return window;
}

void layoutWindowShown(benchmark::State& state)
{
    const platform::DialogResource* layout = platform::findDialogResource(kChartLayout);
    if (!layout) {
        state.SkipWithError("no chart layout");
        return;
    }
    std::unique_ptr<LayoutWindow> window;
    std::unique_ptr<QWidget> plain;
    const auto make = [&] {
        window = std::make_unique<LayoutWindow>(*layout);
        window->Create();
    };
    const auto makePlain = [&] { plain = plainWindow(*layout); };
    // Both windows go, with what they posted, between the passes, as a
    // program's loop would see to it long before its next window.
    const auto close = [&] {
        window.reset();
        plain.reset();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    make();
    makePlain();
    close();
    benchsupport::timeBesideFloor(state, make, makePlain, close);
}
BENCHMARK(layoutWindowShown)->Unit(benchmark::kMillisecond);

} // namespace
