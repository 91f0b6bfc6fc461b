/*
 * Draws each marker shape around the context's current position. Draw reads that position, saves
 * the context, selects the marker pen, lets the subclass's drawShape trace the shape and then
 * restores the context. The base drawShape draws nothing. The diagonal shapes use diagonal() as
 * their half extent instead of size.
 */
#include "chartelements/marker.h"

#include "chartelements/coordinate.h"

void Marker::draw(TDC& dc) const
{
    const TPoint at = dc.GetCurrentPosition();
    dc.SaveDC();
    dc.SelectObject(pen_);
    drawShape(dc, at.x, at.y);
    dc.RestoreDC(-1);
}

void Marker::drawShape(TDC&, int, int) const {}

int Marker::diagonal() const
{
    // E.g. size 5 gives 1.414 * 5 = 7.07, so a half extent of 7.
    return toCoordinate(1.414 * size_);
}

void crossMarker::drawShape(TDC& dc, int x, int y) const
{
    const int s = size();
    dc.MoveTo(x, y + s);
    // One past -s because LineTo leaves out its end point, so the arm still reaches y - s.
    dc.LineTo(x, y - s - 1);
    dc.MoveTo(x + s, y);
    dc.LineTo(x - s - 1, y);
}

void xMarker::drawShape(TDC& dc, int x, int y) const
{
    const int d = diagonal();
    dc.MoveTo(x + d, y + d);
    dc.LineTo(x - d - 1, y - d - 1);
    dc.MoveTo(x + d, y - d);
    dc.LineTo(x - d - 1, y + d + 1);
}

void squareMarker::drawShape(TDC& dc, int x, int y) const
{
    const int s = size();
    dc.MoveTo(x + s, y + s);
    dc.LineTo(x + s, y - s);
    dc.LineTo(x - s, y - s);
    dc.LineTo(x - s, y + s);
    dc.LineTo(x + s, y + s);
}

void filledSquareMarker::drawShape(TDC& dc, int x, int y) const
{
    const int s = size();
    // The filled shapes select a brush of the pen's colour; the restore in draw undoes that
    // selection.
    dc.SelectObject(TBrush(pen().GetColor()));
    dc.Rectangle(x - s, y - s, x + s, y + s);
}

void diamondMarker::drawShape(TDC& dc, int x, int y) const
{
    const int d = diagonal();
    dc.MoveTo(x, y + d);
    dc.LineTo(x + d, y);
    dc.LineTo(x, y - d);
    dc.LineTo(x - d, y);
    dc.LineTo(x, y + d);
}

void filledDiamondMarker::drawShape(TDC& dc, int x, int y) const
{
    const int d = diagonal();
    const TPoint vertices[] = {{x, y + d}, {x + d, y}, {x, y - d}, {x - d, y}, {x + 1, y + d + 1}};
    dc.SelectObject(TBrush(pen().GetColor()));
    dc.Polygon(vertices, 5);
}

void circleMarker::drawShape(TDC& dc, int x, int y) const
{
    const int s = size();
    // The open circle is filled white rather than left hollow.
    dc.SelectObject(TBrush(TColor::White));
    dc.Ellipse(x - s, y - s, x + s, y + s);
}

void filledCircleMarker::drawShape(TDC& dc, int x, int y) const
{
    const int s = size();
    dc.SelectObject(TBrush(pen().GetColor()));
    dc.Ellipse(x - s, y - s, x + s, y + s);
}
