#include "indicators/customcommand.h"

#include "indicators/customdialog.h"
#include "indicators/customfile.h"
#include "indicators/customindicator.h"
#include "platform/base/plainfile.h"
#include "platform/base/uiservices.h"

#include <set>

std::string customIndicatorsPath(const customIndicatorHost& host)
{
    return host.programDirectory() + customIndicatorsFileName;
}

namespace {

// Reads the definitions file into `definitions`, telling the user when
// something that is no plain file stands in its place.
void readTellingRefusal(customIndicatorHost& host, customIndicatorMap& definitions)
{
    const std::string path = customIndicatorsPath(host);
    std::string why;
    readCustomIndicators(path, definitions, &why);
    platform::tellReadRefusal(host.dialogParent(), path, customIndicatorsFileName, why, "Indicator Error");
}

} // namespace

void loadCustomIndicators(customIndicatorHost& host)
{
    readTellingRefusal(host, host.customIndicators());
}

void editCustomIndicators(customIndicatorHost& host)
{
    customIndicatorMap& definitions = host.customIndicators();

    // The custom names leave the indicator list while they are edited.
    std::set<std::string> names;
    for (const auto& entry : definitions) {
        names.insert(entry.first);
        const int index = host.findIndicatorEntry(entry.first);
        if (index >= 0)
            host.deleteIndicatorEntry(index);
    }

    // The dialog may free definitions: nothing may point to them meanwhile.
    host.customIndicatorInstance().attachParms(nullptr);
    TCustomDialog dialog(host.dialogParent(), definitions);
    const int result = dialog.Execute();
    const std::string path = customIndicatorsPath(host);
    if (result == IDOK) {
        if (const platform::Rewrite written = writeCustomIndicators(path, definitions); !written)
            MessageBox(host.dialogParent(), written.cannotWrite(path) + ". The custom indicators were not saved.",
                       "Indicator Error", MB_OK | MB_ICONWARNING);
    } else {
        definitions.clear();
        readTellingRefusal(host, definitions);
    }
    dialog.Destroy();

    // Names taken out above that no longer belong to an enabled definition
    // give the list back its built-in indicator of that name, if it is on.
    for (const auto& entry : definitions)
        names.insert(entry.first);
    for (const std::string& name : names) {
        const bool offered = isActiveCustomIndicator(definitions, name) || host.isIndicatorMenuItemChecked(name);
        if (offered && host.findIndicatorEntry(name) < 0)
            host.addIndicatorEntry(name);
    }

    const std::string selected = host.selectedIndicatorEntry();
    host.customIndicatorInstance().attachParms(isActiveCustomIndicator(definitions, selected)
                                                   ? findCustomIndicator(definitions, selected)
                                                   : nullptr);
    host.indicatorChanged();
}
