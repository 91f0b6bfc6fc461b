// The reads of a history load: record slots gathered in stretches hold the
// file's bytes whatever the layout of the entries, and a slot read in one pass
// gives what its line gives when split into fields, or is left to that reading.

#include "database/recordreader.h"
#include "database/records.h"
#include "database/recordslots.h"
#include "dbfixture.h"

#include <algorithm>
#include <numeric>

namespace {

class RecordSlotsTest : public dbtest::DatabaseTest {};

// Each index gives distinct text, so a slot holding a neighbour's bytes fails the comparison;
// slotText(5) is "20241005,AB,5,2,1,1.5,100".
std::string slotText(int index)
{
    return "2024" + std::to_string(1000 + index) + ",AB," + std::to_string(index) + ",2,1,1.5,100";
}

TEST_F(RecordSlotsTest, HoldEveryEntrysSlotAsStoredInAnyLayout)
{
    // 300 records, then a record cut short by the end of the file.
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += dbtest::record(slotText(i));
    // Only the first 30 bytes of record 300 are written, so that record starts inside the file but
    // cannot be whole, and its slot must come back empty.
    bytes += dbtest::record(slotText(300)).substr(0, 30);
    kestrova::test::writeBytes(file("x.nxt"), bytes);
    const auto size = static_cast<FileOffset>(bytes.size());

    std::vector<int> everyRecord(300);
    std::iota(everyRecord.begin(), everyRecord.end(), 0);
    std::vector<int> backwards(everyRecord.rbegin(), everyRecord.rend());
    std::vector<int> mixed = everyRecord;
    // The rotation runs 150..299 and then 0..149, and the swap moves records 3 and 250 out of
    // place, so neither half stays a clean run.
    std::rotate(mixed.begin(), mixed.begin() + 150, mixed.end());
    std::swap(mixed[3], mixed[250]);
    const struct {
        const char* what;
        std::vector<int> records;
    } layouts[] = {
        {"together", everyRecord},
        {"newest first", backwards},
        {"every other", {0, 2, 4, 6, 8, 10, 12}},
        {"a few dozen records apart", {0, 20, 40, 41, 80}},
        {"farther apart than a read takes in", {0, 100, 200, 201, 299}},
        {"in no order", mixed},
        {"the same record twice", {5, 5, 4}},
        {"the cut record last", {298, 299, 300}},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        DatedOffsets entries;
        // Each record's byte offset goes in through fullIndexForm, and the checks below turn it
        // back with seekForm, so each slot is asked for at the offset where the record really
        // starts.
        for (const int record : layout.records)
            entries.emplace_back("20240101", dbfile::fullIndexForm(record * dbfile::kRecordSize));
        // Offsets where no record starts, outside the file, and 1 for the record at 0.
        for (const FileOffset odd : {FileOffset{57}, size + 10, FileOffset{300 * 56 + 560}, FileOffset{1}})
            entries.emplace_back("20240101", odd);
        // The slots are gathered once from every entry of the layout, odd ones included, and
        // size() must report the whole file whatever entries were given.
        const RecordSlots slots(file("x.nxt"), entries);
        ASSERT_TRUE(slots.isOpen());
        EXPECT_EQ(slots.size(), size);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const FileOffset start = dbfile::seekForm(entries[i].second);
            // A slot is expected only for a record start inside the file whose full record fits.
            // Offset 57 fails the first test. Record 300, starting at 16800 in a 16830-byte file,
            // fails the second. Both must give an empty string.
            const bool whole = dbfile::isRecordStartWithin(start, size) && start + dbfile::kRecordSize <= size;
            const std::string expected =
                whole ? bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(dbfile::kRecordSize))
                      : std::string();
            // Lookups go by seek offset, not by the form the entry was stored in, and a duplicated
            // entry still gives its record's bytes.
            ASSERT_EQ(slots.slot(start), expected) << "entry " << i << " at " << entries[i].second;
        }
    }
}

// Offset 299 goes in plain and offset 0 in full-index form, and both slots come back. Record 150
// is about 150 records from each entry: the file holds it whole, yet no stretch gathered around an
// entry reaches it, so its slot is empty.
TEST_F(RecordSlotsTest, ASlotFarFromEveryEntryIsNotRead)
{
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += dbtest::record(slotText(i));
    kestrova::test::writeBytes(file("x.nxt"), bytes);
    // The cast comes before the multiply, so the offset is computed in FileOffset.
    const auto at = [](int record) { return static_cast<FileOffset>(record) * dbfile::kRecordSize; };
    const RecordSlots slots(file("x.nxt"), std::vector<FileOffset>{at(299), dbfile::fullIndexForm(at(0))});
    EXPECT_EQ(slots.slot(at(0)), dbtest::record(slotText(0)));
    EXPECT_EQ(slots.slot(at(299)), dbtest::record(slotText(299)));
    EXPECT_EQ(slots.slot(at(150)), "");
}

TEST_F(RecordSlotsTest, AMissingFileIsNotOpenAndHoldsNoSlot)
{
    // The entry names offset 0, yet a file that could not be opened reports size 0 and gives an
    // empty slot.
    const RecordSlots slots(file("none.nxt"), {{"20240101", 0}});
    EXPECT_FALSE(slots.isOpen());
    EXPECT_EQ(slots.size(), 0);
    EXPECT_EQ(slots.slot(0), "");
}

