#pragma once
// xyPlotWin: the chart window of one symbol, a modeless dialog on layout 8.
// The engine and the main dialog feed it through the plotWin operations; it
// copies every series, lays the chart out once in device units of its client
// area as it was at set-up (plot area 0.83 of the width, 0.87 of the height),
// and paints that layout scaled to the current client size.
//
// Life: construct (styles are read from "config.ini"), createWindow() with
// the main dialog's database handle, setSymbolList(), then a price display's
// plot operation with new data, the indicator operations and refreshReadout().
// The framework deletes the window after the user has closed it.

#include "chartelements/barxs.h"
#include "chartelements/styleconfigfonts.h"
#include "chartelements/styleconfiglines.h"
#include "chartelements/styleconfigmarkers.h"
#include "chartwindow/bardatetexts.h"
#include "chartwindow/chartsettingsfiles.h"
#include "chartwindow/panemapping.h"
#include "chartelements/plotstyledefaults.h"
#include "indicators/plotwin.h"
#include "platform/base/gdicoorddc.h"
#include "platform/ui/childplacement.h"
#include "platform/ui/dialog.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class HistoricalDataBase;
class QImage;
class QPainter;
class TButton;
class TCheckBox;
class TEdit;
class THSlider;
class TIcon;
class TIconStatic;
class TListBox;
class TPrinter;
class TStatic;
class plotWinPrintout;
class annotation;
class quotes;
class text;
class xAxis;
class y2Axis;
class yAxis;

constexpr int chartDialogId = 8;
// Print is the dialog's Cancel id (so Escape prints too); each command has a twin id.
constexpr int chartPrintCommand = 101;
constexpr int chartConfigureButtonId = 9;
constexpr int chartConfigureCommand = 102;
// The notification a chart sends its owner when the user picked another
// symbol: control id 8, code 0, the chart as sender.
constexpr int symbolSwitchNotification = 8;

class xyPlotWin : public TDialog, public plotWin {
public:
    explicit xyPlotWin(TWindow* parent, int resourceId = chartDialogId);
    ~xyPlotWin() override;

    // Makes the window (its set-up records the geometry) and keeps the
    // database handle; returns whether the window was made. The chart never
    // keeps the database alive: once the main dialog has replaced or closed
    // it, lockDatabase() answers nullptr.
    bool createWindow(std::weak_ptr<HistoricalDataBase> database);
    std::shared_ptr<HistoricalDataBase> lockDatabase() const { return database.lock(); }
    // Fills the "Select:" list with the portfolio's symbols and selects the
    // current symbol (letter case ignored); keeps the pointer to the owner's
    // current-symbol string, which must outlive the chart's use of it.
    void setSymbolList(std::string* currentSymbolText, const std::vector<std::string>& symbolNames);
    // Drops the bar maps, annotations and reference lines before another
    // symbol is plotted into this window.
    void clearPlot();
    // Enables the window and its symbol list again after a switch that did not plot.
    void enablePlot();
    // The user picked a symbol in the "Select:" list: the chart writes it into
    // the owner's current-symbol string and notifies the owner (control id 8,
    // code 0), which plots it into this window before the call returns. When
    // no plot arrives, the chart is left as it was, on its previous symbol.
    void switchSymbol();

    // Price displays (plotWin).
    void plotCandlesticks(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                          const std::vector<std::string>& labels, int firstBar, int lastBar,
                          const std::vector<double>& open, const std::vector<double>& high,
                          const std::vector<double>& low, const std::vector<double>& close,
                          const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                          const std::vector<double>& lowerBand, double bandIncrement, int bandCount,
                          const std::vector<int>& dates, std::string* symbol, bool grid, bool newData) override;
    void plotBars(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                  const std::vector<std::string>& labels, int firstBar, int lastBar, const std::vector<double>& open,
                  const std::vector<double>& high, const std::vector<double>& low, const std::vector<double>& close,
                  const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                  const std::vector<double>& lowerBand, double bandIncrement, int bandCount,
                  const std::vector<int>& dates, std::string* symbol, bool grid, bool newData) override;
    void plotClosing(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                     const std::vector<std::string>& labels, int firstBar, int lastBar,
                     const std::vector<double>& close, const std::vector<double>& upperBand,
                     const std::vector<double>& middleBand, const std::vector<double>& lowerBand,
                     double bandIncrement, int bandCount, const std::vector<int>& dates, std::string* symbol,
                     bool grid, bool newData) override;
    void plotEquivolume(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                        const std::vector<std::string>& labels, int firstBar, int lastBar,
                        const std::vector<double>& high, const std::vector<double>& low,
                        const std::vector<double>& close, const std::vector<double>& volume,
                        const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                        const std::vector<double>& lowerBand, double bandIncrement, int bandCount,
                        const std::vector<int>& dates, std::string* symbol, bool grid, bool newData) override;
    void plotCandlevolume(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                          const std::vector<std::string>& labels, int firstBar, int lastBar,
                          const std::vector<double>& open, const std::vector<double>& high,
                          const std::vector<double>& low, const std::vector<double>& close,
                          const std::vector<double>& volume, const std::vector<double>& upperBand,
                          const std::vector<double>& middleBand, const std::vector<double>& lowerBand,
                          double bandIncrement, int bandCount, const std::vector<int>& dates,
                          std::string* symbol, bool grid, bool newData) override;
    // Redraw the stored copy of a display for another range of visible bars.
    void replotCandlesticks(int first, int last);
    void replotBars(int first, int last);
    void replotClosing(int first, int last);
    void replotEquivolume(int first, int last);
    void replotCandlevolume(int first, int last);

