#include "platform/ui/dialoglayout.h"

#include "platform/ui/controlcaption.h"
#include "platform/ui/controlcodes.h"
#include "platform/ui/listboxwidget.h"
#include "platform/ui/listwidgets.h"
#include "platform/ui/sliderwidget.h"
#include "platform/ui/widgettext.h"
#include "platform/ui/window.h"
#include "platform/ui/windowwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

namespace platform {
namespace {

// A static that sends clicks when its style asks for them.
class StaticLabel : public QLabel {
public:
    StaticLabel(QWidget* parent, std::function<void()> onClick) : QLabel(parent), onClick_(std::move(onClick)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (onClick_ && event->button() == Qt::LeftButton)
            onClick_();
        else
            QLabel::mousePressEvent(event);
    }

private:
    std::function<void()> onClick_;
};

// Check boxes and radio buttons take a click anywhere in their rectangle, as
// the layouts size them, not only on the box and its text.
template <class Button>
class WholeRectButton : public Button {
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// Tab into a group of radio buttons lands on the checked one, as on Win32:
// the checked button is the group's one Tab stop. Qt moves that stop to a
// button as it takes the focus, which a click or an arrow key gives the button
// it checks; a button the program checks becomes the stop here.
class GroupRadioButton : public WholeRectButton<QRadioButton> {
public:
    using WholeRectButton::WholeRectButton;

protected:
    void checkStateSet() override
    {
        WholeRectButton::checkStateSet();
        if (!isChecked() || !autoExclusive() || !parentWidget())
            return;
        for (QObject* child : parentWidget()->children()) {
            auto* radio = qobject_cast<QRadioButton*>(child);
            if (radio && radio->autoExclusive())
                radio->setFocusPolicy(radio == this ? Qt::FocusPolicy(radio->focusPolicy() | Qt::TabFocus)
                                                    : Qt::FocusPolicy(radio->focusPolicy() & ~Qt::TabFocus));
        }
    }
};

// The layouts are measured in the units of an 8-point sans-serif face; the
// desktop's larger default font would cut their captions. Made once for every
// window and never destroyed, so no font outlives the application object in a
// destructor at exit.
const QFont& layoutFont()
{
    static const QFont* font = [] {
        auto* face = new QFont(QStringLiteral("Liberation Sans"));
        face->setPixelSize(11);
        return face;
    }();
    return *font;
}

// A window's white frames share one palette, its own with white for the
// frame; made again only when the window's palette is another.
const QPalette& whiteFramePalette(const QPalette& windowPalette)
{
    static QPalette white;
    static qint64 madeFrom = 0;
    if (madeFrom != windowPalette.cacheKey()) {
        white = windowPalette;
        white.setColor(QPalette::WindowText, Qt::white);
        madeFrom = windowPalette.cacheKey();
    }
    return white;
}

QWidget* makeStatic(const ControlResource& c, QWidget* parent, const NotifyFn& notify)
{
    std::function<void()> onClick;
    if (c.flags & style::notify)
        onClick = [notify, id = c.id] { notify(id, STN_CLICKED); };
    auto* label = new StaticLabel(parent, onClick);
    if (c.flags & style::etchedFrame) {
        label->setFrameStyle((c.cy <= 1 ? QFrame::HLine : c.cx <= 1 ? QFrame::VLine : QFrame::Box) | QFrame::Sunken);
    } else if (c.flags & style::whiteFrame) {
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setPalette(whiteFramePalette(label->palette()));
    } else {
        label->setText(toQt(c.text));
    }
    Qt::Alignment align = (c.flags & style::rightAlign) ? Qt::AlignRight
                          : (c.flags & style::centerText) ? Qt::AlignHCenter
                                                          : Qt::AlignLeft;
    label->setAlignment(align | Qt::AlignTop);
    return label;
}

QWidget* makeEdit(const ControlResource& c, QWidget* parent, const NotifyFn& notify)
{
    auto* edit = new QLineEdit(toQt(c.text), parent);
    edit->setReadOnly(c.flags & style::readOnly);
    if (c.flags & style::rightAlign)
        edit->setAlignment(Qt::AlignRight);
    if (c.flags & style::digitsOnly) // unset reads as false
        edit->setProperty("digitsOnly", true);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [notify, id = c.id] { notify(id, EN_CHANGE); });
    return edit;
}

QWidget* makeListBox(const ControlResource& c, QWidget* parent, const NotifyFn& notify)
{
    auto* list = new ListBoxWidget(c.flags & style::sorted, parent);
    if (c.flags & style::notify) {
        QObject::connect(list, &ListBoxWidget::selectedByUser, list, [notify, id = c.id] { notify(id, LBN_SELCHANGE); });
        QObject::connect(list, &ListBoxWidget::rowDoubleClicked, list,
                         [notify, id = c.id] { notify(id, LBN_DBLCLK); });
    }
    return list;
}

QWidget* makeComboBox(const ControlResource& c, QWidget* parent, const NotifyFn& notify)
{
    auto* combo = new ComboBoxWidget(c.flags & style::sorted, parent);
    combo->setEditable(!(c.flags & style::dropDownList));
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (combo->isEditable()) {
        combo->setCompleter(nullptr);
        combo->setEditText(toQt(c.text));
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                         [notify, id = c.id] { notify(id, CBN_EDITCHANGE); });
    }
    QObject::connect(combo, &QComboBox::activated, combo, [notify, id = c.id] { notify(id, CBN_SELCHANGE); });
    return combo;
}

QWidget* makeSlider(const ControlResource& c, QWidget* parent, const NotifyFn& notify)
{
    auto* slider = new SliderWidget(Qt::Horizontal, parent);
    // A moved thumb leaves its old place to the slider's own background: the
    // window beneath need not repaint (a chart does not, for its sliders).
    slider->setAutoFillBackground(true);
    auto endTrack = [notify, id = c.id] { notify(id, TB_ENDTRACK); };
    QObject::connect(slider, &QSlider::sliderReleased, slider, endTrack);
    // Keys and clicks beside the thumb move it in one step: the value is taken
    // now (Qt would take it just after this signal) so the handler reads it.
    QObject::connect(slider, &QSlider::actionTriggered, slider, [slider, endTrack](int action) {
        if (action != QAbstractSlider::SliderMove && !slider->isSliderDown()) {
            slider->setValue(slider->sliderPosition());
            endTrack();
        }
    });
    return slider;
}

} // namespace

