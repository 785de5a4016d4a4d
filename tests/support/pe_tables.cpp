/*
 * Lays import and export tables into one section's content each, and drives a document opened on a
 * built file. Both layouts append names at the end of a growing buffer, then store their positions
 * as the offset plus rva, since the content starts at the section's virtual address. The resulting
 * SectionLayout carries the section and the directory values to hand to PeBuilder. OpenedPages
 * writes the bytes to a temporary file, opens it and reads results back from the recorded pages.
 */
#include "support/pe_tables.h"

#include "pages/page_catalog.h"

namespace {

// Only growth adds the terminating zero, so a name must be put at or past the end of b, as the
// callers do.
void PutName(Bytes& b, size_t at, const std::string& name) {
    PutBytes(b, at, name.data(), name.size());
    b.resize(std::max(b.size(), at + name.size() + 1), 0);  // the terminating zero
}

void PutThunk(Bytes& b, size_t at, uint64_t value, bool wide) {
    if (wide) PutU64(b, at, value);
    else PutU32(b, at, static_cast<uint32_t>(value));
}

}  // namespace

SectionLayout LayImports(const ImportTableSpec& plan, uint32_t rva, const std::string& sectionName) {
    const size_t width = plan.thunks64 ? 8 : 4;
    const uint64_t ordinalFlag = plan.thunks64 ? uint64_t{1} << 63 : uint64_t{1} << 31;
    const size_t count = plan.dlls.size();
    // Without the terminator the first DLL's lookup table follows the last descriptor directly.
    const size_t table = 20 * (count + (plan.terminator ? 1 : 0));

    Bytes b(table, 0);
    SectionLayout out;
    for (size_t i = 0; i < count; ++i) {
        const ImportDll& dll = plan.dlls[i];
        const size_t n = dll.functions.size();
        const size_t lookup = b.size();
        // Both tables have a zero entry after the last function. One DLL with two functions,
        // 4-byte thunks and a terminator puts lookup at 40, address at 52 and the first hint/name
        // entry at 64.
        const size_t address = lookup + (n + 1) * width;
        b.resize(address + (n + 1) * width, 0);
        for (size_t k = 0; k < n; ++k) {
            const ImportFunction& f = dll.functions[k];
            uint64_t thunk;
            if (f.ordinal) {
                // Ordinal 5 becomes 0x80000005 with 4-byte thunks.
                thunk = ordinalFlag | *f.ordinal;
            } else {
                // Hint/name entries start at even offsets: a buffer of 65 bytes puts the next one
                // at 66.
                const size_t entry = (b.size() + 1) & ~size_t{1};
                PutU16(b, entry, f.hint);
                PutName(b, entry + 2, f.name);
                thunk = rva + static_cast<uint32_t>(entry);
            }
            PutThunk(b, lookup + k * width, thunk, plan.thunks64);
            const uint64_t bound = k < dll.boundAddresses.size() ? dll.boundAddresses[k] : thunk;
            PutThunk(b, address + k * width, bound, plan.thunks64);
        }
        const size_t name = b.size();
        PutName(b, name, dll.name);
        out.nameOffsets.push_back(static_cast<uint32_t>(name));

        const size_t d = 20 * i;
        // Only the field is cleared; the lookup table is still laid out, so no other offset moves.
        PutU32(b, d + 0, dll.noOriginalFirstThunk ? 0 : rva + static_cast<uint32_t>(lookup));
        PutU32(b, d + 8, dll.forwarderChain);
        PutU32(b, d + 12, rva + static_cast<uint32_t>(name));
        PutU32(b, d + 16, rva + static_cast<uint32_t>(address));
    }
    out.section = SectionSpec{sectionName, rva, 0, 0xC0000040, b};
    out.directoryRva = rva;
    out.directorySize = static_cast<uint32_t>(table) + plan.extraSize;
    return out;
}

