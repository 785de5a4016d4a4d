// The main window on Qt: the skinned frame around a tab control with six
// pages, the title line and the file summary. It is the window controller's
// view: the controller decides what every action does; this dialog makes
// the widgets, carries the user's actions to the controller and shows
// what it is told to.
#pragma once

#include <functional>

#include <QRect>
#include <QStringList>

#include "skin/skinned_dialog.h"
#include "viewer/viewer_controller.h"

class CDlgTable;
class CTabCtrl;
class QLabel;

class CZelvicDlg : public CSkinnedDialog {
    Q_OBJECT

public:
    // Shows the Open dialog over the filters; the chosen path, or an empty
    // text when the user cancels.
    using FileChooser = std::function<QString(QWidget* owner, const QStringList& filters)>;
    // Shows a modal message box.
    using MessageFunction = std::function<void(QWidget* owner, const QString& caption, const QString& text)>;

    // Builds the window and runs its start-up (the window is not shown).
    explicit CZelvicDlg(QWidget* parent = nullptr);
    ~CZelvicDlg() override;

    void SetFileChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    void SetMessageBox(MessageFunction box) { m_messageBox = std::move(box); }

    // The user actions; each reports a failure it meets.
    void OpenDocument() { m_controller.OpenDocument(); }
    void CloseDocument() { m_controller.CloseDocument(); }
    // Opens path as if it had been chosen in the Open dialog.
    void OpenPath(const CString& path) { m_controller.OpenPath(path); }
    // The same, once the window's loop runs.
    void OpenPathLater(const CString& path) { m_controller.OpenPathLater(path); }
    // A command of the dialog, as a frame button or menu item sends it.
    void OnCommand(int id) { m_controller.OnCommand(id, false); }

    CViewerController& Controller() { return m_controller; }
    CDocument& Document() { return m_controller.Document(); }
    CTabCtrl* Tab() const { return m_tab; }
    QLabel* TitleLine() const { return m_title; }
    QLabel* Summary() const { return m_summary; }
    QRect PageRect() const { return m_pageRect; }
    // The page of tab index, null until it is made.
    CDlgTable* Page(int index) const;
    unsigned Alpha() const { return m_controller.Alpha(); }
    bool IsFadingIn() const { return m_controller.IsFadingIn(); }
    bool IsFadingOut() const { return m_controller.IsFadingOut(); }
    void FinishFadeIn() { m_controller.FinishFadeIn(); }

    // IWindowView
    void InsertTab(int index, const CString& caption) override;
    int GetCurSel() const override;
    IPageWindow* CreatePage(int index, unsigned templateId) override;
    void ShowPage(int index, bool show) override;
    void SetTitleTexts(const TitleTexts& texts) override;
    bool ChooseFile(const CString& filter, CString& path) override;
    void ShowMessage(const CString& text) override;
    void ShowAbout() override;
    void CopyText(const CString& text) override;

protected:
    // CSkinnedDialog
    void OnFrameCommand(int id) override { m_controller.OnCommand(id, false); }
    void OnCloseRequest() override { m_controller.OnClose(); }
    void OnTimer(int id) override { m_controller.OnTimer(id); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CTabCtrl* m_tab = nullptr;
    QLabel* m_title = nullptr;    // 1017
    QLabel* m_summary = nullptr;  // 1018
    QRect m_pageRect;
    CDlgTable* m_pages[PAGE_COUNT] = {};
    FileChooser m_chooser;
    MessageFunction m_messageBox;
    CViewerController m_controller{*this};
};

// The Open dialog's filters from the class library's form
// "description|patterns|...||": one Qt filter per pair, with the patterns
// matching either case ("*.*" matches every name).
QStringList ConvertFileFilter(const CString& filter);
