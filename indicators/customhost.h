#pragma once
// What the custom indicator command needs of the main dialog: the program
// directory, the definitions it owns, the custom indicator object, its
// indicator list and Indicators menu, and its refresh after a change of the
// selected indicator. The main dialog implements it; tests use a fake.

#include "indicators/customparms.h"

#include <string>

class TWindow;
class customIndicator;

class customIndicatorHost {
public:
    virtual ~customIndicatorHost() = default;

    // The start-up directory followed by "/"; "custom.ini" lives there.
    virtual std::string programDirectory() const = 0;
    // Every definition, owned by the main dialog.
    virtual customIndicatorMap& customIndicators() = 0;
    // The one object that runs custom indicators.
    virtual customIndicator& customIndicatorInstance() = 0;

    // The indicator list: the index of the entry whose text is exactly name
    // (negative when there is none), deleting and adding entries, and the
    // text of the selected entry (empty without a selection).
    virtual int findIndicatorEntry(const std::string& name) const = 0;
    virtual void deleteIndicatorEntry(int index) = 0;
    virtual void addIndicatorEntry(const std::string& name) = 0;
    virtual std::string selectedIndicatorEntry() const = 0;

    // True when the Indicators menu has a built-in indicator item of this
    // text and the item carries a check mark.
    virtual bool isIndicatorMenuItemChecked(const std::string& text) const = 0;

    // Refreshes the parameter edits, their captions and the sort controls for
    // the selected indicator.
    virtual void indicatorChanged() = 0;

    // The parent of the custom indicator dialog.
    virtual TWindow* dialogParent() = 0;
};

// The full name of the definitions file.
std::string customIndicatorsPath(const customIndicatorHost& host);
