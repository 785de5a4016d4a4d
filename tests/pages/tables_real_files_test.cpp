// The table pages against an independent reader (readpe) on DLLs that
// Debian's MinGW packages install; skipped where either is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "pages/export_page.h"
#include "pages/import_page.h"
#include "pages/section_page.h"
#include "support/pe_tables.h"

namespace {

using Record = std::map<std::string, std::string>;

// readpe's text output as records: a line holding only "Section",
// "Library" or "Function" opens one; "Key: value" lines fill the last.
std::vector<std::pair<std::string, Record>> Readpe(const std::string& option, const std::string& path) {
    // Records stay in the order readpe prints them, which the import test relies on to assign
    // functions to their DLL.
    std::vector<std::pair<std::string, Record>> records;
    FILE* pipe = popen(("readpe " + option + " '" + path + "' 2>/dev/null").c_str(), "r");
    if (!pipe) return records;
    char line[4096];
    while (fgets(line, sizeof line, pipe)) {
        std::string s(line);
        s.erase(0, s.find_first_not_of(' '));
        // For a blank line find_last_not_of returns npos, and adding 1 wraps to 0, so the whole
        // string is erased.
        s.erase(s.find_last_not_of("\r\n ") + 1);
        if (s == "Section" || s == "Library" || s == "Function") {
            // A new record starts empty. Key lines printed before the first record have nowhere to
            // go and are dropped by the branch below.
            records.push_back({s, {}});
        } else if (auto colon = s.find(':'); colon != std::string::npos && !records.empty()) {
            std::string value = s.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            records.back().second[s.substr(0, colon)] = value;
        }
    }
    pclose(pipe);
    return records;
}

// "0x17ee4 (98020 bytes)" -> 0x17ee4
uint64_t Number(const std::string& text) { return std::stoull(text.substr(0, text.find(' ')), nullptr, 0); }

std::string Utf8(const CString& s) { return s.ToUtf8(); }

// Loads the DLL named by the test parameter into memory. A skip in SetUp keeps the test body from
// running, so the bodies can assume that readpe exists and bytes is filled.
class RealDll : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::system("command -v readpe >/dev/null 2>&1") != 0) GTEST_SKIP() << "readpe is not installed";
        std::ifstream in(GetParam(), std::ios::binary);
        if (!in) GTEST_SKIP() << GetParam() << " is not installed";
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    Bytes bytes;
};

TEST_P(RealDll, SectionsMatch) {
    OpenedPages opened(bytes, PAGE_SECTIONS);
    const CRows rows = opened.Rows(PAGE_SECTIONS, IDC_SECTION_LIST);
    const auto theirs = Readpe("-S", GetParam());
    // Must stop on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(rows.size(), theirs.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Record& r = theirs[i].second;
        opened.ShowDetail(PAGE_SECTIONS, static_cast<int>(i));
        // Base 16 accepts the 0x prefix of the shown text, so numbers are compared and differences
        // in formatting do not matter.
        auto hex = [&](int id) { return std::stoull(Utf8(opened.Text(PAGE_SECTIONS, id)), nullptr, 16); };
        EXPECT_EQ(Utf8(rows[i][1]), r.at("Name")) << i;
        EXPECT_EQ(Utf8(opened.Text(PAGE_SECTIONS, IDC_SECTION_NAME)), r.at("Name")) << i;
        EXPECT_EQ(hex(IDC_SECTION_VIRTUAL_SIZE), Number(r.at("Virtual Size"))) << i;
        EXPECT_EQ(hex(IDC_SECTION_VIRTUAL_ADDRESS), Number(r.at("Virtual Address"))) << i;
        EXPECT_EQ(hex(IDC_SECTION_RAW_SIZE), Number(r.at("Size Of Raw Data"))) << i;
        EXPECT_EQ(hex(IDC_SECTION_RAW_POINTER), Number(r.at("Pointer To Raw Data"))) << i;
        EXPECT_EQ(Utf8(opened.Text(PAGE_SECTIONS, IDC_SECTION_RELOCATION_COUNT)), r.at("Number Of Relocations")) << i;
        // Both sides use the same wording function, so this checks that the right flags were read;
        // the wording itself is tested with the section page.
        EXPECT_EQ(opened.Text(PAGE_SECTIONS, IDC_SECTION_CHARACTERISTICS),
                  SectionCharacteristicsText(static_cast<uint32_t>(Number(r.at("Characteristics")))))
            << i;
    }
}

