// Writes the seed corpus: PE files laid out by the test fixture builder,
// with import and export tables for the table pages to walk.
#include <cstdio>
#include <fstream>
#include <string>

#include "support/pe_builder.h"
#include "support/pe_tables.h"

namespace {

// Binary mode writes the bytes unchanged, and a file of the same name is replaced. The folder must
// already exist, because ofstream doesn't create one.
void Save(const std::string& folder, const std::string& name, const Bytes& bytes) {
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// 128 equal bytes at RVA 0x1000, so the section ends below 0x2000, where the callers place their
// first table.
SectionSpec Text() {
    SectionSpec s;
    s.name = ".text";
    s.virtualAddress = 0x1000;
    s.content = Bytes(0x80, 0xC3);
    return s;
}

// thunks64 must match the image format: WithTables passes its pe32Plus flag, SharedSection passes
// false for its PE32 file.
ImportTableSpec TwoDlls(bool thunks64) {
    ImportTableSpec plan;
    plan.thunks64 = thunks64;
    plan.dlls = {
        {"KERNEL32.dll", {{"ExitProcess", 0x120}, ImportFunction::ByOrdinal(16)}, 0xFFFFFFFF},
        {"user32.dll", {{"MessageBoxW", 0x285}}},
    };
    // Only the second DLL lacks an OriginalFirstThunk table, so one file covers both kinds of
    // descriptor. The index relies on the list order above.
    plan.dlls[1].noOriginalFirstThunk = true;
    return plan;
}

ExportSpec ThreeNames() {
    ExportSpec plan;
    plan.internalName = "seed.dll";
    plan.majorVersion = 1;
    plan.names = {"Alpha", "Beta", "Gamma"};
    // No ordinal equals its name's position (2, 0, 1 against 0, 1, 2), so a reader that mixes them
    // up gives different results.
    plan.ordinals = {2, 0, 1};
    return plan;
}

// Code, imports and exports in three sections.
Bytes WithTables(bool pe32Plus) {
    // The tables hold RVAs, so the address given here must be the one the section is mapped at.
    const SectionLayout imports = LayImports(TwoDlls(pe32Plus), 0x2000);
    const SectionLayout exports = LayExports(ThreeNames(), 0x3000);
    PeBuilder b;
    if (pe32Plus) b.Pe32Plus().Machine(0x8664).ImageBase(0x140000000);
    return b.Section(Text())
        .Section(imports.section)
        .Section(exports.section)
        .Directory(0, exports.directoryRva, exports.directorySize)
        .Directory(1, imports.directoryRva, imports.directorySize)
        .Build();
}

// Imports and exports sharing one section, the export names crossing a
// block of the name table.
Bytes SharedSection() {
    ExportSpec exports;
    for (int i = 0; i < 90; ++i) exports.names.push_back("Export" + std::to_string(i));
    SectionLayout layout = LayExports(exports, 0x2000, ".rdata");
    // Rounds up to a multiple of 16: a size of 0x123 gives 0x130, and the imports are then laid
    // out for RVA 0x2130.
    const uint32_t importAt = static_cast<uint32_t>((layout.section.content.size() + 15) & ~size_t{15});
    const SectionLayout imports = LayImports(TwoDlls(false), 0x2000 + importAt);
    // Pads the gap first, so the import bytes land exactly at importAt, where their RVAs expect
    // them.
    layout.section.content.resize(importAt);
    layout.section.content.insert(layout.section.content.end(), imports.section.content.begin(),
                                  imports.section.content.end());
    return PeBuilder()
        .Section(Text())
        .Section(layout.section)
        .Directory(0, layout.directoryRva, layout.directorySize)
        .Directory(1, imports.directoryRva, imports.directorySize)
        .Build();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 64;
    }
    const std::string folder = argv[1];
    Save(folder, "mz", Bytes{'M', 'Z'});
    Save(folder, "pe32-empty", PeBuilder().Build());
    Save(folder, "pe32-text", PeBuilder().Section(Text()).Build());
    Save(folder, "pe32plus-text", PeBuilder().Pe32Plus().Machine(0x8664).ImageBase(0x140000000).Section(Text()).Build());
    Save(folder, "pe32-tables", WithTables(false));
    Save(folder, "pe32plus-tables", WithTables(true));
    Save(folder, "pe32-shared-section", SharedSection());
    return 0;
}
