// Data files: whole-file reads, seeking, and our own scanner on table rows
// with CR LF or LF line ends, empty names, widths and the end of the file.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform.h"
#include "platform_test_png.h"

namespace {

// Fixture for files opened through Open: every handle it returns is kept in open_ and closed in
// TearDown, and then the single file at path_ is removed.
class DataFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (int f : open_) CloseDataFile(f);
        std::remove(path_.c_str());
    }
    // Writes text to the test file and opens it.
    int Open(const std::string& text) {
        // Every call uses the same name, so a second Open rewrites the file an earlier handle was
        // opened on; the tests here finish reading each file before they open the next.
        path_ = TestFilePath("data.txt");
        FILE* f = std::fopen(path_.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        // Returning 0 on a failed write lets the test go on with the value OpenDataFile itself
        // returns on failure, which the handle checks treat as invalid.
        if (f == nullptr) return 0;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        const int file = OpenDataFile(path_.c_str());
        EXPECT_GT(file, 0);
        // The handle is recorded even when the open failed and returned 0, because
        // InvalidHandlesAreHarmless expects closing handle 0 to do nothing.
        open_.push_back(file);
        return file;
    }
    std::string path_;
    std::vector<int> open_;
};

struct Row {
    // Sixteen bytes hold the fifteen characters that the %15 width allows, plus the terminator.
    char name[16];
    int a;
    int b;
};

// Reads rows with "%15[^,],%d,%d" the way the table loaders do: scan a line,
// then stop once the file is at its end. Returns the rows read.
std::vector<std::pair<int, Row>> ReadRows(int file) {
    std::vector<std::pair<int, Row>> rows;
    // The guard stops a read after 100 scans, so a scanner that never reports the end cannot hang
    // the test.
    for (int guard = 0; guard < 100; ++guard) {
        // The sentinels "?" and -99 show which fields a scan left unwritten; the case table
        // expects them wherever a field was not stored.
        Row row{"?", -99, -99};
        const int got = ScanDataFile(file, "%15[^,],%d,%d", row.name, &row.a, &row.b);
        // Every scan is recorded, including the last. A read of "a,1,2\r\nb,3,4\r\n" gives three
        // entries: two rows, then a scan that returns -1 because only the line end was left.
        rows.push_back({got, row});
        // Like the table loaders: a scan that consumed nothing ends the read.
        if (got == 0 || IsDataFileAtEnd(file)) break;
    }
    return rows;
}

// count is the exact number of scans ReadRows makes, counting the failing last one; rows holds the
// expected result of each, and only the first four are compared.
struct RowsCase {
    const char* name;
    const char* text;
    int count;  // scans made
    // Expected results of the first scans.
    struct {
        int got;
        const char* name;
        int a;
        int b;
    } rows[4];
};

// In "name cut at the width" the name stops after 15 letters; p then fails the comma literal, so
// the scan returns 1 and the next scan starts at p. In "short row keeps the rest" the newline
// fails the second comma, and the next scan skips that newline before the set, so the name read is
// y.
const RowsCase ROWS_CASES[] = {
    {"LF lines", "alpha,1,2\nbeta,3,4", 2, {{3, "alpha", 1, 2}, {3, "beta", 3, 4}}},
    {"CR LF lines", "alpha,1,2\r\nbeta,3,4", 2, {{3, "alpha", 1, 2}, {3, "beta", 3, 4}}},
    {"trailing CR LF", "alpha,1,2\r\nbeta,3,4\r\n", 3, {{3, "alpha", 1, 2}, {3, "beta", 3, 4}, {-1, "?", -99, -99}}},
    {"trailing blanks and lines", "alpha,1,2\n \t\r\n\n", 2, {{3, "alpha", 1, 2}, {-1, "?", -99, -99}}},
    {"blanks before every field", "  \tname two ,  5,\t-6\n", 2, {{3, "name two ", 5, -6}, {-1, "?", -99, -99}}},
    {"row that starts with a comma", ",5,6\nnext,7,8", 1, {{0, "?", -99, -99}}},
    {"comma row after a good row", "a,1,2\n,5,6", 2, {{3, "a", 1, 2}, {0, "?", -99, -99}}},
    {"short row keeps the rest", "x,1\ny,2,3", 2, {{2, "x", 1, -99}, {3, "y", 2, 3}}},
    {"name cut at the width", "abcdefghijklmnopqrst,1,2", 2, {{1, "abcdefghijklmno", -99, -99}, {3, "pqrst", 1, 2}}},
    {"empty file", "", 1, {{-1, "?", -99, -99}}},
    {"blanks only", " \r\n\t ", 1, {{-1, "?", -99, -99}}},
};