TEST_P(RealDll, ImportsMatch) {
    // readpe: the DLLs, each followed by its functions (hint and name, or ordinal).
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> theirs;
    for (const auto& [kind, r] : Readpe("-i", GetParam())) {
        if (kind == "Library") {
            theirs.push_back({r.at("Name"), {}});
        } else if (kind == "Function" && !theirs.empty()) {
            // An import by ordinal has no name or hint. The page shows the ordinal in the column
            // otherwise used for the hint, and a fixed text in place of the name, so the expected
            // pair is built the same way.
            if (r.count("Ordinal")) theirs.back().second.push_back({r.at("Ordinal"), "<按序号导入>"});
            else theirs.back().second.push_back({r.at("Hint"), r.at("Name")});
        }
    }
    // Guards against unparsed output, where two empty lists would compare as equal.
    ASSERT_FALSE(theirs.empty());

    OpenedPages opened(bytes, PAGE_IMPORTS);
    const CRows dlls = opened.Rows(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST);
    ASSERT_EQ(dlls.size(), theirs.size());
    EXPECT_EQ(Utf8(opened.Text(PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT)), std::to_string(theirs.size()));
    for (size_t i = 0; i < dlls.size(); ++i) {
        EXPECT_EQ(Utf8(dlls[i][1]), theirs[i].first);
        // The function list belongs to the selected DLL, so the detail has to be shown before its
        // rows are read.
        opened.ShowDetail(PAGE_IMPORTS, static_cast<int>(i));
        EXPECT_EQ(Utf8(opened.Text(PAGE_IMPORTS, IDC_IMPORT_MODULE)), theirs[i].first);
        const CRows functions = opened.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST);
        ASSERT_EQ(functions.size(), theirs[i].second.size()) << theirs[i].first;
        for (size_t k = 0; k < functions.size(); ++k) {
            // Number reads the base from the prefix on both sides, so a hexadecimal and a decimal
            // form of the same value are equal.
            EXPECT_EQ(Number(Utf8(functions[k][1])), Number(theirs[i].second[k].first)) << theirs[i].first << k;
            EXPECT_EQ(Utf8(functions[k][2]), theirs[i].second[k].second) << theirs[i].first << k;
        }
    }
}

TEST_P(RealDll, ExportsMatch) {
    // readpe lists exports by address table entry with Base added; ours
    // are by name with the stored entry, so compare the named pairs.
    std::string internal;
    // Sets are used because the two sides list exports in different orders.
    std::set<std::pair<uint64_t, std::string>> theirs;
    for (const auto& [kind, r] : Readpe("-e", GetParam())) {
        // Exports that have just an ordinal are left out, since the page lists by name.
        if (kind == "Library") internal = r.at("Name");
        else if (kind == "Function" && r.count("Name")) theirs.insert({Number(r.at("Ordinal")), r.at("Name")});
    }
    ASSERT_FALSE(theirs.empty());

    OpenedPages opened(bytes, PAGE_EXPORTS);
    EXPECT_EQ(Utf8(opened.Text(PAGE_EXPORTS, IDC_EXPORT_INTERNAL_NAME)), internal);
    // The rows hold the entry as stored in the file. With a base of 1, entry 0 corresponds to
    // readpe's ordinal 1, so the base is added before comparing.
    const uint64_t base = Number(Utf8(opened.Text(PAGE_EXPORTS, IDC_EXPORT_BASE)));
    std::set<std::pair<uint64_t, std::string>> ours;
    for (const CRow& row : opened.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST))
        ours.insert({Number(Utf8(row[1])) + base, Utf8(row[2])});
    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(Utf8(opened.Text(PAGE_EXPORTS, IDC_EXPORT_NAME_COUNT)), std::to_string(ours.size()) + " 个");
}

// Runs the three tests above once for each of the six paths, and each combination is skipped or
// reported separately.
INSTANTIATE_TEST_SUITE_P(MinGW, RealDll,
                         ::testing::Values("/usr/i686-w64-mingw32/lib/zlib1.dll",
                                           "/usr/x86_64-w64-mingw32/lib/zlib1.dll",
                                           "/usr/lib/gcc/i686-w64-mingw32/12-win32/libstdc++-6.dll",
                                           "/usr/lib/gcc/x86_64-w64-mingw32/12-win32/libstdc++-6.dll",
                                           "/usr/lib/gcc/i686-w64-mingw32/12-win32/libgcc_s_dw2-1.dll",
                                           "/usr/lib/gcc/x86_64-w64-mingw32/12-win32/libgcc_s_seh-1.dll"));

}  // namespace
