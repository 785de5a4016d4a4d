/*
 * Runs the main window's behaviour on top of IWindowView. Selecting a tab makes its page if
 * needed, which sets up the page's lists and their row objects, and then has the document refresh
 * it. Commands end in the document, the view or the close path, where two timers drive the fades
 * and m_alpha with the fade flags decides whether a close request counts. Work put off until later
 * goes through PostWork, which drops it once the controller is gone.
 */
#include "viewer/viewer_controller.h"

#include <algorithm>

#include "pages/formats.h"
#include "pages/page_catalog.h"
#include "res/frame.h"

CViewerController::CViewerController(IWindowView& view) : m_view(view), m_document(*this, PageCatalog()) {}

void CViewerController::OnInitDialog() {
    m_document.UpdateTitle();
    for (int i = 0; i < PAGE_COUNT; ++i) m_view.InsertTab(i, m_document.Info(i).caption);
    if (CreatePage(PAGE_HOME)) m_view.ShowPage(PAGE_HOME, true);
    StartFadeIn();
}

void CViewerController::OpenPathLater(const CString& path) {
    // The path is copied into the closure, as the caller's string may be gone by the time it runs.
    PostWork([this, path] { OpenPath(path); });
}

IPageWindow* CViewerController::Page(int index) const {
    return index >= 0 && index < PAGE_COUNT ? m_pages[index] : nullptr;
}

CListRows* CViewerController::Rows(int index, int listId) const {
    if (!Page(index)) return nullptr;
    const CPageLists& lists = m_lists[index];
    for (size_t i = 0; i < std::size(lists.ids); ++i)
        if (lists.ids[i] == listId && lists.rows[i]) return lists.rows[i].get();
    return nullptr;
}

// --- Pages and lists ------------------------------------------------------

IPageWindow* CViewerController::CreatePage(int index) {
    IPageWindow* page = m_view.CreatePage(index, m_document.Info(index).templateId);
    if (!page) return nullptr;
    m_pages[index] = page;
    m_document.SetPage(index, page);
    SetUpLists(index, *page);
    return page;
}

// Runs once the page exists and fills one slot of m_lists for each list, which is where Rows later
// finds them by id.
void CViewerController::SetUpLists(int index, IPageWindow& page) {
    const PageInfo& info = m_document.Info(index);
    size_t slot = 0;
    for (const ListSpec& setup : info.lists) {
        // A page has two slots; a list beyond them gets no columns and no rows.
        if (slot == std::size(m_lists[index].ids)) break;
        // The list is moved when either side departs from the template. Both sizes are read before
        // the move, so a side left at kTemplateExtent keeps its present length.
        if (setup.width != kTemplateExtent || setup.height != kTemplateExtent) {
            const PixelSize pageSize = page.PageSize(), listSize = page.ListSize(setup.id);
            const auto extent = [&page](int wanted, int ofPage, int ofList) {
                return wanted == kPageExtent ? ofPage : wanted == kTemplateExtent ? ofList : page.Pixels(wanted);
            };
            page.MoveList(setup.id, extent(setup.width, pageSize.width, listSize.width),
                          extent(setup.height, pageSize.height, listSize.height));
        }
        // A width of zero or less is the list's client width plus it.
        const int client = page.ListClientWidth(setup.id);
        // The client width was read after the move, so it belongs to the final size. With a client
        // width of 400 and Pixels leaving lengths unchanged, a column of -100 becomes 300 wide.
        for (const ListColumn& column : setup.columns)
            page.InsertColumn(setup.id, column.header, column.width > 0 ? page.Pixels(column.width)
                                                                        : client + page.Pixels(column.width));
        page.AddFullRowSelect(setup.id);

        auto rows = std::make_unique<CListRows>(*this);
        if (!setup.columns.empty() && CString(setup.columns.front().header) == CString(u"索引")) {
            // The index column holds "No:" and the largest number it shows.
            const int id = setup.id;
            // Ten rows are numbered from 0 to 9, so 9 is the text fitted; an empty list has no
            // last number and is skipped. The page is held by reference and must outlive these
            // rows.
            rows->SetCountWatcher([&page, id](size_t count) {
                if (count > 0) page.FitColumn(id, 0, RowNumber(static_cast<int64_t>(count - 1)).Text());
            });
        }
        // The page keeps a reference to the object itself, which stays at the same address when
        // its unique_ptr moves into the slot below.
        page.AttachRows(setup.id, *rows);
        m_lists[index].ids[slot] = setup.id;
        m_lists[index].rows[slot] = std::move(rows);
        ++slot;
    }
}

