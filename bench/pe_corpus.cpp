/*
 * Builds the large PE files in memory, writes them out and finds the installed DLLs. The simpler
 * images leave their tables to LayExports or LayImports and the rest to PeBuilder. ManySections
 * and LaidOutImage take just the leading headers from a two-section build and write the section
 * table and contents themselves. LaidOutImage first fixes sizes and section order, then addresses,
 * and writes last, because the tables hold each other's addresses. Names come from fixed lists and
 * seeds, so the output repeats from run to run. LargeFiles and WriteLargeFiles share one order of
 * files, which ties each path to its content.
 */
#include "bench/pe_corpus.h"

#include <glob.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>

#include "support/pe_tables.h"

namespace {

constexpr uint32_t kSectionAlignment = 0x1000;
constexpr uint32_t kCode = 0x60000020;  // code, execute, read
constexpr uint32_t kData = 0x40000040;  // initialised data, read

// 0x1201 goes up to 0x2000 at an alignment of 0x1000, while 0x1000 and 0 stay as they are. The
// alignment must not be 0, and a value within one alignment of 2^32 wraps.
uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

// Names of varied length that read like an API: zvGetBuffer17, ...
std::vector<std::string> ExportNames(uint32_t count) {
    static const char* const kVerbs[] = {"Get",  "Set",    "Create", "Destroy",  "Query",      "Enumerate",
                                         "Open", "Close",  "Read",   "Write",    "Register",   "Unregister",
                                         "Lock", "Unlock", "Map",    "Unmap"};
    static const char* const kNouns[] = {"Buffer", "Context", "Device",   "Event",  "File",   "Handle",
                                         "Key",    "Module",  "Object",   "Path",   "Resource", "Stream",
                                         "Thread", "Value",   "Window",   "Timer"};
    std::vector<std::string> names;
    names.reserve(count);
    // Index 17 takes verb 1 and noun 1 and gives zvSetContext17. Verb and noun repeat after 256
    // names; the number at the end keeps the names distinct.
    for (uint32_t j = 0; j < count; ++j)
        names.push_back(std::string("zv") + kVerbs[j % 16] + kNouns[(j / 16) % 16] + std::to_string(j));
    // Export names have to be in byte order, since the loader looks them up by binary search.
    std::sort(names.begin(), names.end());
    return names;
}

// A small generator of its own, so the files are the same wherever they
// are written (the standard's distributions are not).
class CSequence {
public:
    explicit CSequence(uint64_t seed) : m_state(seed) {}
    uint32_t Next() {
        // A linear congruential step modulo 2^64. The result is the top 31 bits, as the low bits
        // of such a generator repeat after short periods.
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(m_state >> 33);
    }
    // Gives 0 to n - 1; n must not be 0.
    uint32_t Below(uint32_t n) { return Next() % n; }

private:
    uint64_t m_state;
};

// Distinct names of three to seven words (about 33 bytes on average),
// as a large library's exports read: QueryDeviceContextHandleEx, ...
std::vector<std::string> WordNames(uint32_t count) {
    static const char* const kWords[] = {
        "Get",      "Set",      "Create",    "Destroy",    "Query",    "Enumerate", "Open",      "Close",
        "Read",     "Write",    "Register",  "Unregister", "Lock",     "Unlock",    "Map",       "Unmap",
        "Buffer",   "Context",  "Device",    "Event",      "File",     "Handle",    "Key",       "Module",
        "Object",   "Path",     "Resource",  "Stream",     "Thread",   "Value",     "Window",    "Timer",
        "Security", "Descriptor", "Network", "Adapter",    "Interface", "Property", "Collection", "Notification",
        "Callback", "Ex",       "W",         "A",          "Internal", "Async",     "Default",   "Session",
        "Token",    "Privilege", "Registry", "Service",    "Control",  "Manager",   "Information", "Attribute",
        "Memory",   "Virtual",  "Section",   "View",       "Process",  "Job",       "Pipe",      "Mailslot"};
    // Taken from the array, so adding a word changes the names drawn and with them the files.
    constexpr uint32_t kWordCount = sizeof kWords / sizeof kWords[0];
    CSequence random(0x5a656c766963);
    // The set drops repeated names and keeps the rest in the byte order an export table needs. The
    // loop runs until count distinct names are found.
    std::set<std::string> names;
    while (names.size() < count) {
        std::string name;
        // Below(5) gives 0 to 4, hence three to seven words.
        const uint32_t words = 3 + random.Below(5);
        for (uint32_t w = 0; w < words; ++w) name += kWords[random.Below(kWordCount)];
        // A few with a number, as versioned entry points have.
        if (random.Below(2) == 0) name += std::to_string(random.Below(1000));
        names.insert(std::move(name));
    }
    return {names.begin(), names.end()};
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

Bytes LargeExportDll(bool pe32Plus, uint32_t names, uint32_t functions) {
    ExportSpec plan;
    plan.internalName = pe32Plus ? "zvbig64.dll" : "zvbig32.dll";
    plan.majorVersion = 1;
    plan.minorVersion = 2;
    plan.names = ExportNames(names);
    plan.numberOfFunctions = functions;
    plan.ordinals.reserve(names);
    // With more names than functions the ordinals start over, so several names share a function:
    // for 65,535 functions, name 65,535 leads to function 0 again. functions must not be 0 when
    // there are names.
    for (uint32_t j = 0; j < names; ++j) plan.ordinals.push_back(static_cast<uint16_t>(j % functions));

    // The export address table points 16 bytes apart into .text, which
    // therefore spans 16 bytes per function in memory; only its first page
    // is stored in the file.
    const uint32_t textSize = AlignUp(0x10 * functions, kSectionAlignment);
    // The export section starts past the whole span of .text, not just its stored page: 65,535
    // functions take 0xFFFF0 bytes, rounded up to 0x100000, which puts it at 0x101000.
    const uint32_t exportRva = 0x1000 + textSize;
    // The tables contain absolute rvas, so the section's address has to be settled before they are
    // laid out.
    const SectionLayout exports = LayExports(plan, exportRva);
    // 0xC3 is the x86 return instruction, so the stored page of .text is made of valid code.
    PeBuilder b;
    b.Pe32Plus(pe32Plus)
        .Machine(pe32Plus ? 0x8664 : 0x014c)
        .Characteristics(pe32Plus ? 0x2022 : 0x2102)
        .ImageBase(pe32Plus ? 0x180000000 : 0x10000000)
        .Section({".text", 0x1000, textSize, kCode, Bytes(0x1000, 0xC3)})
        .Section(exports.section)
        .Directory(0, exports.directoryRva, exports.directorySize);
    return b.Build();
}

// Each DLL gets perDll - 1 imports by name and one by ordinal, so both kinds of thunk occur in
// each list.
Bytes LargeImportProgram(uint32_t dlls, uint32_t perDll) {
    ImportTableSpec plan;
    for (uint32_t d = 0; d < dlls; ++d) {
        char dll[32];
        std::snprintf(dll, sizeof dll, "zvmod%03u.dll", d);
        std::vector<ImportFunction> functions;
        // Written as k + 1 < perDll because perDll - 1 would wrap for 0; a DLL is then listed
        // without functions. For 3 the loop runs twice and the ordinal import makes the third.
        for (uint32_t k = 0; k + 1 < perDll; ++k) {
            const std::string name = "Mod" + std::to_string(d) + (k % 2 ? "Query" : "Invoke") + "Entry" +
                                     std::to_string(k);
            functions.emplace_back(name, static_cast<uint16_t>(k));
        }
        if (perDll) functions.push_back(ImportFunction::ByOrdinal(static_cast<uint16_t>(100 + d)));
        plan.dlls.emplace_back(dll, std::move(functions));
    }
    // .text at 0x1000 holds 0x200 bytes and so takes one page, which makes 0x2000 the next free
    // address.
    const SectionLayout imports = LayImports(plan, 0x2000);
    PeBuilder b;
    b.Section({".text", 0x1000, 0, kCode, Bytes(0x200, 0xC3)})
        .Section(imports.section)
        .Directory(1, imports.directoryRva, imports.directorySize);
    return b.Build();
}

Bytes ManySections(uint32_t count) {
    // The two-section head needs at least 2, and the header's section count is a 16-bit field.
    if (count < 2 || count > 0xFFFF) throw std::invalid_argument("section count out of range");
    constexpr uint32_t kRaw = PeBuilder::kFileAlignment;
    // The headers come first in memory too: the first section starts past
    // them.
    const PeBuilder probe;
    const uint32_t table = probe.SectionHeaderOffset(0);
    // Asking for the header after the last one gives the end of the table. At 40 bytes a header,
    // 65,535 sections need 2,621,400 bytes, far beyond one page, so neither the first address nor
    // the first file offset can be fixed.
    const uint32_t headers = AlignUp(probe.SectionHeaderOffset(static_cast<int>(count)), PeBuilder::kFileAlignment);
    const uint32_t firstRva = AlignUp(headers, kSectionAlignment);

    // The builder lays out the headers of a two-section image; the table
    // and the raw data of every section are then written here in one pass
    // (the builder is quadratic in the number of sections).
    PeBuilder two;
    two.Section({".s00000", firstRva, 0, kCode, Bytes(16, 0xC3)})
        .Section({".s00001", firstRva + kSectionAlignment, 0, kData, Bytes(16, 1)});
    const Bytes head = two.Build();

    // Widened to size_t before multiplying, so the product is not cut to 32 bits.
    Bytes b(size_t{headers} + size_t{kRaw} * count, 0);
    // Stops at the section table: the builder's own two section headers and their data are not
    // used.
    std::copy(head.begin(), head.begin() + table, b.begin());
    const uint32_t nt = two.NtOffset();
    const uint32_t opt = two.OptionalOffset();
    PutU16(b, nt + 6, static_cast<uint16_t>(count));
    // Sections alternate from code at index 0, so an odd count has one more code section: 65,535
    // gives 32,768 of code and 32,767 of data.
    PutU32(b, opt + 4, kRaw * ((count + 1) / 2));  // SizeOfCode: the even sections
    PutU32(b, opt + 8, kRaw * (count / 2));        // SizeOfInitializedData: the odd ones
    // Each section takes one page in memory, whatever its 16 bytes of content.
    PutU32(b, opt + 56, firstRva + kSectionAlignment * count);  // SizeOfImage
    PutU32(b, opt + 60, headers);                                // SizeOfHeaders
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t h = table + 40 * i;
        char name[9];
        // Two characters, five hex digits and the zero fill the 8-byte name field exactly.
        std::snprintf(name, sizeof name, ".s%05x", i);
        PutBytes(b, h, name, 8);
        PutU32(b, h + 8, 16);
        PutU32(b, h + 12, firstRva + kSectionAlignment * i);
        PutU32(b, h + 16, kRaw);
        PutU32(b, h + 20, headers + kRaw * i);
        PutU32(b, h + 36, i % 2 ? kData : kCode);
        // Fills just the 16 bytes that VirtualSize states; the rest of the raw block stays zero.
        std::fill_n(b.begin() + headers + kRaw * i, 16, i % 2 ? 1 : 0xC3);
    }
    return b;
}

Bytes LaidOutImage(const ImageLayout& layout) {
    const bool exports = layout.names > 0;
    const bool imports = layout.importDlls > 0;
    // Ordinals are taken modulo functions further down, so 0 is refused. Without exports 0 is
    // allowed.
    if (exports && (layout.functions == 0 || layout.functions > 0xFFFF))
        throw std::invalid_argument("function count out of range");

    // The parts, with their sizes; each table section a list of parts.
    std::vector<std::string> tableSections;
    if (exports) {
        std::string parts = layout.exportSections;
        // "DA|NOS" becomes the sections "DA" and "NOS"; a string without a bar is one section. The
        // letters are those partSize knows, and each of D, A, N, O and S is needed once, since the
        // directory refers to them all.
        for (size_t bar; (bar = parts.find('|')) != std::string::npos; parts.erase(0, bar + 1))
            tableSections.push_back(parts.substr(0, bar));
        tableSections.push_back(parts);
    }
    ImportTableSpec importPlan;
    importPlan.thunks64 = layout.thunks64;
    for (uint32_t d = 0; d < layout.importDlls; ++d) {
        std::vector<ImportFunction> functions;
        for (uint32_t k = 0; k < layout.importsPerDll; ++k)
            functions.emplace_back("Zv" + std::to_string(d) + (k % 3 ? "ReadEntry" : "OpenHandleEx") + std::to_string(k),
                                   static_cast<uint16_t>(k));
        importPlan.dlls.emplace_back("zvdep" + std::to_string(d) + ".dll", std::move(functions));
    }
    // Comes after the export sections, so the imports are the last table section wherever the
    // tables are placed.
    if (imports) tableSections.push_back("I");

    const std::vector<std::string> names = !exports             ? std::vector<std::string>()
                                           : layout.wordNames    ? WordNames(layout.names)
                                                                 : ExportNames(layout.names);
    const std::string internalName = layout.pe32Plus ? "zvlaid64.dll" : "zvlaid32.dll";
    // The order the strings lie in, and each name's offset among them.
    std::vector<uint32_t> stored(names.size());
    std::iota(stored.begin(), stored.end(), 0u);
    if (layout.shuffledStrings) {
        CSequence random(0x6e616d6573);
        // A Fisher-Yates shuffle: position i - 1 swaps with one of the first i positions, itself
        // included.
        for (size_t i = stored.size(); i > 1; --i) std::swap(stored[i - 1], stored[random.Below(static_cast<uint32_t>(i))]);
    }
    std::vector<uint32_t> stringAt(names.size());
    // The DLL's own name comes first among the strings. zvlaid32.dll with its zero takes 13 bytes,
    // so the first stored name is at offset 13.
    uint32_t strings = static_cast<uint32_t>(internalName.size() + 1);
    for (uint32_t j : stored) {
        stringAt[j] = strings;
        strings += static_cast<uint32_t>(names[j].size() + 1);
    }
    constexpr uint32_t kSlack = 8;  // zeros after a table section's last part
    // Laid out at address 0 for its size alone; it is laid out again once its real address is
    // known. The size must not depend on the address, or the space kept for it would not fit.
    const uint32_t importSize = imports ? static_cast<uint32_t>(LayImports(importPlan, 0).section.content.size()) : 0;
    auto partSize = [&](char part) -> uint32_t {
        switch (part) {
            case 'D': return 40;
            case 'A': return 4 * layout.functions;
            case 'N': return 4 * layout.names;
            case 'O': return 2 * layout.names;
            case 'S': return strings;
            case 'I': return importSize;
        }
        throw std::invalid_argument("unknown table part");
    };

    // The sections in file and memory order: -1 the code section, -2 a
    // filler, else a table section.
    std::vector<int> order = {-1};
    const uint32_t tables = static_cast<uint32_t>(tableSections.size());
    // f is the number of fillers already placed, and the extra pass at f == fillers puts down the
    // tables still left. In a spread, table t follows (t + 1) * fillers / (tables + 1) fillers:
    // with 40 fillers and two tables, after 13 and after 26.
    for (uint32_t f = 0, t = 0; f <= layout.fillers; ++f) {
        if (layout.tablesPlace == ImageLayout::Place::spread)
            while (t < tables && uint64_t{t + 1} * layout.fillers / (tables + 1) <= f) order.push_back(static_cast<int>(t++));
        else if (layout.tablesPlace == ImageLayout::Place::first && f == 0)
            while (t < tables) order.push_back(static_cast<int>(t++));
        if (f < layout.fillers) order.push_back(-2);
        if (f == layout.fillers)
            while (t < tables) order.push_back(static_cast<int>(t++));
    }
    if (order.size() > 0xFFFF) throw std::invalid_argument("too many sections");
    const uint32_t count = static_cast<uint32_t>(order.size());

    PeBuilder probe;
    // PE32+ has a longer optional header, which moves the section table, so the probe needs the
    // same format as the image.
    probe.Pe32Plus(layout.pe32Plus);
    const uint32_t table = probe.SectionHeaderOffset(0);
    const uint32_t headers = AlignUp(probe.SectionHeaderOffset(static_cast<int>(count)), PeBuilder::kFileAlignment);
    const uint32_t codeRva = AlignUp(headers, kSectionAlignment);
    // At least 16 bytes, so an image with imports alone, where functions may be 0, still gets a
    // code section of one page.
    const uint32_t codeSize = AlignUp(std::max<uint32_t>(0x10 * layout.functions, 0x10), kSectionAlignment);

    // size is the extent in memory, raw the extent in the file; pointer is the file offset that
    // belongs to rva.
    struct Placed {
        std::string name;
        uint32_t rva = 0, size = 0, raw = 0, pointer = 0, characteristics = 0;
    };
    std::vector<Placed> sections(count);
    // Where each part begins, by its letter, in memory and in the file. The writing code below
    // finds the parts through these maps, whichever section they lie in.
    std::map<char, uint32_t> partRva, partPointer;
    uint32_t rva = codeRva, pointer = headers;
    for (uint32_t i = 0; i < count; ++i) {
        Placed& s = sections[i];
        if (order[i] == -1) {
            // Function addresses are 16 bytes apart over codeSize, but no more than one page is
            // stored.
            s = {".text", rva, codeSize, std::min<uint32_t>(codeSize, 0x1000), 0, kCode};
        } else if (order[i] == -2) {
            char name[9];
            std::snprintf(name, sizeof name, ".f%05x", i);
            s = {name, rva, 16, PeBuilder::kFileAlignment, 0, kData};
        } else {
            const std::string& parts = tableSections[static_cast<size_t>(order[i])];
            // Cut to the 8 bytes of a section name: "DANOS" becomes ".eDANOS".
            s.name = parts == "I" ? ".idata" : (".e" + parts).substr(0, 8);
            s.rva = rva;
            for (char part : parts) {
                // An odd number of 2-byte ordinals would leave the next part unaligned. Both
                // section starts are aligned already, so aligning the offset within the section is
                // enough.
                s.size = AlignUp(s.size, 4);
                partRva[part] = rva + s.size;
                partPointer[part] = pointer + s.size;
                s.size += partSize(part);
            }
            s.size += kSlack;
            s.raw = AlignUp(s.size, PeBuilder::kFileAlignment);
            // The import section is also writable, as the loader stores the resolved addresses in
            // it.
            s.characteristics = parts == "I" ? 0xC0000040 : kData;
        }
        // The file offset grows by the stored size and the address by the memory size, so they
        // drift apart. After the last section pointer is the file's length and rva the image's.
        s.pointer = pointer;
        pointer += s.raw;
        rva = AlignUp(rva + s.size, kSectionAlignment);
    }

    // The headers of a two-section image, then the table and contents.
    PeBuilder two;
    two.Pe32Plus(layout.pe32Plus)
        .Machine(layout.pe32Plus ? 0x8664 : 0x014c)
        .Characteristics(layout.pe32Plus ? 0x2022 : 0x2102)
        .ImageBase(layout.pe32Plus ? 0x180000000 : 0x10000000)
        .Section({".text", codeRva, 0, kCode, Bytes(16, 0xC3)})
        .Section({".data", codeRva + codeSize, 0, kData, Bytes(16, 1)});
    if (exports) {
        // The directory's Size covers the parts after it in its section and
        // 8 bytes more, which objdump wants past the last table it reads.
        uint32_t end = partRva['D'] + partSize('D');
        for (const std::string& parts : tableSections)
            if (parts.find('D') != std::string::npos)
                for (char part : parts.substr(parts.find('D'))) end = std::max(end, partRva[part] + partSize(part));
        two.Directory(0, partRva['D'], end + kSlack - partRva['D']);
    }
    SectionLayout importLayout;
    if (imports) {
        // The second layout, now with the address the section really has, so that the rvas inside
        // it are right.
        importLayout = LayImports(importPlan, partRva['I']);
        two.Directory(1, importLayout.directoryRva, importLayout.directorySize);
    }
    // Built after the directories are set, because the copied headers contain them.
    const Bytes head = two.Build();
    // Zero-filled, and later steps rely on it: string terminators, padding and the slack are not
    // written separately.
    Bytes b(pointer, 0);
    std::copy(head.begin(), head.begin() + table, b.begin());
    const uint32_t nt = two.NtOffset();
    const uint32_t opt = two.OptionalOffset();
    uint32_t code = 0, data = 0;
    // Bit 0x20 marks a section as code. The sums are of stored sizes, as the header fields want.
    for (const Placed& s : sections) (s.characteristics & 0x20 ? code : data) += s.raw;
    PutU16(b, nt + 6, static_cast<uint16_t>(count));
    PutU32(b, opt + 4, code);
    PutU32(b, opt + 8, data);
    PutU32(b, opt + 56, rva);  // SizeOfImage
    PutU32(b, opt + 60, headers);
    for (uint32_t i = 0; i < count; ++i) {
        const Placed& s = sections[i];
        const uint32_t h = table + 40 * i;
        char name[8] = {};
        // A full 8-character name is stored without a terminator, as the format allows, so the
        // bytes are copied rather than printed.
        std::memcpy(name, s.name.data(), std::min<size_t>(8, s.name.size()));
        PutBytes(b, h, name, 8);
        PutU32(b, h + 8, s.size);
        PutU32(b, h + 12, s.rva);
        PutU32(b, h + 16, s.raw);
        PutU32(b, h + 20, s.pointer);
        PutU32(b, h + 36, s.characteristics);
        if (order[i] == -1) std::fill_n(b.begin() + s.pointer, s.raw, 0xC3);
        if (order[i] == -2) std::fill_n(b.begin() + s.pointer, 16, 1);
    }

    if (exports) {
        const uint32_t d = partPointer['D'];
        PutU16(b, d + 8, 1);  // version 1.2
        PutU16(b, d + 10, 2);
        PutU32(b, d + 12, partRva['S']);
        PutU32(b, d + 16, 1);
        PutU32(b, d + 20, layout.functions);
        PutU32(b, d + 24, layout.names);
        PutU32(b, d + 28, partRva['A']);
        PutU32(b, d + 32, partRva['N']);
        PutU32(b, d + 36, partRva['O']);
        // Gives function f the address 16 * f into .text; function 3 is at codeRva + 0x30.
        // Addresses past the first page have no bytes in the file.
        for (uint32_t f = 0; f < layout.functions; ++f) PutU32(b, partPointer['A'] + 4 * f, codeRva + 0x10 * f);
        const uint32_t s = partPointer['S'];
        PutBytes(b, s, internalName.data(), internalName.size());
        // Entry j in the pointer and ordinal tables belongs to sorted name j, while stringAt[j]
        // says where its string went. Ordinals are stored without the base of 1, as indices into
        // the address table.
        for (uint32_t j = 0; j < layout.names; ++j) {
            PutBytes(b, s + stringAt[j], names[j].data(), names[j].size());
            PutU32(b, partPointer['N'] + 4 * j, partRva['S'] + stringAt[j]);
            PutU16(b, partPointer['O'] + 2 * j, static_cast<uint16_t>(j % layout.functions));
        }
    }
    if (imports) {
        const Bytes& content = importLayout.section.content;
        // Fits the space set aside, since importSize came from the same plan.
        std::copy(content.begin(), content.end(), b.begin() + partPointer['I']);
    }
    return b;
}

namespace {

// The files besides the first four: export and import tables laid out
// otherwise, among other sections. The directory comes first in its
// section, as objdump reads no table that lies before it or in another
// section (it then prints none, and its time says nothing).
struct NamedLayout {
    const char* label;
    const char* file;
    ImageLayout layout;
};

ImageLayout WordsDll() {
    ImageLayout l;
    l.names = 100000;
    // Fewer functions than names: the last 34,465 names share functions with earlier ones.
    l.functions = 65535;
    l.wordNames = true;
    l.exportSections = "DANOS";
    l.importDlls = 5;
    l.importsPerDll = 3;
    return l;
}

ImageLayout ScatteredExports() {
    ImageLayout l;
    l.pe32Plus = true;
    l.names = 100000;
    l.functions = 65535;
    l.wordNames = true;
    l.shuffledStrings = true;
    // All five parts are in one section, with the strings between the directory and the other
    // tables, out of the usual order.
    l.exportSections = "DSOAN";
    l.importDlls = 5;
    l.importsPerDll = 3;
    l.thunks64 = true;
    // Two table sections among 40 fillers: the exports follow the 13th and the imports the 26th.
    l.fillers = 40;
    l.tablesPlace = ImageLayout::Place::spread;
    return l;
}

ImageLayout TablesLastOf20000() {
    ImageLayout l;
    l.names = 50000;
    l.functions = 50000;
    l.exportSections = "DANOS";
    l.importDlls = 5;
    l.importsPerDll = 3;
    // The code, export and import sections make up the other 3 of the 20,000.
    l.fillers = 20000 - 3;
    return l;
}

ImageLayout TablesFirstOf20000() {
    // The same contents as the other image, with the tables directly behind the code section. A
    // lookup by address that walks the section table meets them early here and late there.
    ImageLayout l = TablesLastOf20000();
    l.exportSections = "DOSNA";
    l.tablesPlace = ImageLayout::Place::first;
    return l;
}

ImageLayout ManySmallImports() {
    ImageLayout l;
    l.pe32Plus = true;
    l.thunks64 = true;
    // 2,000 DLLs of 10 functions make the 20,000 imports. The one table section follows the 45th
    // of the 90 fillers.
    l.importDlls = 2000;
    l.importsPerDll = 10;
    l.fillers = 90;
    l.tablesPlace = ImageLayout::Place::spread;
    return l;
}

std::vector<NamedLayout> Layouts() {
    // WriteLargeFiles pairs entry i with file 4 + i, so the order here decides which image goes to
    // which path.
    return {
        {"export-words32", "zvwords32.dll", WordsDll()},
        {"export-scattered64", "zvscattered64.dll", ScatteredExports()},
        {"sections-20000-last", "zvlast20000.dll", TablesLastOf20000()},
        {"sections-20000-first", "zvfirst20000.dll", TablesFirstOf20000()},
        {"imports-20000", "zvimports64.exe", ManySmallImports()},
    };
}

}  // namespace

// Only puts labels and paths together; no file is touched, so the paths need not exist.
std::vector<CorpusFile> LargeFiles(const std::string& folder) {
    std::vector<CorpusFile> files = {
        {"export-dll32", folder + "/zvbig32.dll"},
        {"export-dll64", folder + "/zvbig64.dll"},
        {"imports-5000", folder + "/zvimports.exe"},
        {"sections-65535", folder + "/zvsections.exe"},
    };
    for (const NamedLayout& l : Layouts()) files.push_back({l.label, folder + "/" + l.file});
    return files;
}

std::vector<CorpusFile> WriteLargeFiles(const std::string& folder) {
    const std::vector<CorpusFile> files = LargeFiles(folder);
    // Indices 0 to 3 follow the fixed list in LargeFiles, and the laid-out images start at 4. A
    // new fixed file there shifts that 4 as well.
    WriteFile(files[0].path, LargeExportDll(false));
    WriteFile(files[1].path, LargeExportDll(true));
    WriteFile(files[2].path, LargeImportProgram());
    WriteFile(files[3].path, ManySections());
    const std::vector<NamedLayout> layouts = Layouts();
    // One image is built, written and released at a time, so they are not all in memory together.
    for (size_t i = 0; i < layouts.size(); ++i) WriteFile(files[4 + i].path, LaidOutImage(layouts[i].layout));
    return files;
}

std::vector<CorpusFile> InstalledFiles() {
    std::vector<CorpusFile> files;
    for (const char* pattern : {"/usr/*-w64-mingw32/lib/zlib1.dll", "/usr/lib/gcc/*-w64-mingw32/12-win32/*.dll"}) {
        glob_t found{};
        // A pattern without a match returns nonzero and adds nothing, so the list is empty on a
        // machine without these DLLs.
        if (glob(pattern, 0, nullptr, &found) == 0) {
            for (size_t i = 0; i < found.gl_pathc; ++i) {
                // Copied into a string, because globfree releases the paths glob returned.
                const std::string path = found.gl_pathv[i];
                const std::string arch = path.find("x86_64") != std::string::npos ? "x64" : "x86";
                // /usr/x86_64-w64-mingw32/lib/zlib1.dll gets the label x64/zlib1.dll. The prefix
                // tells apart DLLs of the same name for the two architectures.
                files.push_back({arch + "/" + path.substr(path.rfind('/') + 1), path});
            }
        }
        globfree(&found);
    }
    return files;
}
