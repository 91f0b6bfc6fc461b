#pragma once
// The one way a computed double becomes an integer coordinate: truncated
// toward zero, clamped to the int range, NaN giving 0.

int toCoordinate(double value);