    void setupBands(const std::vector<double>& upperBand, const std::vector<double>& middleBand,
                    const std::vector<double>& lowerBand) override;
    // Pane geometry, both axes, the shared logical x of every bar and the border lines.
    void setupAxes(const std::vector<int>& labelPositions, const std::vector<int>& barPositions,
                   const std::vector<std::string>& labels, const std::vector<int>& dates);

    // Indicator lines (plotWin) and their redraw for the current visible bars.
    void plotDouble(const std::vector<double>& line1, const std::vector<double>& line2, const std::string& legend1,
                    const std::string& legend2, const std::string& title, double scaleMin, double scaleIncrement,
                    double scaleMax, bool usePriceScale, bool showScale, bool hasReadout) override;
    void plotTriple(const std::vector<double>& line1, const std::vector<double>& line2,
                    const std::vector<double>& line3, const std::string& legend1, const std::string& legend2,
                    const std::string& legend3, const std::string& title, double scaleMin, double scaleIncrement,
                    double scaleMax, bool usePriceScale, bool showScale, bool hasReadout) override;
    void replotDouble();
    void replotTriple();
    void addHorizontalLine(double value) override;
    void setMarkersOnly() override;
    // One reference line across the visible bars on the indicator scale.
    void drawHorizontalLine(double value);

    // Draws the whole chart into dc, whose mapping already scales set-up
    // units to the device.
    void paintPlot(TDC& dc);
    // Repaints the whole chart at once.
    void refreshReadout();
    // The window as the screen shows it (controls included), painted now.
    QImage renderImage();

    // The screen and the print styles handed to the chart elements before every full paint.
    void applyLineConfig();
    void applyMarkerConfig();
    void applyFontConfig();
    void applyPrintLineConfig();
    void applyPrintMarkerConfig();
    void applyPrintFontConfig();

    // Builds the default styles and markers, then reads "config.ini" (a
    // refusal of it is told with the settings files, once the window stands).
    void readConfig();
    // Writes every style to "config.ini" through a temporary file renamed
    // over it; refused when it could not be written (the old file stays).
    platform::Rewrite writeConfig();

    // Runs the "Plot Configuration" sheet on this window's styles (right
    // click, "Configure"); when changes were applied, saves them.
    void configurePlot();
    // Prints the chart on one page with the print styles after the print dialog (Print, Escape).
    void printPlot();
    // The client size at set-up: every element is laid out in these units.
    TSize setupSize() const { return setupClientRect.Size(); }
    // Draws the chart with the print styles into dc, whose mapping already
    // fits the set-up size onto the page.
    void paintPrinted(TDC& dc);

    // Date range, redraw and display toggles.
    void setupSliders(const std::vector<int>& labelPositions, int firstBar, int lastBar);
    void visibleRange(int& first, int& last);
    void dateSliderReleased();
    // Replots the visible range with the current switches and band increment:
    // Show, Enter, every toggle and a slider release.
    void redraw();
    void toggleLag();
    void toggleSticky();
    void togglePriceSeries();
    void toggleLine1();
    void toggleLine2();
    void toggleLine3();

    // Band controls.
    void toggleBandReadout();
    void resetBandIncrement();
    // Steps band line 0..6 through its states 2, 0, 1.
    void cycleBandLine(int line);

