// Opens the input as a file and computes every page. The section and
// import pages are filled directly and show the details of a sample of
// their rows; the dumper then prints the other pages, and the section page
// with every detail row when the table is of a common size. Listing the
// functions of every DLL row costs the square of the file's length (every
// row may point at the same long thunk array), and 65535 section details
// take seconds under the sanitizers: a sample reaches the same code.
#include <cstdlib>
#include <ostream>
#include <streambuf>

#include "cli/arguments.h"
#include "cli/page_walker.h"
#include "pages/recorded_page.h"
#include "pages/import_page.h"
#include "pages/page_catalog.h"
#include "pages/section_page.h"
#include "scratch_file.h"

namespace {

constexpr size_t kDumpedSections = 1024;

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
    int GetCurSel() const override { return PAGE_HOME; }
    void SetTitleTexts(const TitleTexts&) override {}
};

size_t RowCount(const CRecordedPage& page, int id) {
    const CRowSource* rows = page.List(id);
    return rows ? rows->Count() : 0;
}

// Shows the details of each of rows (those the list does not hold too).
void ShowRows(CDocument& document, const CRecordedPage& page, int index, std::initializer_list<int> rows) {
    static const CStoredRows kNoRows;
    const CRowSource* master = page.List(document.Info(index).detailListId);
    for (int row : rows) document.ShowDetail(index, master ? *master : kNoRows, row);
}

// Fills the section and import pages and shows a few rows of each; returns
// the number of sections.
size_t SampledPages(const std::string& path) {
    CRecordedPage sections, imports;
    CFuzzWindow window;
    CDocument document(window, PageCatalog());
    document.SetPage(PAGE_SECTIONS, &sections);
    document.SetPage(PAGE_IMPORTS, &imports);
    try {
        if (document.OpenPath(CString::FromUtf8(path)) == OpenOutcome::opened) {
            document.FillPage(PAGE_SECTIONS);
            const int sectionCount = static_cast<int>(RowCount(sections, IDC_SECTION_LIST));
            ShowRows(document, sections, PAGE_SECTIONS, {1, sectionCount / 2, sectionCount - 1, sectionCount, -1});
            document.FillPage(PAGE_IMPORTS);
            const int dllCount = static_cast<int>(RowCount(imports, IDC_IMPORT_DLL_LIST));
            ShowRows(document, imports, PAGE_IMPORTS, {1, dllCount / 2, dllCount - 1, dllCount, -1});
        }
    } catch (const CException& e) {
        if (e.GetErrorMessage().IsEmpty()) abort();
    }
    return RowCount(sections, IDC_SECTION_LIST);
}

void DumpPages(const std::string& path, bool json, bool withSections) {
    DumpOptions options;
    options.json = json;
    options.path = path;
    options.pages = {"home", "dos", "pe", "exports"};
    if (withSections) options.pages.push_back("sections");
    CountingBuffer outBuffer, errBuffer;
    std::ostream out(&outBuffer), err(&errBuffer);
    const int status = RunDump(options, out, err);
    if (status != kDumpShown && status != kDumpRejected && status != kDumpFileError && status != kDumpOpenFailed)
        abort();
    if (status == kDumpShown && outBuffer.Count() == 0) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFile file("zelvic-fuzz-document");
    const std::string& path = file.Write(data, size);
    const size_t sections = SampledPages(path);
    DumpPages(path, size % 2 == 0, sections <= kDumpedSections);  // the text form for odd sizes
    return 0;
}
