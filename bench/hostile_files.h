// PE files built to exhaust a reader: tables whose stated counts run to
// the end of the file (or past it), pointing back into one place or
// scattered over the file. The sizes are the file's; what lies past the
// tables is left sparse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/pe_corpus.h"

// NumberOfNames 0xFFFFFFFF; every name pointer (16 MiB of them at most) to
// one 255-character name.
void WriteExportsOneName(const std::string& path, uint64_t size);
// The same count; the name pointers spread over 2,048 names, each in a
// 64 KiB block of its own (the file needs 160 MiB at least).
void WriteExportsScattered(const std::string& path, uint64_t size);
// An import table whose descriptors, thunks and names are all one run of
// 'A' bytes filling the file: every DLL imports every function.
void WriteImportsSelf(const std::string& path, uint64_t size);

// The files of the hostile-size benchmark, written into folder.
std::vector<CorpusFile> WriteHostileFiles(const std::string& folder);
