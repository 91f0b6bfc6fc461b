// The chart window's construction, set-up, hand-over and closing.

#include "chartwindow/xyplotwin.h"

#include "chartelements/annotation.h"
#include "chartelements/axis.h"
#include "chartelements/lineannotations.h"
#include "chartelements/plotconfignames.h"
#include "chartelements/quotes.h"
#include "chartwindow/chartsharedstate.h"
#include "chartwindow/plotconfigfile.h"
#include "chartwindow/plotwinprintout.h"
#include "platform/base/keystate.h"
#include "platform/base/textfile.h"
#include "platform/ui/button.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/edit.h"
#include "platform/ui/gdipainterdc.h"
#include "platform/ui/gdiqtfont.h"
#include "platform/ui/icon.h"
#include "platform/ui/listbox.h"
#include "platform/ui/slider.h"
#include "platform/ui/windowplacement.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>


namespace {

// Quote edits take up to 8 characters and the band increment edit 4; SetupWindow fills each with
// that many zeros to find the smallest window.
constexpr UINT kQuoteTextLimit = 8;
constexpr UINT kIncrementTextLimit = 4;
// The three state icons take consecutive ids from here, state 0 first.
constexpr int firstStateIconId = 1002;

// An edit limited to limit characters whose validator admits only validChars, for example digits,
// or digits and a point.
TEdit* makeEdit(TWindow* parent, int id, UINT limit, const char* validChars)
{
    auto* edit = new TEdit(parent, id, limit);
    edit->SetValidator(new TFilterValidator(validChars));
    return edit;
}

} // namespace

