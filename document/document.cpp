#include "document/document.h"

#include <cstring>

#include "kestrum.h"
#include "res/strings.h"

CDocument::CDocument(IDocumentWindow& window, const FillTable& fills) : m_window(window), m_fills(fills) {}

OpenOutcome CDocument::OpenDocument() {
    m_text = LoadString(IDS_FILE_FILTER);
    CString path;
    if (!m_window.ChooseFile(m_text, path)) return OpenOutcome::cancelled;
    return OpenPath(path);
}

OpenOutcome CDocument::OpenPath(const CString& path) {
    CloseDocument();
    CFileException error;
    if (!m_file.Open(path, CFile::modeRead, &error)) {
        m_text = CString::Formatted(u"打开文件失败, 以下是错误信息:\r\n原因%ws\r\n文件:%ws",
                                    ks_TranslateErrorMessage(static_cast<uint32_t>(error.GetCause())),
                                    error.GetPath());
        m_window.ShowMessage(m_text);
        return OpenOutcome::failed;
    }
    m_bytes.Reset();
    m_sections.Reset();
    uint8_t magic[2] = {};
    if (m_bytes.Read(0, magic, 2) < 2 || magic[0] != 0x4D || magic[1] != 0x5A) {
        m_window.ShowMessage(u"您所打开的程序目前编辑器还未能正确识别!");
        CloseDocument();
        return OpenOutcome::rejected;
    }
    UpdateTitle();
    SetAllStale(1);
    g_lastDllRow = -1;
    g_lastSectionRow = -1;
    std::memset(m_dosHeader, 0, sizeof m_dosHeader);
    m_bytes.Read(0, m_dosHeader, sizeof m_dosHeader);
    std::memset(m_ntHeaders, 0, sizeof m_ntHeaders);
    // e_lfanew is signed: a negative value fails the read as a bad seek.
    m_bytes.Read(static_cast<int32_t>(Lfanew()), m_ntHeaders, sizeof m_ntHeaders);
    RefreshCurrentPage();
    return OpenOutcome::opened;
}

void CDocument::CloseDocument() {
    if (m_file.IsOpen()) m_file.Abort();  // read-only: closing cannot lose data
    m_bytes.Reset();
    m_sections.Reset();
    UpdateTitle();
    SetAllStale(1);
    g_lastDllRow = -1;
    g_lastSectionRow = -1;
    ClearHeaders();
    RefreshCurrentPage();
}

void CDocument::ClearHeaders() {
    std::memset(m_ntHeaders, 0, sizeof m_ntHeaders);
    std::memset(m_dosHeader, 0, sizeof m_dosHeader);
}

void CDocument::RefreshCurrentPage() {
    const int index = m_window.GetCurSel();
    if (index < 0 || index >= PAGE_COUNT || !g_pages[index].stale) return;
    g_pages[index].stale = 0;
    FillPage(index);
}

void CDocument::FillPage(int index) {
    if (index < 0 || index >= PAGE_COUNT) return;
    CPageView* page = g_pages[index].page;
    if (!page || !page->HasWindow() || !m_fills[static_cast<size_t>(index)]) return;
    m_fills[static_cast<size_t>(index)](*this, *page);
}

void CDocument::UpdateTitle() {
    const bool open = m_file.IsOpen();
    m_window.SetTitleTexts(open ? MakeTitleTexts(true, m_file.GetFileName(), m_file.GetLength(), m_file.GetFilePath())
                                : MakeTitleTexts(false, CString(), 0, CString()));
}

const CSectionTable& CDocument::Sections() {
    if (!m_sections.IsLoaded() && m_file.IsOpen()) {
        const CNtHeaders headers = NtHeaders();
        m_sections.Load(m_bytes, Lfanew(), headers.NumberOfSections(), headers.SizeOfOptionalHeader());
    }
    return m_sections;
}
