// A file opened as the viewer opens it, with every tab then selected in
// turn and every page recorded, whether or not the open itself ended with
// a file-layer error; and the bounds that every page must keep.
#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "pages/export_page.h"
#include "pages/import_page.h"
#include "pages/page_catalog.h"
#include "pages/section_page.h"
#include "support/fake_window.h"
#include "support/pe_builder.h"

class ShownFile {
public:
    // Opens path and selects every tab; a file-layer error met on the way
    // is kept, as the window shows it, and the next tab is selected.
    explicit ShownFile(const std::string& path) : m_document(m_window, PageCatalog()), m_pages(m_document) {
        m_window.selected = PAGE_HOME;
        Guard([&] { m_outcome = m_document.OpenPath(CString::FromUtf8(path)); });
        for (int page = 0; page < PAGE_COUNT; ++page) Select(page);
    }

    void Select(int page) {
        m_window.selected = page;
        Guard([&] { m_document.RefreshCurrentPage(); });
    }
    // A selection in the section list or the DLL list, as the window
    // makes it.
    void ShowSection(int row) { ShowDetail(PAGE_SECTIONS, row); }
    void ShowFunctions(int row) { ShowDetail(PAGE_IMPORTS, row); }

    // The outcome of the open; empty when it raised.
    std::optional<OpenOutcome> Outcome() const { return m_outcome; }
    // The texts of every file-layer error met, in order.
    const std::vector<CString>& Errors() const { return m_errors; }
    const std::vector<CString>& Messages() const { return m_window.messages; }
    CDocument& Document() { return m_document; }

    void ShowDetail(int page, int row) {
        const CRowSource* master = m_pages.pages[page].List(m_document.Info(page).detailListId);
        if (master) Guard([&] { m_document.ShowDetail(page, *master, row); });
    }

    CString Text(int page, int id) const {
        const auto& items = m_pages.pages[page].Items();
        auto found = items.find(id);
        if (found == items.end()) return CString(u"<never written>");
        const CString* text = std::get_if<CString>(&found->second);
        return text ? *text : CString(u"<not a text>");
    }
    CRows Rows(int page, int id) const { return m_pages.pages[page].Rows(id); }
    const CRecordedPage& Page(int page) const { return m_pages.pages[page]; }
    bool Written(int page, int id) const { return m_pages.pages[page].Items().count(id) != 0; }

private:
    template <class Action>
    void Guard(Action&& action) {
        try {
            action();
        } catch (const CFileException& e) {
            m_errors.push_back(e.GetErrorMessage());
        }
    }

    FakeWindow m_window;
    CDocument m_document;
    RecordedPages m_pages;
    std::optional<OpenOutcome> m_outcome;
    std::vector<CString> m_errors;
};

// Rows that a file of length bytes may give: a DLL list at most one row
// per 20 bytes, an export list one per 4, a function list ending at the
// end of the file (one row per thunk, the last one perhaps cut). Shows the
// details of the first, middle and last rows of the section and DLL lists,
// as a user selecting them would.
inline void ExpectBoundedRows(ShownFile& shown, uint64_t length) {
    const size_t dlls = shown.Rows(PAGE_IMPORTS, IDC_IMPORT_DLL_LIST).size();
    EXPECT_LE(dlls, length / 20);
    EXPECT_LE(shown.Rows(PAGE_EXPORTS, IDC_EXPORT_LIST).size(), length / 4);
    if (shown.Document().IsOpen()) {
        EXPECT_EQ(shown.Rows(PAGE_SECTIONS, IDC_SECTION_LIST).size(),
                  shown.Document().NtHeaders().NumberOfSections());
    }

    const int sections = static_cast<int>(shown.Rows(PAGE_SECTIONS, IDC_SECTION_LIST).size());
    for (int row : {0, sections / 2, sections - 1}) {
        if (row < 0) continue;
        shown.ShowSection(row);
        EXPECT_TRUE(shown.Written(PAGE_SECTIONS, IDC_SECTION_CHARACTERISTICS));
    }
    for (int row : {0, static_cast<int>(dlls) / 2, static_cast<int>(dlls) - 1}) {
        if (row < 0) continue;
        shown.ShowFunctions(row);
        EXPECT_LE(shown.Rows(PAGE_IMPORTS, IDC_IMPORT_FUNCTION_LIST).size(), (length + 3) / 4) << "DLL row " << row;
    }
}
