// Opens the input as a file and computes every page with every detail row:
// everything the dumper prints.
#include <ostream>
#include <streambuf>

#include "cli/dump.h"
#include "scratch_file.h"

namespace {
// Output is thrown away: only what computing it does matters here.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFile file("zelvic-fuzz-document");
    DumpOptions options;
    options.json = true;
    options.path = file.Write(data, size);
    static NullBuffer buffer;
    std::ostream out(&buffer), err(&buffer);
    RunDump(options, out, err);
    return 0;
}
