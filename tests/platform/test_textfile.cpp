/*
 * Checks the text streams that write each line end as CR LF and read CR LF back as a line end,
 * while tellp, tellg and seekg count raw byte offsets in the file. The tests cover a CR LF split
 * across a block boundary, appending and rewriting in place, and refusing anything but a plain
 * file. They also cover the line readers that skip blank lines and seeking back to any told
 * offset.
 */
#include "platform/base/textfile.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

using kestrova::test::readBytes;
using kestrova::test::TempDir;
using kestrova::test::writeBytes;

TEST(TextFile, WritingTurnsLineEndsIntoCrLfAndTellsRawOffsets)
{
    TempDir dir;
    platform::TextOfstream out(dir.file("a.txt"));
    out << "one\n";
    // "one\n" goes out as five bytes, and tellp counts those raw bytes, not the four characters
    // given.
    EXPECT_EQ(out.tellp(), 5);
    out << "two\nthree";
    // "two\nthree" becomes ten bytes on disk, so the position is 5 + 10 = 15.
    EXPECT_EQ(out.tellp(), 15);
    out.close();
    EXPECT_EQ(readBytes(dir.file("a.txt")), "one\r\ntwo\r\nthree");
}

TEST(TextFile, ReadingDropsTheCrOfCrLfOnlyAndSeeksRawOffsets)
{
    TempDir dir;
    writeBytes(dir.file("a.txt"), "ab\r\ncd\nx\ry\r\nlast");
    platform::TextIfstream in(dir.file("a.txt"));
    std::string line;
    std::vector<std::pair<std::string, std::streamoff>> seen;
    for (;;) {
        const std::streamoff at = in.tellg();
        if (!std::getline(in, line))
            break;
        seen.emplace_back(line, at);
    }
    // The offsets trace the raw bytes: ab CR LF fills 0 to 3, cd LF fills 4 to 6, and x CR y CR LF
    // fills 7 to 11, so last starts at 12. The lone CR inside x\ry stays in the line.
    const std::vector<std::pair<std::string, std::streamoff>> expected{
        {"ab", 0}, {"cd", 4}, {"x\ry", 7}, {"last", 12}};
    EXPECT_EQ(seen, expected);

    // The getline that failed at the end left eof and fail set; without clearing them the seeks
    // below would do nothing.
    in.clear();
    in.seekg(7);
    std::getline(in, line);
    EXPECT_EQ(line, "x\ry");
    // Four bytes back from the end is offset 12, the start of last.
    in.seekg(-4, std::ios::end);
    std::getline(in, line);
    EXPECT_EQ(line, "last");
}

TEST(TextFile, CrLfSplitAcrossBlocksIsStillOneLineEnd)
{
    TempDir dir;
    // Lines of 65535 characters put a CR exactly at the end of a 64 KiB block.
    const std::string longLine(65535, 'a');
    // Each long line plus its CR fills 65536 bytes, so the LF of the first line end opens the next
    // block.
    writeBytes(dir.file("a.txt"), longLine + "\r\n" + longLine + "\r\nend\r\n");
    platform::TextIfstream in(dir.file("a.txt"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, longLine);
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, longLine);
    // Two lines, each of 65535 characters plus two line-end bytes, end at 131074.
    EXPECT_EQ(in.tellg(), 2 * 65537);
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "end");
}

TEST(TextFile, AppendAndRewriteInPlace)
{
    TempDir dir;
    writeBytes(dir.file("a.txt"), "1111\r\n2222\r\n");
    {
        platform::TextOfstream out(dir.file("a.txt"), std::ios::out | std::ios::app);
        // Opened for append, the stream starts at the file's end, 12 bytes in.
        EXPECT_EQ(out.tellp(), 12);
        out << "3333\n";
    }
    {
        platform::TextFstream io(dir.file("a.txt"));
        ASSERT_TRUE(io.is_open());
        // Offset 6 is the start of 2222; "xxxx\n" becomes six bytes, the same length as 2222 CR
        // LF, so nothing after it moves.
        io.seekp(6);
        io << "xxxx\n";
        io.seekg(0);
        std::string line;
        std::getline(io, line);
        EXPECT_EQ(line, "1111");
        io.seekp(0, std::ios::end);
        // "3333\n" was appended as six bytes, so the end is at 18.
        EXPECT_EQ(io.tellp(), 18);
    }
    EXPECT_EQ(readBytes(dir.file("a.txt")), "1111\r\nxxxx\r\n3333\r\n");
}

