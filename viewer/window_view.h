// What a front end implements for the window controller, with its
// toolkit's calls only: the main window (IWindowView) and each tab page
// (IPageWindow). The controller decides; these only do.
#pragma once

#include <functional>

#include "document/page_view.h"
#include "document/title.h"

class CListRows;

struct PixelSize {
    int width = 0;
    int height = 0;
};

// A tab page: what the fills write (CPageView), and its lists' geometry
// for the set-up the controller does when the page is made.
class IPageWindow : public CPageView {
public:
    // The page's size, pixels.
    virtual PixelSize PageSize() const = 0;
    // A length the page catalog gives in pixels at 96 dots per inch, in
    // this page's pixels.
    virtual int Pixels(int at96) const { return at96; }
    // List id's size, and the width inside its frame before any scroll
    // bar, pixels.
    virtual PixelSize ListSize(int id) const = 0;
    virtual int ListClientWidth(int id) const = 0;
    // Sizes list id, its top-left corner at the page's.
    virtual void MoveList(int id, int width, int height) = 0;
    // Appends a left-aligned column of the given width, pixels.
    virtual void InsertColumn(int id, const CString& header, int width) = 0;
    // Selecting a cell selects its whole row.
    virtual void AddFullRowSelect(int id) = 0;
    // Widens column of list id so that text shows whole, where it is
    // narrower.
    virtual void FitColumn(int id, int column, const CString& text) = 0;
    // Shows list id over rows, which the controller owns and keeps as
    // long as the page lives.
    virtual void AttachRows(int id, CListRows& rows) = 0;
};

// The main window.
class IWindowView {
public:
    virtual ~IWindowView() = default;

    // Tabs: a caption at index; the selected tab, -1 when none.
    virtual void InsertTab(int index, const CString& caption) = 0;
    virtual int GetCurSel() const = 0;
    // Makes the page of tab index from its template, hidden, where the
    // pages sit; null when the template cannot be made.
    virtual IPageWindow* CreatePage(int index, unsigned templateId) = 0;
    virtual void ShowPage(int index, bool show) = 0;

    // The caption, the title line and the summary.
    virtual void SetTitleTexts(const TitleTexts& texts) = 0;
    // The Open dialog over string 102's filters; false when cancelled.
    virtual bool ChooseFile(const CString& filter, CString& path) = 0;
    // A modal warning box captioned with the program's name, one OK.
    virtual void ShowMessage(const CString& text) = 0;
    virtual void ShowAbout() = 0;
    virtual void Minimize() = 0;
    // Puts text on the clipboard.
    virtual void CopyText(const CString& text) = 0;

    // Runs work once the events waiting now are handled.
    virtual void Post(std::function<void()> work) = 0;
    // Timer id ticks OnTimer(id) every interval milliseconds until killed.
    virtual void SetTimer(int id, int interval) = 0;
    virtual void KillTimer(int id) = 0;
    // Whether the window system shows a window's opacity; the opacity,
    // 0 to 255.
    virtual bool CanShowOpacity() const = 0;
    virtual void SetOpacity(unsigned alpha) = 0;
    // The dialog ends: hidden, its loop returns.
    virtual void End() = 0;
};