    // Cursor readouts.
    void EvMouseMove(UINT modKeys, const TPoint& point);
    // SHIFT+click toggles the readout; a plain click places the next point
    // of the annotation being placed.
    void EvLButtonDown(UINT modKeys, const TPoint& point);
    void trackCursorValue(const TPoint& point, bool force);
    void showCursorValue(double value);
    void trackBarReadout(UINT modKeys, const TPoint& point, bool force);
    // The bar under a client point, within the visible bars.
    int dateIndexAt(const TPoint& point);
    // The rounding denominator of the cursor price: 1 to 64, finer as the scale stretches.
    int cursorValueStep() const;

    // Writes "annot.ini" from the overlay, Lag and Band Readout boxes.
    void saveOverlays();

    // Annotations. The prototypes follow every new price series: build at a
    // plot of new data (filling the "Annotations:" list and enabling the
    // chart), rebuild at a replot (dropping what was placed).
    void buildAnnotationPrototypes(quotes* series, TDC& paneDC);
    void rebuildAnnotationPrototypes(quotes* series, TDC& paneDC);
    // Starts placing the kind picked in the "Annotations:" list.
    void selectAnnotationType();
    // Cancel: drops the annotation being placed. Erase: removes the last placed one.
    void cancelAnnotation();
    void eraseAnnotation();
    // Places the overlays whose boxes are checked over the plotted bars (with
    // finish, widening the price axis as far as they reach) and sets the
    // cursor price's rounding for the scale.
    void addOverlays(bool finish);

    // Quote editing: a double click on a bar shows its stored quote in the
    // edit fields; Commit stores what the user changed.
    void EvLButtonDblClk(UINT modKeys, const TPoint& point);
    void commitQuote();

    // Enter held down redraws instead of closing; a window disabled for a
    // symbol switch refuses to close.
    bool CanClose() override;
    void EvClose() override;

protected:
    void SetupWindow() override;
    void CleanupWindow() override;

    // One price display: how its series are converted and built.
    enum class PriceDisplay { Candlesticks, Bars, Closing, Equivolume, Candlevolume };
    // The price series a plot or replot converts: the arguments of a plot, or the stored copies.
    struct PriceInput {
        const std::vector<double>* open;
        const std::vector<double>* high;
        const std::vector<double>* low;
        const std::vector<double>* close;
        const std::vector<double>* volume;
    };
    struct PlotRequest {
        const std::vector<int>& labelPositions;
        const std::vector<int>& barPositions;
        const std::vector<std::string>& labels;
        const std::vector<int>& dates;
        const std::vector<double>& upperBand;
        const std::vector<double>& middleBand;
        const std::vector<double>& lowerBand;
        PriceInput prices;
        int firstBar;
        int lastBar;
        double bandStep;
        int bandCount;
        const std::string* symbol;
        bool grid;
        bool newData;
    };
    void plotPrices(PriceDisplay display, const PlotRequest& request);
    void replotPrices(PriceDisplay display, int first, int last);
    // Converts the given prices of the display into the price pane and
    // builds its series over the visible bars.
    void buildPriceSeries(PriceDisplay display, const PriceInput& prices);
    void layoutPriceLegend();
    // The volume-width displays' x positions: each bar as wide as its volume.
    static void placeByVolume(std::vector<int>& labelPositions, std::vector<int>& barPositions,
                              const std::vector<double>& volume, const std::vector<int>& dates);
    PriceInput storedPrices() const;

    // Indicator lines shared by plotDouble and plotTriple: the chart's one
    // copy of the lines is made by the caller and taken over here.
    void plotIndicator(std::array<std::vector<double>, 3> lines, const std::array<std::string, 3>& names,
                       const std::string& title, const std::array<double, 3>& scale, bool priceScale,
                       bool scaleShown, bool hasReadout, const char* layoutName);
    void buildIndicatorLines();
    // New data come without an indicator until the indicator hands its lines
    // over: a plot without one (indicator "None", a custom indicator without
    // output) draws none, not the lines of the symbol plotted before.
    void dropIndicator();
    void buildIndicatorTitle();
    std::vector<int> indicatorValuesY(const std::vector<double>& line) const;

