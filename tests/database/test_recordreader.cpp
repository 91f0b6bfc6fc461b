// The ranking's record reader against the text stream the other readers use:
// the same line at every offset of files with damaged and unusual records,
// and the same numbers from fields read in place as from strtod.

#include "database/dbfiles.h"
#include "database/recordreader.h"
#include "database/records.h"
#include "database/splitfields.h"
#include "dbfixture.h"
#include "platform/base/textfile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

class RecordReaderTest : public dbtest::DatabaseTest {};

TEST_F(RecordReaderTest, GivesTheStreamsLineAtEveryOffset)
{
    const std::string longLine(700, '7'); // longer than a read of one record, and than several
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"stored records", dbtest::record("20240102,AB,1,2,0.5,1.5,100") + dbtest::record("20240103,AB,2,3,1,2,200")},
        {"blank lines and a lone CR", "\r\n\r\n  20240102,AB,1\r2,3\r\n\n\nlast"},
        {"a CR before a CR LF", "a,b\r\r\nc\r"},
        {"a long line between records", dbtest::record("20240102,AB,1,2,0.5,1.5,100") + longLine + "\r\n" +
                                            dbtest::record("20240103,AB,2,3,1,2,200")},
        {"only white space", std::string(300, ' ') + "\r\n\t \r\n"},
        {"empty", ""},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        kestrova::test::writeBytes(this->file("x.nxt"), file.bytes);
        RecordReader reader(this->file("x.nxt"));
        platform::TextIfstream stream(this->file("x.nxt"));
        ASSERT_TRUE(reader.isOpen());
        std::string expected;
        // Offset 1 is the stored form of offset 0; both readers take offsets as seeks here.
        for (FileOffset offset = 0; offset <= static_cast<FileOffset>(file.bytes.size()) + 2; ++offset) {
            stream.clear();
            stream.seekg(offset);
            platform::readLineOrLast(stream, expected);
            ASSERT_EQ(reader.lineAt(offset), expected) << "offset " << offset;
            // A first read takes the small block of a far-off record.
            ASSERT_EQ(RecordReader(this->file("x.nxt")).lineAt(offset), expected) << "offset " << offset;
        }
        // Backwards, so that the blocks are read in the other order too.
        for (FileOffset offset = static_cast<FileOffset>(file.bytes.size()); offset >= 0; --offset) {
            stream.clear();
            stream.seekg(offset);
            platform::readLineOrLast(stream, expected);
            ASSERT_EQ(reader.lineAt(offset), expected) << "offset " << offset;
        }
    }
}

// A file appended day by day, read symbol after symbol over every day: each
// day's records are come back to for the next symbol, through small and
// large blocks alike.
TEST_F(RecordReaderTest, ReadsSymbolAfterSymbolOverDaysAppendedSideBySide)
{
    constexpr int days = 30;
    constexpr int symbols = 400;
    const auto text = [](int day, int symbol) {
        return "2024" + std::to_string(1000 + day) + ",S" + std::to_string(symbol) + ",1,2,0.5,1.5," +
               std::to_string(100 + day * symbols + symbol);
    };
    std::string bytes;
    for (int day = 0; day < days; ++day)
        for (int symbol = 0; symbol < symbols; ++symbol)
            bytes += dbtest::record(text(day, symbol));
    kestrova::test::writeBytes(file("x.nxt"), bytes);
    RecordReader reader(file("x.nxt"));
    for (int symbol = 0; symbol < symbols; ++symbol)
        for (int day = 0; day < days; ++day) {
            const auto offset = static_cast<FileOffset>(day * symbols + symbol) * dbfile::kRecordSize;
            ASSERT_EQ(reader.lineAt(offset), text(day, symbol)) << "day " << day << ", symbol " << symbol;
        }
}

TEST_F(RecordReaderTest, AMissingFileIsNotOpenAndReadsNothing)
{
    RecordReader reader(file("none.nxt"));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.lineAt(0), "");
}

TEST(RecordFields, NumbersReadInPlaceAreStrtodsNumbers)
{
    for (const char* text : {"12.5", "-0", "0.1", "5.", ".", "-", "1.2.3", "1e5", "+3", " 7", "12abc", "", ".5", "-.25", "inf", "0x1p3",
                             "123456789012345678901234567890", "1e400", "4.9e-324", "99.999999999999999999"}) {
        SCOPED_TRACE(text);
        const double expected = std::strtod(text, nullptr);
        const double got = dbfile::parseNumber(std::string_view(text));
        EXPECT_TRUE(got == expected || (got != got && expected != expected)) << got << " against " << expected;
        EXPECT_EQ(std::signbit(got), std::signbit(expected));
    }
    // Plain decimals of every length around the 15 digits read without strtod,
    // the point anywhere, with and without a minus.
    std::uint64_t seed = 12345;
    for (int digits = 1; digits <= 18; ++digits) {
        for (int point = 0; point <= digits; ++point) {
            for (int draw = 0; draw < 40; ++draw) {
                std::string text = draw % 2 == 0 ? "" : "-";
                for (int i = 0; i < digits; ++i) {
                    if (i == point && point > 0)
                        text += '.';
                    seed = seed * 6364136223846793005u + 1442695040888963407u;
                    text += static_cast<char>('0' + (seed >> 33) % 10);
                }
                ASSERT_EQ(dbfile::parseNumber(std::string_view(text)), std::strtod(text.c_str(), nullptr)) << text;
            }
        }
    }
    for (const char* text : {"20240102", "-5", " 7", "", "12x", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(dbfile::parseOffset(std::string_view(text)), std::strtoll(text, nullptr, 10));
    }
}

TEST(RecordFields, ViewsSplitAsTheStoredFieldsAre)
{
    // Loadable: seven fields and a volume of at least 1.
    const struct {
        const char* line;
        bool loadable;
    } cases[] = {{"20240102,AB,1,2,0.5,1.5,100", true}, {"20240102,AB,1,2,0.5,1.5,0.5", false},
                 {",,a,,b,", false},                    {"a,b,c,d,e,f,g,h", false},
                 {"", false},                           {",,,,", false},
                 {"x", false}};
    for (const auto& [line, loadable] : cases) {
        SCOPED_TRACE(line);
        const std::vector<std::string> fields = splitFields(line, ",");
        const RecordFieldViews views = recordFieldViews(line);
        ASSERT_EQ(views.count, static_cast<int>(fields.size()));
        for (std::size_t i = 0; i < fields.size() && i < views.field.size(); ++i)
            EXPECT_EQ(views.field[i], fields[i]);
        EXPECT_EQ(views.isLoadable(), loadable);
    }
}

} // namespace
