// Prints the input's pages with the dumper, read from memory as a file:
// every page, as JSON, as text or as text with ids by the input's size,
// each list cut after a few rows (the export list of one input in eight
// after a few hundred, past the text form's column sizing; the master
// lists' details would cost too much that far). The exit status must be
// one the run can end with, and a page shown must print something.
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/page_walker.h"
#include "memory_input.h"

namespace {

// Counts what is written and keeps none of it.
class CountingBuffer : public std::streambuf {
public:
    size_t Count() const { return m_count; }

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) ++m_count;
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char*, std::streamsize n) override {
        m_count += static_cast<size_t>(n);
        return n;
    }

private:
    size_t m_count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CMemoryInput input("zelvic-fuzz-dump");
    DumpOptions options;
    options.path = input.Serve(data, size);
    options.json = size % 4 == 0;
    options.ids = size % 4 == 2;
    options.maxRows = 3 + size % 3;
    if (size % 8 == 3) {
        options.maxRows = 300;
        options.pages = {"exports"};
    }
    CountingBuffer outBuffer, errBuffer;
    std::ostream out(&outBuffer), err(&errBuffer);
    const int status = RunDump(options, out, err);
    if (status != kDumpShown && status != kDumpRejected && status != kDumpFileError && status != kDumpOpenFailed)
        abort();
    if (status == kDumpShown && outBuffer.Count() == 0) abort();
    return 0;
}