    // Band state refresh at the end of setupAxes, the band offset and the frames.
    void refreshBandState();
    // The band-line states of the plotted symbol, the defaults made for a symbol without any.
    std::vector<int>& symbolBandLineStates();
    void showBandLineState(int iconIndex, int state);
    void readSettingsFiles();
    // Writes the symbols this chart changed into "tickincr.ini", once: when
    // the window is destroyed, or when a chart whose window stands is deleted.
    void writeTickIncrements();
    // Tells a refusal of a settings file ("Cannot read " or "Cannot write "
    // `name`: `why`) in a box, unless a chart already told it; an empty `why`
    // (a write that went through) says nothing (chartSettingsRefusalIsNews).
    void tellSettingsRefusal(const char* cannot, const std::string& name, const std::string& why);
    bool inPricePane(const TPoint& point) const;
    // The readout repaint of the trackers: the readout rectangle, or the whole
    // window once after a resize or a style change. Called while a tracker
    // runs; a platform whose repaint lets messages through may enter the
    // trackers again from here.
    virtual void requestReadoutRepaint(const TRect& rect);
    void computeBandOffset();
    void updateBandControls();

    void computeGrid(TDC& dc);
    void drawGrid(TDC& dc);
    void layoutReadoutArea();
    void layoutPanes();
    void rescaleChildren(const TSize& clientSize);
    // A rectangle in set-up units as it lies in a client area of clientSize.
    TRect scaledToClient(const TRect& setupRect, const TSize& clientSize) const;
    // Puts the band-line icons a row of the band readout apart, two lines of
    // its font, so the close and the indicator values between two rows cover
    // neither, and as far right as the values beside them allow, clear of the
    // indicator axis labels; fills bandIconRects.
    void layoutBandIcons();
    // The band readout rows for a line of the readout font lineHeight high
    // (set-up units): the top row's top and the pitch; and where the box ends.
    struct BandRows {
        int top, pitch;
    };
    BandRows bandRows(int lineHeight) const;
    int bandBoxBottom(int lineHeight) const;
    // The band icons' left edge (set-up units), and the smallest client
    // width, from `from` up, at which the texts left of the icons stay clear
    // of the indicator scale's labels: both scale with the window, the texts
    // do not.
    int bandIconLeft() const;
    int smallestWidthHoldingBandTexts(int from) const;
    // The top of the cursor value above the readout rows, for that line height.
    int readoutTop(int lineHeight) const;
    // The smallest client height, from `from` up, at which the band readout
    // box ends above the readout rows whatever the window's height above it.
    int smallestHeightHoldingReadouts(int from) const;
    void writeSizeFile() const;

    // A full repaint of the chart (the prompt, placed annotations, a rescaled axis).
    void repaintChart(bool erase);
    // A client point in the set-up units the chart is laid out in.
    TPoint setupPointOf(const TPoint& clientPoint) const;
    void makeAnnotationPrototypes(quotes* series, TDC& paneDC);
    // The annotation controls (list, label, Erase, Cancel, the overlay boxes)
    // and the quote fields with Commit take the same place: one set shows.
    // A set shown is enabled and a set hidden disabled, unless setEnabled is
    // false: hidden, a control takes no input anyway.
    void showAnnotationControls(bool show, bool setEnabled = true);
    void showQuoteControls(bool show);
    // Hides the quote fields and shows the annotation controls again, storing nothing.
    void leaveQuoteEditing();
    // The lent database, or nullptr after telling the user none is open.
    std::shared_ptr<HistoricalDataBase> openDatabaseOrSay();
    // The open, high, low, close and volume edits, in the order of a stored quote.
    std::array<TEdit*, 5> valueEdits() const;
    void placeAnnotationPoint(UINT modKeys, const TPoint& point);
    // Drops the annotation being placed, if any.
    void endPlacement();
    // Widens the price axis to the annotation's extent, computes it and files it.
    void finishAnnotation(std::unique_ptr<annotation> placed);
    void widenPriceAxis(int extentTop, int extentBottom);

