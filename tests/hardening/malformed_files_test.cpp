// Malformed PE files, one table: each row breaks a well-formed sample in
// one way and states what the pages then show. Every row is opened, every
// tab selected and rows of the section and DLL lists selected; none may
// crash, raise where no read fails, or list more rows than the file can
// hold.
#include <functional>

#include <gtest/gtest.h>

#include "pages/pe_page.h"
#include "shown_file.h"
#include "support/pe_tables.h"

namespace {

constexpr uint32_t kImportRva = 0x2000;
constexpr uint32_t kExportRva = 0x3000;

ImportTableSpec TwoDlls() {
    ImportTableSpec plan;
    plan.dlls = {
        {"KERNEL32.dll", {{"ExitProcess", 0x120}, ImportFunction::ByOrdinal(16)}, 0xFFFFFFFF},
        {"user32.dll", {{"MessageBoxW", 0x285}}},
    };
    return plan;
}

ExportSpec ThreeNames() {
    ExportSpec plan;
    plan.names = {"Alpha", "Beta", "Gamma"};
    return plan;
}

// .text, .idata with two DLLs, .edata with three names; the file ends with
// the export section.
struct Sample {
    Sample(ImportTableSpec importSpec = TwoDlls(), ExportSpec exportSpec = ThreeNames())
        : imports(LayImports(importSpec, kImportRva)), exports(LayExports(exportSpec, kExportRva)) {
        builder.Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
            .Section(imports.section)
            .Section(exports.section)
            .Directory(0, exports.directoryRva, exports.directorySize)
            .Directory(1, imports.directoryRva, imports.directorySize);
    }
    Bytes Build() const { return builder.Build(); }
    uint32_t Nt() const { return builder.NtOffset(); }
    uint32_t Header(int section) const { return builder.SectionHeaderOffset(section); }
    uint32_t ImportRaw() const { return builder.RawPointer(1); }
    uint32_t ExportRaw() const { return builder.RawPointer(2); }

