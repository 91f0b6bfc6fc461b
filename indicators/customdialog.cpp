/*
 * Builds the Custom Indicators dialog over a map of definitions that it edits in place. The list
 * shows the map's keys. Selecting an entry copies that definition into the controls through
 * showIndicator, and Apply or Add copy the controls back through storeIndicator. The output,
 * parameter and price-scale check boxes enable or disable the fields that depend on them as they
 * change. Nothing is saved here; only the map changes.
 */
#include "indicators/customdialog.h"

#include "platform/base/keystate.h"
#include "platform/base/uiservices.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/qttext.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Control ids of layout 14.
constexpr int nameId = 103, commandLineId = 101, enabledId = 149, sortableId = 167, listId = 120;
constexpr std::array<int, 5> inputIds{107, 108, 109, 110, 111};
constexpr std::array<int, 3> extraIds{112, 113, 114};
constexpr std::array<int, 3> outputIds{116, 117, 118};
constexpr std::array<int, 3> legendIds{139, 142, 141};
constexpr std::array<int, 3> paramIds{121, 131, 122};
constexpr std::array<int, 3> defaultIds{124, 133, 128};
constexpr std::array<int, 3> labelIds{123, 132, 127};
constexpr int axisLabelId = 146, priceScaleId = 150, scaleMinId = 147, scaleIncrementId = 166, scaleMaxId = 152;
constexpr int showScaleId = 161;
constexpr std::array<int, 2> lineAtIds{162, 163};
constexpr int applyId = 9, addId = 159, deleteId = 158;

// The most bytes the user may type into each text field. The fields are
// stored as they stand: a longer text is one the definitions file holds,
// which stays whole.
constexpr UINT commandLineBytes = 255, nameBytes = 39, captionBytes = 19, axisLabelBytes = 39;
// How many bytes of a number field are converted.
constexpr std::size_t defaultBytes = 4, numberBytes = 9;

// Cuts a text to its first bytes before a number is parsed from it, so only that much of a field
// counts.
std::string leading(const std::string& text, std::size_t bytes)
{
    return platform::leadingCharacters(text, bytes);
}

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string scaleText(double value)
{
    // Example: 2.5 is shown as "2.500", right-aligned in seven places.
    return format("%7.3f", value);
}

std::string lineAtText(double value)
{
    // Values above 100000 or below 0.1, negatives included, use %g so that they stay short. For
    // example, 0.05 shows as "0.05", 250000 as "2.5e+05", and 70 as "70.0".
    return format(value > 100000 || value < 0.1 ? "%9.2g" : "%7.1f", value);
}

UINT checkState(bool on)
{
    return on ? BF_CHECKED : BF_UNCHECKED;
}

bool isChecked(const TCheckBox* box)
{
    return box->GetCheck() == BF_CHECKED;
}

void clearAndDisable(TEdit* edit)
{
    edit->Clear();
    edit->EnableWindow(false);
}

void showAndEnable(TEdit* edit, const std::string& text)
{
    edit->SetText(text);
    edit->EnableWindow(true);
}

template <class T, std::size_t N, class... Limit>
std::array<T*, N> controls(TWindow* parent, const std::array<int, N>& ids, Limit... limit)
{
    std::array<T*, N> made{};
    for (std::size_t k = 0; k < N; ++k)
        made[k] = new T(parent, ids[k], limit...);
    return made;
}

void warn(TWindow* owner, const std::string& text)
{
    MessageBox(owner, text, "Indicator Error", MB_OK | MB_ICONWARNING);
}

} // namespace

TCustomDialog::TCustomDialog(TWindow* parent, customIndicatorMap& definitions)
    : TDialog(parent, resourceId), definitions_(definitions)
{
    name_ = new TEdit(this, nameId, nameBytes);
    commandLine_ = new TEdit(this, commandLineId, commandLineBytes);
    enabled_ = new TCheckBox(this, enabledId);
    sortable_ = new TCheckBox(this, sortableId);
    list_ = new TListBox(this, listId);
    input_ = controls<TCheckBox>(this, inputIds);
    extra_ = controls<TCheckBox>(this, extraIds);
    output_ = controls<TCheckBox>(this, outputIds);
    legend_ = controls<TEdit>(this, legendIds, captionBytes);
    param_ = controls<TCheckBox>(this, paramIds);
    default_ = controls<TEdit>(this, defaultIds);
    label_ = controls<TEdit>(this, labelIds, captionBytes);
    axisLabel_ = new TEdit(this, axisLabelId, axisLabelBytes);
    priceScale_ = new TCheckBox(this, priceScaleId);
    scaleMin_ = new TEdit(this, scaleMinId);
    scaleIncrement_ = new TEdit(this, scaleIncrementId);
    scaleMax_ = new TEdit(this, scaleMaxId);
    showScale_ = new TCheckBox(this, showScaleId);
    lineAt_ = controls<TEdit>(this, lineAtIds);

    // Each of the three output boxes shares one handler, and so does each parameter box; the
    // handler re-evaluates the whole group.
    onCommand(applyId, [this] { applyIndicator(); });
    onCommand(addId, [this] { addIndicator(); });
    onCommand(deleteId, [this] { deleteIndicator(); });
    onNotify(listId, LBN_SELCHANGE, [this] { showIndicator(); });
    for (int id : outputIds)
        onCommand(id, [this] { updateOutputChecks(); });
    for (int id : paramIds)
        onCommand(id, [this] { updateParameterChecks(); });
    onCommand(priceScaleId, [this] { togglePriceScale(); });
}

