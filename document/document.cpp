/*
 * Keeps one file open, caches its headers and rebuilds the pages that show them only when they are
 * stale. Opening and closing both reset the shared state and mark every page stale, then
 * RefreshCurrentPage fills just the selected one; the rest wait for their own refresh. Before a
 * fill or a newly selected row, the file's size and time are compared with those noted at opening,
 * and a difference sends everything through the same reset. File errors pass through as
 * exceptions, which the command methods turn into messages.
 */
#include "document/document.h"

#include <cstring>

#include "document/page_view.h"
#include "kestrum.h"
#include "res/strings.h"

CDocument::CDocument(IDocumentWindow& window, PageCatalogView catalog) : m_window(window), m_catalog(catalog) {
    for (int i = 0; i < PAGE_COUNT; ++i) {
        const PageInfo& info = Info(i);
        m_pages[i] = {info.index, info.templateId, info.caption, nullptr, 0};
    }
}

OpenOutcome CDocument::OpenDocument() {
    m_text = LoadString(IDS_FILE_FILTER);
    CString path;
    if (!m_window.ChooseFile(m_text, path)) return OpenOutcome::cancelled;
    return OpenPath(path);
}

OpenOutcome CDocument::OpenPath(const CString& path) {
    // The old file goes first, so an open that fails or is rejected leaves no file open.
    CloseDocument();
    CFileException error;
    if (!m_file.Open(path, CFile::modeRead, &error)) {
        m_text = CString::Formatted(u"打开文件失败, 以下是错误信息:\r\n原因%ws\r\n文件:%ws",
                                    ks_TranslateErrorMessage(static_cast<uint32_t>(error.GetCause())),
                                    error.GetPath());
        m_window.ShowMessage(m_text);
        return OpenOutcome::failed;
    }
    // CloseDocument may have filled a page while no file was open, which caches a length of 0.
    // That must go before the first read of the new file.
    ForgetFileBytes();
    CFileStatus status;
    m_haveOpenedStatus = m_file.GetStatus(status);
    m_openedSize = status.m_size;
    m_openedTime = status.m_mtime;
    uint8_t magic[2] = {};
    // The count is tested too, so a one-byte file is rejected.
    if (m_bytes.Read(0, magic, 2) < 2 || magic[0] != 0x4D || magic[1] != 0x5A) {
        m_window.ShowMessage(u"您所打开的程序目前编辑器还未能正确识别!");
        CloseDocument();
        return OpenOutcome::rejected;
    }
    ResetViews();
    RefreshCurrentPage();
    return OpenOutcome::opened;
}

void CDocument::ResetState() {
    ForgetFileBytes();
    ResetViews();
}

// ReadHeaders comes last because it can throw: by then every page is stale and the remembered rows
// are gone, so a later refresh still rebuilds the page.
void CDocument::ResetViews() {
    UpdateTitle();
    SetAllStale(1);
    m_lastDllRow = -1;
    m_lastSectionRow = -1;
    ReadHeaders();
}

void CDocument::ReadHeaders() {
    // Both copies are cleared before any read, so a read that throws leaves zeros and not the
    // previous file's headers.
    std::memset(m_dosHeader, 0, sizeof m_dosHeader);
    std::memset(m_ntHeaders, 0, sizeof m_ntHeaders);
    if (!m_file.IsOpen()) return;
    m_bytes.Read(0, m_dosHeader, sizeof m_dosHeader);
    // e_lfanew is signed: a negative value fails the read as a bad seek.
    m_bytes.Read(static_cast<int32_t>(Lfanew()), m_ntHeaders, sizeof m_ntHeaders);
}

void CDocument::CloseDocument() {
    if (m_file.IsOpen()) m_file.Abort();  // read-only: closing cannot lose data
    m_haveOpenedStatus = false;
    ResetState();
    RefreshCurrentPage();
}

void CDocument::ForgetFileBytes() {
    m_bytes.Reset();
    m_sections.Reset();
    ++m_generation;
}

int32_t* CDocument::LastRowSlot(int index) {
    switch (index) {
    case PAGE_SECTIONS: return &m_lastSectionRow;
    case PAGE_IMPORTS: return &m_lastDllRow;
    default: return nullptr;
    }
}