    // What a symbol switch sets aside until the new symbol has been plotted,
    // so that a switch that plots nothing leaves the chart as it was.
    struct SetAside {
        std::string symbol;
        std::string bandIncrementText;
        BarXs seriesX;
        std::map<int, int> xToBar;
        BarDateTexts barDates;
        std::vector<std::unique_ptr<annotation>> userAnnotations;
        std::vector<std::unique_ptr<annotation>> horizontalLines;
        std::vector<double> horizontalLineValues;
    };
    SetAside setPlotAside();
    void restorePlot(SetAside saved);
    void evSize(UINT sizeType, const TSize& clientSize);
    void paint(TDC& dc);
    // Clears the window beside the plot area, where only controls stand,
    // for a paint that did not erase (xyplotwin_paint.cpp).
    void clearBesidePlotArea(QPainter& painter) const;
    void paintReadout(TDC& dc);
    void drawReadoutHint(TDC& dc);
    // The title and the legend names, shortened in the middle where the
    // window leaves them too little room (xyplotwin_titles.cpp).
    void drawPlotTitle(TDC& dc);
    std::string fittedTitle(TDC& dc, int room) const;
    void fitLegendNames(TDC& dc);
    int legendRoomLeft(TDC& dc, int top, int bottom) const;
    // The table of band values that replaces the legends with Band Readout on.
    void drawBandReadoutBox(TDC& dc);
    void drawValueBeside(TDC& dc, int iconIndex, int lastIconIndex, double value, int spacing, TColor colour);
    void drawSeries(TDC& dc, quotes& series, int lag);
    void drawAnnotationsClipped(TDC& dc, const std::vector<std::unique_ptr<annotation>>& list);
    // The client rectangle of a control's window, in current client units
    // and in the set-up units the chart is drawn in.
    TRect clientRectOf(const TWindow* control) const;
    TRect setupRectOf(const TWindow* control) const;
    TPen screenPen(const char* item);
    enum class StyleSet { Screen, Print };
    TPen stylePen(const char* item, StyleSet set);
    // Hands the screen or (while printing) the print styles to the elements
    // and sets dc's colours; returns the background colour.
    TColor applyPaintStyles(TDC& dc);
    void applyLines(StyleSet set);
    void applyMarkers(StyleSet set);
    void applyFonts(StyleSet set);
    template <class F> void forEachUserDrawing(F&& restyle);

    // The database lent by the main dialog.
    std::weak_ptr<HistoricalDataBase> database;

    // Controls (owned through the window tree).
    TEdit* dateEdit;
    TEdit* openEdit;
    TEdit* highEdit;
    TEdit* lowEdit;
    TEdit* closeEdit;
    TEdit* volumeEdit;
    TEdit* bandIncrementEdit;
    TEdit* dateLabel;
    TEdit* openLabel;
    TEdit* highLabel;
    TEdit* lowLabel;
    TEdit* closeLabel;
    TEdit* volumeLabel;
    TButton* commitButton;
    TButton* eraseButton;
    TButton* cancelButton;
    TButton* showButton;
    TButton* resetIncrementButton;
    TListBox* annotationList;
    TListBox* symbolList;
    TButton* printButton;
    TButton* configureButton;
    TStatic* annotationLabel;
    THSlider* startSlider;
    THSlider* endSlider;
    TCheckBox* raffBox;
    TCheckBox* regressionBox;
    TCheckBox* lagBox;
    TCheckBox* bandReadoutBox;
    TCheckBox* tironeBox;
    TCheckBox* stickyBox;
    std::array<TIconStatic*, 7> bandLineIcons; // top (line 6) to bottom (line 0)
    std::array<std::unique_ptr<TIcon>, 3> stateIcons; // shown for band-line states 0, 1, 2
    // The state each band-line icon shows, -1 before its first; every plot and
    // redraw sets all seven, and an icon set again is scaled again.
    std::array<int, 7> shownBandLineStates{-1, -1, -1, -1, -1, -1, -1};
    TStatic* priceFrame;
    TStatic* line1Frame;
    TStatic* line2Frame;
    TStatic* line3Frame;
    std::map<std::string, TCheckBox*> overlayBoxes;

    // Chart identity and mode.
    std::string symbol;
    std::string displayMode;
    std::string layout;
    std::string* currentSymbol = nullptr;
    std::vector<std::string> symbols;
    // The quote shown in the edit fields while quote editing is on: the
    // symbol and date it was read for and its stored fields (open, high, low,
    // close, volume), so Commit rewrites only what the user changed.
    struct EditedQuote {
        std::string symbol;
        std::string date;
        std::array<std::string, 5> stored;
    };
    std::optional<EditedQuote> editedQuote;

    // Copies of the plotted data.
    std::vector<int> labelPositions;
    std::vector<int> barPositions;
    std::vector<int> dates;
    std::vector<std::string> labels;
    std::vector<double> openValues, highValues, lowValues, closeValues, volumeValues;
    std::vector<double> upperBandValues, middleBandValues, lowerBandValues;
    double bandStep = 0.0;
    int bandCount = 0;
    bool gridOn = false;
    std::array<std::vector<double>, 3> lineValues;
    std::array<std::string, 3> lineNames;
    std::string indicatorTitle;
    double scaleMin = 0.0, scaleIncrement = 0.0, scaleMax = 0.0;
    bool usePriceScale = false, showScale = false, line1Readout = false, connectLine1 = true;
    std::vector<double> horizontalLineValues;

