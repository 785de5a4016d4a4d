// The main dialog on Win32: a dialog made from template 102 with the tab
// control, the six lazily made pages, the title and summary labels, the
// skinned frame (zelvic_frame.cpp) and the key routing of the modal loop.
// It is the window controller's view: the controller decides what every
// action does; this dialog makes the windows, carries the user's actions
// to the controller and shows what it is told to.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app-win32/dlg_table.h"
#include "app-win32/my_button.h"
#include "res/frame.h"
#include "viewer/viewer_controller.h"

class CZelvicDlg : public IWindowView, public IPageOwner {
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
    bool Ended() const { return m_controller.Ended(); }

    void OpenDocument() { m_controller.OpenDocument(); }
    void CloseDocument() { m_controller.CloseDocument(); }
    void OpenPath(const CString& path) { m_controller.OpenPath(path); }
    // Opens path once the messages waiting now are handled.
    void OpenPathLater(const CString& path) { m_controller.OpenPathLater(path); }
    // Ends the fade-in at once, fully opaque (for a picture).
    void FinishFadeIn() { m_controller.FinishFadeIn(); }
    // Selects tab index as a click on it would.
    void SelectTab(int index);

    CViewerController& Controller() { return m_controller; }
    CDocument& Document() { return m_controller.Document(); }
    CDlgTable* Page(int index) const;
    HWND Tab() const { return m_tab; }
    unsigned Alpha() const { return m_controller.Alpha(); }
    bool FadingIn() const { return m_controller.IsFadingIn(); }
    bool FadingOut() const { return m_controller.IsFadingOut(); }

    // IWindowView
    void InsertTab(int index, const CString& caption) override;
    int GetCurSel() const override;
    IPageWindow* CreatePage(int index, unsigned templateId) override;
    void ShowPage(int index, bool show) override;
    void SetTitleTexts(const TitleTexts& texts) override;
    bool ChooseFile(const CString& filter, CString& path) override;
    void ShowMessage(const CString& text) override;
    void ShowAbout() override;
    void Minimize() override;
    void CopyText(const CString& text) override;
    void Post(std::function<void()> work) override;
    void SetTimer(int id, int interval) override;
    void KillTimer(int id) override;
    bool CanShowOpacity() const override { return true; }
    void SetOpacity(unsigned alpha) override;
    void End() override;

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
    RECT m_pageRect{};
    // The dots per inch the window is shown at; a length at 96 in them.
    int m_dpi = kBaseDpi;
    int Px(int at96) const { return ScaleToDpi(at96, m_dpi); }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    // Places the title, the tab control and the summary in the client
    // area, and the pages' rectangle inside the tab control.
    void LayOut();
    // Every page's controls, widened where the font of page (a page
    // already made) needs it.
    void MeasurePages(HWND page);
    // Grows the window where the measured pages, in the font of page (a
    // page already made), do not fit the pages' rectangle.
    void FitPages(HWND page);
    void OnDpiChanged(int dpi, const RECT& suggested);
    void OnDropFiles(HDROP drop);
    void RunPosted();

    // IPageOwner
    void OnPageCommand(int id) override { m_controller.OnPageCommand(id); }
    void OnListSelection(CDlgTable& page, int listId, int row) override;
    void OnCopyRows(CDlgTable& page, int listId, const std::vector<size_t>& rows) override;
    int IndexOf(const CDlgTable& page) const;

    // The frame (zelvic_frame.cpp).
    void SetUpFrame();
    // The background and the buttons' bitmaps for m_dpi; the buttons' places.
    void LoadSkin();
    void PlaceButtons();
    // The window's region: its client area.
    void ShowClientOnly();
    void OnPaint();
    void OnLButtonDown(POINT point);
    void OnRButtonUp(POINT point);
    void ShowSystemMenuPopup();
    INT_PTR OnCtlColor(HDC dc, HWND control);

    HWND m_tab = nullptr;
    std::deque<std::function<void()>> m_posted;
    bool m_layered = false;
    bool m_pagesFitted = false;
    // Each page template's controls as MeasurePages widened them.
    std::map<unsigned, std::vector<DlgControl>> m_pageLayouts;
    // Before the pages, so that it outlives them: their lists show its rows.
    CViewerController m_controller{*this};
    std::unique_ptr<CDlgTable> m_pageObjects[PAGE_COUNT];
};
