// A tab page: a child dialog made from its template, the page view the
// fill and detail operations write to. Lists are virtual: a list holds
// its row source and computes the rows the control asks for.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <map>

#include "document/page_view.h"

class CDlgTable;

// The main dialog as a page reaches it.
class IPageOwner {
public:
    virtual ~IPageOwner() = default;
    // A command the page does not handle: a button, or an accelerator while
    // the focus is inside the page.
    virtual void OnPageCommand(int id) = 0;
    // The selection of list listId changed; row is the first selected, -1
    // when none.
    virtual void OnListSelection(CDlgTable& page, int listId, int row) = 0;
    // Computing a row failed; told once the control is done asking.
    virtual void OnRowFailure(const CString& message) = 0;
};

class CDlgTable : public CPageView {
public:
    explicit CDlgTable(IPageOwner& owner) : m_owner(owner) {}
    CDlgTable(const CDlgTable&) = delete;
    CDlgTable& operator=(const CDlgTable&) = delete;
    ~CDlgTable() override;

    // Makes the page's window from template templateId as a child of
    // parent; false when there is no such template or the system refuses.
    bool Create(unsigned templateId, HWND parent);

    bool HasWindow() const override { return m_hWnd && IsWindow(m_hWnd); }
    void SetText(int id, const CString& text) override;
    void SetList(int id, CRowSourcePtr rows) override;
    void EnableItem(int id, bool enabled) override;

    HWND GetDlgItem(int id) const { return m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr; }
    unsigned TemplateId() const { return m_templateId; }
    // The rows list id was last given, null before the first.
    const CRowSource* ListSource(int id) const;
    void InsertColumn(int listId, const CString& header, int width);
    void AddFullRowSelect(int listId);

    HWND m_hWnd = nullptr;
    HACCEL m_hAccel = nullptr;

    // Rows a list shows at first, and adds each time the view reaches
    // its end: a table of any size costs what is seen.
    static constexpr size_t kRowBatch = 10000;

private:
    struct CListRows {
        CRowSourcePtr source;
        size_t shown = 0;    // rows the control holds
        bool more = false;   // the source has rows beyond them
        size_t cachedRow = SIZE_MAX;
        CRow cells;
        bool failed = false; // a failure was told for this source
    };

    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnNotify(const NMHDR& header);
    void OnGetDispInfo(int listId, NMLVDISPINFOW& info);
    // Shows up to want rows of list id, as far as its source has them.
    void ShowRows(int id, CListRows& list, size_t want);

    IPageOwner& m_owner;
    unsigned m_templateId = 0;
    std::map<int, CListRows> m_lists;
};
