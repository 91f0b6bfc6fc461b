#pragma once
// The Custom Indicators dialog (layout 14): lists every definition and edits
// them in place. Apply, Add and Delete change the definitions at once; the
// command that runs the dialog decides by OK or Cancel whether the changes
// are saved or undone (customcommand.h). What the user types into a text
// field stops at the field's limit, between two characters; a longer text
// the definitions file already holds is shown and stored whole.

#include "indicators/customparms.h"
#include "platform/ui/dialog.h"

#include <array>

class TCheckBox;
class TEdit;
class TListBox;

class TCustomDialog : public TDialog {
public:
    static constexpr int resourceId = 14;

    TCustomDialog(TWindow* parent, customIndicatorMap& definitions);

    // Never closes while Return is held down, so Enter cannot end the dialog.
    bool CanClose() override;

    // Apply: stores the fields into the selected definition (never renames).
    void applyIndicator();
    // Add: a new definition under the typed name, replacing one of that name.
    void addIndicator();
    // Delete: removes the definition of the typed name.
    void deleteIndicator();
    // Shows the selected definition.
    void showIndicator();
    void updateOutputChecks();
    void updateParameterChecks();
    void togglePriceScale();

protected:
    void SetupWindow() override;

private:
    void showOutputs(const customIndicatorParms& d);
    void showScaleFields(const customIndicatorParms& d);
    // The axis label, scale and reference line fields of a definition with a
    // scale of its own, shown and enabled.
    void showOwnScale(const customIndicatorParms& d);
    // The same fields emptied and disabled (the definition uses the price scale).
    void hideOwnScale();
    void storeIndicator(const std::string& name);
    // The definition of the selected list entry, or nullptr.
    customIndicatorParms* selectedDefinition() const;
    // False (after telling the user) when the command line is blank.
    bool hasCommandLine();

    customIndicatorMap& definitions_;

    TEdit* name_;
    TEdit* commandLine_;
    TCheckBox* enabled_;
    TCheckBox* sortable_;
    TListBox* list_;
    std::array<TCheckBox*, 5> input_;
    std::array<TCheckBox*, 3> extra_;
    std::array<TCheckBox*, 3> output_;
    std::array<TEdit*, 3> legend_;
    std::array<TCheckBox*, 3> param_;
    std::array<TEdit*, 3> default_;
    std::array<TEdit*, 3> label_;
    TEdit* axisLabel_;
    TCheckBox* priceScale_;
    TEdit* scaleMin_;
    TEdit* scaleIncrement_;
    TEdit* scaleMax_;
    TCheckBox* showScale_;
    std::array<TEdit*, 2> lineAt_;
};