NotifyFn notifierFor(QWidget* parent)
{
    return [window = QPointer<QWidget>(parent)](int id, int code) {
        if (TWindow* owner = windowOf(window.data()))
            owner->dispatchCommand(TNotification{id, code, owner->ChildWithId(id)});
    };
}

QWidget* makeControlWidget(const ControlResource& c, const TRect& rect, QWidget* parent, const NotifyFn& notify)
{
    QWidget* widget = nullptr;
    switch (c.kind) {
    case ControlKind::Static:
    case ControlKind::Icon:
        widget = makeStatic(c, parent, notify);
        break;
    case ControlKind::GroupBox:
        widget = new QGroupBox(toQt(c.text), parent);
        break;
    case ControlKind::PushButton: {
        auto* button = new QPushButton(toQt(c.text), parent);
        QObject::connect(button, &QPushButton::clicked, button, [notify, id = c.id] { notify(id, BN_CLICKED); });
        widget = button;
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = new WholeRectButton<QCheckBox>(toQt(c.text), parent);
        QObject::connect(box, &QCheckBox::clicked, box, [notify, id = c.id] { notify(id, BN_CLICKED); });
        widget = box;
        break;
    }
    case ControlKind::RadioButton: {
        auto* radio = new GroupRadioButton(toQt(c.text), parent);
        QObject::connect(radio, &QRadioButton::clicked, radio, [notify, id = c.id] { notify(id, BN_CLICKED); });
        widget = radio;
        break;
    }
    case ControlKind::Edit:
        widget = makeEdit(c, parent, notify);
        break;
    case ControlKind::ListBox:
        widget = makeListBox(c, parent, notify);
        break;
    case ControlKind::ComboBox:
        widget = makeComboBox(c, parent, notify);
        break;
    case ControlKind::ProgressBar:
        widget = new QProgressBar(parent);
        break;
    case ControlKind::Slider:
        widget = makeSlider(c, parent, notify);
        break;
    }
    widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    if (c.flags & style::hidden)
        widget->setVisible(false);
    if (c.flags & style::disabled)
        widget->setEnabled(false);
    if (c.kind == ControlKind::GroupBox || (c.flags & style::etchedFrame)) {
        // Frames are drawn behind the controls they surround, whatever their
        // place in the layout, and never take a click meant for those controls.
        widget->lower();
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return widget;
}

LayoutControls makeLayoutControls(const DialogResource& layout, QWidget& dialog)
{
    dialog.setFont(layoutFont());
    LayoutControls controls;
    controls.reserve(layout.controls.size());
    NotifyFn notify = notifierFor(&dialog);
    for (const ControlResource& c : layout.controls)
        controls.emplace_back(c.id, makeControlWidget(c, controlRectInPixels(c), &dialog, notify));
    nameLayoutControls(layout, controls);
    return controls;
}

QWidget* findLayoutControl(const LayoutControls& controls, int id)
{
    auto it = std::find_if(controls.begin(), controls.end(), [id](const auto& control) { return control.first == id; });
    return it == controls.end() ? nullptr : it->second;
}

} // namespace platform
