// The main window: the skinned frame around a tab control with six pages,
// the title line and the file summary. It owns the document and carries
// every user action (a command, a tab switch, a list selection, a drop)
// to it, reporting a file-layer error raised on the way in a message box.
#pragma once

#include <functional>

#include <QRect>
#include <QStringList>

#include "app/commands.h"
#include "document/document.h"
#include "skin/skinned_dialog.h"

class CDlgTable;
class CTabCtrl;
class QLabel;

class CZelvicDlg : public CSkinnedDialog, public IDocumentWindow {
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
    // Where the commands go that the dialog does not handle.
    void SetCommandTarget(ICommandTarget* target) { m_application = target; }
    void SetMessageBox(MessageFunction box) { m_messageBox = std::move(box); }

    // The user actions; each reports a file-layer error it meets.
    void OpenDocument();
    void CloseDocument();
    // Opens path as if it had been chosen in the Open dialog.
    void OpenPath(const CString& path);
    // A change of the selection of list listId on page index; row is the
    // first selected row, -1 when none.
    void OnListSelection(int index, int listId, int row);

    CDocument& Document() { return m_document; }
    CTabCtrl* Tab() const { return m_tab; }
    QLabel* TitleLine() const { return m_title; }
    QLabel* Summary() const { return m_summary; }
    QRect PageRect() const { return m_pageRect; }
    // The page of tab index, null until it is made.
    CDlgTable* Page(int index) const;

    // IDocumentWindow
    bool ChooseFile(const CString& filter, CString& path) override;
    void ShowMessage(const CString& text) override;
    int GetCurSel() const override;
    void SetTitleTexts(const TitleTexts& texts) override;

    // The dialog's command handling: Open, Close, About; false for the
    // rest, which go on to the application.
    bool OnCommand(int id) override;

protected:
    void OnAbout() override;
    void OnCloseDocument() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnInitDialog();
    void OnSelChangeTab();
    // Whether a command from a key may run: Close only while a file is open.
    bool OnUpdateFileCommand(int id) const;
    // A key that is an accelerator: the page holding the focus receives its
    // command, else the dialog does.
    void TranslateAccelerator(QWidget* focus, int command);
    // A command of a page: Open and Close are the dialog's, the rest goes
    // on to the application.
    void OnPageCommand(int id);
    // Makes the page of tab index from its template; null when the
    // template cannot be made (the slot keeps the object all the same).
    CDlgTable* CreatePage(int index);
    void SetUpLists(const PageInfo& info, CDlgTable& page);
    // Runs a user action; a file-layer error, or memory or a size running
    // out, ends it where it was and is shown in a message box. False then.

    CDocument m_document;
    CTabCtrl* m_tab = nullptr;
    QLabel* m_title = nullptr;    // 1017
    QLabel* m_summary = nullptr;  // 1018
    QRect m_pageRect;
    FileChooser m_chooser;
    MessageFunction m_messageBox;
    ICommandTarget* m_application = nullptr;
};

// The Open dialog's filters from the class library's form
// "description|patterns|...||": one Qt filter per pair, with the patterns
// matching either case ("*.*" matches every name).
QStringList ConvertFileFilter(const CString& filter);
