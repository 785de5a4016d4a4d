/*
 * Builds the sample DLL and runs the real dialog without anyone at the screen. Harness replaces
 * the file chooser and the message box with callbacks that take queued answers and record what was
 * shown, so opening a file goes through the normal command without blocking. The Shown functions
 * turn widgets and models into plain text for comparison. ModalsDuring deals with dialogs that do
 * block, by closing them from a timer while the action is still running.
 */
#include "gui_support.h"

#include <QLabel>
#include <QCoreApplication>
#include <QTimer>

#include "app/qt_text.h"
#include "support/read_faults.h"

const char* const kSampleDlls[4] = {"KERNEL32.dll", "USER32.dll", "GDI32.dll", "msvcrt.dll"};

Bytes SampleDll() {
    ImportTableSpec imports;
    imports.dlls = {
        {kSampleDlls[0], {{"ExitProcess", 0x120}, {"GetLastError", 0x1b2}}},
        {kSampleDlls[1], {{"MessageBoxW", 0x285}}},
        {kSampleDlls[2], {{"TextOutW", 0x1f0}, ImportFunction::ByOrdinal(12)}},
        {kSampleDlls[3], {{"malloc", 0x3a}, {"free", 0x2b}, {"printf", 0x4c}}},
    };
    // The tables are laid out before the builder is filled, because the directory entries below
    // need the address and size that each layout returns. The address passed here must keep its
    // place between the neighbouring sections, which go up in steps of 0x1000.
    const SectionLayout importSection = LayImports(imports, 0x3000);
    ExportSpec exports;
    exports.internalName = "sample.dll";
    exports.names = {"alpha", "beta", "gamma"};
    const SectionLayout exportSection = LayExports(exports, 0x4000);
    PeBuilder b;
    b.Characteristics(0x2102)
        .Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
        .Section({".data", 0x2000, 0, 0xC0000040, Bytes(0x200, 0)})
        .Section(importSection.section)
        .Section(exportSection.section)
        .Section({".rsrc", 0x5000, 0, 0x40000040, Bytes(0x200, 0)})
        .Directory(0, exportSection.directoryRva, exportSection.directorySize)
        .Directory(1, importSection.directoryRva, importSection.directorySize);
    return b.Build();
}

// The callbacks hold a pointer to this harness, so it has to stay where it is; the unique_ptr
// member and the declared destructor rule out copying and moving it.
Harness::Harness() : m_dlg(std::make_unique<CZelvicDlg>()) {
    m_dlg->SetFileChooser([this](QWidget*, const QStringList& filters) {
        ++chooserCalls;
        lastFilters = filters;
        return choices.isEmpty() ? QString() : choices.takeFirst();
    });
    // Caption and text are appended together, so the same index in both lists belongs to one
    // message box.
    m_dlg->SetMessageBox([this](QWidget*, const QString& caption, const QString& text) {
        captions << caption;
        messages << text;
    });
    theApp.m_pMainWnd = m_dlg.get();
}

// The body runs before the members are destroyed, so theApp lets go of the dialog while it still
// exists. Clearing the read fault keeps one set by a test from reaching the next.
Harness::~Harness() {
    theApp.m_pMainWnd = nullptr;
    SetReadFaultForTesting(nullptr);
}

void Harness::Open(const std::string& path) {
    // Appended at the end of the queue: an answer left over from before would be used first, and
    // this path only by a later call.
    choices << QString::fromStdString(path);
    m_dlg->OpenDocument();
}

void Harness::Select(int index) { Tab().SetCurSel(index); }

QString ShownText(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    if (auto* box = qobject_cast<const QPlainTextEdit*>(widget))
        return box->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    return QString();
}

QList<QStringList> ShownRows(const QTreeView* list) {
    QList<QStringList> rows;
    // Counting advances through events, so the wait below has to process them itself or it would
    // not end.
    QAbstractItemModel* model = list->model();
    // Every row, once a list counted by reading is counted.
    if (auto* rows = qobject_cast<CRowsModel*>(model); rows && rows->Rows())
        while (rows->Rows()->Counting()) QCoreApplication::processEvents();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString();
        rows << cells;
    }
    return rows;
}

QString Shown(const CString& text) { return DisplayText(text); }

namespace {
QtMessageHandler g_previousHandler = nullptr;

void FilterNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Matches on the start of the message only, so any other text with this beginning is dropped
    // as well.
    if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
    if (g_previousHandler) g_previousHandler(type, context, message);
}
}  // namespace

void QuietPlatformNotes() {
    QtMessageHandler previous = qInstallMessageHandler(FilterNotes);
    // On a second call the previous handler is FilterNotes itself. Storing that would make it call
    // itself without end for each message it passes on.
    if (previous != FilterNotes) g_previousHandler = previous;
}

QStringList ModalsDuring(const std::function<void()>& action) {
    QStringList seen;
    QTimer closer;
    // A modal dialog runs its own event loop inside action(), and the timer fires there. Each tick
    // closes the topmost one, so nested dialogs go one after another; a dialog that refuses to
    // close is recorded again on the next tick.
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&seen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen << QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    closer.start();
    action();
    closer.stop();
    return seen;
}