TEST_F(RecordSlotsTest, APlainRecordGivesWhatItsLineGivesAndAnyOtherIsLeftToThatReading)
{
    // cr is byte 54 of a padded record, one of the two bytes that end each 56-byte slot; planted
    // inside a field, it makes that slot not plain.
    const std::string cr = dbtest::record("x").substr(54, 1);
    // A false plain flag means the slot is left to the field reading, not that it is unloadable: a
    // volume of 1e3 loads through recordFieldViews yet is not plain, while a 15-digit volume is
    // plain and a 16-digit open is not.
    const struct {
        std::string slot;
        bool plain;
    } cases[] = {
        {dbtest::record("20240102,AB,1,2,0.5,1.5,100"), true},
        {dbtest::record("960102,AB,-1.25,2.,.5,0.001,1"), true},
        {dbtest::record("20240102,A B,\xe9t\xe9,1,2,3,4"), false},
        {dbtest::record("20240102,\"A,B\",1,2,3,4,5"), false},
        {dbtest::record("20240102,A B \xe9,1,2,3,4,5"), true},
        {dbtest::record("20240102,AB,123456789012345,1,1,1,999999999999999"), true},
        {dbtest::record("20240102,AB,1234567890123456,1,1,1,100"), false},
        {dbtest::record("20240102,AB,1,2,0.5,1.5,1e3"), false},
        {dbtest::record("20240102,AB,1,2,0.5,1.5,0.5"), false},
        {dbtest::record("20240102,AB,1,2,0.5,1.5,-100"), false},
        {dbtest::record("20240102,AB,,2,0.5,1.5,100"), false},
        {dbtest::record("20240102,AB,1,2,0.5,1.5,100,"), false},
        {dbtest::record("20240102,AB,1,2,0.5,1.5,100 "), false},
        {dbtest::record("20240102,AB,1,2,0.5,1.5"), false},
        {dbtest::record(",20240102,AB,1,2,0.5,1.5,100"), false},
        {dbtest::record("\t20240102,AB,1,2,0.5,1.5,100"), false},
        {dbtest::record("+20240102,AB,1,2,0.5,1.5,100"), false},
        {dbtest::record("1234567890123456789,AB,1,2,0.5,1.5,100"), false},
        {dbtest::record("123456789012345678,AB,1,2,0.5,1.5,100"), true},
        {dbtest::record("20240102,A\nB,1,2,0.5,1.5,100"), false},
        {dbtest::record("202401020,AB,1,2,0.5,1.5,100"), true},
        {dbtest::record("99999999,AB,1,2,0.5,1.5,100"), true},
        {dbtest::record("2024O102,AB,1,2,0.5,1.5,100"), false},
        {dbtest::record("2024/102,AB,1,2,0.5,1.5,100"), false},
        {dbtest::record("2024\xb0" "102,AB,1,2,0.5,1.5,100"), false},
        {dbtest::record("20240102," + std::string(29, 'S') + ",1,2,0.5,1.5,100"), true},
        {dbtest::record("        20240102," + std::string(21, 'S') + ",1,2,0.5,1.5,100"), true},
        {dbtest::record("       1," + std::string(29, 'S') + ",1,2,0.5,1.5,100"), true},
        {dbtest::record("20240102,AB,1,2" + cr + ",0.5,1.5,100"), false},
        {dbtest::record("20240102,,1,2,0.5,1.5,100"), false},
        {dbtest::record(""), false},
        {dbtest::record("20240102,AB,1,2,0.5,1.5,100").substr(0, 54) + "\n\n", false},
        {dbtest::record("20240102,AB,1,2,0.5,1.5,100").substr(0, 54) + " \n", false},
    };
    std::string bytes;
    for (const auto& one : cases) {
        // Every case must be exactly 56 bytes, so that case i starts at i * 56, the offset lineAt
        // is given below.
        ASSERT_EQ(one.slot.size(), 56u) << one.slot;
        bytes += one.slot;
    }
    // One more record follows the cases, so the last case is not the file's final line.
    bytes += dbtest::record("20240103,AB,1,2,0.5,1.5,100");
    kestrova::test::writeBytes(file("x.nxt"), bytes);
    RecordReader lines(file("x.nxt"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].slot);
        PlainRecord record;
        ASSERT_EQ(readPlainRecord(cases[i].slot, record), cases[i].plain);
        if (!cases[i].plain)
            continue;
        const RecordFieldViews fields = recordFieldViews(lines.lineAt(static_cast<FileOffset>(i * 56)));
        ASSERT_TRUE(fields.isLoadable());
        // Fields 0 and 2 to 5 are the date, open, high, low and close; the symbol in field 1 is
        // not checked.
        EXPECT_EQ(record.date, dbfile::parseOffset(fields.field[0]));
        EXPECT_EQ(record.open, dbfile::parseNumber(fields.field[2]));
        EXPECT_EQ(record.high, dbfile::parseNumber(fields.field[3]));
        EXPECT_EQ(record.low, dbfile::parseNumber(fields.field[4]));
        EXPECT_EQ(record.close, dbfile::parseNumber(fields.field[5]));
        // loadableVolume is dereferenced only after isLoadable passed, so it holds a value.
        EXPECT_EQ(record.volume, *fields.loadableVolume());
    }
    PlainRecord record;
    // An empty slot and a 55-byte one, a byte short of a record, are never plain.
    EXPECT_FALSE(readPlainRecord("", record));
    EXPECT_FALSE(readPlainRecord(dbtest::record("20240102,AB,1,2,0.5,1.5,100").substr(0, 55), record));
}

} // namespace