TEST(TextFile, OpeningAMissingFileFails)
{
    TempDir dir;
    platform::TextIfstream in(dir.file("missing.txt"));
    EXPECT_FALSE(in.is_open());
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(in.refusal(), ""); // nothing there is no refusal to tell
    platform::TextFstream io(dir.file("missing.txt"));
    EXPECT_FALSE(io.is_open());
}

// A FIFO would hold an open until some writer came, and a device may never
// end: neither is taken for a file, named or at the end of a link.
TEST(TextFile, OnlyAPlainFileOpensAndNothingElseWaits)
{
    TempDir dir;
    const std::string fifo = dir.file("settings.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string linkToFifo = dir.file("tickincr.ini"), linkToDevice = dir.file("annot.ini");
    ASSERT_EQ(::symlink(fifo.c_str(), linkToFifo.c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", linkToDevice.c_str()), 0);
    // The folder itself is tried too, alongside the FIFO and the links to a FIFO and to a device.
    for (const std::string& path : {fifo, linkToFifo, linkToDevice, dir.path().string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(platform::TextIfstream(path).is_open());
        EXPECT_FALSE(platform::TextFstream(path).is_open());
        EXPECT_FALSE(platform::TextOfstream(path, std::ios::app).is_open());
    }
    // lstat confirms the FIFO is still there and still a FIFO, so none of the opens replaced it.
    struct stat status {};
    ASSERT_EQ(::lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(TextFile, ReadLineSkipsBlankLinesAndReportsAnUnterminatedLastLine)
{
    TempDir dir;
    // Blank lines are skipped and leading spaces dropped. Last has no line end, so readLine fills
    // it in but returns false, while readLineOrLast returns true for it as well.
    writeBytes(dir.file("a.txt"), "\r\n\r\n  first\r\nsecond\r\n\r\nlast");
    platform::TextIfstream in(dir.file("a.txt"));
    std::string line;
    EXPECT_TRUE(platform::readLine(in, line));
    EXPECT_EQ(line, "first");
    EXPECT_TRUE(platform::readLine(in, line));
    EXPECT_EQ(line, "second");
    EXPECT_FALSE(platform::readLine(in, line));
    EXPECT_EQ(line, "last");

    platform::TextIfstream again(dir.file("a.txt"));
    std::vector<std::string> all;
    while (platform::readLineOrLast(again, line))
        all.push_back(line);
    EXPECT_EQ(all, (std::vector<std::string>{"first", "second", "last"}));
}

TEST(TextFile, SeekingBackToAnyToldOffsetReadsThatLineAgain)
{
    TempDir dir;
    std::string bytes;
    std::vector<std::string> lines;
    // Line lengths cycle through 37 values and every third line ends in LF alone, so line starts
    // fall at irregular offsets.
    for (int i = 0; i < 3000; ++i) {
        lines.push_back(std::string(static_cast<std::size_t>(i % 37), 'x') + std::to_string(i));
        bytes += lines.back() + (i % 3 == 0 ? "\n" : "\r\n"); // mixed line ends
    }
    writeBytes(dir.file("a.txt"), bytes);
    platform::TextIfstream in(dir.file("a.txt"));
    std::vector<std::streamoff> offsets;
    std::string line;
    for (;;) {
        offsets.push_back(in.tellg());
        if (!std::getline(in, line))
            break;
    }
    // The last offset was taken before the getline that failed at the end of the file, so it is
    // dropped.
    offsets.pop_back();
    ASSERT_EQ(offsets.size(), lines.size());
    in.clear();
    // Lines are read back from last to first, so every seek goes backwards.
    for (std::size_t i = lines.size(); i-- > 0;) {
        in.seekg(offsets[i]);
        ASSERT_TRUE(std::getline(in, line));
        ASSERT_EQ(line, lines[i]) << i;
        // After a line is read, tellg stands at the next line's start, or at the file size after
        // the last line.
        ASSERT_EQ(in.tellg(), i + 1 < offsets.size() ? offsets[i + 1] : std::streamoff(bytes.size()));
    }
}
