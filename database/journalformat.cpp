#include "database/journalformat.h"

#include "database/journal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace journalformat {

namespace {

constexpr std::string_view kHeader = "KESTROVA ROLLBACK JOURNAL 2\n";
// The earlier layout, the same but for naming each file by its own name (so
// one with a blank cannot be read back); a change an earlier build left
// unfinished is still undone.
constexpr std::string_view kFirstHeader = "KESTROVA ROLLBACK JOURNAL 1\n";

// The files a journal may name, by the names it gives them.
constexpr std::array<std::string_view, 3> kFileNames = {"nxt", "idx", "fdx"};
using FileNames = std::array<std::string, kFileNames.size()>;

std::uint64_t fnv1a(std::string_view data)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : data) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hex16(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// The blank-separated fields of a line; the caller checks their number.
std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    for (;;) {
        const auto blank = line.find(' ', at);
        fields.push_back(line.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at));
        if (blank == std::string_view::npos)
            return fields;
        at = blank + 1;
    }
}

// A number written by encode: decimal digits, "-1" only where allowed.
std::optional<FileOffset> numberOf(std::string_view text, bool minusOneAllowed = false)
{
    if (minusOneAllowed && text == "-1")
        return -1;
    FileOffset value = 0;
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::size_t> fileNamed(const FileNames& names, std::string_view name)
{
    for (std::size_t file = 0; file < names.size(); ++file)
        if (names[file] == name)
            return file;
    return std::nullopt;
}

Reading damaged(std::string reason) { return {Reading::State::Damaged, {}, std::move(reason)}; }

// The body of a complete journal (between its header and its end line), read
// line by line once; damaged when a line breaks the layout.
Reading decodeBody(std::string_view body, std::size_t regionCount, const FileNames& names)
{
    Reading reading{Reading::State::Complete, {}, {}};
    Journal& contents = reading.contents;
    std::array<bool, kFileNames.size()> named{};
    std::size_t regions = 0;
    std::size_t at = 0;
    while (at < body.size()) {
        const auto stop = body.find('\n', at);
        const auto fields = fieldsOf(body.substr(at, stop - at));
        at = stop + 1;
        const auto file = fields.size() >= 2 ? fileNamed(names, fields[1]) : std::nullopt;
        if (fields[0] == "file" && fields.size() == 3) {
            const auto length = numberOf(fields[2], true);
            if (!file || named[*file] || !length)
                return damaged("it names a file that is not one of the database's own, or one twice");
            named[*file] = true;
            contents.files.push_back({*file, *length, {}});
        } else if (fields[0] == "rename" && fields.size() == 2) {
            if (!file || named[*file])
                return damaged("it names a file that is not one of the database's own, or one twice");
            named[*file] = true;
            contents.renames.push_back(*file);
        } else if (fields[0] == "region" && fields.size() == 4) {
            const auto index = numberOf(fields[1]);
            const auto offset = numberOf(fields[2]);
            const auto length = numberOf(fields[3]);
            if (!index || !offset || !length || static_cast<std::size_t>(*index) >= contents.files.size())
                return damaged("a region names no file of it");
            OldFile& old = contents.files[static_cast<std::size_t>(*index)];
            const FileOffset lastEnd = old.regions.empty() ? 0
                                                           : old.regions.back().first +
                                                                 static_cast<FileOffset>(old.regions.back().second.size());
            if (*length > old.length - *offset || *offset < lastEnd ||
                static_cast<std::size_t>(*length) >= body.size() - at || body[at + static_cast<std::size_t>(*length)] != '\n')
                return damaged("a region lies outside the file it names");
            old.regions.emplace_back(*offset, std::string(body.substr(at, static_cast<std::size_t>(*length))));
            at += static_cast<std::size_t>(*length) + 1;
            ++regions;
        } else {
            return damaged("it holds a line this program does not write");
        }
    }
    if (regions != regionCount || (!contents.files.empty() && !contents.renames.empty()))
        return damaged("its parts do not agree");
    return reading;
}

Reading decode(std::string_view journal, const std::string& nxtPath)
{
    // The end line comes last and its checksum covers every byte before it: a
    // journal without both was cut short while it was written (a torn write
    // may leave anything in it, even where the header should be).
    const auto endLine = journal.rfind("\nend ");
    if (endLine == std::string_view::npos || journal.back() != '\n')
        return {Reading::State::CutShort, {}, {}};
    const auto end = fieldsOf(journal.substr(endLine + 1, journal.size() - endLine - 2));
    const auto regionCount = end.size() == 3 ? numberOf(end[1]) : std::nullopt;
    if (!regionCount || end[2] != hex16(fnv1a(journal.substr(0, endLine + 1))))
        return {Reading::State::CutShort, {}, {}};
    FileNames names;
    if (journal.substr(0, kHeader.size()) == kHeader) {
        std::copy(kFileNames.begin(), kFileNames.end(), names.begin());
    } else if (journal.substr(0, kFirstHeader.size()) == kFirstHeader) {
        for (std::size_t file = 0; file < names.size(); ++file) {
            const std::string path = filePath(nxtPath, file);
            names[file] = path.substr(dbfile::folderOf(path).size());
        }
    } else {
        return damaged("it is not a journal of this program");
    }
    static_assert(kHeader.size() == kFirstHeader.size());
    if (endLine + 1 < kHeader.size())
        return damaged("it is not a journal of this program");
    return decodeBody(journal.substr(kHeader.size(), endLine + 1 - kHeader.size()),
                      static_cast<std::size_t>(*regionCount), names);
}

// The size of a database file, 0 when it is missing; nothing for what is no regular file.
std::optional<FileOffset> sizeOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? std::optional<FileOffset>(0) : std::nullopt;
    return S_ISREG(status.st_mode) ? std::optional<FileOffset>(status.st_size) : std::nullopt;
}