void CViewerController::OnSelChangeTab() {
    const int index = GetCurSel();
    if (index < 0 || index >= PAGE_COUNT) return;
    m_document.Guard([this, index] {
        if (!m_pages[index]) CreatePage(index);
        // The page was made just above, so this pass can show it while hiding the others, and the
        // refresh afterwards finds it in place.
        for (int i = 0; i < PAGE_COUNT; ++i)
            if (m_pages[i] && m_pages[i]->HasWindow()) m_view.ShowPage(i, i == index);
        m_document.RefreshCurrentPage();
    });
}

void CViewerController::OnListSelection(int index, int listId, int row) {
    // The range test has to come first, because Info is asked with this index.
    if (index < 0 || index >= PAGE_COUNT || listId != m_document.Info(index).detailListId) return;
    const CListRows* rows = Rows(index, listId);
    if (!rows) return;
    m_document.Guard([this, index, rows, row] { m_document.OnListSelection(index, rows->Source(), row); });
}

void CViewerController::OnCopyRows(int index, int listId, const std::vector<size_t>& rows, const CString& lineEnd) {
    CListRows* list = Rows(index, listId);
    if (!list || rows.empty()) return;
    // A sorted copy makes the text follow the list's order whatever order the rows came in: 5, 2
    // is copied as 2, 5.
    std::vector<size_t> order(rows);
    std::sort(order.begin(), order.end());
    CString text;
    for (size_t row : order) {
        // Row answers an index past the count with no cells, and lineEnd would then add a blank
        // line, so such an index is skipped whole.
        if (row >= list->Count()) continue;
        const CRow& cells = list->Row(row);
        for (size_t c = 0; c < cells.size(); ++c) {
            if (c) text += u'\t';
            text += cells[c];
        }
        text += lineEnd;
    }
    m_view.CopyText(text);
}

// --- Commands -------------------------------------------------------------

bool CViewerController::IsSysCommand(int id) {
    return id == IDM_SYSMENU_ABOUT || id == ID_MINIMIZE_BUTTON || (id >= SYSCMD_SIZE && id <= SYSCMD_HOTKEY);
}

void CViewerController::OnCommand(int id, bool fromKey) {
    // System ids are taken out before the switch. The result is ignored, so one that OnSysCommand
    // doesn't handle ends here without effect.
    if (IsSysCommand(id)) {
        OnSysCommand(id);
        return;
    }
    // A key's command is first put to its update rule.
    if (fromKey && id == ID_FILE_CLOSE_PE && !m_document.IsOpen()) return;
    switch (id) {
    case ID_FILE_OPEN_PE: OpenDocument(); break;
    case ID_FILE_CLOSE_PE: CloseDocument(); break;
    case ID_HELP_ABOUT: m_view.ShowAbout(); break;
    case ID_APP_EXIT: OnClose(); break;  // the application's Exit: a close request
    default: break;
    }
}

// Unlike OnCommand, this passes Close on whether or not a file is open, and it takes no system
// ids.
void CViewerController::OnPageCommand(int id) {
    switch (id) {
    case ID_FILE_OPEN_PE: OpenDocument(); break;
    case ID_FILE_CLOSE_PE: CloseDocument(); break;
    case ID_APP_EXIT: OnClose(); break;
    default: break;  // About from inside a page reaches nobody
    }
}