void TCustomDialog::SetupWindow()
{
    TDialog::SetupWindow();
    for (const auto& entry : definitions_)
        list_->AddString(entry.first);
    // With an empty map there is no entry, and showIndicator then finds no definition and changes
    // nothing.
    list_->SetSelIndex(0);
    showIndicator();
}

bool TCustomDialog::CanClose()
{
    // GetKeyState is negative while the key is down.
    if (GetKeyState(VK_RETURN) < 0)
        return false;
    return TDialog::CanClose();
}

customIndicatorParms* TCustomDialog::selectedDefinition() const
{
    if (list_->GetSelIndex() < 0)
        return nullptr;
    // Looks the definition up by the entry's text, so the list must hold the map's keys exactly.
    return findCustomIndicator(definitions_, list_->GetSelString());
}

void TCustomDialog::showIndicator()
{
    const customIndicatorParms* d = selectedDefinition();
    if (!d)
        return;
    enabled_->SetCheck(checkState(d->enabled));
    sortable_->SetCheck(checkState(d->sortable));
    commandLine_->SetText(d->commandLine);
    name_->SetText(d->name);
    // For a parameter that is off, its default and label are emptied. A later store then reads
    // that empty default as 0.
    for (int k = 0; k < 3; ++k) {
        param_[k]->SetCheck(checkState(d->paramOn[k]));
        if (d->paramOn[k]) {
            showAndEnable(default_[k], std::to_string(d->paramDefault[k]));
            showAndEnable(label_[k], d->paramLabel[k]);
        } else {
            clearAndDisable(default_[k]);
            clearAndDisable(label_[k]);
        }
    }
    for (int k = 0; k < 5; ++k)
        input_[k]->SetCheck(checkState(d->input[k]));
    // The extra boxes are disabled for every definition.
    for (TCheckBox* box : extra_)
        box->EnableWindow(false);
    showOutputs(*d);
    showScaleFields(*d);
}

void TCustomDialog::showOutputs(const customIndicatorParms& d)
{
    output_[0]->EnableWindow(true);
    legend_[0]->EnableWindow(true);
    // Each line is offered only when the one before it is on.
    for (int k = 0; k < 3; ++k) {
        const bool last = k == 2;
        output_[k]->SetCheck(checkState(d.outputOn[k]));
        // The legend of a line that is off is shown empty, though the definition keeps it.
        legend_[k]->SetText(d.outputOn[k] ? d.legend[k] : std::string());
        if (last)
            return;
        if (!d.outputOn[k]) {
            output_[k + 1]->EnableWindow(false);
            legend_[k + 1]->EnableWindow(false);
            return;
        }
        output_[k + 1]->EnableWindow(true);
        legend_[k + 1]->EnableWindow(true);
    }
}

void TCustomDialog::showScaleFields(const customIndicatorParms& d)
{
    priceScale_->SetCheck(checkState(d.usePriceScale));
    if (d.usePriceScale)
        hideOwnScale();
    else
        showOwnScale(d);
}

void TCustomDialog::showOwnScale(const customIndicatorParms& d)
{
    showAndEnable(axisLabel_, d.axisLabel);
    showAndEnable(scaleMin_, scaleText(d.scaleMin));
    showAndEnable(scaleMax_, scaleText(d.scaleMax));
    showAndEnable(scaleIncrement_, scaleText(d.scaleIncrement));
    showScale_->EnableWindow(true);
    showScale_->SetCheck(checkState(d.showScale));
    // Only two stored reference lines fit. Missing ones leave their field empty.
    for (std::size_t k = 0; k < lineAt_.size(); ++k)
        showAndEnable(lineAt_[k], k < d.lineAt.size() ? lineAtText(d.lineAt[k]) : std::string());
}

void TCustomDialog::hideOwnScale()
{
    for (TEdit* edit : {axisLabel_, scaleMin_, scaleMax_, scaleIncrement_, lineAt_[0], lineAt_[1]})
        clearAndDisable(edit);
    showScale_->EnableWindow(false);
}

