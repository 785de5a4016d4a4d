// The real main window with a scripted Open dialog and captured message
// boxes, and the sample files the GUI tests open.
#pragma once

#include <functional>
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTreeView>

#include "app/dlg_table.h"
#include "app/rows_model.h"
#include "app/tab_ctrl.h"
#include "app/zelvic_app.h"
#include "app/zelvic_dlg.h"
#include "support/pe_tables.h"

// A DLL with five sections, four imported DLLs and three exports.
Bytes SampleDll();
// The names of SampleDll's imported DLLs, in table order.
extern const char* const kSampleDlls[4];

class Harness {
public:
    Harness();
    ~Harness();

    CZelvicDlg& Dlg() { return *m_dlg; }
    CTabCtrl& Tab() { return *m_dlg->Tab(); }
    CDlgTable* Page(int index) { return m_dlg->Page(index); }
    CDocument& Document() { return m_dlg->Document(); }

    // What the Open dialog answers next, in order; an empty text cancels.
    // With nothing queued the dialog is cancelled.
    QStringList choices;
    int chooserCalls = 0;
    QStringList lastFilters;
    QStringList messages;
    QStringList captions;

    // Opens path through the Open command.
    void Open(const std::string& path);
    // Selects a tab as a click on it does.
    void Select(int index);

private:
    std::unique_ptr<CZelvicDlg> m_dlg;
};

// The text a control shows: a line edit's text, a multi-line edit's text
// with "\r\n" line ends, a label's text.
QString ShownText(const QWidget* widget);
// The rows a list shows, cell by cell, all of them.
QList<QStringList> ShownRows(const QTreeView* list);
// The text as a widget shows it (lines end in "\n").
QString Shown(const CString& text);

// Drops the offscreen platform's notes that it cannot set window masks or
// opacity; every other message goes where it went.
void QuietPlatformNotes();

// Runs action; every modal dialog that opens meanwhile is recorded and
// closed. Returns the class names of those dialogs.
QStringList ModalsDuring(const std::function<void()>& action);