SectionLayout LayExports(const ExportSpec& plan, uint32_t rva, const std::string& sectionName) {
    const uint32_t names = static_cast<uint32_t>(plan.names.size());
    // This count really sizes the address table, while numberOfNames changes only its header
    // field. Three names and three functions put the tables at 40, 52 and 64, and the names from
    // 70.
    const uint32_t functions = plan.numberOfFunctions.value_or(names);
    const size_t addressTable = 40;
    const size_t nameTable = addressTable + 4 * size_t{functions};
    const size_t ordinalTable = nameTable + 4 * size_t{names};
    Bytes b(ordinalTable + 2 * size_t{names}, 0);

    const size_t internal = b.size();
    PutName(b, internal, plan.internalName);
    SectionLayout out;
    for (uint32_t j = 0; j < names; ++j) {
        const size_t at = b.size();
        PutName(b, at, plan.names[j]);
        out.nameOffsets.push_back(static_cast<uint32_t>(at));
        auto changed = plan.nameRvaOverrides.find(j);
        // An override replaces only the pointer; the name is still laid out and its offset
        // recorded.
        PutU32(b, nameTable + 4 * j, changed != plan.nameRvaOverrides.end() ? changed->second : rva + uint32_t(at));
        // These are indexes into the address table, without base added. Names beyond the given
        // ordinals take their own index.
        PutU16(b, ordinalTable + 2 * j, j < plan.ordinals.size() ? plan.ordinals[j] : static_cast<uint16_t>(j));
    }
    for (uint32_t f = 0; f < functions; ++f) PutU32(b, addressTable + 4 * f, 0x1000 + 0x10 * f);

    PutU16(b, 8, plan.majorVersion);
    PutU16(b, 10, plan.minorVersion);
    PutU32(b, 12, plan.internalNameRva.value_or(rva + static_cast<uint32_t>(internal)));
    PutU32(b, 16, plan.base);
    PutU32(b, 20, functions);
    PutU32(b, 24, plan.numberOfNames.value_or(names));
    PutU32(b, 28, rva + static_cast<uint32_t>(addressTable));
    PutU32(b, 32, rva + static_cast<uint32_t>(nameTable));
    PutU32(b, 36, rva + static_cast<uint32_t>(ordinalTable));

    out.section = SectionSpec{sectionName, rva, 0, 0x40000040, b};
    out.directoryRva = rva;
    out.directorySize = static_cast<uint32_t>(b.size());
    return out;
}

CRows ByteRowsWidened(const CRowSource& rows) {
    CRows out(rows.Count());
    CByteRow cells;
    for (size_t r = 0; r < out.size(); ++r) {
        rows.ByteRow(r, cells);
        for (size_t c = 0; c < cells.Size(); ++c) {
            if (cells[c].wide) {
                out[r].push_back(*cells[c].wide);
                continue;
            }
            CString text;
            // Each byte becomes the character of the same value, 0xE9 giving U+00E9. Without the
            // cast to uint8_t, a signed char would give U+FFE9.
            for (char byte : cells[c].bytes) text += static_cast<char16_t>(static_cast<uint8_t>(byte));
            out[r].push_back(text);
        }
    }
    return out;
}

// The recorded pages are installed as the last member, before this body opens the file. The
// selection is set first, so a GetCurSel call during the open already sees it.
OpenedPages::OpenedPages(const Bytes& bytes, int selected) : m_file(bytes), m_document(m_window, PageCatalog()) {
    m_window.selected = selected;
    m_document.OpenPath(CString::FromUtf8(m_file.Path()));
}

void OpenedPages::Select(int index) {
    m_window.selected = index;
    m_document.RefreshCurrentPage();
}

void OpenedPages::ShowDetail(int page, int row) {
    static const CStoredRows kNoRows;
    // A page without that list gives null, and an empty row source stands in for it.
    const CRowSource* master = m_pages.pages[page].List(m_document.Info(page).detailListId);
    m_document.ShowDetail(page, master ? *master : kNoRows, row);
}

// Tells an item never written from one written empty, which Text and Rows can't.
bool OpenedPages::Written(int page, int id) const { return m_pages.pages[page].Items().count(id) != 0; }

CString OpenedPages::Text(int page, int id) const { return m_pages.pages[page].Text(id); }

CRows OpenedPages::Rows(int page, int id) const { return m_pages.pages[page].Rows(id); }

Bytes ExportDll(const ExportSpec& plan) {
    const SectionLayout exports = LayExports(plan, 0x4000);
    PeBuilder b;
    // The code section comes first because Build takes the entry point from the first section. The
    // address given to LayExports must be the section's own, as its RVAs are built on it.
    b.Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
        .Section(exports.section)
        .Directory(0, exports.directoryRva, exports.directorySize);
    return b.Build();
}

