// The DOS header page of real DLLs against what readpe prints for them.
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "pages/dos_page.h"
#include "pages/page_catalog.h"
#include "support/fake_window.h"

namespace {

// Runs readpe and maps each label to its number. The path becomes a single-quoted shell word, so
// it must hold no single quote. When the pipe fails or readpe prints no fields, the map stays
// empty, which the caller takes as nothing to compare.
std::map<std::string, uint64_t> ReadpeDos(const std::string& path) {
    std::map<std::string, uint64_t> fields;
    FILE* pipe = popen(("readpe -h dos '" + path + "' 2>/dev/null").c_str(), "r");
    if (!pipe) return fields;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        const std::string s(line);
        const size_t colon = s.find(':');
        const size_t key = s.find_first_not_of(' ');
        // A line without a colon gives npos here and is skipped.
        const size_t value = colon == std::string::npos ? colon : s.find_first_not_of(' ', colon + 1);
        if (value == std::string::npos) continue;
        // Base 0 accepts both 0x40 and 64, and parsing stops at the first character that is no
        // digit, so text after the number is ignored.
        fields[s.substr(key, colon - key)] = std::stoull(s.substr(value), nullptr, 0);
    }
    pclose(pipe);
    return fields;
}

TEST(DosRealFiles, RowsAgreeWithReadpe) {
    if (std::system("command -v readpe >/dev/null 2>&1") != 0) GTEST_SKIP() << "readpe is not installed";
    // Our row, readpe's label.
    const std::pair<int, const char*> rows[] = {
        {1, "Bytes in last page"},           {2, "Pages in file"},
        {3, "Relocations"},                  {4, "Size of header in paragraphs"},
        {5, "Minimum extra paragraphs"},     {6, "Maximum extra paragraphs"},
        {7, "Initial (relative) SS value"},  {8, "Initial SP value"},
        {10, "Initial IP value"},            {11, "Initial (relative) CS value"},
        {12, "Address of relocation table"}, {13, "Overlay number"},
        {15, "OEM identifier"},              {16, "OEM information"},
        {18, "PE header offset"},
    };
    // Counts the DLLs really compared, so a machine with none of them reports a skip instead of an
    // empty pass.
    int compared = 0;
    for (const char* path : {"/usr/i686-w64-mingw32/lib/zlib1.dll", "/usr/x86_64-w64-mingw32/lib/zlib1.dll",
                             "/usr/lib/gcc/x86_64-w64-mingw32/12-win32/libgcc_s_seh-1.dll"}) {
        const std::map<std::string, uint64_t> expected = ReadpeDos(path);
        if (expected.empty()) continue;
        FakeWindow window;
        window.selected = PAGE_DOS;
        CDocument document(window, PageCatalog());
        RecordedPages pages(document);
        ASSERT_EQ(document.OpenPath(CString::FromUtf8(path)), OpenOutcome::opened) << path;
        const CRows shown = pages[PAGE_DOS].Rows(IDC_DOS_LIST);
        ASSERT_EQ(shown.size(), 19u);
        EXPECT_EQ(shown[0][1], u"MZ");
        // Row 0 is text and checked above; rows 9, 14 and 17 have no label in the table and are
        // not compared.
        for (auto [row, label] : rows) {
            ASSERT_TRUE(expected.count(label)) << label;
            const std::string value = shown[row][1].ToUtf8();
            // Both sides are compared as numbers, so a row shown as 0x40 agrees with readpe
            // whichever base it prints.
            EXPECT_EQ(std::stoull(value, nullptr, 0), expected.at(label)) << path << ": " << label;
        }
        ++compared;
    }
    if (compared == 0) GTEST_SKIP() << "no installed DLL to compare";
}

}  // namespace
