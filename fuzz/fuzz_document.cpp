// Opens the input as a file, read from memory, and computes its table
// pages as the window does: the section, import and export pages filled,
// the first, middle and last rows of each of their lists computed, and
// the details of a sample of the master lists' rows shown (out-of-range
// rows among them). Listing every row costs the square of the file's
// length (every DLL row may point at the same long thunk array) and 65535
// section details take seconds under the sanitizers: the sample reaches
// the same code. The header pages and the writers are fuzz_dump's.
//
// What does not depend on the input is kept from one input to the next:
// the scratch file, the document and its pages, the byte cache's memory
// (block_pool.cpp).
#include <array>
#include <cstdlib>
#include <string>
#include <variant>

#include "document/document.h"
#include "memory_input.h"
#include "pages/page_catalog.h"
#include "pages/recorded_page.h"

namespace {

class CFuzzWindow : public IDocumentWindow {
public:
    bool ChooseFile(const CString&, CString&) override { return false; }
    void ShowMessage(const CString&) override {}
    int GetCurSel() const override { return -1; }
    void SetTitleTexts(const TitleTexts&) override {}
};

class CSampler {
public:
    CSampler() {
        for (int index = 0; index < PAGE_COUNT; ++index) m_document.SetPage(index, &m_pages[index]);
    }

    // Fills the table pages of the file at path and samples their rows,
    // then closes the file and empties the pages: memory an input keeps
    // makes libFuzzer look for a leak.
    void Sample(const std::string& path) {
        try {
            if (m_document.OpenPath(CString::FromUtf8(path)) == OpenOutcome::opened) {
                for (int index : {PAGE_SECTIONS, PAGE_IMPORTS, PAGE_EXPORTS}) SamplePage(m_document.Info(index));
            }
        } catch (const CException& e) {
            if (e.GetErrorMessage().IsEmpty()) abort();
        }
        m_document.CloseDocument();
        for (CRecordedPage& page : m_pages) page = CRecordedPage();
    }

private:
    void SamplePage(const PageInfo& info) {
        m_document.FillPage(info.index);
        const CRecordedPage& page = m_pages[info.index];
        for (const auto& item : page.Items()) ComputeRows(item.second);
        if (!info.showDetail) return;
        const CRowSource* master = page.List(info.detailListId);
        const int count = master ? static_cast<int>(master->CountUpTo(kMostRows)) : 0;
        for (int row : {1, count / 2, count - 1, count, -1}) {
            m_document.ShowDetail(info.index, master ? *master : kNoRows, row);
            for (int id : info.detailIds)
                if (auto found = page.Items().find(id); found != page.Items().end()) ComputeRows(found->second);
        }
    }

    // A list's count (up to a bound) and its first, middle and last rows.
    static void ComputeRows(const CRecordedPage::Value& value) {
        const CRowSourcePtr* rows = std::get_if<CRowSourcePtr>(&value);
        if (!rows) return;
        const size_t count = (*rows)->CountUpTo(kMostRows);
        if (count == 0) return;
        CRow cells;
        for (size_t row : std::array<size_t, 3>{0, count / 2, count - 1}) (*rows)->Row(row, cells);
    }

    static constexpr size_t kMostRows = 100000;
    static inline const CStoredRows kNoRows;
    CFuzzWindow m_window;
    CDocument m_document{m_window, PageCatalog()};
    CRecordedPage m_pages[PAGE_COUNT];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CMemoryInput input("zelvic-fuzz-document");
    static CSampler sampler;
    sampler.Sample(input.Serve(data, size));
    return 0;
}
