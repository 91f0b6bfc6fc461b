#pragma once
// portfolioRegistry: the portfolios the user has registered, each a name bound
// to a portfolio file (one symbol per line) and a quote database, and the file
// formats of both: the registry "portfolios.ini" (the current portfolio's
// name, then one "name,portfolio file,database" line per portfolio) and the
// portfolio file. Names compare as bytes and list in byte order. What a file
// holds is read leniently and written back as it was read; neither writer
// ever puts a field or a symbol that would split its line.

#include "platform/base/plainfile.h"
#include "platform/base/replacefile.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class portfolioRegistry {
public:
    static constexpr const char* fileName = "portfolios.ini";

    struct portfolio {
        std::string file;     // its portfolio file
        std::string database; // its record file (".nxt")
    };

    // Reads the registry file (under the plain-file rule): its registrations
    // are added (a later line for a name wins; a line starting with "," or
    // without exactly three fields is skipped; a last line without a line end
    // counts like any other). The first line (the current name; empty when
    // the first line read is a registration), or nothing when the file is
    // missing or was refused; lastRead() then says why.
    std::optional<std::string> read(const std::string& path);
    // Rewrites the registry file whole: current, then every named portfolio.
    // Refused, and the file left as it is, when the plain-file rule refuses it.
    platform::Rewrite write(const std::string& path, const std::string& current) const;
    // How the last read went: a refusal is told by the caller.
    const platform::FileRead& lastRead() const { return lastRead_; }

    void add(const std::string& name, const portfolio& entry) { entries_[name] = entry; }
    void remove(const std::string& name) { entries_.erase(name); }
    bool contains(const std::string& name) const { return entries_.count(name) != 0; }
    // The entry of name; an empty one when it is not registered.
    portfolio find(const std::string& name) const;
    // The registered names but the empty one (which is never written or listed).
    std::vector<std::string> names() const;

    // Whether a name or path can stand in a registration line: a comma or a
    // line end would split it. Any other byte (a tab, say) is kept.
    static bool fitsRegistryLine(const std::string& field);
    // Whether a symbol can stand on a line of a portfolio file: not empty, no
    // blank, no line end. Its length is the user's limit when typing, never
    // the file's: a longer line a file holds is kept.
    static bool fitsSymbolLine(const std::string& symbol);

    // What a portfolio file holds besides its symbols, kept so that it is
    // written back at the next Save as it was read.
    struct fileExtras {
        bool byteOrderMark = false; // the file starts with a UTF-8 byte-order mark
        // Each line that is no symbol line (it holds a blank), after the
        // symbol line it followed in the file ("" before the first one).
        std::vector<std::pair<std::string, std::string>> otherLines;
        bool lastLineEnded = true;
    };
    struct fileContents {
        std::vector<std::string> symbols; // in byte order, each once
        fileExtras extras;
        platform::FileRead read; // how the reading went; a refusal is told by the caller
    };

    // Reads a portfolio file under the plain-file rule: the symbols are its
    // lines (ended by CR LF, LF or a lone CR; white space before one skipped;
    // a last line without a line end counts) that are not empty and hold no
    // blank. A byte-order mark at its start is no part of the first line. A
    // file that is missing or refused gives none.
    static fileContents readSymbols(const std::string& path);
    // Rewrites a portfolio file whole with the symbols in the given order,
    // each under a CR LF, and with what `extras` kept of the file read; a
    // symbol that does not fit a symbol line (which the reader would drop)
    // is left out: callers tell the user.
    static platform::Rewrite writeSymbols(const std::string& path, const std::vector<std::string>& symbols,
                                          const fileExtras& extras);
    // A new portfolio file, nothing kept of an earlier one.
    static platform::Rewrite writeSymbols(const std::string& path, const std::vector<std::string>& symbols)
    {
        return writeSymbols(path, symbols, fileExtras());
    }

private:
    std::map<std::string, portfolio> entries_;
    platform::FileRead lastRead_ = platform::FileRead::missing();
};
