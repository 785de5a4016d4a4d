// What the main window does, once for both front ends and with no
// toolkit: start-up, tabs and the pages made on their first selection,
// each list's set-up and rows, list selections, the commands and their
// rules, the close protocol with its fades, and failures told one box at
// a time. It owns the document and acts on the window through IWindowView.
#pragma once

#include <memory>
#include <vector>

#include "document/document.h"
#include "viewer/list_rows.h"
#include "viewer/window_view.h"

class CViewerController final : public IDocumentWindow, public IListOwner {
public:
    explicit CViewerController(IWindowView& view);
    CViewerController(const CViewerController&) = delete;
    CViewerController& operator=(const CViewerController&) = delete;

    // The dialog's initialisation, once its frame and tab control are laid
    // out: the title, the six tabs, the home page shown, the fade-in.
    void OnInitDialog();
    // Opens path as if chosen in the Open dialog, once the window's loop
    // runs (a file named on the command line, a dropped file).
    void OpenPathLater(const CString& path);

    // The user's actions; each tells a failure it meets in a message box.
    void OpenDocument() { m_document.OpenCommand(); }
    void CloseDocument() { m_document.CloseCommand(); }
    void OpenPath(const CString& path) { m_document.OpenPathCommand(path); }

    // A command of the dialog: a frame button, a menu item, or a key
    // while the focus is outside the pages (fromKey: put to its update
    // rule first, so Close is dropped while no file is open).
    void OnCommand(int id, bool fromKey);
    // A command of a page: its button, or a key while the focus is inside
    // it. Open and Close are the dialog's, Exit the application's; the
    // rest reach nobody.
    void OnPageCommand(int id);
    // A system command (the system menu, the minimise button): About,
    // minimise and close; false for the rest, the system's own.
    bool OnSysCommand(int id);
    static bool IsSysCommand(int id);
    // Every way of closing ends here: once the fade-in is over, closes the
    // document and fades out; a request while a fade runs changes nothing.
    void OnClose();
    void OnTimer(int id);

    // The tab control's selection changed.
    void OnSelChangeTab();
    // The selection of list listId on page index changed; row is its first
    // selected row, -1 when none.
    void OnListSelection(int index, int listId, int row);
    // Ctrl+C in list listId of page index: rows, as shown, to the
    // clipboard, cells split by tabs, each row ended by lineEnd.
    void OnCopyRows(int index, int listId, const std::vector<size_t>& rows, const CString& lineEnd);

    CDocument& Document() { return m_document; }
    const CDocument& Document() const { return m_document; }
    // The page of tab index, null until it is made.
    IPageWindow* Page(int index) const;
    // The rows of list listId on page index, null when there is none.
    CListRows* Rows(int index, int listId) const;
    unsigned Alpha() const { return m_alpha; }
    bool IsFadingIn() const { return m_fadingIn; }
    bool IsFadingOut() const { return m_fadingOut; }
    bool Ended() const { return m_ended; }
    // Ends the fade-in at once, fully opaque (for a picture).
    void FinishFadeIn();

    // IDocumentWindow
    bool ChooseFile(const CString& filter, CString& path) override { return m_view.ChooseFile(filter, path); }
    void ShowMessage(const CString& text) override { m_view.ShowMessage(text); }
    int GetCurSel() const override { return m_view.GetCurSel(); }
    void SetTitleTexts(const TitleTexts& texts) override { m_view.SetTitleTexts(texts); }

    // IListOwner
    void OnRowFailure(const CString& message) override;
    void PostWork(std::function<void()> work) override;

private:
    struct CPageLists {
        int ids[2] = {0, 0};
        std::unique_ptr<CListRows> rows[2];
    };

    IPageWindow* CreatePage(int index);
    void SetUpLists(int index, IPageWindow& page);
    void StartFadeIn();

    IWindowView& m_view;
    CDocument m_document;
    IPageWindow* m_pages[PAGE_COUNT] = {};
    CPageLists m_lists[PAGE_COUNT];
    unsigned m_alpha = 0;
    bool m_fadingIn = false;
    bool m_fadingOut = false;
    bool m_ended = false;
    bool m_failurePending = false;  // a row failure waits for its box
    // Posted work checks this: none runs once the controller is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