TEST_F(DataFileTest, TableRowsReadAsTheLoadersReadThem) {
    for (const RowsCase& c : ROWS_CASES) {
        const int file = Open(c.text);
        const auto rows = ReadRows(file);
        ASSERT_EQ(static_cast<int>(rows.size()), c.count) << c.name;
        for (int i = 0; i < c.count && i < 4; ++i) {
            EXPECT_EQ(rows[i].first, c.rows[i].got) << c.name << " row " << i;
            EXPECT_STREQ(rows[i].second.name, c.rows[i].name) << c.name << " row " << i;
            EXPECT_EQ(rows[i].second.a, c.rows[i].a) << c.name << " row " << i;
            EXPECT_EQ(rows[i].second.b, c.rows[i].b) << c.name << " row " << i;
        }
        // A scan that returned 0 stopped the read in the middle of the file, as with
        // ",5,6\nnext,7,8", so the end checks below apply only to reads that ran to the end.
        if (rows.back().first == 0) continue;  // stopped on a row that consumed nothing
        EXPECT_EQ(IsDataFileAtEnd(file), 1) << c.name;
        // The targets are null, so at the end the scan must return -1 before it stores anything.
        EXPECT_EQ(ScanDataFile(file, "%15[^,],%d,%d", nullptr, nullptr, nullptr), -1) << c.name;
    }
}

// A trailing CR LF costs one extra scan that returns -1, and the rows before it read the same as
// they do without it.
TEST_F(DataFileTest, TrailingLineEndLoadsTheSameRows) {
    const auto with = ReadRows(Open("a,1,2\r\nb,3,4\r\n"));
    const auto without = ReadRows(Open("a,1,2\r\nb,3,4"));
    ASSERT_EQ(with.size(), 3u);
    ASSERT_EQ(without.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(with[i].first, without[i].first);
        EXPECT_STREQ(with[i].second.name, without[i].second.name);
        EXPECT_EQ(with[i].second.b, without[i].second.b);
    }
    EXPECT_EQ(with[2].first, -1);  // the extra scan stores nothing
}

struct ScanCase {
    const char* name;
    const char* text;
    const char* format;  // one %d or one string conversion
    // isInt picks the target: either an int that starts at -99 or a text buffer. The buffer's
    // result is checked only when one field was stored.
    bool isInt;
    int got;
    int value;
    const char* text_out;
};

// The cases set the scanner's rules. A number past the int range saturates to INT_MAX or INT_MIN.
// A sign without digits fails with 0. Input that ends before the first conversion gives -1. Format
// literals match exactly and skip no blanks, while a blank in the format skips any run of blanks,
// CR LF included. A set skips leading blanks but keeps inner blanks and newlines. A ] right after
// [ is a member of the set.
const ScanCase SCAN_CASES[] = {
    {"plain int", "42", "%d", true, 1, 42, ""},
    {"negative int", "  -17x", "%d", true, 1, -17, ""},
    {"plus sign", "+8", "%d", true, 1, 8, ""},
    {"sign alone", "- 5", "%d", true, 0, -99, ""},
    {"no digits", "abc", "%d", true, 0, -99, ""},
    {"int too big saturates", "99999999999", "%d", true, 1, INT_MAX, ""},
    {"int too small saturates", "-99999999999", "%d", true, 1, INT_MIN, ""},
    {"int with width", "12345", "%3d", true, 1, 123, ""},
    {"literal then int", "x=5", "x=%d", true, 1, 5, ""},
    {"literal mismatch", "y=5", "x=%d", true, 0, -99, ""},
    {"literal at the end", "", "x%d", true, -1, -99, ""},
    {"literal is exact: no blank skipped", " x5", "x%d", true, 0, -99, ""},
    {"blank in format skips blanks", " \r\n x5", " x%d", true, 1, 5, ""},
    {"percent literal", "%7", "%%%d", true, 1, 7, ""},
    {"string", "  hello world", "%s", false, 1, 0, "hello"},
    {"string with width", "abcdefgh", "%4s", false, 1, 0, "abcd"},
    {"set with width", "\r\n  abcdef,g", "%3[^,]", false, 1, 0, "abc"},
    {"set stops at comma", "ab cd,ef", "%20[^,]", false, 1, 0, "ab cd"},
    {"set of letters", "abc123", "%[a-z]", false, 1, 0, "abc"},
    {"empty set run fails", "123", "%[a-z]", false, 0, 0, ""},
    {"set with leading bracket", "]]a", "%[]]", false, 1, 0, "]]"},
    {"set reads across lines", "a\nb,", "%[^,]", false, 1, 0, "a\nb"},
};

