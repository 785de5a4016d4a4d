// Opens the input as a file and computes every page with every detail row:
// everything the dumper prints.
#include <sstream>

#include "cli/dump.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFile file("zelvic-fuzz-document");
    DumpOptions options;
    options.json = true;
    options.path = file.Write(data, size);
    std::ostringstream out, err;
    RunDump(options, out, err);
    return 0;
}
