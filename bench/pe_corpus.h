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

struct CorpusFile {
    std::string label;  // short, for benchmark names
    std::string path;
};

// Writes the four large files into folder (which must exist) and returns
// them: export-dll32, export-dll64, imports-5000, sections-65535.
std::vector<CorpusFile> WriteLargeFiles(const std::string& folder);

// The installed MinGW DLLs that exist on this machine, labelled by their
// architecture and name (e.g. "x64/zlib1.dll").
std::vector<CorpusFile> InstalledFiles();