int32_t CDocument::LastRow(int index) const {
    const int32_t* last = const_cast<CDocument*>(this)->LastRowSlot(index);
    return last ? *last : -1;
}

void CDocument::SetLastRow(int index, int32_t row) {
    if (int32_t* last = LastRowSlot(index)) *last = row;
}

void CDocument::SetAllStale(int32_t stale) {
    for (PageSlot& slot : m_pages) slot.stale = stale;
}

void CDocument::RefreshCurrentPage() { RefreshPage(m_window.GetCurSel()); }

void CDocument::RefreshPage(int index) {
    if (index < 0 || index >= PAGE_COUNT || !m_pages[index].stale) return;
    // Cleared before the fill, so a fill that throws is not repeated by the next refresh.
    m_pages[index].stale = 0;
    FillPage(index);
}

void CDocument::FillPage(int index) {
    if (index < 0 || index >= PAGE_COUNT) return;
    CPageView* page = m_pages[index].page;
    if (!page || !page->HasWindow()) return;
    if (!CheckFileUnchanged()) m_pages[index].stale = 0;  // filled now, from the file as it is
    Info(index).fill(*this, *page);
}

void CDocument::OnListSelection(int index, const CRowSource& master, int row) {
    int32_t* last = LastRowSlot(index);
    // Rejects pages without a remembered row, an empty selection, and the row already on show.
    if (!last || row == -1 || row == *last) return;
    *last = row;
    CPageView* page = m_pages[index].page;
    if (page && page->HasWindow() && !CheckFileUnchanged()) {
        // The list the row came from is gone with the old bytes.
        m_pages[index].stale = 0;
        Info(index).fill(*this, *page);
        return;
    }
    ShowDetail(index, master, row);
}

void CDocument::ShowDetail(int index, const CRowSource& master, int row) {
    if (index < 0 || index >= PAGE_COUNT || !Info(index).showDetail) return;
    CPageView* page = m_pages[index].page;
    if (!page || !page->HasWindow()) return;
    Info(index).showDetail(*this, *page, master, row);
}

bool CDocument::CheckFileUnchanged() {
    if (!m_file.IsOpen() || !m_haveOpenedStatus) return true;
    CFileStatus status;
    if (!m_file.GetStatus(status)) return true;
    if (status.m_size == m_openedSize && status.m_mtime == m_openedTime) return true;
    // The new size and time are stored before the message, so each change is told once: opened at
    // 1000 bytes and found at 1200, this call returns false and the next, still seeing 1200,
    // returns true.
    m_openedSize = status.m_size;
    m_openedTime = status.m_mtime;
    m_window.ShowMessage(CString::Formatted(u"文件在打开后被修改过, 现在显示的是它现在的内容。\r\n文件:%ws",
                                            m_file.GetFilePath()));
    ResetState();
    return false;
}

void CDocument::UpdateTitle() {
    const bool open = m_file.IsOpen();
    m_window.SetTitleTexts(open ? MakeTitleTexts(true, m_file.GetFileName(), m_file.GetLength(), m_file.GetFilePath())
                                : MakeTitleTexts(false, CString(), 0, CString()));
}

const CSectionTable& CDocument::Sections() {
    // Load takes its position and counts from the cached headers, so ReadHeaders must have run for
    // this file.
    if (!m_sections.IsLoaded() && m_file.IsOpen()) {
        const CNtHeaders headers = NtHeaders();
        m_sections.Load(m_bytes, Lfanew(), headers.NumberOfSections(), headers.SizeOfOptionalHeader());
    }
    return m_sections;
}

void CDocument::OpenCommand() {
    // The refresh can raise a failure as well, so it gets its own Guard. After a successful open
    // it is not needed, since OpenPath has already refreshed.
    if (!Guard([this] { OpenDocument(); })) Guard([this] { RefreshCurrentPage(); });
}

void CDocument::OpenPathCommand(const CString& path) {
    if (!Guard([this, &path] { OpenPath(path); })) Guard([this] { RefreshCurrentPage(); });
}

void CDocument::CloseCommand() {
    Guard([this] { CloseDocument(); });
}