bool CViewerController::OnSysCommand(int id) {
    // The low four bits are left out of the comparison, since Windows uses them internally in
    // system command ids.
    if ((id & 0xFFF0) == IDM_SYSMENU_ABOUT) {
        m_view.ShowAbout();
        return true;
    }
    if (id == SYSCMD_MINIMIZE || id == ID_MINIMIZE_BUTTON) {
        m_view.Minimize();
        return true;
    }
    if (id == SYSCMD_CLOSE) {
        OnClose();
        return true;
    }
    return false;
}

// --- Fading and closing ---------------------------------------------------

void CViewerController::StartFadeIn() {
    m_fadingIn = false;
    m_ended = false;
    // Without opacity no timer runs, so m_alpha must reach 255 here or OnClose would refuse every
    // request.
    if (!m_view.CanShowOpacity()) {
        // Nothing to see, nothing to wait for.
        m_alpha = 255;
        return;
    }
    m_alpha = 0;
    m_fadingIn = true;
    m_view.SetOpacity(0);  // not drawn until the fade begins
    m_view.SetTimer(FADE_IN_TIMER, kFadeInterval);
}

// Leaves the same state as a completed fade-in, so OnClose accepts requests from here on.
void CViewerController::FinishFadeIn() {
    if (m_fadingIn) m_view.KillTimer(FADE_IN_TIMER);
    m_fadingIn = false;
    m_alpha = 255;
    if (m_view.CanShowOpacity()) m_view.SetOpacity(255);
}

void CViewerController::OnTimer(int id) {
    // A tick that arrives after its fade has ended is dropped, so it can't alter the opacity or
    // end the dialog a second time.
    if ((id == FADE_IN_TIMER && !m_fadingIn) || (id == FADE_OUT_TIMER && !m_fadingOut)) return;
    if (id != FADE_IN_TIMER && id != FADE_OUT_TIMER) return;
    const FadeTick tick = id == FADE_IN_TIMER ? FadeInTick(m_alpha) : FadeOutTick(m_alpha);
    // A negative value leaves the window's opacity as it is and must not reach the unsigned cast.
    if (tick.opacity >= 0) m_view.SetOpacity(static_cast<unsigned>(tick.opacity));
    if (!tick.over) return;
    m_view.KillTimer(id);
    if (id == FADE_IN_TIMER) {
        m_fadingIn = false;
    } else {
        m_fadingOut = false;
        // Set before End, so a close request made from inside that call is refused.
        m_ended = true;
        m_view.End();
    }
}

void CViewerController::OnClose() {
    // Only once the fade-in is over (its last step still to come reads
    // 255 too), and never twice: a fade-out that has not yet ticked still
    // reads 255. An ignored request changes nothing, so pages not yet
    // shown are still filled later.
    if (m_ended || m_alpha != 255 || m_fadingIn || m_fadingOut) return;
    // The document is closed before the fade starts, so the window fades with no file open.
    CloseDocument();
    if (!m_view.CanShowOpacity()) {
        m_ended = true;
        m_view.End();
        return;
    }
    // The flag has to be up before ticks arrive, as OnTimer drops fade-out ticks without it. End
    // is then called by the last tick.
    m_fadingOut = true;
    m_view.SetTimer(FADE_OUT_TIMER, kFadeInterval);
}

// --- Work for later -------------------------------------------------------

void CViewerController::PostWork(std::function<void()> work) {
    // The closure holds the flag weakly. A shared copy would keep it alive, and the test would
    // then let work run on a destroyed controller.
    std::weak_ptr<bool> alive = m_alive;
    m_view.Post([alive, work = std::move(work)] {
        if (!alive.expired()) work();
    });
}

void CViewerController::OnRowFailure(const CString& message) {
    // Told once the list is done asking, one box at a time: a failure met
    // while a box waits is not told again.
    if (m_failurePending) return;
    // One flag serves the lists of all pages. If a second list fails while the first one's message
    // waits, it stops asking its source but shows no box of its own.
    m_failurePending = true;
    PostWork([this, message] {
        ShowMessage(message);
        m_failurePending = false;
    });
}