    SectionLayout imports;
    SectionLayout exports;
    PeBuilder builder;
};

// Only .text and .idata; the file ends with the import section.
struct ImportSample {
    explicit ImportSample(ImportTableSpec plan = TwoDlls()) : imports(LayImports(plan, kImportRva)) {
        builder.Pe32Plus(plan.thunks64)
            .Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
            .Section(imports.section)
            .Directory(1, imports.directoryRva, imports.directorySize);
    }
    Bytes Build() const { return builder.Build(); }
    uint32_t Raw() const { return builder.RawPointer(1); }
    SectionLayout imports;
    PeBuilder builder;
};

// Only .text and .edata; the file ends with the export section.
struct ExportSample {
    explicit ExportSample(ExportSpec plan) : exports(LayExports(plan, kExportRva)) {
        builder.Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
            .Section(exports.section)
            .Directory(0, exports.directoryRva, exports.directorySize);
    }
    Bytes Build() const { return builder.Build(); }
    uint32_t Raw() const { return builder.RawPointer(1); }
    SectionLayout exports;
    PeBuilder builder;
};

struct Shows {
    int page;
    int id;
    std::u16string text;
};

struct Listed {
    int page;
    int id;
    size_t rows;
};

struct Cell {
    int page;
    int id;
    size_t row;
    size_t column;
    std::u16string text;
};

enum class Ends { opened, rejected, raised };

struct Malformation {
    std::string name;
    std::function<Bytes()> build;
    Ends ends = Ends::opened;
    std::vector<Shows> texts = {};
    std::vector<Listed> lists = {};
    std::vector<Cell> cells = {};
};

void PrintTo(const Malformation& m, std::ostream* out) { *out << m.name; }

// What a page shows when the NT header copy is all zeros.
std::vector<Shows> NoNtHeaders() {
    return {
        {PAGE_PE, IDC_PE_SIGNATURE, u""},
        {PAGE_PE, IDC_PE_MACHINE, u"未知!"},
        {PAGE_PE, IDC_PE_SECTION_COUNT, u"0"},
        {PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"暂无信息"},
        {PAGE_EXPORTS, IDC_EXPORT_FUNCTION_COUNT, u"没有找到"},
        {PAGE_EXPORTS, IDC_EXPORT_INTERNAL_NAME, u"暂无信息"},
        {PAGE_SECTIONS, IDC_SECTION_NAME, u""},
    };
}

// The import page when the import directory lies in no section: cleared.
std::vector<Shows> ImportsCleared() {
    return {{PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u""}, {PAGE_IMPORTS, IDC_IMPORT_MODULE, u""}};
}

std::vector<Shows> NoExports() {
    return {{PAGE_EXPORTS, IDC_EXPORT_FUNCTION_COUNT, u"没有找到"},
            {PAGE_EXPORTS, IDC_EXPORT_INTERNAL_NAME, u"暂无信息"},
            {PAGE_EXPORTS, IDC_EXPORT_NAME_COUNT, u""}};
}

// An export directory read as zeros (it lies past the end of the file).
std::vector<Shows> ZeroExports() {
    return {{PAGE_EXPORTS, IDC_EXPORT_FUNCTION_COUNT, u"0 个"},
            {PAGE_EXPORTS, IDC_EXPORT_NAME_COUNT, u"0 个"},
            {PAGE_EXPORTS, IDC_EXPORT_VERSION, u"V 0.0"},
            {PAGE_EXPORTS, IDC_EXPORT_BASE, u"0x0"},
            {PAGE_EXPORTS, IDC_EXPORT_INTERNAL_NAME, u"暂无信息"}};
}

template <class... Lists>
std::vector<Shows> Join(Lists... lists) {
    std::vector<Shows> all;
    (all.insert(all.end(), lists.begin(), lists.end()), ...);
    return all;
}

std::function<Bytes()> Patched(std::function<void(const Sample&, Bytes&)> tweak) {
    return [tweak] {
        Sample sample;
        Bytes bytes = sample.Build();
        tweak(sample, bytes);
        return bytes;
    };
}

std::function<Bytes()> WithLfanew(uint32_t lfanew) {
    return Patched([lfanew](const Sample&, Bytes& b) { PutU32(b, 0x3C, lfanew); });
}

std::function<Bytes()> WithLfanewPastTheEnd(uint32_t past) {
    return Patched([past](const Sample&, Bytes& b) { PutU32(b, 0x3C, static_cast<uint32_t>(b.size()) + past); });
}

std::function<Bytes()> WithNtU16(int offset, uint16_t value) {
    return Patched([offset, value](const Sample& s, Bytes& b) { PutU16(b, s.Nt() + offset, value); });
}

// Section header field at offset within header index.
std::function<Bytes()> WithSectionField(int index, int offset, uint32_t value) {
    return Patched([=](const Sample& s, Bytes& b) { PutU32(b, s.Header(index) + offset, value); });
}

std::function<Bytes()> WithDirectory(int index, uint32_t rva, uint32_t size) {
    return Patched([=](const Sample& s, Bytes& b) {
        PutU32(b, s.builder.DirectoryOffset(index), rva);
        PutU32(b, s.builder.DirectoryOffset(index) + 4, size);
    });
}

std::function<Bytes()> WithExportField(int offset, uint32_t value) {
    return Patched([=](const Sample& s, Bytes& b) { PutU32(b, s.ExportRaw() + offset, value); });
}

// The sample cut to its first length bytes.
std::function<Bytes()> CutAt(std::function<uint32_t(const Sample&)> length) {
    return Patched([length](const Sample& s, Bytes& b) { b.resize(length(s)); });
}

std::vector<Malformation> FilesCutAtEveryHeaderBoundary() {
    using At = std::function<uint32_t(const Sample&)>;
    struct Boundary {
        std::string name;
        At at;
        std::vector<Shows> texts = {};
        std::vector<Listed> lists = {};
    };
    const Boundary boundaries[] = {
        {"Start", [](const Sample&) { return 0u; }},
        {"InsideMagic", [](const Sample&) { return 1u; }},
        {"AfterMagic", [](const Sample&) { return 2u; },
         // e_lfanew reads 0: the NT header copy is the file's first bytes.
         {{PAGE_PE, IDC_PE_SIGNATURE, u"MZ"}, {PAGE_PE, IDC_PE_SECTION_COUNT, u"0"}}},
        {"BeforeLfanew", [](const Sample&) { return uint32_t{dos::kLfanew}; },
         {{PAGE_PE, IDC_PE_SIGNATURE, u"MZ"}, {PAGE_PE, IDC_PE_MACHINE, u"未知!"}}},
        {"AfterDosHeader", [](const Sample&) { return uint32_t{dos::kSize}; }, NoNtHeaders()},
        {"AtNtHeaders", [](const Sample& s) { return s.Nt(); }, NoNtHeaders()},
        {"AfterSignature", [](const Sample& s) { return s.Nt() + 4; },
         {{PAGE_PE, IDC_PE_SIGNATURE, u"PE"}, {PAGE_PE, IDC_PE_SECTION_COUNT, u"0"}}},
        {"AfterFileHeader", [](const Sample& s) { return s.Nt() + 24; },
         {{PAGE_PE, IDC_PE_SECTION_COUNT, u"3"}, {PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"暂无信息"},
          {PAGE_SECTIONS, IDC_SECTION_NAME, u""}},
         {{PAGE_SECTIONS, IDC_SECTION_LIST, 3}}},
        {"AtDataDirectory", [](const Sample& s) { return s.builder.DirectoryOffset(0); },
         {{PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"暂无信息"}, {PAGE_EXPORTS, IDC_EXPORT_FUNCTION_COUNT, u"没有找到"}}},
        {"AtSectionTable", [](const Sample& s) { return s.Header(0); }, Join(ImportsCleared(), NoExports()),
         {{PAGE_SECTIONS, IDC_SECTION_LIST, 3}, {PAGE_IMPORTS, IDC_IMPORT_DLL_LIST, 0}}},
        {"AfterFirstSectionHeader", [](const Sample& s) { return s.Header(1); },
         Join(ImportsCleared(), std::vector<Shows>{{PAGE_SECTIONS, IDC_SECTION_NAME, u".text"}})},
        // Every RVA translates, to offsets past the end: the tables read as zeros.
        {"AfterSectionTable", [](const Sample& s) { return s.Header(3); },
         Join(std::vector<Shows>{{PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"0"}}, ZeroExports()),
         {{PAGE_IMPORTS, IDC_IMPORT_DLL_LIST, 0}, {PAGE_EXPORTS, IDC_EXPORT_LIST, 0}}},
        {"AtImportSection", [](const Sample& s) { return s.ImportRaw(); },
         {{PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"0"}}},
        // One descriptor, then the end of the file reads as the terminator;
        // its name and thunks lie past the end.
        {"AfterFirstDescriptor", [](const Sample& s) { return s.ImportRaw() + 20; },
         {{PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"1"}, {PAGE_IMPORTS, IDC_IMPORT_MODULE, u""},
          {PAGE_IMPORTS, IDC_IMPORT_FORWARDER, u"0xffffffff"}},
         {{PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 0}}},
        {"AtExportSection", [](const Sample& s) { return s.ExportRaw(); },
         Join(std::vector<Shows>{{PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"2"}}, ZeroExports())},
        // The directory is whole; its tables and names lie past the end: no
        // name pointer is in the file, so no row; the internal name
        // translates to the end.
        {"AfterExportDirectory", [](const Sample& s) { return s.ExportRaw() + 40; },
         {{PAGE_EXPORTS, IDC_EXPORT_NAME_COUNT, u"3 个"}, {PAGE_EXPORTS, IDC_EXPORT_BASE, u"0x1"},
          {PAGE_EXPORTS, IDC_EXPORT_INTERNAL_NAME, u""}},
         {{PAGE_EXPORTS, IDC_EXPORT_LIST, 0}}},
    };
    std::vector<Malformation> rows;
    for (const Boundary& b : boundaries) {
        Malformation m{"Cut" + b.name, CutAt(b.at)};
        m.ends = b.name == "Start" || b.name == "InsideMagic" ? Ends::rejected : Ends::opened;
        m.texts = b.texts;
        m.lists = b.lists;
        rows.push_back(m);
    }
    return rows;
}

std::vector<Malformation> Malformations() {
    std::vector<Malformation> rows = {
        {"WellFormed", [] { return Sample().Build(); }, Ends::opened,
         {{PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"2"}, {PAGE_IMPORTS, IDC_IMPORT_MODULE, u"KERNEL32.dll"},
          {PAGE_EXPORTS, IDC_EXPORT_NAME_COUNT, u"3 个"}, {PAGE_EXPORTS, IDC_EXPORT_INTERNAL_NAME, u"sample.dll"}},
         {{PAGE_SECTIONS, IDC_SECTION_LIST, 3}, {PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 2},
          {PAGE_EXPORTS, IDC_EXPORT_LIST, 3}}},

        // e_lfanew
        {"LfanewAtTheEnd", WithLfanewPastTheEnd(0), Ends::opened, NoNtHeaders(),
         {{PAGE_SECTIONS, IDC_SECTION_LIST, 0}}},
        {"LfanewPastTheEnd", WithLfanewPastTheEnd(0x1000), Ends::opened, NoNtHeaders()},
        {"LfanewFarPastTheEnd", WithLfanew(0x7FFFFFFF), Ends::opened, NoNtHeaders()},
        // A negative e_lfanew fails the read of the NT headers; every page
        // then shows the state reached, with the NT header copy zero.
        {"LfanewNegative", WithLfanew(0x80000000), Ends::raised, NoNtHeaders()},
        {"LfanewMinusOne", WithLfanew(0xFFFFFFFF), Ends::raised, NoNtHeaders()},
        {"LfanewZero", WithLfanew(0), Ends::opened,
         Join(std::vector<Shows>{{PAGE_PE, IDC_PE_SIGNATURE, u"MZ"}, {PAGE_PE, IDC_PE_SECTION_COUNT, u"0"}},
              ImportsCleared(), NoExports())},
        {"LfanewInsideTheDosHeader", WithLfanew(0x10), Ends::opened, {{PAGE_PE, IDC_PE_SIGNATURE, u"\u00b8"}}},
        {"LfanewCutsTheNtHeaders", WithLfanewPastTheEnd(static_cast<uint32_t>(-100)), Ends::opened},

        // NumberOfSections
        {"NoSections", WithNtU16(nt::kNumberOfSections, 0), Ends::opened,
         Join(std::vector<Shows>{{PAGE_SECTIONS, IDC_SECTION_NAME, u""}, {PAGE_SECTIONS, IDC_SECTION_CHARACTERISTICS, u""}},
              ImportsCleared(), NoExports()),
         {{PAGE_SECTIONS, IDC_SECTION_LIST, 0}, {PAGE_IMPORTS, IDC_IMPORT_DLL_LIST, 0}}},
        // The headers past the third are section data and then zeros; the
        // three real ones come first and still translate.
        {"MostSections", WithNtU16(nt::kNumberOfSections, 0xFFFF), Ends::opened,
         {{PAGE_PE, IDC_PE_SECTION_COUNT, u"65535"}, {PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"2"},
          {PAGE_EXPORTS, IDC_EXPORT_NAME_COUNT, u"3 个"}},
         {{PAGE_SECTIONS, IDC_SECTION_LIST, 0xFFFF}},
         {{PAGE_SECTIONS, IDC_SECTION_LIST, 0xFFFE, 0, u"No:65535"}, {PAGE_SECTIONS, IDC_SECTION_LIST, 0xFFFE, 1, u""}}},

        // SizeOfOptionalHeader moves the section table.
        {"NoOptionalHeader", WithNtU16(nt::kSizeOfOptionalHeader, 0), Ends::opened,
         {{PAGE_PE, IDC_PE_OPTIONAL_SIZE, u"0x0"}, {PAGE_SECTIONS, IDC_SECTION_NAME, u"\u000b\u0001\u000a"}},
         {{PAGE_SECTIONS, IDC_SECTION_LIST, 3}}},
        {"LargestOptionalHeader", WithNtU16(nt::kSizeOfOptionalHeader, 0xFFFF), Ends::opened,
         Join(std::vector<Shows>{{PAGE_PE, IDC_PE_OPTIONAL_SIZE, u"0xffff"}, {PAGE_SECTIONS, IDC_SECTION_NAME, u""}},
              ImportsCleared(), NoExports()),
         {{PAGE_SECTIONS, IDC_SECTION_LIST, 3}}},

        // A PE32+ Magic on a 32-bit layout: the directories are read from the
        // 64-bit positions, 16 bytes on, where this file has no entries.
        {"Pe32PlusMagicOnA32BitLayout", WithNtU16(nt::kMagic, nt::kMagicPe32Plus), Ends::opened,
         Join(std::vector<Shows>{{PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"暂无信息"}}, NoExports())},

        // Overlapping sections: the first in table order wins. .text made
        // to cover both tables maps them past the end of the file.
        {"FirstSectionCoversTheOthers",
         Patched([](const Sample& s, Bytes& b) {
             PutU32(b, s.Header(0) + section::kSizeOfRawData, 0x10000);
             PutU32(b, s.Header(0) + section::kPointerToRawData, 0);
         }),
         Ends::opened, Join(std::vector<Shows>{{PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"0"}}, ZeroExports())},
        // .edata moved onto .idata loses to it, and the export directory is
        // then in no section.
        {"LaterSectionOverlapsAnEarlierOne", WithSectionField(2, section::kVirtualAddress, kImportRva), Ends::opened,
         Join(std::vector<Shows>{{PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"2"}}, NoExports())},
        {"ZeroSizedImportSection", WithSectionField(1, section::kSizeOfRawData, 0), Ends::opened, ImportsCleared()},
        {"ZeroSizedExportSection",
         Patched([](const Sample& s, Bytes& b) {
             PutU32(b, s.Header(2) + section::kSizeOfRawData, 0);
             PutU32(b, s.Header(2) + section::kVirtualSize, 0);
         }),
         Ends::opened, NoExports()},

        // RVAs that translate past the end of the file read as zeros.
        {"ImportSectionDataPastTheEnd", WithSectionField(1, section::kPointerToRawData, 0x100000), Ends::opened,
         {{PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"0"}}, {{PAGE_IMPORTS, IDC_IMPORT_DLL_LIST, 0}}},
        {"ExportNamesPastTheEnd",
         Patched([](const Sample& s, Bytes& b) {
             PutU32(b, s.Header(2) + section::kSizeOfRawData, 0x100000);
             PutU32(b, s.ExportRaw() + 12, kExportRva + 0x80000);  // Name
             PutU32(b, s.ExportRaw() + GetU32(b, s.ExportRaw() + 32) - kExportRva, kExportRva + 0x80000);
         }),
         Ends::opened, {{PAGE_EXPORTS, IDC_EXPORT_INTERNAL_NAME, u""}}, {{PAGE_EXPORTS, IDC_EXPORT_LIST, 3}},
         // Empty, not the fallback: the name translated.
         {{PAGE_EXPORTS, IDC_EXPORT_LIST, 0, 2, u""}, {PAGE_EXPORTS, IDC_EXPORT_LIST, 1, 2, u"Beta"}}},

        // Tables that point into each other or into the headers. The import
        // table read from the export directory: descriptor 0's Name is the
        // directory's Name.
        {"ImportsPointIntoTheExports", WithDirectory(1, kExportRva, 0x64), Ends::opened, {},
         {}, {{PAGE_IMPORTS, IDC_IMPORT_DLL_LIST, 0, 1, u"sample.dll"}}},
        // The export directory read from the import descriptors: Version is
        // descriptor 0's ForwarderChain, Name its DLL name, Base its
        // FirstThunk, NumberOfNames descriptor 1's TimeDateStamp.
        {"ExportsPointIntoTheImports", WithDirectory(0, kImportRva, 40), Ends::opened,
         {{PAGE_EXPORTS, IDC_EXPORT_VERSION, u"V 65535.65535"},
          {PAGE_EXPORTS, IDC_EXPORT_INTERNAL_NAME, u"KERNEL32.dll"},
          {PAGE_EXPORTS, IDC_EXPORT_NAME_COUNT, u"0 个"}},
         {{PAGE_EXPORTS, IDC_EXPORT_LIST, 0}}},
        // A section that maps the headers: the import table read from the
        // NT headers, the export directory at file offset 0, which counts as
        // not found.
        {"TablesPointIntoTheHeaders",
         Patched([](const Sample& s, Bytes& b) {
             PutU32(b, s.Header(0) + section::kVirtualAddress, 0x10000);
             PutU32(b, s.Header(0) + section::kPointerToRawData, 0);
             PutU32(b, s.builder.DirectoryOffset(1), 0x10000 + s.Nt());
             PutU32(b, s.builder.DirectoryOffset(1) + 4, 0x1000);
             PutU32(b, s.builder.DirectoryOffset(0), 0x10000);
         }),
         Ends::opened, NoExports()},

        // Huge counts and sizes.
        {"HugeImportSizeWithTerminator", WithDirectory(1, kImportRva, 0xFFFFFFFF), Ends::opened,
         {{PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"2"}}, {{PAGE_IMPORTS, IDC_IMPORT_DLL_LIST, 2}}},
        {"HugeImportSizeWithoutTerminator",
         [] {
             ImportTableSpec plan = TwoDlls();
             plan.terminator = false;
             plan.extraSize = 0xFFFFFFFF - 40;
             return Sample(plan).Build();
         },
         Ends::opened},
        // More non-zero descriptors than the fill counts: the count says
        // so, and the list holds them all.
        {"MoreDescriptorsThanTheFillCounts",
         [] {
             Bytes table(10500 * 20, 'A');
             table.resize(table.size() + 20, 0);
             return PeBuilder()
                 .Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
                 .Section({".idata", kImportRva, 0, 0xC0000040, table})
                 .Directory(1, kImportRva, 0xFFFFFFFF)
                 .Build();
         },
         Ends::opened, {{PAGE_IMPORTS, IDC_IMPORT_DLL_COUNT, u"10000+"}, {PAGE_IMPORTS, IDC_IMPORT_MODULE, u""}},
         {{PAGE_IMPORTS, IDC_IMPORT_DLL_LIST, 10500}, {PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 0}},
         {{PAGE_IMPORTS, IDC_IMPORT_DLL_LIST, 10499, 0, u"No:10500"}}},
        {"HugeNumberOfNames", WithExportField(24, 0xFFFFFFFF), Ends::opened,
         {{PAGE_EXPORTS, IDC_EXPORT_NAME_COUNT, u"-1 个"}}},
        {"LargestPositiveNumberOfNames", WithExportField(24, 0x7FFFFFFF), Ends::opened,
         {{PAGE_EXPORTS, IDC_EXPORT_NAME_COUNT, u"2147483647 个"}}},
        {"HugeNumberOfFunctions", WithExportField(20, 0xFFFFFFFF), Ends::opened,
         {{PAGE_EXPORTS, IDC_EXPORT_FUNCTION_COUNT, u"-1 个"}}, {{PAGE_EXPORTS, IDC_EXPORT_LIST, 3}}},

        // Names without a terminator at the end of the file: the bytes up to
        // the end, within each name's limit.
        {"DllNameRunsToTheEnd",
         [] {
             ImportSample s;
             Bytes b = s.Build();
             b.resize(s.Raw() + s.imports.nameOffsets.back() + std::string("user32.dll").size());
             return b;
         },
         Ends::opened, {}, {}, {{PAGE_IMPORTS, IDC_IMPORT_DLL_LIST, 1, 1, u"user32.dll"}}},
        {"LongDllNameRunsToTheEnd",
         [] {
             ImportTableSpec plan = TwoDlls();
             plan.dlls[1].name = std::string(300, 'A');
             ImportSample s(plan);
             Bytes b = s.Build();
             b.resize(s.Raw() + s.imports.nameOffsets.back() + 300);
             return b;
         },
         Ends::opened, {}, {}, {{PAGE_IMPORTS, IDC_IMPORT_DLL_LIST, 1, 1, std::u16string(255, u'A')}}},
        {"ExportedNameRunsToTheEnd",
         [] {
             ExportSpec plan = ThreeNames();
             plan.names.back() = std::string(300, 'B');
             ExportSample probe(plan);
             plan.internalNameRva = kExportRva + probe.exports.nameOffsets.back();
             ExportSample s(plan);
             Bytes b = s.Build();
             b.resize(s.Raw() + s.exports.nameOffsets.back() + 300);
             return b;
         },
         Ends::opened, {{PAGE_EXPORTS, IDC_EXPORT_INTERNAL_NAME, std::u16string(260, u'B')}}, {},
         {{PAGE_EXPORTS, IDC_EXPORT_LIST, 2, 2, std::u16string(256, u'B')}}},

        // A thunk array that runs to the end of the file, 16 ordinals long.
        {"ThunksRunToTheEnd",
         [] {
             ImportSample s;
             Bytes b = s.Build();
             const uint32_t from = static_cast<uint32_t>(b.size()) - 64;
             PutU32(b, s.Raw(), kImportRva + (from - s.Raw()));  // descriptor 0's OriginalFirstThunk
             for (uint32_t at = from; at < b.size(); at += 4) PutU32(b, at, 0x80000001);
             return b;
         },
         Ends::opened, {}, {{PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 16}},
         {{PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 15, 1, u"0x1"},
          {PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 15, 2, u"<按序号导入>"}}},
        // The same array cut two bytes short: the last thunk reads as 1, a
        // name RVA that translates nowhere.
        {"ThunkCutByTheEnd",
         [] {
             ImportSample s;
             Bytes b = s.Build();
             const uint32_t from = static_cast<uint32_t>(b.size()) - 64;
             PutU32(b, s.Raw(), kImportRva + (from - s.Raw()));
             for (uint32_t at = from; at < b.size(); at += 4) PutU32(b, at, 0x80000001);
             b.resize(b.size() - 2);
             return b;
         },
         // The thunk the end cuts is no row: a list holds only the entries
         // the file holds whole.
         Ends::opened, {}, {{PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 15}},
         {{PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 14, 1, u"0x1"},
          {PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 14, 2, u"<按序号导入>"}}},
        // 8-byte thunks of a PE32+ image cut four bytes short: the last one
        // keeps only its low half, without the ordinal flag in bit 63.
        {"WideThunkCutByTheEnd",
         [] {
             ImportTableSpec plan = TwoDlls();
             plan.thunks64 = true;
             ImportSample s(plan);
             Bytes b = s.Build();
             const uint32_t from = static_cast<uint32_t>(b.size()) - 64;
             PutU32(b, s.Raw(), kImportRva + (from - s.Raw()));
             for (uint32_t at = from; at < b.size(); at += 8) PutU64(b, at, 0x8000000000000002);
             b.resize(b.size() - 4);
             return b;
         },
         Ends::opened, {}, {{PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 7}},
         {{PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 6, 1, u"0x2"},
          {PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 6, 2, u"<按序号导入>"}}},
        // A hint and a name in the file's last five bytes, no terminator.
        {"FunctionNameRunsToTheEnd",
         [] {
             ImportSample s;
             Bytes b = s.Build();
             const uint32_t at = static_cast<uint32_t>(b.size()) - 5;
             const uint32_t lookup = GetU32(b, s.Raw()) - kImportRva + s.Raw();  // descriptor 0's first thunk
             PutU32(b, lookup, kImportRva + (at - s.Raw()));
             PutBytes(b, at, "\x42\x41xyz", 5);
             return b;
         },
         Ends::opened, {}, {},
         {{PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 0, 1, u"0x4142"},
          {PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST, 0, 2, u"xyz"}}},
    };
    for (Malformation& m : FilesCutAtEveryHeaderBoundary()) rows.push_back(std::move(m));
    return rows;
}

class MalformedFile : public ::testing::TestWithParam<Malformation> {};

TEST_P(MalformedFile, EveryPageShowsItsTextsWithinTheFilesBounds) {
    const Malformation& m = GetParam();
    const Bytes bytes = m.build();
    TempFile file(bytes);
    ShownFile shown(file.Path());

    switch (m.ends) {
    case Ends::opened:
        EXPECT_EQ(shown.Outcome(), OpenOutcome::opened);
        EXPECT_TRUE(shown.Errors().empty()) << shown.Errors().front().ToUtf8();
        break;
    case Ends::rejected:
        EXPECT_EQ(shown.Outcome(), OpenOutcome::rejected);
        EXPECT_EQ(shown.Messages(), std::vector<CString>{CString(u"您所打开的程序目前编辑器还未能正确识别!")});
        EXPECT_FALSE(shown.Document().IsOpen());
        break;
    case Ends::raised:
        // The open ends at the failed read, with the file open; the tabs
        // selected after it fill without error.
        EXPECT_FALSE(shown.Outcome().has_value());
        ASSERT_EQ(shown.Errors().size(), 1u);
        EXPECT_NE(shown.Errors()[0].ToUtf8().find(file.Path()), std::string::npos) << shown.Errors()[0].ToUtf8();
        EXPECT_TRUE(shown.Document().IsOpen());
        break;
    }

    for (const Shows& s : m.texts)
        EXPECT_EQ(shown.Text(s.page, s.id).ToUtf8(), CString(s.text).ToUtf8()) << "page " << s.page << ", control " << s.id;
    for (const Listed& l : m.lists)
        EXPECT_EQ(shown.Rows(l.page, l.id).size(), l.rows) << "page " << l.page << ", list " << l.id;
    for (const Cell& c : m.cells) {
        const CRows rows = shown.Rows(c.page, c.id);
        ASSERT_LT(c.row, rows.size()) << "page " << c.page << ", list " << c.id;
        EXPECT_EQ(rows[c.row][c.column].ToUtf8(), CString(c.text).ToUtf8())
            << "page " << c.page << ", list " << c.id << ", row " << c.row << ", column " << c.column;
    }
    ExpectBoundedRows(shown, bytes.size());
    EXPECT_EQ(shown.Errors().size(), m.ends == Ends::raised ? 1u : 0u);
}

// The dumper takes the rows as bytes where it can: they widen to the rows
// the window shows, on every list and on the details of every master row.
TEST_P(MalformedFile, RowsAsBytesWidenToTheRowsShown) {
    TempFile file(GetParam().build());
    ShownFile shown(file.Path());
    auto expectSame = [&](int page, const std::string& where) {
        for (const auto& [id, value] : shown.Page(page).Items()) {
            const CRowSourcePtr* rows = std::get_if<CRowSourcePtr>(&value);
            if (!rows) continue;
            EXPECT_EQ(ByteRowsWidened(**rows), AllRows(**rows)) << where << ", list " << id;
        }
    };
    for (int page = 0; page < PAGE_COUNT; ++page) expectSame(page, "page " + std::to_string(page));
    for (int page : {PAGE_SECTIONS, PAGE_IMPORTS}) {
        const CRowSource* master = shown.Page(page).List(shown.Document().Info(page).detailListId);
        for (size_t row = 0; master && row < std::min<size_t>(master->Count(), 64); ++row) {
            shown.ShowDetail(page, static_cast<int>(row));
            expectSame(page, "page " + std::to_string(page) + " row " + std::to_string(row));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedFile, ::testing::ValuesIn(Malformations()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