TEST_F(DataFileTest, ScannerConversions) {
    for (const ScanCase& c : SCAN_CASES) {
        const int file = Open(c.text);
        int value = -99;
        char text[32];
        // Filling the buffer with # means a result stored without its terminator would fail the
        // string comparison.
        std::memset(text, '#', sizeof text);
        const int got = c.isInt ? ScanDataFile(file, c.format, &value) : ScanDataFile(file, c.format, text);
        EXPECT_EQ(got, c.got) << c.name;
        if (c.isInt) {
            EXPECT_EQ(value, c.value) << c.name;
        } else if (got == 1) {
            EXPECT_STREQ(text, c.text_out) << c.name;
        }
    }
}

// "%d %d" stores 12, skips the blank and then fails on a, so it returns 1. The position stays at
// a, so the next scan reads abc with %7s and then 34.
TEST_F(DataFileTest, FailedConversionLeavesThePositionForTheNextScan) {
    const int file = Open("12 abc 34");
    int a = 0;
    int b = 0;
    char word[8];
    EXPECT_EQ(ScanDataFile(file, "%d %d", &a, &b), 1);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(ScanDataFile(file, "%7s%d", word, &b), 2);
    EXPECT_STREQ(word, "abc");
    EXPECT_EQ(b, 34);
    EXPECT_EQ(IsDataFileAtEnd(file), 1);
    EXPECT_EQ(ScanDataFile(file, "%d", &a), -1);
}

// The input ends while the second comma literal is awaited, after two fields have been stored. The
// result is therefore 2, the count stored, and b keeps its -1.
TEST_F(DataFileTest, InputEndingAfterTheFirstFieldReturnsTheFieldsStored) {
    const int file = Open("name,4");
    char name[8];
    int a = 0;
    int b = -1;
    EXPECT_EQ(ScanDataFile(file, "%7[^,],%d,%d", name, &a, &b), 2);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, -1);
}

TEST_F(DataFileTest, SeekAndRead) {
    const int file = Open("0123456789");
    char buffer[8];
    // Base 0 counts from the start and base 2 from the end: -1 from the end of these ten bytes is
    // position 9, which the read below returns as '9'.
    EXPECT_EQ(SeekDataFile(file, 4, 0), 0);
    EXPECT_EQ(ReadDataFile(buffer, 3, file), 3);
    EXPECT_EQ(std::string(buffer, 3), "456");
    // After a read that stops at position 7 the file is not yet at its end; the short read that
    // follows sets that state.
    EXPECT_EQ(IsDataFileAtEnd(file), 0);
    // A read past the end returns what there is and zeroes the rest.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(ReadDataFile(buffer, 8, file), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    for (int i = 3; i < 8; ++i) EXPECT_EQ(buffer[i], 0);
    EXPECT_EQ(IsDataFileAtEnd(file), 1);
    EXPECT_EQ(ReadDataFile(buffer, 4, file), 0);
    // Back to the start, then relative and from-the-end positions.
    EXPECT_EQ(SeekDataFile(file, 0, 0), 0);
    EXPECT_EQ(IsDataFileAtEnd(file), 0);
    EXPECT_EQ(SeekDataFile(file, 2, 1), 0);
    EXPECT_EQ(SeekDataFile(file, -1, 2), 0);
    EXPECT_EQ(ReadDataFile(buffer, 1, file), 1);
    EXPECT_EQ(buffer[0], '9');
    // Seeking to 10, exactly the file's size, succeeds and leaves the file at its end, while 11 in
    // the next test is refused.
    EXPECT_EQ(SeekDataFile(file, 10, 0), 0);
    EXPECT_EQ(IsDataFileAtEnd(file), 1);
}