// Wraps the dialog's controls by resource id, reads the styles, builds the pens from them and
// binds every handler; the window itself is made later by createWindow.
xyPlotWin::xyPlotWin(TWindow* parent, int resourceId)
    : TDialog(parent, resourceId), pricePaneDC(qtTextMeasure()), priceHitDC(qtTextMeasure()),
      axisStripDC(qtTextMeasure()), axisLabelDC(qtTextMeasure()), titleDC(qtTextMeasure()),
      readoutDC(qtTextMeasure()), readoutValueDC(qtTextMeasure())
{
    // Each edit's id is one above its label's, from 102/103 for the date to 112/113 for the
    // volume; date and volume take digits only.
    dateEdit = makeEdit(this, 103, kQuoteTextLimit, "0-9");
    openEdit = makeEdit(this, 105, kQuoteTextLimit, ".0-9");
    highEdit = makeEdit(this, 107, kQuoteTextLimit, ".0-9");
    lowEdit = makeEdit(this, 109, kQuoteTextLimit, ".0-9");
    closeEdit = makeEdit(this, 111, kQuoteTextLimit, ".0-9");
    volumeEdit = makeEdit(this, 113, kQuoteTextLimit, "0-9");
    bandIncrementEdit = makeEdit(this, 128, kIncrementTextLimit, ".0-9");
    dateLabel = new TEdit(this, 102);
    openLabel = new TEdit(this, 104);
    highLabel = new TEdit(this, 106);
    lowLabel = new TEdit(this, 108);
    closeLabel = new TEdit(this, 110);
    volumeLabel = new TEdit(this, 112);
    commitButton = new TButton(this, 114);
    eraseButton = new TButton(this, 117);
    cancelButton = new TButton(this, 118);
    showButton = new TButton(this, 121);
    resetIncrementButton = new TButton(this, 131);
    annotationList = new TListBox(this, 115);
    symbolList = new TListBox(this, 123);
    printButton = new TButton(this, IDCANCEL);
    configureButton = new TButton(this, chartConfigureButtonId);
    annotationLabel = new TStatic(this, 116);
    startSlider = new THSlider(this, 120);
    endSlider = new THSlider(this, 119);
    raffBox = new TCheckBox(this, 122);
    regressionBox = new TCheckBox(this, 125);
    lagBox = new TCheckBox(this, 127);
    bandReadoutBox = new TCheckBox(this, 130);
    tironeBox = new TCheckBox(this, 126);
    stickyBox = new TCheckBox(this, 135);
    const std::array<int, 7> iconIds{142, 143, 141, 140, 139, 144, 138};
    for (size_t k = 0; k < iconIds.size(); ++k)
        bandLineIcons[k] = new TIconStatic(this, iconIds[k]);
    for (size_t state = 0; state < stateIcons.size(); ++state)
        stateIcons[state] = std::make_unique<TIcon>(firstStateIconId + static_cast<int>(state));
    priceFrame = new TStatic(this, 132);
    line1Frame = new TStatic(this, 146);
    line2Frame = new TStatic(this, 136);
    line3Frame = new TStatic(this, 145);

    overlayBoxes = {{"Raff channel", raffBox}, {"linear regression", regressionBox}, {"Tirone mean", tironeBox}};

    // Must come before the pens: readConfig makes lineStyle, which screenPen and the print pen
    // dereference.
    readConfig();

    annotationPen = screenPen(plotconfig::annotations);
    // The print pen is built from the print colour, width and style, which screenPen does not
    // read.
    printAnnotationPen = TPen(lineStyle->printColor(plotconfig::annotations),
                              lineStyle->printWidth(plotconfig::annotations),
                              lineStyle->printStyle(plotconfig::annotations));
    axesPen = screenPen(plotconfig::axes);

    // The chart clears its own plot area, so it paints the same whether or
    // not the window was erased first.
    onPaint([this](QPainter& painter, bool erased, const TRect&) {
        if (!erased)
            clearBesidePlotArea(painter);
        TPainterDC dc(painter);
        paint(dc);
    });
    onSize([this](UINT sizeType, const TSize& clientSize) { evSize(sizeType, clientSize); });

    // A right click anywhere configures.
    printer = std::make_unique<TPrinter>();
    // The printout keeps this window's pointer; both are members, so it lives no longer than the
    // window.
    printout = std::make_unique<plotWinPrintout>("", this);
    for (int id : {IDCANCEL, chartPrintCommand})
        onCommand(id, [this] { printPlot(); });
    for (int id : {chartConfigureButtonId, chartConfigureCommand})
        onCommand(id, [this] { configurePlot(); });
    onMouse(MouseEvent::RButtonDown, [this](UINT, const TPoint&) { configurePlot(); });
    onMouse(MouseEvent::MouseMove, [this](UINT keys, const TPoint& point) { EvMouseMove(keys, point); });
    // The middle button held refreshes the bar readout, from its press on.
    onMouse(MouseEvent::MButtonDown, [this](UINT keys, const TPoint& point) { EvMouseMove(keys, point); });
    onMouse(MouseEvent::LButtonDown, [this](UINT keys, const TPoint& point) { EvLButtonDown(keys, point); });
    // Show replots the visible range, while the three overlay boxes (122, 125, 126) only save
    // their states.
    onCommand(121, [this] { redraw(); });
    onCommand(122, [this] { saveOverlays(); });
    onCommand(125, [this] { saveOverlays(); });
    onCommand(126, [this] { saveOverlays(); });
    onCommand(127, [this] { toggleLag(); });
    onCommand(130, [this] { toggleBandReadout(); });
    onCommand(135, [this] { toggleSticky(); });
    onCommand(131, [this] { resetBandIncrement(); });
    for (size_t k = 0; k < iconIds.size(); ++k) {
        const int line = 6 - static_cast<int>(k);
        onCommand(iconIds[k], [this, line] { cycleBandLine(line); });
    }
    // Clicking a series' frame toggles that series.
    onCommand(132, [this] { togglePriceSeries(); });
    onCommand(146, [this] { toggleLine1(); });
    onCommand(136, [this] { toggleLine2(); });
    onCommand(145, [this] { toggleLine3(); });
    onNotify(115, LBN_SELCHANGE, [this] { selectAnnotationType(); });
    onNotify(123, LBN_SELCHANGE, [this] { switchSymbol(); });
    onCommand(118, [this] { cancelAnnotation(); });
    onCommand(117, [this] { eraseAnnotation(); });
    onCommand(114, [this] { commitQuote(); });
    onMouse(MouseEvent::LButtonDblClk, [this](UINT keys, const TPoint& point) { EvLButtonDblClk(keys, point); });
    // Both sliders replot only when a drag ends, not while the thumb moves.
    onNotify(120, TB_ENDTRACK, [this] { dateSliderReleased(); });
    onNotify(119, TB_ENDTRACK, [this] { dateSliderReleased(); });
    SetFlag(wfDeleteOnClose);
}

xyPlotWin::~xyPlotWin() { writeTickIncrements(); }

// Written before the base cleanup, while the window and its controls still stand; the destructor
// calls it again for a chart deleted another way.
void xyPlotWin::CleanupWindow()
{
    writeTickIncrements();
    TDialog::CleanupWindow();
}

TPen xyPlotWin::screenPen(const char* item)
{
    return TPen(lineStyle->screenColor(item), lineStyle->screenWidth(item), lineStyle->screenStyle(item));
}

