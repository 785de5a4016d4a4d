// A tab page: a child dialog made from its template, the page view the
// fill and detail operations write to. Lists are virtual report views: a
// list shows the controller's rows (CListRows) and computes only the cells
// the control asks for.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "res/templates.h"
#include "viewer/list_rows.h"
#include "viewer/window_view.h"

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
    // Ctrl+C in list listId with these rows selected.
    virtual void OnCopyRows(CDlgTable& page, int listId, const std::vector<size_t>& rows) = 0;
};

class CDlgTable : public IPageWindow {
public:
    explicit CDlgTable(IPageOwner& owner) : m_owner(owner) {}
    CDlgTable(const CDlgTable&) = delete;
    CDlgTable& operator=(const CDlgTable&) = delete;
    ~CDlgTable() override;

    // Makes the page's window from template templateId as a child of
    // parent; false when there is no such template or the system refuses.
    // controls: the template's controls as laid out for the page's font;
    // empty: as the template has them.
    bool Create(unsigned templateId, HWND parent, std::span<const DlgControl> controls = {});

    // CPageView
    bool HasWindow() const override { return m_hWnd && IsWindow(m_hWnd); }
    void SetText(int id, const CString& text) override;
    void SetList(int id, CRowSourcePtr rows) override;
    void EnableItem(int id, bool enabled) override;

    // IPageWindow
    PixelSize PageSize() const override;
    int Pixels(int at96) const override;
    PixelSize ListSize(int id) const override;
    int ListClientWidth(int id) const override;
    void MoveList(int id, int width, int height) override;
    void InsertColumn(int id, const CString& header, int width) override;
    void AddFullRowSelect(int id) override;
    void FitColumn(int id, int column, const CString& text) override;
    void AttachRows(int id, CListRows& rows) override;

    HWND GetDlgItem(int id) const { return m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr; }
    unsigned TemplateId() const { return m_templateId; }
    // The rows list id shows, null when id is no list.
    CListRows* ListRows(int id) const;

    HWND m_hWnd = nullptr;
    HACCEL m_hAccel = nullptr;

private:
    // One list control as its rows drive it.
    struct CListControl final : IListRowsView {
        HWND list = nullptr;
        CListRows* rows = nullptr;
        void RowsReset(size_t count) override;
        void RowsAdded(size_t before, size_t count) override;
    };

    // The list's columns as wide as its client area less a vertical scroll
    // bar: the last one takes what the others leave, at least its header;
    // where that is not left, the others give way in proportion.
    static void FitColumnsToWidth(HWND list);

    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnNotify(const NMHDR& header);
    void OnGetDispInfo(int listId, NMLVDISPINFOW& info);

    IPageOwner& m_owner;
    unsigned m_templateId = 0;
    std::map<int, std::unique_ptr<CListControl>> m_lists;
};
