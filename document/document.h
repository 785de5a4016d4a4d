// The open file and the page-refresh protocol: open, validate, cache the
// headers, close, rebuild the selected page when it is stale, and show the
// details of a selected list row. The document owns the page table and the
// remembered rows; the pages it serves are described by the page catalog
// it is given.
#pragma once

#include <cstdint>

#include "document/failure_text.h"
#include "document/file_bytes.h"
#include "document/headers.h"
#include "document/page_table.h"
#include "document/section_table.h"
#include "document/title.h"
#include "platform/cfile.h"

// What the window provides to the document.
class IDocumentWindow {
public:
    virtual ~IDocumentWindow() = default;
    // The Open dialog over the filter list (string 102's form); false when
    // the user cancels.
    virtual bool ChooseFile(const CString& filter, CString& path) = 0;
    // A modal warning box captioned with the program's name, one OK button.
    virtual void ShowMessage(const CString& text) = 0;
    // The selected tab, -1 when none.
    virtual int GetCurSel() const = 0;
    // Writes the caption, the title line and the summary; does nothing
    // while the window does not exist.
    virtual void SetTitleTexts(const TitleTexts& texts) = 0;
};

enum class OpenOutcome { cancelled, failed, rejected, opened };

class CDocument {
public:
    CDocument(IDocumentWindow& window, PageCatalogView catalog);
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // The Open command: the dialog, then OpenPath with the chosen file.
    OpenOutcome OpenDocument();
    // Closes any open file, then opens, validates and caches path. A
    // file-layer error while reading the headers propagates with the state
    // as far as it got.
    OpenOutcome OpenPath(const CString& path);
    void CloseDocument();

    // The same three as the window's commands: a failure is told in the
    // window's message box and the state stays as far as it got. An open
    // that fails while reading the headers leaves the file open, so the
    // selected page then shows the state reached.
    void OpenCommand();
    void OpenPathCommand(const CString& path);
    void CloseCommand();
    // Runs a user's action; a failure it raises (FailureOf) is told in the
    // window's message box. False then.
    template <class Action>
    bool Guard(Action&& action) {
        const std::optional<CString> failure = FailureOf(std::forward<Action>(action));
        if (failure) m_window.ShowMessage(*failure);
        return !failure;
    }
    // Rebuilds the selected page if it is stale.
    void RefreshCurrentPage();
    // Rebuilds page index if it is stale, whichever tab is selected.
    void RefreshPage(int index);
    // Runs the page's fill when the page exists and has a window.
    void FillPage(int index);
    void UpdateTitle();

    // A selection in master, the master list of page index: the first
    // selected row, -1 when none. Shows that row's details unless it is -1
    // or already on show; a file found changed is shown afresh instead.
    void OnListSelection(int index, const CRowSource& master, int row);
    // Shows the details of row of master, page index's master list, as the
    // file was when the page was filled.
    void ShowDetail(int index, const CRowSource& master, int row);

    const PageInfo& Info(int index) const { return m_catalog[static_cast<size_t>(index)]; }
    PageCatalogView Catalog() const { return m_catalog; }
    // The page object of tab index, null until the window makes it.
    CPageView* Page(int index) const { return m_pages[index].page; }
    void SetPage(int index, CPageView* page) { m_pages[index].page = page; }

    bool IsOpen() const { return m_file.IsOpen(); }
    const CFile& File() const { return m_file; }
    CFileBytes& Bytes() { return m_bytes; }
    const uint8_t* DosHeader() const { return m_dosHeader; }
    CNtHeaders NtHeaders() const { return CNtHeaders(m_ntHeaders); }
    uint32_t Lfanew() const { return LeU32(m_dosHeader + dos::kLfanew); }
    // The section table of the open file, read on first use.
    const CSectionTable& Sections();
    // Changes whenever the bytes the pages read may change (an open, a
    // close, the file found changed): rows computed for an older
    // generation are not computed any more.
    uint64_t Generation() const { return m_generation; }

    // The page table: tab index, template, caption, page object and stale
    // flag of each tab.
    const PageSlot& Slot(int index) const { return m_pages[index]; }
    void SetStale(int index, int32_t stale) { m_pages[index].stale = stale; }
    // The remembered row of a page whose list shows details (the section
    // and DLL lists): the row on show, -1 after an open or a close; -1 for
    // every other page.
    int32_t LastRow(int index) const;
    void SetLastRow(int index, int32_t row);

private:
    // What an open, a close and a change found all do: the cached bytes
    // and the section table go, the title follows, every page is stale,
    // the remembered rows are forgotten, and the headers are read afresh
    // (zeros when no file is open).
    void ResetState();
    // The same, keeping the cached bytes: they were read from the file now
    // open since it was opened.
    void ResetViews();
    int32_t* LastRowSlot(int index);
    void SetAllStale(int32_t stale);
    void ForgetFileBytes();
    void ReadHeaders();
    // Whether the open file still has the size and modification time it
    // had when it was opened. If not, tells the user, reads it afresh and
    // marks every page stale; false then.
    bool CheckFileUnchanged();

    CFile m_file;
    CString m_text;
    uint8_t m_dosHeader[dos::kSize] = {};
    uint8_t m_ntHeaders[nt::kSize] = {};
    PageSlot m_pages[PAGE_COUNT];
    int32_t m_lastDllRow = -1;
    int32_t m_lastSectionRow = -1;

    IDocumentWindow& m_window;
    PageCatalogView m_catalog;
    CFileBytes m_bytes{m_file};
    CSectionTable m_sections;
    uint64_t m_generation = 0;
    uint64_t m_openedSize = 0;
    int64_t m_openedTime = 0;
    bool m_haveOpenedStatus = false;
};
