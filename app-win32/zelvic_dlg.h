// The main dialog on Win32: a dialog made from template 102 with the tab
// control, the six lazily made pages, the title and summary labels, the
// skinned frame (zelvic_frame.cpp) and the key routing of the modal loop.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "app-win32/dlg_table.h"
#include "app-win32/my_button.h"
#include "document/document.h"

class CZelvicDlg : public IDocumentWindow, public IPageOwner {
public:
    CZelvicDlg();
    CZelvicDlg(const CZelvicDlg&) = delete;
    CZelvicDlg& operator=(const CZelvicDlg&) = delete;
    ~CZelvicDlg() override;

    // Makes the window (OnInitDialog runs; the fade-in starts). False when
    // the system refuses.
    bool Create();
    // Runs the dialog's message loop until the dialog ends.
    void RunModalLoop();
    // What the loop does with a message before it is dispatched: the
    // accelerators of the page holding the focus or of the dialog, then
    // the dialog keys. True when the message was used up.
    bool PreTranslateMessage(MSG& message);
    // Handles the thread's messages as the loop does until done() holds
    // or timeout milliseconds pass, without blocking; done()'s last answer.
    bool RunMessagesUntil(const std::function<bool()>& done, DWORD timeout);
    // Whether the dialog has ended (the fade-out is over).
    bool Ended() const { return m_ended; }

    void OpenDocument();
    void CloseDocument();
    void OpenPath(const CString& path);
    // Opens path once the messages waiting now are handled.
    void OpenPathLater(const CString& path);
    // Ends the fade-in at once, fully opaque (for a picture).
    void FinishFadeIn();
    // Selects tab index as a click on it would.
    void SelectTab(int index);

    CDocument& Document() { return m_document; }
    CDlgTable* Page(int index) const;
    HWND Tab() const { return m_tab; }
    unsigned Alpha() const { return m_alpha; }
    bool FadingIn() const { return m_fadingIn; }
    bool FadingOut() const { return m_fadingOut; }

    // IDocumentWindow
    bool ChooseFile(const CString& filter, CString& path) override;
    void ShowMessage(const CString& text) override;
    int GetCurSel() const override;
    void SetTitleTexts(const TitleTexts& texts) override;

    // Replace the Open dialog and the message box (the screenshot and the
    // tests answer them).
    std::function<bool(CString& path)> m_chooser;
    std::function<void(const CString& text)> m_messageBox;

    HWND m_hWnd = nullptr;
    HICON m_hMainIcon = nullptr;
    HACCEL m_hAccel = nullptr;
    std::unique_ptr<CMyButton> m_pCloseButton;
    std::unique_ptr<CMyButton> m_pMinimizeButton;
    HBITMAP m_pBackground = nullptr;
    unsigned m_alpha = 0;
    RECT m_pageRect{};

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    void OnSelChangeTab();
    CDlgTable* CreatePage(int index);
    void SetUpLists(const PageInfo& info, CDlgTable& page);
    bool OnCommand(int id, bool fromKeyOrMenu);
    void OnAbout();
    void OnDropFiles(HDROP drop);

    // IPageOwner
    void OnPageCommand(int id) override;
    void OnListSelection(CDlgTable& page, int listId, int row) override;
    void OnRowFailure(const CString& message) override;

    // The frame (zelvic_frame.cpp).
    void SetUpFrame();
    void StartFadeIn();
    void SetOpacity(unsigned alpha);
    void OnTimer(UINT_PTR id);
    void OnClose();
    void OnPaint();
    void OnLButtonDown(POINT point);
    void OnRButtonUp(POINT point);
    void ShowSystemMenuPopup();
    bool OnSysCommand(UINT id);
    bool IsSysMenuCommand(int id) const;
    INT_PTR OnCtlColor(HDC dc, HWND control);

    CDocument m_document;
    HWND m_tab = nullptr;
    std::unique_ptr<CDlgTable> m_pageObjects[PAGE_COUNT];
    bool m_fadingIn = false;
    bool m_fadingOut = false;
    bool m_ended = false;
    bool m_failurePending = false;
    CString m_pendingFailure;
    CString m_droppedPath;
};
