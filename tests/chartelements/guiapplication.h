#pragma once
// Painting on a QImage needs a GUI application object (fonts). Tests that
// paint call this first; it makes one, headless, unless one exists.

void ensureGuiApplication();