    // Derived per-bar data.
    BarXs seriesX;
    std::map<int, int> xToBar;
    BarDateTexts barDates;
    int xPerPosition = 1;
    int visibleLeftX = 0, visibleRightX = 0;
    UINT xLabelAlign = 0;
    std::vector<TPoint> gridStarts, gridEnds, plotAreaCorners;

    // View range.
    int plotFirstBar = 0, plotLastBar = 0, firstVisibleBar = 0, lastVisibleBar = 0;
    struct { int start = 0, end = 0; } sliderOffsets; // slider steps back from the right end

    // Display switches and readout state.
    bool showPrice = true, showLine1 = true, showLine2 = true, showLine3 = true;
    bool bandReadout = false, lagOn = false, stickyOn = false, printing = false, verticalLabels = false;
    bool readoutShowsIndicator = false, shiftSelectsIndicator = true, readoutOnlyRepaint = false;
    bool fullRepaintActive = true;
    unsigned newDataPlots = 0; // plots of new data so far: tells a switch whether its plot arrived
    int cursorStep = 1;
    // The readout trackers' memory: whether the last point lay in the price
    // pane, and the bar last read out (per chart, so another chart's
    // readout never stands for this one's).
    bool cursorWasInside = true;
    int lastReadoutBar = 0;

    // Chart elements.
    std::unique_ptr<xAxis> dateAxis;
    std::unique_ptr<yAxis> priceAxis;
    std::unique_ptr<y2Axis> indicatorAxis;
    std::unique_ptr<quotes> priceSeries;
    std::unique_ptr<quotes> bandsSeries;
    std::array<std::unique_ptr<quotes>, 3> indicatorLines;
    std::unique_ptr<text> plotTitle;
    std::unique_ptr<text> indicatorTitleLabel;
    std::unique_ptr<annotation> topBorder, rightBorder;
    std::vector<std::unique_ptr<annotation>> userAnnotations;
    std::vector<std::unique_ptr<annotation>> horizontalLines;
    std::map<std::string, std::unique_ptr<annotation>> annotationPrototypes;
    std::unique_ptr<annotation> currentAnnotation; // being placed
    std::map<std::string, double> readoutValues;

    // Coordinate contexts: they only carry a pane's mapping.
    TCoordinateDC pricePaneDC, priceHitDC, axisStripDC, axisLabelDC, titleDC, readoutDC, readoutValueDC;

    // Geometry.
    TRect setupClientRect;
    // The smallest client size the window lets the user make.
    TSize smallestClientSize;
    int plotWidth = 0, plotHeight = 0, plotLeft = 0, plotTop = 0;
    TRect readoutRect, cursorValueRect, pricePaneRect;
    std::vector<TRect> bandIconRects;
    // Every control and label as laid out at set-up, and the rectangles the
    // last resize gave them ("size.txt").
    TChildPlacement childPlacement;
    std::vector<TRect> placedChildRects;
    PaneMapping priceMapping, indicatorMapping;
    double pricePaneHeight = 0.84;
    double leftMargin = 0.02, axisStripWidth = 0.04, topMargin = 0.08, priceWidth = 0.67;
    // Between a value axis and its labels, in the axis strip's units (100
    // across the strip).
    static constexpr int valueLabelOffset = 21;
    TPoint promptPoint{50, 60};

    // Per-symbol band settings, and the symbols whose settings this chart
    // changed: only those are written back into "tickincr.ini".
    std::map<std::string, double> bandIncrements;
    std::map<std::string, std::vector<int>> bandLineStates;
    std::map<std::string, int> extraStates;
    std::set<std::string> changedBandSymbols;
    double bandOffset = 0.0;
    double bandIncrementInUse = 0.0;

    // Style, and why "config.ini" was not read (empty when it was, or is missing).
    std::string configRefusal;
    std::unique_ptr<lineConfig> lineStyle;
    std::unique_ptr<markerConfig> markerStyle;
    std::unique_ptr<fontConfig> fontStyle;
    FontMap screenFonts, printFonts;
    MarkerSet markers;
    // Annotations keep a pointer to these pens, so they are replaced in place.
    TPen annotationPen{TColor::Black};
    TPen printAnnotationPen{TColor::Black};
    TPen axesPen{TColor::Black};

    // Printing: kept for the window's life, so a job starts from the last one's choices.
    std::unique_ptr<TPrinter> printer;
    std::unique_ptr<plotWinPrintout> printout;
};
