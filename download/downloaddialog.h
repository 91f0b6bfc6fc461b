#pragma once
// What the Portfolio Update and Get History dialogs share: the source, filter
// and URL controls filled from the definition files, the choice of a source,
// the recording of the chosen source, and one download (requests into a raw
// file, then its conversion into the quote file the caller imports).

#include "download/filter.h"
#include "download/filterlist.h"
#include "download/httprequest.h"
#include "download/sourcelist.h"
#include "platform/ui/dialog.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

class TComboBox;
class TEdit;

class TDownloadDialog : public TDialog {
public:
    // The value the dialog ended with: IDOK once a page was downloaded and
    // converted into the quote file (unless every line converted is too long
    // to be stored), IDCANCEL otherwise.
    int endResult() const { return modalResult(); }

    void loadChoices(const std::string& sourceFile);
    void selectSource();
    // Ends the dialog; while a download runs, stops it first (the dialog then
    // ends as after a failed download, without a message).
    void cancel();
    void EvClose() override { cancel(); }

protected:
    // Control ids the two layouts share.
    static constexpr int updateId = 101, sourceId = 102, urlId = 103, filterId = 104;

    TDownloadDialog(TWindow* parent, int resourceId, std::string sourceFile, UINT urlLimit);
    void SetupWindow() override;

    struct Choice {
        std::string source;
        std::string filter;
        std::string url;
    };
    // The source, filter and URL shown (at most urlChars of the URL), recorded
    // as the current source in the sources file; nothing, after telling the
    // user, when a name or the URL could not be stored whole.
    std::optional<Choice> recordChoice(std::size_t urlChars);
    // Runs requests to host (each one appending a reply to the raw file;
    // false when it failed) under the wait cursor, the dialog painting and its
    // Cancel working meanwhile, then converts the raw file into outputFile,
    // telling the user of converted lines too long to be stored. 0 on
    // success; -1, after telling the user (unless they cancelled), otherwise,
    // also when every converted line is too long (there is nothing to import).
    using Requests = std::function<bool(std::ostream& raw, RequestWatch& watch)>;
    int download(const Filter& filter, const std::string& host, const std::string& rawFile,
                 const std::string& outputFile, const Requests& requests);
    bool downloading() const { return downloading_; }

    TEdit* urlEdit;
    TComboBox* sourceCombo;
    TComboBox* filterCombo;
    FilterList filters;
    SourceList sources;

private:
    std::string sourceFile_;
    bool downloading_ = false;
    bool cancelRequested_ = false;
};