// Before each bad seek the position is reset to 2, so the end state checked afterwards comes from
// the failed seek itself. A read then gets 0 bytes and zeroes its one-byte target. Origin 7 is no
// base the tests use, and it is refused.
TEST_F(DataFileTest, SeekOutsideTheFileGoesToTheEnd) {
    const int file = Open("0123456789");
    const int64_t offsets[] = {11, -1, INT64_MAX, INT64_MIN};
    for (int64_t offset : offsets) {
        SeekDataFile(file, 2, 0);
        EXPECT_EQ(SeekDataFile(file, offset, 0), -1) << offset;
        EXPECT_EQ(IsDataFileAtEnd(file), 1) << offset;
        char c = 'x';
        EXPECT_EQ(ReadDataFile(&c, 1, file), 0);
        EXPECT_EQ(c, 0);
    }
    EXPECT_EQ(SeekDataFile(file, 0, 7), -1);
}

TEST_F(DataFileTest, InvalidHandlesAreHarmless) {
    const int file = Open("1,2");
    EXPECT_EQ(CloseDataFile(file), 0);
    // Cleared so that TearDown does not close this handle a second time.
    open_.clear();
    char buffer[4] = {'a', 'b', 'c', 'd'};
    int v = 5;
    // The closed handle and values that were never handles must all fail the same way. Every call
    // returns -1 or reports the end, and nothing is written: v keeps 5 and buffer keeps a. A read
    // past the end of an open file, by contrast, zeroes its buffer.
    const int handles[] = {0, -1, file, file + 1000, INT_MAX, INT_MIN};
    for (int h : handles) {
        EXPECT_EQ(ScanDataFile(h, "%d", &v), -1) << h;
        EXPECT_EQ(IsDataFileAtEnd(h), 1) << h;
        EXPECT_EQ(ReadDataFile(buffer, 4, h), -1) << h;
        EXPECT_EQ(SeekDataFile(h, 0, 0), -1) << h;
        CloseDataFile(h);
    }
    EXPECT_EQ(v, 5);
    EXPECT_EQ(buffer[0], 'a');
}

// A failed open returns 0, and handle numbers keep rising, so a closed handle's number is not
// given to the next open.
TEST_F(DataFileTest, OpenFailsWithZeroAndHandlesNeverRepeat) {
    EXPECT_EQ(OpenDataFile(TestFilePath("no_such_file.csv").c_str()), 0);
    EXPECT_EQ(OpenDataFile(nullptr), 0);
    EXPECT_EQ(OpenDataFile(::testing::TempDir().c_str()), 0);  // a directory
    const int first = Open("a");
    CloseDataFile(first);
    const int second = Open("b");
    EXPECT_GT(second, first);
    char c = 0;
    EXPECT_EQ(ReadDataFile(&c, 1, second), 1);
    EXPECT_EQ(c, 'b');
}

// No file is closed inside the loop, so the opens fill the handle table. More than 8 successes and
// at least one failure out of 200 bound the table's size. The file is rewritten and removed each
// round, and only the result of each open is checked.
TEST_F(DataFileTest, ManyOpenFilesFailCleanlyWhenTheTableIsFull) {
    int opened = 0;
    int failed = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string path = TestFilePath("many.txt");
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("1", f);
        std::fclose(f);
        const int file = OpenDataFile(path.c_str());
        if (file > 0) {
            ++opened;
            open_.push_back(file);
        } else {
            ++failed;
        }
        std::remove(path.c_str());
    }
    EXPECT_GT(opened, 8);
    EXPECT_GT(failed, 0);
}

}  // namespace
