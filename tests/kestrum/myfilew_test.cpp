/*
 * Checks how MyFileW reads and writes lines of UTF-16 text behind an FF FE mark, by comparing the
 * bytes on disk, the lines read back and the counts returned. Most cases are table rows that go
 * through a temporary file and the helpers ReadAll and ReadAllOf. Further tests follow the
 * separate places for reading and appending, which survive a second Open but not a Close.
 * Subclasses that override Read inject failures at a chosen offset or count the reads.
 */
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "kestrum.h"
#include "platform/error_text.h"
#include "support/pe_builder.h"

namespace {

// Others may read the file meanwhile, so a test can look at its bytes.
constexpr unsigned kCreate = CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite;
// Still refuses other writers, so a reader opened with it clashes with a file that is held
// exclusively.
constexpr unsigned kReadOnly = CFile::modeRead | CFile::shareDenyWrite;

// The bytes of a text file: FF FE (when marked), then the units little-endian.
Bytes Utf16File(std::u16string_view text, bool marked = true) {
    Bytes bytes;
    // Without the mark the result is either a file that must be refused or a piece to append to
    // expected bytes.
    if (marked) bytes = {0xFF, 0xFE};
    for (char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}

Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every line until the end, each with the count ReadLineW returned.
std::vector<std::pair<int, std::u16string>> ReadAll(MyFileW& file, unsigned limit = 0) {
    std::vector<std::pair<int, std::u16string>> lines;
    // The bound turns a reader that never advances into a test failure instead of a hang.
    for (int guard = 0; guard < 100; ++guard) {
        // The text set beforehand shows whether a call at the end of the file touched the string.
        CString line = u"untouched";
        const int count = file.ReadLineW(&line, limit);
        if (count < 0) {
            EXPECT_EQ(count, -1);
            EXPECT_EQ(line, u"untouched");  // the end leaves the string alone
            return lines;
        }
        lines.push_back({count, line.str()});
    }
    ADD_FAILURE() << "no end of file";
    return lines;
}

std::vector<std::pair<int, std::u16string>> ReadAllOf(const Bytes& content, unsigned limit = 0) {
    TempFile file(content, "lines.txt");
    MyFileW reader;
    EXPECT_TRUE(reader.Open(CString::FromUtf8(file.Path()), kReadOnly));
    return ReadAll(reader, limit);
}

using Lines = std::vector<std::pair<int, std::u16string>>;

TEST(MyFileWWrite, LineEndsGoInFrontOfTheNextTextAndReadBack) {
    struct Case {
        std::vector<const char16_t*> texts;
        std::vector<int> counts;
        std::u16string units;  // after the mark
        Lines readBack;
    };
    // The rows follow one rule: a line end goes in front of a text unless it is the first or what
    // the previous call wrote ended in one. So "a", "", "b" counts 1, 2, 1: the empty text writes
    // the line end that a lacked, and b needs none. After "a\r\n" the empty text writes nothing,
    // so b brings a line end and counts 3. The mark is not counted.
    const Case cases[] = {
        {{u"a", u"b", u"c"}, {1, 3, 3}, u"a\r\nb\r\nc", {{1, u"a"}, {1, u"b"}, {1, u"c"}}},
        {{u"a\r\n", u"b"}, {3, 1}, u"a\r\nb", {{1, u"a"}, {1, u"b"}}},
        {{u"a\r\n", u"", u"b"}, {3, 0, 3}, u"a\r\n\r\nb", {{1, u"a"}, {0, u""}, {1, u"b"}}},
        {{u"a", u""}, {1, 2}, u"a\r\n", {{1, u"a"}}},
        {{u"a", u"", u"b"}, {1, 2, 1}, u"a\r\nb", {{1, u"a"}, {1, u"b"}}},
        {{u""}, {0}, u"", {{0, u""}}},
        {{nullptr, u"x"}, {0, 3}, u"\r\nx", {{0, u""}, {1, u"x"}}},
        {{u"中文", u"\U0001F600 ok"}, {2, 7}, u"中文\r\n\U0001F600 ok", {{2, u"中文"}, {5, u"\U0001F600 ok"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.units).ToUtf8());
        TempFile file({}, "out.txt");
        const CString path = CString::FromUtf8(file.Path());
        {
            MyFileW writer;
            ASSERT_TRUE(writer.Open(path, kCreate));
            std::vector<int> counts;
            for (const char16_t* text : c.texts) counts.push_back(writer.WriteLineW(text));
            EXPECT_EQ(counts, c.counts);
            // Closed before the comparison, so that the bytes are checked as a finished file and
            // the reader can open it.
            writer.Close();
        }
        EXPECT_EQ(FileBytes(file.Path()), Utf16File(c.units));
        MyFileW reader;
        ASSERT_TRUE(reader.Open(path, kReadOnly));
        EXPECT_EQ(ReadAll(reader), c.readBack);
    }
}

TEST(MyFileWRead, LineEndsAndEdgesOfTheFile) {
    struct Case {
        const char* name;
        Bytes content;
        Lines lines;
    };
    // Both odd contents end in a single byte, half a unit, which must be dropped and must not
    // start or lengthen a line.
    Bytes oddTail = Utf16File(u"a\r\n");
    oddTail.push_back('b');
    Bytes oddOnly = Utf16File(u"a");
    oddOnly.push_back(0x62);
    // An empty file ends at once without an exception for the missing mark, while a mark alone
    // gives one empty line. CR ends a line and takes an LF right behind it along, so "a\r\r\nb"
    // gives a, an empty line and b. The row with a NUL passes its length, since the literal would
    // otherwise be cut at the NUL.
    const Case cases[] = {
        {"empty file", {}, {}},
        {"mark only", Utf16File(u""), {{0, u""}}},
        {"mark and an odd byte", {0xFF, 0xFE, 0x61}, {{0, u""}}},
        {"CR LF ends", Utf16File(u"one\r\ntwo\r\n"), {{3, u"one"}, {3, u"two"}}},
        {"CR alone ends a line", Utf16File(u"a\rb\rc"), {{1, u"a"}, {1, u"b"}, {1, u"c"}}},
        {"CR then CR LF", Utf16File(u"a\r\r\nb"), {{1, u"a"}, {0, u""}, {1, u"b"}}},
        {"lone CR last", Utf16File(u"ab\r"), {{2, u"ab"}}},
        {"LF alone is text", Utf16File(u"a\nb\r\nc"), {{3, u"a\nb"}, {1, u"c"}}},
        {"LF CR", Utf16File(u"a\n\rb"), {{2, u"a\n"}, {1, u"b"}}},
        {"NUL inside a line", Utf16File(std::u16string(u"a\0b\r\nc", 6)),
         {{3, std::u16string(u"a\0b", 3)}, {1, u"c"}}},
        {"odd byte after a line end", oddTail, {{1, u"a"}}},
        {"odd byte ending a line", oddOnly, {{1, u"a"}}},
        {"surrogate pair", Utf16File(u"\U0001F600"), {{2, u"\U0001F600"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAllOf(c.content), c.lines);
    }
}

TEST(MyFileWRead, LimitLeavesTheRestOfTheLineForTheNextCall) {
    struct Case {
        std::u16string text;
        unsigned limit;
        Lines lines;
    };
    // The limit counts units of text, and 0 means no limit. With limit 2, "abc\r\nd" gives ab,
    // then c with its line end, then d. A line end right behind a full piece is taken with it;
    // otherwise the next call would return an empty line that is not in the file.
    const Case cases[] = {
        {u"abcdef", 2, {{2, u"ab"}, {2, u"cd"}, {2, u"ef"}}},
        {u"abcde", 2, {{2, u"ab"}, {2, u"cd"}, {1, u"e"}}},
        // A line end right at the limit still ends that line.
        {u"ab\r\ncd", 2, {{2, u"ab"}, {2, u"cd"}}},
        {u"ab\rcd", 2, {{2, u"ab"}, {2, u"cd"}}},
        {u"abc\r\nd", 2, {{2, u"ab"}, {1, u"c"}, {1, u"d"}}},
        {u"abc", 1, {{1, u"a"}, {1, u"b"}, {1, u"c"}}},
        {u"abc\r\nd", 0, {{3, u"abc"}, {1, u"d"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8() + " limit " + std::to_string(c.limit));
        EXPECT_EQ(ReadAllOf(Utf16File(c.text), c.limit), c.lines);
    }
}

TEST(MyFileWRead, MissingMarkRaisesOneOnEveryCall) {
    // Plain bytes, UTF-16 without a mark, the mark of the other byte order, and half a mark.
    const Bytes contents[] = {
        {'a', 'b', 'c'},
        Utf16File(u"abc", false),
        {0xFE, 0xFF, 'a', 0},
        {0xFF},
    };
    for (const Bytes& content : contents) {
        TempFile file(content, "plain.txt");
        MyFileW reader;
        ASSERT_TRUE(reader.Open(CString::FromUtf8(file.Path()), kReadOnly));
        // The second call shows that a refusal does not count as having passed the mark; the
        // string must stay as it was both times.
        for (int call = 0; call < 2; ++call) {
            CString line = u"kept";
            try {
                reader.ReadLineW(&line);
                ADD_FAILURE() << "no exception on call " << call;
            } catch (int value) {
                EXPECT_EQ(value, 1);
            }
            EXPECT_EQ(line, u"kept");
        }
    }
}

TEST(MyFileWPositions, ReadingAndAppendingKeepTheirOwnPlaces) {
    TempFile file({}, "log.txt");
    MyFileW log;
    ASSERT_TRUE(log.Open(CString::FromUtf8(file.Path()), kCreate));
    EXPECT_EQ(log.WriteLineW(u"a"), 1);
    EXPECT_EQ(log.WriteLineW(u"b"), 3);
    EXPECT_EQ(log.WriteLineW(u"c"), 3);
    CString line;
    EXPECT_EQ(log.ReadLineW(&line), 1);
    EXPECT_EQ(line, u"a");
    EXPECT_EQ(log.WriteLineW(u"d"), 3);  // appends after c, not after a
    // Reading goes on at b, where it stopped, and also sees d, which was appended after the
    // reading began.
    EXPECT_EQ(ReadAll(log), (Lines{{1, u"b"}, {1, u"c"}, {1, u"d"}}));
    EXPECT_EQ(FileBytes(file.Path()), Utf16File(u"a\r\nb\r\nc\r\nd"));
}

TEST(MyFileWPositions, OpenKeepsThem) {
    // Creating without truncating keeps the content, so opening the same file twice does not empty
    // it.
    constexpr unsigned kKeep = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::shareDenyWrite;
    TempFile lines(Utf16File(u"one\r\ntwo"), "two.txt");
    MyFileW reader;
    ASSERT_TRUE(reader.Open(CString::FromUtf8(lines.Path()), kKeep));
    CString line;
    EXPECT_EQ(reader.ReadLineW(&line), 3);
    // Opened again with no Close between, so the next line read is the second, not the first.
    ASSERT_TRUE(reader.Open(CString::FromUtf8(lines.Path()), kKeep));
    EXPECT_EQ(reader.ReadLineW(&line), 3);
    EXPECT_EQ(line, u"two");

    TempFile empty({}, "new.txt");
    MyFileW writer;
    ASSERT_TRUE(writer.Open(CString::FromUtf8(empty.Path()), kKeep));
    EXPECT_EQ(writer.WriteLineW(u"a"), 1);
    ASSERT_TRUE(writer.Open(CString::FromUtf8(empty.Path()), kKeep));
    EXPECT_EQ(writer.WriteLineW(u"b"), 3);  // after a, with the line end a lacked
    // A single mark at the front shows that the second Open did not make the writer start the file
    // over.
    EXPECT_EQ(FileBytes(empty.Path()), Utf16File(u"a\r\nb"));
}

TEST(MyFileWPositions, CloseResetsThem) {
    constexpr unsigned kKeep = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::shareDenyWrite;
    TempFile file({}, "reset.txt");
    const CString path = CString::FromUtf8(file.Path());
    MyFileW text;
    ASSERT_TRUE(text.Open(path, kKeep));
    EXPECT_EQ(text.WriteLineW(u"a"), 1);
    CString line;
    EXPECT_EQ(text.ReadLineW(&line), 1);
    text.Close();
    EXPECT_FALSE(text.IsOpen());

    ASSERT_TRUE(text.Open(path, kKeep));
    // The count is 3 although Close dropped the append place: the missing line end has to be found
    // from the file itself.
    EXPECT_EQ(text.WriteLineW(u"b"), 3);  // appended to what the file holds
    EXPECT_EQ(text.ReadLineW(&line), 1);  // from the start again
    EXPECT_EQ(line, u"a");
    EXPECT_EQ(FileBytes(file.Path()), Utf16File(u"a\r\nb"));
    text.Close();
    text.Close();  // closing a closed object only resets
}

TEST(MyFileWOpen, ReportsWhatCFileReports) {
    TempFile file(Utf16File(u"a"), "shared.txt");
    const CString path = CString::FromUtf8(file.Path());
    MyFileW first, second;
    CFileException error;
    EXPECT_FALSE(first.Open(CString::FromUtf8(file.InFolder("missing.txt")), kReadOnly, &error));
    EXPECT_EQ(error.GetCause(), SystemErrorCode(CSystemError::notFound));
    // While first holds the file exclusively, second must be refused with the sharing error; once
    // first is closed, the same Open succeeds.
    ASSERT_TRUE(first.Open(path, CFile::modeRead | CFile::shareExclusive));
    EXPECT_FALSE(second.Open(path, kReadOnly, &error));
    EXPECT_EQ(error.GetCause(), SystemErrorCode(CSystemError::sharingViolation));
    first.Close();
    EXPECT_TRUE(second.Open(path, kReadOnly));
}

// A MyFileW whose reads fail, while failAt is set, whenever they reach
// that offset, as a failing disk's would.
class FaultyFile : public MyFileW {
public:
    int64_t failAt = -1;
    unsigned Read(void* buffer, unsigned count) override {
        const int64_t at = static_cast<int64_t>(GetPosition());
        // A read covers the offsets from at up to, but not including, at + count. With failAt 14 a
        // read of 4 bytes at 12 fails, and one of 2 bytes at 12 does not. The default -1 lies
        // before any position, so nothing fails.
        if (failAt >= at && failAt < at + static_cast<int64_t>(count))
            Throw(CFileException::read, SystemErrorCode(CSystemError::ioError));
        return MyFileW::Read(buffer, count);
    }
};

TEST(MyFileWErrors, FileLayerErrorsPassThroughUnchanged) {
    TempFile file(Utf16File(u"abc\r\ndef"), "faulty.txt");
    const CString path = CString::FromUtf8(file.Path());
    FaultyFile text;
    ASSERT_TRUE(text.Open(path, kReadOnly));
    {
        CString line;
        EXPECT_EQ(text.ReadLineW(&line), 3);
        // Fails the reads of the second line's second unit.
        text.failAt = 14;
        try {
            text.ReadLineW(&line);
            ADD_FAILURE() << "no exception";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.GetOperation(), CFileException::read);
            EXPECT_EQ(e.GetCause(), SystemErrorCode(CSystemError::ioError));
            EXPECT_EQ(e.GetPath(), path);
        }
        text.failAt = -1;
    }
    CString line;
    // The failed call had not moved the reading place, so the whole of "def" comes back, not just
    // what followed the failure.
    EXPECT_EQ(text.ReadLineW(&line), 3);  // the line starts again where it did
    EXPECT_EQ(line, u"def");

    try {
        text.WriteLineW(u"x");  // opened for reading only
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.GetOperation(), CFileException::write);
        EXPECT_EQ(e.GetCause(), SystemErrorCode(CSystemError::notOpenForWriting));
    }
}

// The first write to a file that already has text goes to its end: no mark
// there, and a line end first unless the text already ends with one.
TEST(MyFileWAppend, FirstWriteToAFileWithTextGoesToItsEnd) {
    struct Case {
        const char* name;
        Bytes before;
        int written;  // units the write of "X" reports
        Bytes after;
    };
    // The count tells whether a line end was put in front: 3 is CR LF and X, 1 is X alone.
    const Case cases[] = {
        {"empty file gets the mark", {}, 1, Utf16File(u"X")},
        {"mark only", Utf16File(u""), 1, Utf16File(u"X")},
        {"text without a line end", Utf16File(u"abc\r\ndef"), 3, Utf16File(u"abc\r\ndef\r\nX")},
        {"text ending in a line end", Utf16File(u"abc\r\n"), 1, Utf16File(u"abc\r\nX")},
        {"one unit", Utf16File(u"a"), 3, Utf16File(u"a\r\nX")},
    };
    for (const Case& c : cases) {
        TempFile file(c.before, "append.txt");
        MyFileW text;
        ASSERT_TRUE(text.Open(CString::FromUtf8(file.Path()), CFile::modeReadWrite | CFile::shareDenyWrite)) << c.name;
        EXPECT_EQ(text.WriteLineW(u"X"), c.written) << c.name;
        EXPECT_EQ(text.WriteLineW(u"Y"), 3) << c.name;  // the next one follows as before
        Bytes expected = c.after;
        // Built without a mark, since a second FF FE in the middle would be wrong in the expected
        // bytes.
        const Bytes tail = Utf16File(u"\r\nY", false);
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(FileBytes(file.Path()), expected) << c.name;
        // Reading still starts at the top of the file.
        CString line;
        // Contents longer than the mark all begin with a. The other two files now begin with the X
        // just written, so they are left out.
        if (!c.before.empty() && c.before.size() > 2) {
            EXPECT_GE(text.ReadLineW(&line), 0) << c.name;
            EXPECT_EQ(line.GetAt(0), u'a') << c.name;
        }
    }
}

TEST(MyFileWRead, LongLinesComeInAFewReadsWithTheSameResults) {
    // A MyFileW that counts its reads.
    class CountingFile : public MyFileW {
    public:
        size_t reads = 0;
        unsigned Read(void* buffer, unsigned count) override {
            ++reads;
            return MyFileW::Read(buffer, count);
        }
    };
    // Line ends placed on and around the places where reads may split the
    // text, a CR LF pair cut between two reads among them.
    std::u16string text;
    for (size_t length : {size_t{126}, size_t{127}, size_t{128}, size_t{255}, size_t{256}, size_t{70000}}) {
        // The letters are shifted by the length, so a piece from the wrong place shows up. The
        // line of 126 units starts with w, as 126 % 26 is 22.
        for (size_t i = 0; i < length; ++i) text += static_cast<char16_t>(u'a' + (i + length) % 26);
        text += u"\r\n";
    }
    // The last line has no line end, so it must be ended by the end of the file.
    text += std::u16string(300000, u'\u4E2D');
    TempFile file(Utf16File(text), "long.txt");
    CountingFile reader;
    ASSERT_TRUE(reader.Open(CString::FromUtf8(file.Path()), kReadOnly));
    CString line;
    size_t at = 0;
    for (;;) {
        const int n = reader.ReadLineW(&line);
        if (n < 0) break;
        // For the last line find gives npos, and min turns that into the end of the text.
        const size_t end = std::min(text.find(u'\r', at), text.size());
        ASSERT_EQ(line.str(), text.substr(at, end - at)) << at;
        ASSERT_EQ(static_cast<size_t>(n), end - at);
        // Steps over the CR LF, two units, except behind the last line, which has none.
        at = end == text.size() ? end : end + 2;
    }
    EXPECT_EQ(at, text.size());
    // Today a unit a read; a few hundred reads now cover the 370,000 units.
    EXPECT_LT(reader.reads, 1000u);

    // With a limit, across the places where reads split the line.
    MyFileW limited;
    ASSERT_TRUE(limited.Open(CString::FromUtf8(file.Path()), kReadOnly));
    // A null string reads a line and drops it; five such calls pass the short lines and stop at
    // the one of 70000 units.
    for (int skip = 0; skip < 5; ++skip) limited.ReadLineW(nullptr);
    size_t units = 0;
    while (units < 70000) {
        const int n = limited.ReadLineW(&line, 1000);
        // A count of 0 would keep the loop from advancing, so it has to stop the test.
        ASSERT_GT(n, 0) << units;
        EXPECT_EQ(line.GetAt(0), static_cast<char16_t>(u'a' + (units + 70000) % 26)) << units;
        units += static_cast<size_t>(n);
    }
    EXPECT_EQ(units, 70000u);  // the limit splits the line; nothing is lost
    // The seventieth piece ended exactly at the line end and must have taken it along; otherwise
    // an empty line would come here instead of the last line's first 1000 units.
    EXPECT_EQ(limited.ReadLineW(&line, 1000), 1000);
    EXPECT_EQ(line.GetAt(0), u'\u4E2D');
}

}  // namespace