// Defaults come first, so whatever config.ini lacks (or all of it, when it is unreadable) stays at
// the default. fontStyle starts from the default maps, which readPlotConfig may then replace.
void xyPlotWin::readConfig()
{
    markers = makeMarkerSet();
    screenFonts = defaultFonts();
    printFonts = defaultFonts();
    lineStyle = std::make_unique<lineConfig>(defaultLineStyle());
    markerStyle = std::make_unique<markerConfig>(defaultMarkerStyle());
    fontStyle = std::make_unique<fontConfig>(screenFonts, printFonts);
    platform::TextIfstream in(plotconfig::configFileName);
    configRefusal = in.refusal();
    readPlotConfig(in, *lineStyle, *markerStyle, *fontStyle, screenFonts, printFonts);
}

bool xyPlotWin::createWindow(std::weak_ptr<HistoricalDataBase> lentDatabase)
{
    // Create's result is returned as is; the database handle is kept even when the window was not
    // made.
    const bool created = Create();
    database = std::move(lentDatabase);
    return created;
}

void xyPlotWin::SetupWindow()
{
    TDialog::SetupWindow();
    readSettingsFiles();
    // Taken after the base set-up; every layout and mapping below is in these units.
    setupClientRect = GetClientRect();
    childPlacement.record(*this);
    // For example, a 600 by 400 client gives a plot area 498 wide and 348 high, starting at the
    // client's top left.
    plotWidth = static_cast<int>(setupClientRect.Width() * 0.83);
    plotHeight = static_cast<int>(setupClientRect.Height() * 0.87);
    plotLeft = setupClientRect.left;
    plotTop = setupClientRect.top;

    // The controls scale with the window but their texts do not: the chart
    // shrinks only as far as its captions, and the edits' widest texts (as
    // many digits as they take), still fit.
    std::vector<platform::EditContent> fullEdits;
    for (const TEdit* edit : {dateEdit, openEdit, highEdit, lowEdit, closeEdit, volumeEdit, bandIncrementEdit})
        fullEdits.push_back({edit->GetId(), std::string(edit->GetTextLimit(), '0')});
    smallestClientSize = platform::smallestProportionalClientSize(*this, fullEdits);
    // Height and width are then only raised, each from the proportional size, to keep the readouts
    // and band texts clear.
    smallestClientSize.cy = smallestHeightHoldingReadouts(smallestClientSize.cy);
    smallestClientSize.cx = smallestWidthHoldingBandTexts(smallestClientSize.cx);
    platform::setMinimumClientSize(*this, smallestClientSize);
    layoutBandIcons(); // the rows hold their texts down to that size

    dateEdit->SetReadOnly(true);
    showQuoteControls(false);
    // Till the first plot fills the list; that plot shows them, enabled, and
    // a control disabled now would only be enabled again there.
    showAnnotationControls(false, false);
    // The band controls start as a chart without bands has them, so the
    // first plot changes only what its bands change.
    updateBandControls();
    SetCursor(IDC_CROSS);
    // Placed before it shows, so it opens where it stays.
    platform::placeBesideOwner(*this, GetParent());
}

TRect xyPlotWin::clientRectOf(const TWindow* control) const
{
    // The control's rectangle on screen, converted corner by corner into this window's client
    // coordinates.
    TRect r = control->GetWindowRect();
    TPoint topLeft = r.TopLeft(), bottomRight = r.BottomRight();
    ScreenToClient(topLeft);
    ScreenToClient(bottomRight);
    return TRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

TRect xyPlotWin::setupRectOf(const TWindow* control) const
{
    const TRect r = clientRectOf(control);
    const TRect now = GetClientRect();
    // An empty client area would divide by zero below, so the rectangle comes back unscaled.
    if (now.IsEmpty())
        return r;
    // For example, with a set-up width of 600 and a client now 900 wide, x 300 maps to 200.
    const auto scaleX = [&](int x) { return gdiMulDiv(x, setupClientRect.Width(), now.Width()); };
    const auto scaleY = [&](int y) { return gdiMulDiv(y, setupClientRect.Height(), now.Height()); };
    return TRect(scaleX(r.left), scaleY(r.top), scaleX(r.right), scaleY(r.bottom));
}

bool xyPlotWin::CanClose()
{
    if (!IsWindowEnabled())
        return false; // a symbol switch is being plotted into this window
    // GetKeyState below zero means Return is down: the close becomes a redraw and focus goes to
    // the symbol list.
    if (GetKeyState(VK_RETURN) < 0) {
        redraw();
        symbolList->SetFocus();
        return false;
    }
    return TDialog::CanClose();
}

void xyPlotWin::EvClose() { CloseWindow(IDCANCEL); }

QImage xyPlotWin::renderImage()
{
    QWidget* widget = GetHandle();
    // Before the widget exists there is nothing to grab, and an empty image comes back.
    return widget ? widget->grab().toImage() : QImage();
}