// Whether a complete journal fits the files it names as they are now: every
// byte a file had beyond its present end is in the journal, and every new file
// to put in place is there (or already in place).
Reading fitted(Reading reading, const std::string& nxtPath)
{
    for (const auto& old : reading.contents.files) {
        const auto size = sizeOf(filePath(nxtPath, old.file));
        if (!size)
            return damaged("it names a database file that is not a regular file");
        FileOffset restored = *size;
        for (const auto& [offset, bytes] : old.regions)
            if (offset <= restored)
                restored = std::max(restored, offset + static_cast<FileOffset>(bytes.size()));
        if (restored < old.length)
            return damaged("it gives a file a length its regions do not fill");
    }
    for (const auto file : reading.contents.renames) {
        const std::string path = filePath(nxtPath, file);
        if (!existsAsFile(dbfile::newFilePath(path)) && !existsAsFile(path))
            return damaged("a new file it puts in place is missing");
    }
    return reading;
}

// The most a journal of the database can hold: each byte of its files as they
// are now saved at most once, as many again cut from their ends, the lines
// around the regions (less than the 56 bytes of a record each), and room for
// the few other lines.
FileOffset longestJournal(const std::string& nxtPath)
{
    FileOffset files = 0;
    for (std::size_t file = 0; file < kFileNames.size(); ++file)
        files += sizeOf(filePath(nxtPath, file)).value_or(0);
    return 4 * files + (1 << 20);
}

// Reads the open journal `fd`, checking its kind and size before its bytes.
Reading readJournalFile(int fd, const std::string& nxtPath)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return {Reading::State::Unreadable, {}, std::strerror(errno)};
    if (!S_ISREG(status.st_mode))
        return damaged("it is not a regular file");
    if (status.st_size > longestJournal(nxtPath))
        return damaged("it is longer than any change to the database can make it");
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {Reading::State::Unreadable, {}, std::strerror(errno)};
        if (got == 0)
            break; // cut meanwhile: what is there is read
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    Reading reading = decode(bytes, nxtPath);
    return reading.state == Reading::State::Complete ? fitted(std::move(reading), nxtPath) : reading;
}

} // namespace

std::string filePath(const std::string& nxtPath, std::size_t file)
{
    return file == 0 ? nxtPath : file == 1 ? dbfile::indexPath(nxtPath) : dbfile::fullIndexPath(nxtPath);
}

std::optional<std::size_t> fileNumber(const std::string& nxtPath, const std::string& path)
{
    for (std::size_t file = 0; file < kFileNames.size(); ++file)
        if (filePath(nxtPath, file) == path)
            return file;
    return std::nullopt;
}

bool existsAsFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string encode(const Journal& contents)
{
    std::string journal(kHeader);
    std::size_t regions = 0;
    for (const auto& old : contents.files)
        journal += "file " + std::string(kFileNames[old.file]) + " " + std::to_string(old.length) + "\n";
    for (const auto file : contents.renames)
        journal += "rename " + std::string(kFileNames[file]) + "\n";
    for (std::size_t i = 0; i < contents.files.size(); ++i)
        for (const auto& [offset, bytes] : contents.files[i].regions) {
            journal += "region " + std::to_string(i) + " " + std::to_string(offset) + " " +
                       std::to_string(bytes.size()) + "\n";
            journal += bytes;
            journal += '\n';
            ++regions;
        }
    journal += "end " + std::to_string(regions) + " " + hex16(fnv1a(journal)) + "\n";
    return journal;
}

Reading readJournal(const std::string& nxtPath)
{
    // Not blocking: a FIFO of that name must not hang the open.
    const int fd = ::open(dbfile::journalPath(nxtPath).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        return errno == ELOOP ? damaged("it is not a regular file")
                              : Reading{Reading::State::Unreadable, {}, std::strerror(errno)};
    }
    Reading reading = readJournalFile(fd, nxtPath);
    ::close(fd);
    return reading;
}

} // namespace journalformat
