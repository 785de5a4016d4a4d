// The PE page of real DLLs, checked against what an independent reader
// (readpe) prints for the same files.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "pages/formats.h"
#include "pages/page_catalog.h"
#include "support/fake_window.h"

namespace {

// Each library is listed in a 32-bit and a 64-bit build, so both optional header layouts are
// compared. Paths that cannot be read are passed over.
const char* const kFiles[] = {
    "/usr/i686-w64-mingw32/lib/zlib1.dll",
    "/usr/x86_64-w64-mingw32/lib/zlib1.dll",
    "/usr/lib/gcc/i686-w64-mingw32/12-win32/libstdc++-6.dll",
    "/usr/lib/gcc/x86_64-w64-mingw32/12-win32/libstdc++-6.dll",
};

// readpe's "Key: value" lines, keys trimmed; the directory lines give
// their entry names as keys.
std::map<std::string, std::string> ReadpeFields(const std::string& path) {
    std::map<std::string, std::string> fields;
    const std::string command = "readpe -h coff -h optional -d '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    // An empty map is the failure result; the caller's check for "Machine" catches it before any
    // at() call.
    if (!pipe) return fields;
    char line[512];
    while (fgets(line, sizeof line, pipe)) {
        std::string s(line);
        const size_t colon = s.find(':');
        if (colon == std::string::npos) continue;
        const size_t keyStart = s.find_first_not_of(' ');
        const size_t valueStart = s.find_first_not_of(' ', colon + 1);
        if (valueStart == std::string::npos) continue;
        std::string value = s.substr(valueStart);
        while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) value.pop_back();
        // emplace keeps the first value when a key is printed twice, so a later line cannot
        // replace an earlier one.
        fields.emplace(s.substr(keyStart, colon - keyStart), value);
    }
    pclose(pipe);
    return fields;
}

// The leading number of a readpe value ("0x14c IMAGE_FILE_...", "0x400 (1024 bytes)", "38").
uint64_t Number(const std::string& value) { return std::stoull(value, nullptr, 0); }

CString Utf16(const std::string& s) { return CString::FromUtf8(s); }

TEST(PeRealFiles, FieldsAgreeWithReadpe) {
    // command -v returns a nonzero status when the tool cannot be found, and the test is then
    // skipped.
    if (std::system("command -v readpe >/dev/null 2>&1") != 0) GTEST_SKIP() << "readpe is not installed";
    // These tables hold just the values expected from the listed DLLs. Any other value makes at()
    // throw, which the test framework reports as a failure.
    const std::map<uint64_t, CString> machines = {{0x14c, u"Inter I386"}, {0x8664, u"AMD 64 (K8)"}};
    const std::map<uint64_t, CString> subsystems = {{2, u"GUI 图形窗口"}, {3, u"CUI 控制台窗口"}};
    // Listed in directory index order, 0 to 15, because the expected rows are built by walking
    // this array and the page lists its rows in that order. The last two entries share one text.
    const std::pair<const char*, const char16_t*> directories[] = {
        {"EXPORT", u"导出表"},          {"IMPORT", u"导入表"},        {"RESOURCE", u"资源表"},
        {"EXCEPTION", u"异常表"},       {"SECURITY", u"数字签名"},    {"BASERELOC", u"重定位信息"},
        {"DEBUG", u"调试信息"},         {"ARCHITECTURE", u"开发商信息"}, {"GLOBALPTR", u"全局寄存器"},
        {"TLS", u"TLS表"},              {"LOAD_CONFIG", u"本地配置信息"}, {"BOUND_IMPORT", u"绑定输入表"},
        {"IAT", u"引入地址表"},         {"DELAY_IMPORT", u"延迟加载表"}, {"COM_DESCRIPTOR", u"保留表"},
        {"RESERVED", u"保留表"},
    };
    // Fields whose text is "0x%x" of one readpe value.
    const std::pair<int, const char*> hexFields[] = {
        {1047, "Size of optional header"}, {1055, "Size of .text section"}, {1056, "Size of .data section"},
        {1057, "Size of .bss section"},    {1058, "Entrypoint"},            {1059, "Address of .text section"},
        {1061, "ImageBase"},               {1062, "Alignment of sections"}, {1063, "Alignment factor"},
        {1064, "Size of image"},           {1065, "Size of headers"},
    };
    // Each key is completed with "Major " or "Minor " in front. The linker version is compared
    // separately because its keys have the word in the middle.
    const std::pair<int, const char*> versions[] = {
        {1049, "version of image"}, {1050, "version of required OS"}, {1052, "version of subsystem"}};

    int checked = 0;
    for (const char* path : kFiles) {
        if (access(path, R_OK) != 0) continue;
        SCOPED_TRACE(path);
        const auto readpe = ReadpeFields(path);
        // Stops here if the output could not be parsed, since the at() calls below would throw
        // without saying why.
        ASSERT_TRUE(readpe.count("Machine")) << "readpe printed no COFF header";
        // Window, document and pages are created anew for each file, so no text can carry over
        // from the previous one.
        FakeWindow window;
        window.selected = PAGE_PE;
        CDocument document(window, PageCatalog());
        RecordedPages pages(document);
        ASSERT_EQ(document.OpenPath(Utf16(path)), OpenOutcome::opened);
        const CRecordedPage& page = pages[PAGE_PE];
        auto text = [&](int id) { return std::get<CString>(page.Items().at(id)); };

        EXPECT_EQ(text(1044), u"PE");
        EXPECT_EQ(text(1045), machines.at(Number(readpe.at("Machine"))));
        EXPECT_EQ(text(1046), Utf16(readpe.at("Number of sections")));
        for (auto [id, key] : hexFields) EXPECT_EQ(text(id), Hex(Number(readpe.at(key)))) << key;
        // PE32+ has no BaseOfData, and readpe shows none.
        auto data = readpe.find("Address of .data section");
        // A missing key stands for an empty text here, and not for a zero.
        EXPECT_EQ(text(1060), data == readpe.end() ? CString() : Hex(Number(data->second)));
        EXPECT_EQ(text(1051), Utf16("V " + readpe.at("Linker major version") + "." + readpe.at("Linker minor version")));
        for (auto [id, key] : versions)
            EXPECT_EQ(text(id), Utf16("V " + readpe.at(std::string("Major ") + key) + "." +
                                      readpe.at(std::string("Minor ") + key)))
                << key;
        EXPECT_EQ(text(1053), subsystems.at(Number(readpe.at("Subsystem required"))));

        CRows expected;
        for (auto [name, text16] : directories) {
            auto entry = readpe.find(std::string("IMAGE_DIRECTORY_ENTRY_") + name);
            // An entry that readpe does not print gets no expected row, matching the page, which
            // leaves out entries with a zero address.
            if (entry == readpe.end()) continue;
            const std::string& value = entry->second;  // "0x24000 (2001 bytes)"
            // Two numbers come from one value. For "0x24000 (2001 bytes)", Number stops at the
            // space and gives 0x24000, while the text after the parenthesis is read as decimal
            // 2001, so the row shows 0x24000 and 0x7d1.
            const uint64_t size = std::stoull(value.substr(value.find('(') + 1));
            expected.push_back({text16, Hex(Number(value)), Hex(size)});
        }
        // Without this, a change in readpe's output format could leave nothing to compare the rows
        // with except an empty list.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(page.Rows(1066), expected);
        ++checked;
    }
    // If no file was compared, the test is reported as skipped and not as passed.
    if (checked == 0) GTEST_SKIP() << "none of the DLLs is installed";
}

}  // namespace