void TCustomDialog::togglePriceScale()
{
    const customIndicatorParms* d = selectedDefinition();
    if (!d)
        return;
    if (isChecked(priceScale_))
        hideOwnScale();
    else
        showOwnScale(*d); // as stored, not as last typed
}

void TCustomDialog::updateParameterChecks()
{
    for (int k = 0; k < 3; ++k) {
        const bool on = isChecked(param_[k]);
        default_[k]->EnableWindow(on);
        label_[k]->EnableWindow(on);
    }
}

void TCustomDialog::updateOutputChecks()
{
    if (!isChecked(output_[0])) {
        output_[1]->EnableWindow(false);
        legend_[1]->EnableWindow(false);
        return;
    }
    legend_[0]->EnableWindow(true);
    legend_[1]->EnableWindow(true);
    output_[1]->EnableWindow(true);
    const bool second = isChecked(output_[1]);
    output_[2]->EnableWindow(second);
    legend_[2]->EnableWindow(second);
}

bool TCustomDialog::hasCommandLine()
{
    // A command line made only of blanks counts as missing.
    if (!trimBlanks(commandLine_->GetText()).empty())
        return true;
    warn(this, "Please enter the command line of the custom indicator's program.");
    return false;
}

void TCustomDialog::storeIndicator(const std::string& name)
{
    // Returns quietly when the name has no definition; addIndicator creates one first so that this
    // lookup finds it.
    customIndicatorParms* d = findCustomIndicator(definitions_, name);
    if (!d)
        return;
    d->name = name;
    d->enabled = isChecked(enabled_);
    d->sortable = isChecked(sortable_);
    // Stored as the definitions file will read it back.
    d->commandLine = trimBlanks(commandLine_->GetText());
    for (int k = 0; k < 3; ++k) {
        d->paramOn[k] = isChecked(param_[k]);
        // Only four bytes are converted: "12345" stores 1234, and a text that does not start with
        // a number stores 0.
        const std::string defaultText = leading(default_[k]->GetText(), defaultBytes);
        d->paramDefault[k] = static_cast<int>(std::strtol(defaultText.c_str(), nullptr, 10));
        d->paramLabel[k] = label_[k]->GetText();
    }
    for (int k = 0; k < 5; ++k)
        d->input[k] = isChecked(input_[k]);
    // A line counts as on only when its box is both enabled and checked, so a disabled line is
    // stored as off even if it is still checked. A line that is off keeps its old legend.
    for (int k = 2; k >= 0; --k) {
        d->outputOn[k] = output_[k]->IsWindowEnabled() && isChecked(output_[k]);
        if (d->outputOn[k])
            d->legend[k] = legend_[k]->GetText();
    }
    d->usePriceScale = isChecked(priceScale_);
    if (d->usePriceScale)
        return; // the definition keeps its own scale for later
    // Only nine bytes are parsed, so "123.456789" stores 123.45678, and text that does not parse
    // stores 0.
    auto number = [](const TEdit* edit) { return std::strtod(leading(edit->GetText(), numberBytes).c_str(), nullptr); };
    d->scaleMin = number(scaleMin_);
    d->scaleMax = number(scaleMax_);
    d->scaleIncrement = number(scaleIncrement_);
    d->axisLabel = axisLabel_->GetText();
    d->showScale = isChecked(showScale_);
    // Each non-empty field gives one reference line, so emptying a field removes that line.
    d->lineAt.clear();
    for (const TEdit* edit : lineAt_)
        if (!edit->GetText().empty())
            d->lineAt.push_back(number(edit));
}

void TCustomDialog::applyIndicator()
{
    // The selected entry's key names the definition; the name field plays no part.
    if (list_->GetSelIndex() < 0 || !hasCommandLine())
        return;
    storeIndicator(list_->GetSelString());
}

void TCustomDialog::addIndicator()
{
    // Trimmed as the definitions file reader trims names.
    const std::string name = trimBlanks(name_->GetText());
    if (name.empty()) {
        warn(this, "Please enter a name for the custom indicator.");
        return;
    }
    if (!hasCommandLine())
        return;
    // A fresh definition replaces the old one. When the price scale is on, the new definition's
    // own scale fields therefore keep the defaults of customIndicatorParms instead of the old
    // values.
    definitions_[name] = std::make_unique<customIndicatorParms>();
    storeIndicator(name);
    // Adds an entry only for a new name and selects it either way, so a replacement never
    // duplicates an entry.
    if (list_->FindExactString(name) < 0)
        list_->AddString(name);
    list_->SetSelIndex(list_->FindExactString(name));
}

void TCustomDialog::deleteIndicator()
{
    // Delete goes by the typed name, not by the selection. A name that is not in the list changes
    // neither the list nor the map.
    const std::string name = trimBlanks(name_->GetText());
    const int index = list_->FindExactString(name);
    if (index < 0)
        return;
    list_->DeleteString(index);
    definitions_.erase(name);
}
