// The open file and the page-refresh protocol: open, validate, cache the
// headers, close, and rebuild the selected page when it is stale.
#pragma once

#include <array>
#include <cstdint>

#include "document/file_bytes.h"
#include "document/headers.h"
#include "document/page_table.h"
#include "document/page_view.h"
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
    // A fill operation rewrites its own page; with no file open it leaves
    // the page empty.
    using FillOperation = void (*)(CDocument& document, CPageView& page);
    using FillTable = std::array<FillOperation, PAGE_COUNT>;

    CDocument(IDocumentWindow& window, const FillTable& fills);
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    // The Open command: the dialog, then OpenPath with the chosen file.
    OpenOutcome OpenDocument();
    // Closes any open file, then opens, validates and caches path. A
    // file-layer error while reading the headers propagates with the state
    // as far as it got.
    OpenOutcome OpenPath(const CString& path);
    void CloseDocument();
    void RefreshCurrentPage();
    // Runs the page's fill when the page exists and has a window.
    void FillPage(int index);
    void UpdateTitle();

    bool IsOpen() const { return m_file.IsOpen(); }
    const CFile& File() const { return m_file; }
    CFileBytes& Bytes() { return m_bytes; }
    const uint8_t* DosHeader() const { return m_dosHeader; }
    CNtHeaders NtHeaders() const { return CNtHeaders(m_ntHeaders); }
    uint32_t Lfanew() const { return LeU32(m_dosHeader + dos::kLfanew); }
    // The section table of the open file, read on first use.
    const CSectionTable& Sections();

    CFile m_file;
    CString m_text;
    uint8_t m_dosHeader[dos::kSize] = {};
    uint8_t m_ntHeaders[nt::kSize] = {};

private:
    void ClearHeaders();

    IDocumentWindow& m_window;
    FillTable m_fills;
    CFileBytes m_bytes{m_file};
    CSectionTable m_sections;
};
