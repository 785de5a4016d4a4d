// Large PE files for the benchmarks, laid out in code, and the real PE
// files that Debian's MinGW packages install.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/pe_builder.h"

// A DLL exporting `names` names in ascending order (as loaders expect).
// Ordinals are 16-bit, so the export address table holds at most 65,535
// functions: name j is bound to function j mod `functions`, and every name
// past the first `functions` is an alias.
Bytes LargeExportDll(bool pe32Plus, uint32_t names = 100000, uint32_t functions = 65535);

// A program importing `perDll` functions from each of `dlls` DLLs, one of
// each DLL's functions by ordinal, the others by name with a hint.
Bytes LargeImportProgram(uint32_t dlls = 200, uint32_t perDll = 25);

// An image with `count` sections, each with 0x200 bytes of raw data.
Bytes ManySections(uint32_t count = 65535);

// Where the parts of an image's export table lie, and what else it holds.
// The parts: D the directory, A the export address table, N the name
// pointers, O the ordinals, S the strings (the DLL's name, then the
// names). `exportSections` lists them in memory order, '|' between
// sections: "DANOS" is one section as linkers write it, "S|O|N|A|D" five
// sections in the other order.
struct ImageLayout {
    bool pe32Plus = false;
    uint32_t names = 0;              // none: no export table
    uint32_t functions = 0;          // name j is bound to function j mod functions
    bool wordNames = false;          // made of words, 33 bytes on average; else "zvGetBuffer17"
    bool shuffledStrings = false;    // the strings lie in another order than their pointers
    std::string exportSections = "DANOS";
    uint32_t importDlls = 0;         // an import table in a section after the exports'
    uint32_t importsPerDll = 0;
    bool thunks64 = false;
    // Sections of 16 bytes (0x200 stored) besides the code section and the
    // tables' sections, which come after all of them, before all of them,
    // or spread evenly between them.
    uint32_t fillers = 0;
    enum class Place { last, first, spread } tablesPlace = Place::last;
};

// The image layout describes: a code section first (16 bytes of memory per
// exported function, the first page stored), then the fillers and the
// tables' sections as placed.
Bytes LaidOutImage(const ImageLayout& layout);

struct CorpusFile {
    std::string label;  // short, for benchmark names
    std::string path;
};

// The large files as WriteLargeFiles(folder) names them, without writing.
std::vector<CorpusFile> LargeFiles(const std::string& folder);

// Writes the large files into folder (which must exist) and returns them:
// export-dll32, export-dll64, imports-5000, sections-65535, then the other
// layouts (see kLayouts in pe_corpus.cpp).
std::vector<CorpusFile> WriteLargeFiles(const std::string& folder);

// The installed MinGW DLLs that exist on this machine, labelled by their
// architecture and name (e.g. "x64/zlib1.dll").
std::vector<CorpusFile> InstalledFiles();
