// Import and export tables laid out as section contents for PeBuilder, and
// a document opened on a built file with its pages recorded.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pages/recorded_page.h"
#include "document/document.h"
#include "support/fake_window.h"
#include "support/pe_builder.h"

// One imported function: by name with a hint, or by ordinal.
struct ImportFunction {
    ImportFunction(std::string name, uint16_t hint) : name(std::move(name)), hint(hint) {}
    static ImportFunction ByOrdinal(uint16_t ordinal) {
        ImportFunction f("", 0);
        f.ordinal = ordinal;
        return f;
    }
    std::string name;
    uint16_t hint = 0;
    std::optional<uint16_t> ordinal;  // set: imported by ordinal
};

struct ImportDll {
    ImportDll(std::string name, std::vector<ImportFunction> functions, uint32_t forwarderChain = 0)
        : name(std::move(name)), functions(std::move(functions)), forwarderChain(forwarderChain) {}
    std::string name;
    std::vector<ImportFunction> functions;
    uint32_t forwarderChain = 0;
    bool noOriginalFirstThunk = false;  // the functions are found through FirstThunk only
    // Set: the import address table holds these values (bound addresses)
    // instead of copies of the lookup table.
    std::vector<uint64_t> boundAddresses;
};

struct ImportTableSpec {
    std::vector<ImportDll> dlls;
    bool thunks64 = false;    // 8-byte thunks, ordinal flag in bit 63
    bool terminator = true;   // false: no all-zero descriptor after the last
    uint32_t extraSize = 0;   // the directory's Size exceeds the table by this
};

struct SectionLayout {
    SectionSpec section;
    uint32_t directoryRva = 0;
    uint32_t directorySize = 0;
    // Where each DLL name (imports) or each exported name (exports) starts,
    // as an offset into the section's content.
    std::vector<uint32_t> nameOffsets;
};

// Descriptors first, then the lookup and address tables, hint/name entries
// and DLL names, all in one section at rva.
SectionLayout LayImports(const ImportTableSpec& plan, uint32_t rva, const std::string& sectionName = ".idata");

struct ExportSpec {
    std::string internalName = "sample.dll";
    uint32_t base = 1;
    uint16_t majorVersion = 0;
    uint16_t minorVersion = 0;
    std::optional<uint32_t> numberOfFunctions;  // empty: one per name
    std::vector<std::string> names;
    std::vector<uint16_t> ordinals;               // empty: 0, 1, 2, ...
    std::map<size_t, uint32_t> nameRvaOverrides;  // name pointer entry -> RVA to store
    std::optional<uint32_t> numberOfNames;        // empty: names.size()
    std::optional<uint32_t> internalNameRva;      // empty: the laid-out name
};

// Directory, address table, name pointer and ordinal tables, then the
// names, all in one section at rva.
SectionLayout LayExports(const ExportSpec& plan, uint32_t rva, const std::string& sectionName = ".edata");
// A 32-bit DLL: a code section at 0x1000, then plan's export table in its
// own section at 0x4000.
Bytes ExportDll(const ExportSpec& plan);

// Every row of rows as a writer of bytes takes them (ByteRow), widened
// back to UTF-16: what the window shows (AllRows) when the two agree.
CRows ByteRowsWidened(const CRowSource& rows);

// A document whose six pages are recorded, opened on bytes with one page
// selected; the page table is restored when it goes.
class OpenedPages {
public:
    explicit OpenedPages(const Bytes& bytes, int selected);
    CRecordedPage& Page(int index) { return m_pages[index]; }
    CDocument& Document() { return m_document; }
    FakeWindow& Window() { return m_window; }
    // Selects another tab and refreshes it, as a tab switch does.
    void Select(int index);
    bool Written(int page, int id) const;
    CString Text(int page, int id) const;  // empty when never written
    CRows Rows(int page, int id) const;  // empty when never written

    // Shows row of the page's master list, as selecting it does.
    void ShowDetail(int page, int row);

private:
    TempFile m_file;
    FakeWindow m_window;
    CDocument m_document;
    RecordedPages m_pages{m_document};
};
