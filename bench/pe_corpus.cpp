#include "bench/pe_corpus.h"

#include <glob.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "support/pe_tables.h"

namespace {

constexpr uint32_t kSectionAlignment = 0x1000;
constexpr uint32_t kCode = 0x60000020;  // code, execute, read
constexpr uint32_t kData = 0x40000040;  // initialised data, read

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
    for (uint32_t j = 0; j < count; ++j)
        names.push_back(std::string("zv") + kVerbs[j % 16] + kNouns[(j / 16) % 16] + std::to_string(j));
    std::sort(names.begin(), names.end());
    return names;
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
    for (uint32_t j = 0; j < names; ++j) plan.ordinals.push_back(static_cast<uint16_t>(j % functions));

    // The export address table points 16 bytes apart into .text, which
    // therefore spans 16 bytes per function in memory; only its first page
    // is stored in the file.
    const uint32_t textSize = AlignUp(0x10 * functions, kSectionAlignment);
    const uint32_t exportRva = 0x1000 + textSize;
    const SectionLayout exports = LayExports(plan, exportRva);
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

Bytes LargeImportProgram(uint32_t dlls, uint32_t perDll) {
    ImportTableSpec plan;
    for (uint32_t d = 0; d < dlls; ++d) {
        char dll[32];
        std::snprintf(dll, sizeof dll, "zvmod%03u.dll", d);
        std::vector<ImportFunction> functions;
        for (uint32_t k = 0; k + 1 < perDll; ++k) {
            const std::string name = "Mod" + std::to_string(d) + (k % 2 ? "Query" : "Invoke") + "Entry" +
                                     std::to_string(k);
            functions.emplace_back(name, static_cast<uint16_t>(k));
        }
        if (perDll) functions.push_back(ImportFunction::ByOrdinal(static_cast<uint16_t>(100 + d)));
        plan.dlls.emplace_back(dll, std::move(functions));
    }
    const SectionLayout imports = LayImports(plan, 0x2000);
    PeBuilder b;
    b.Section({".text", 0x1000, 0, kCode, Bytes(0x200, 0xC3)})
        .Section(imports.section)
        .Directory(1, imports.directoryRva, imports.directorySize);
    return b.Build();
}

Bytes ManySections(uint32_t count) {
    if (count < 2 || count > 0xFFFF) throw std::invalid_argument("section count out of range");
    constexpr uint32_t kRaw = PeBuilder::kFileAlignment;
    // The headers come first in memory too: the first section starts past
    // them.
    const PeBuilder probe;
    const uint32_t table = probe.SectionHeaderOffset(0);
    const uint32_t headers = AlignUp(probe.SectionHeaderOffset(static_cast<int>(count)), PeBuilder::kFileAlignment);
    const uint32_t firstRva = AlignUp(headers, kSectionAlignment);

    // The builder lays out the headers of a two-section image; the table
    // and the raw data of every section are then written here in one pass
    // (the builder is quadratic in the number of sections).
    PeBuilder two;
    two.Section({".s00000", firstRva, 0, kCode, Bytes(16, 0xC3)})
        .Section({".s00001", firstRva + kSectionAlignment, 0, kData, Bytes(16, 1)});
    const Bytes head = two.Build();

    Bytes b(size_t{headers} + size_t{kRaw} * count, 0);
    std::copy(head.begin(), head.begin() + table, b.begin());
    const uint32_t nt = two.NtOffset();
    const uint32_t opt = two.OptionalOffset();
    PutU16(b, nt + 6, static_cast<uint16_t>(count));
    PutU32(b, opt + 4, kRaw * ((count + 1) / 2));  // SizeOfCode: the even sections
    PutU32(b, opt + 8, kRaw * (count / 2));        // SizeOfInitializedData: the odd ones
    PutU32(b, opt + 56, firstRva + kSectionAlignment * count);  // SizeOfImage
    PutU32(b, opt + 60, headers);                                // SizeOfHeaders
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t h = table + 40 * i;
        char name[9];
        std::snprintf(name, sizeof name, ".s%05x", i);
        PutBytes(b, h, name, 8);
        PutU32(b, h + 8, 16);
        PutU32(b, h + 12, firstRva + kSectionAlignment * i);
        PutU32(b, h + 16, kRaw);
        PutU32(b, h + 20, headers + kRaw * i);
        PutU32(b, h + 36, i % 2 ? kData : kCode);
        std::fill_n(b.begin() + headers + kRaw * i, 16, i % 2 ? 1 : 0xC3);
    }
    return b;
}

std::vector<CorpusFile> WriteLargeFiles(const std::string& folder) {
    std::vector<CorpusFile> files = {
        {"export-dll32", folder + "/zvbig32.dll"},
        {"export-dll64", folder + "/zvbig64.dll"},
        {"imports-5000", folder + "/zvimports.exe"},
        {"sections-65535", folder + "/zvsections.exe"},
    };
    WriteFile(files[0].path, LargeExportDll(false));
    WriteFile(files[1].path, LargeExportDll(true));
    WriteFile(files[2].path, LargeImportProgram());
    WriteFile(files[3].path, ManySections());
    return files;
}

std::vector<CorpusFile> InstalledFiles() {
    std::vector<CorpusFile> files;
    for (const char* pattern : {"/usr/*-w64-mingw32/lib/zlib1.dll", "/usr/lib/gcc/*-w64-mingw32/12-win32/*.dll"}) {
        glob_t found{};
        if (glob(pattern, 0, nullptr, &found) == 0) {
            for (size_t i = 0; i < found.gl_pathc; ++i) {
                const std::string path = found.gl_pathv[i];
                const std::string arch = path.find("x86_64") != std::string::npos ? "x64" : "x86";
                files.push_back({arch + "/" + path.substr(path.rfind('/') + 1), path});
            }
        }
        globfree(&found);
    }
    return files;
}
