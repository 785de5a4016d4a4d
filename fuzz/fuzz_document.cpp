// Opens the input as a file, read from memory, and computes its pages.
// The section, import and export pages are filled directly: the first,
// middle and last rows of each of their lists computed, the details of a
// sample of the master lists' rows shown (out-of-range rows among them).
// Six inputs in sixteen then go through the dumper, every page printed
// with each list cut after a few rows (the export list of one in sixteen
// after a few hundred, past the text form's column sizing): the dumper
// fills the pages again, and costs more than the rest of an input's work,
// while its writers need no more inputs than that. Listing every row costs
// the square of the file's length (every DLL row may point at the same
// long thunk array) and 65535 section details take seconds under the
// sanitizers: the sample and the first rows reach the same code.
//
// What does not depend on the input is kept from one input to the next:
// the scratch file, the sampling document and its pages, the byte cache's
// memory (block_pool.cpp).
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <variant>
#include <vector>

#include "cli/arguments.h"
#include "cli/page_walker.h"
#include "document/document.h"
#include "memory_input.h"
#include "pages/page_catalog.h"
#include "pages/recorded_page.h"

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

class CFuzzWindow : public IDocumentWindow {
public:
    bool ChooseFile(const CString&, CString&) override { return false; }
    void ShowMessage(const CString&) override {}
    int GetCurSel() const override { return -1; }
    void SetTitleTexts(const TitleTexts&) override {}
};

// A document whose table pages are filled directly.
class CSampler {
public:
    CSampler() {
        for (int index = 0; index < PAGE_COUNT; ++index) m_document.SetPage(index, &m_pages[index]);
    }

    // Fills the table pages of the file at path and samples their rows, then
    // closes it (the dumper may open it next, and the lock would refuse a
    // second opener) and empties the pages.
    void Sample(const std::string& path) {
        try {
            if (m_document.OpenPath(CString::FromUtf8(path)) == OpenOutcome::opened) {
                for (const PageInfo& info : m_document.Catalog()) {
                    if (info.index < PAGE_SECTIONS) continue;  // the header pages: the dumper's
                    m_document.FillPage(info.index);
                    const int count = static_cast<int>(ComputeLists(info.index, info.detailListId));
                    if (!info.showDetail) continue;
                    const CRowSource* master = m_pages[info.index].List(info.detailListId);
                    for (int row : {1, count / 2, count - 1, count, -1}) {
                        m_document.ShowDetail(info.index, master ? *master : kNoRows, row);
                        ComputeLists(info.index, info.detailListId);
                    }
                }
            }
        } catch (const CException& e) {
            if (e.GetErrorMessage().IsEmpty()) abort();
        }
        m_document.CloseDocument();
        // What the pages hold goes with the input: memory an input keeps
        // makes libFuzzer look for a leak.
        for (CRecordedPage& page : m_pages) page = CRecordedPage();
    }

private:
    // Counts each list of the page (up to a bound) and computes its first,
    // middle and last rows; returns the count of list id.
    size_t ComputeLists(int index, int id) {
        size_t counted = 0;
        CRow cells;
        for (const auto& [listId, value] : m_pages[index].Items()) {
            const CRowSourcePtr* rows = std::get_if<CRowSourcePtr>(&value);
            if (!rows) continue;
            const size_t count = (*rows)->CountUpTo(kMostRows);
            if (count)
                for (size_t row : {size_t{0}, count / 2, count - 1}) (*rows)->Row(row, cells);
            if (listId == id) counted = count;
        }
        return counted;
    }

    static constexpr size_t kMostRows = 100000;
    static inline const CStoredRows kNoRows;
    CFuzzWindow m_window;
    CDocument m_document{m_window, PageCatalog()};
    CRecordedPage m_pages[PAGE_COUNT];
};

void DumpPages(const std::string& path, bool json, bool ids, uint64_t maxRows, std::vector<std::string> pages = {}) {
    DumpOptions options;
    options.json = json;
    options.ids = ids;
    options.maxRows = maxRows;
    options.pages = std::move(pages);
    options.path = path;
    CountingBuffer outBuffer, errBuffer;
    std::ostream out(&outBuffer), err(&errBuffer);
    const int status = RunDump(options, out, err);
    if (status != kDumpShown && status != kDumpRejected && status != kDumpFileError && status != kDumpOpenFailed)
        abort();
    if (status == kDumpShown && outBuffer.Count() == 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CMemoryInput input("zelvic-fuzz-document");
    static CSampler sampler;
    const std::string& path = input.Serve(data, size);
    sampler.Sample(path);
    // By the input's size: JSON, the text form with labels, with ids, or
    // the export list in the text form past its first 256 rows.
    switch (size % 16) {
    case 0: case 4: DumpPages(path, true, false, 3 + size % 3); break;
    case 1: case 9: DumpPages(path, false, false, 3 + size % 3); break;
    case 5: DumpPages(path, false, true, 3 + size % 3); break;
    case 13: DumpPages(path, false, false, 300, {"exports"}); break;
    default: break;
    }
    return 0;
}
