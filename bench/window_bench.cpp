// The window's cost on large PE files, on Qt's offscreen platform: a page
// filled from content computed beforehand, set against computing that
// content; opening a file with a page on show; switching to a tab whose
// page is up to date, set against merely showing that page.
#include <cstdio>
#include <cstdlib>

#include <fstream>

#include <QApplication>
#include <QTest>
#include <QStyleFactory>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include "app/dlg_table.h"
#include "bench/hostile_files.h"
#include "app/rows_model.h"
#include "app/tab_ctrl.h"
#include "app/zelvic_app.h"
#include "app/zelvic_dlg.h"
#include "bench/bench_files.h"
#include "pages/page_catalog.h"
#include "support/fake_window.h"
#include "support/read_faults.h"

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform notes each mask and opacity it cannot set.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
    if (g_defaultHandler) g_defaultHandler(type, context, message);
}

// Runs what is queued (the views' delayed layouts) and paints the widget
// now, as the screen would show it.
void Settle(QWidget& widget) {
    QCoreApplication::processEvents();
    widget.repaint();
}

// The main window, shown, with its dialogs scripted away.
class CBenchWindow {
public:
    CBenchWindow() {
        m_dlg.SetFileChooser([](QWidget*, const QStringList&) { return QString(); });
        m_dlg.SetMessageBox([this](QWidget*, const QString&, const QString& text) { m_messages << text; });
        theApp.m_pMainWnd = &m_dlg;
        m_dlg.show();
        Settle(m_dlg);
    }
    ~CBenchWindow() { theApp.m_pMainWnd = nullptr; }

    CZelvicDlg& Dlg() { return m_dlg; }
    CDlgTable& Page(int index) { return *m_dlg.Page(index); }
    void Select(int index) { m_dlg.Tab()->SetCurSel(index); }
    // Opens path; false (with the message) when the window reported one.
    bool Open(const std::string& path, benchmark::State& state) {
        m_dlg.OpenPath(CString::FromUtf8(path));
        if (m_messages.isEmpty()) return true;
        state.SkipWithError(m_messages.first().toStdString().c_str());
        return false;
    }

private:
    CZelvicDlg m_dlg;
    QStringList m_messages;
};

// What page index shows of path right after the file is opened with that
// tab selected, recorded away from any window.
// The lists' rows are held whole, so that what is timed is the window.
CRecordedPage ComputedContent(const std::string& path, int index) {
    FakeWindow window;
    window.selected = index;
    CDocument document(window, PageCatalog());
    RecordedPages pages(document);
    document.OpenPath(CString::FromUtf8(path));
    CRecordedPage content;
    for (const auto& [id, value] : pages[index].Items()) {
        if (const CString* text = std::get_if<CString>(&value)) content.SetText(id, *text);
        else if (const bool* enabled = std::get_if<bool>(&value)) content.EnableItem(id, *enabled);
        else content.SetList(id, StoredRows(pages[index].Rows(id)));
    }
    return content;
}

void ReportRows(benchmark::State& state, const CRecordedPage& content) {
    size_t rows = 0;
    for (const auto& item : content.Items())
        if (const CRowSourcePtr* list = std::get_if<CRowSourcePtr>(&item.second)) rows += (*list)->Count();
    state.counters["rows"] = static_cast<double>(rows);
}

// The page's content computed again over the open file, as a refill does.
void ComputeContent(benchmark::State& state, const std::string& path, int index) {
    FakeWindow window;
    CDocument document(window, PageCatalog());
    RecordedPages pages(document);
    document.OpenPath(CString::FromUtf8(path));
    for (auto _ : state) document.FillPage(index);
    ReportRows(state, pages[index]);
}

// The page of the real window given content already computed: every text,
// list and enabled state written to the widgets, then laid out and painted.
void WindowFillFromContent(benchmark::State& state, const std::string& path, int index) {
    const CRecordedPage content = ComputedContent(path, index);
    CBenchWindow window;
    window.Select(index);
    CDlgTable& page = window.Page(index);
    Settle(page);
    for (auto _ : state) {
        for (const auto& [id, value] : content.Items()) {
            if (const CString* text = std::get_if<CString>(&value)) page.SetText(id, *text);
            else if (const bool* enabled = std::get_if<bool>(&value)) page.EnableItem(id, *enabled);
            else page.SetList(id, std::get<CRowSourcePtr>(value));
        }
        Settle(page);
    }
    ReportRows(state, content);
}

// Opening the file while the page is on show: the document's open and the
// page's fill through the real window, painted.
// Each iteration opens path with page index on show, painted.
void OpenAndShowEach(benchmark::State& state, CBenchWindow& window, const std::string& path, int index) {
    window.Select(index);
    CDlgTable& page = window.Page(index);
    for (auto _ : state) {
        if (!window.Open(path, state)) return;
        Settle(page);
    }
}

void WindowOpenAndShow(benchmark::State& state, const std::string& path, int index) {
    CBenchWindow window;
    OpenAndShowEach(state, window, path, index);
}

uint64_t g_fileReads = 0;
int CountRead(int64_t, size_t) {
    ++g_fileReads;
    return 0;
}

// Every list of every page, with a count of the times a list was refilled.
void CountRefills(CBenchWindow& window, uint64_t& refills) {
    for (int i = 0; i < PAGE_COUNT; ++i)
        for (QTreeView* list : window.Page(i).findChildren<QTreeView*>())
            QObject::connect(list->model(), &QAbstractItemModel::modelReset, [&refills] { ++refills; });
}

// Switching between the sections and exports tabs of an open file whose
// pages are all up to date; or, with viaTabs false, only hiding one page
// and showing the other.
void SwitchPages(benchmark::State& state, const std::string& path, bool viaTabs) {
    uint64_t refills = 0;
    CBenchWindow window;
    if (!window.Open(path, state)) return;
    for (int i = 0; i < PAGE_COUNT; ++i) window.Select(i);  // every page made and filled
    CDlgTable& sections = window.Page(PAGE_SECTIONS);
    CDlgTable& exports = window.Page(PAGE_EXPORTS);
    window.Select(PAGE_SECTIONS);
    Settle(sections);
    CountRefills(window, refills);
    g_fileReads = 0;
    SetReadFaultForTesting(CountRead);
    for (auto _ : state) {
        if (viaTabs) {
            window.Select(PAGE_EXPORTS);
            Settle(exports);
            window.Select(PAGE_SECTIONS);
            Settle(sections);
        } else {
            sections.hide();
            exports.show();
            Settle(exports);
            exports.hide();
            sections.show();
            Settle(sections);
        }
    }
    SetReadFaultForTesting(nullptr);
    const double switches = 2.0 * static_cast<double>(state.iterations());
    state.counters["file_reads"] = static_cast<double>(g_fileReads);
    state.counters["refills"] = static_cast<double>(refills);
    state.counters["per_switch"] =
        benchmark::Counter(switches, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The process's resident memory in MB.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// A hostile file opened with its page on show, painted; the resident
// memory at the end.
void HostileOpenAndShow(benchmark::State& state, const std::string& path, int index) {
    CBenchWindow window;
    OpenAndShowEach(state, window, path, index);
    state.counters["resident_mb"] = ResidentMegabytes();
    window.Dlg().CloseDocument();
    Settle(window.Page(index));
    state.counters["after_close_mb"] = ResidentMegabytes();
}

// Down arrow pressed in a list of a hostile file's page: each press a new
// selection, its details shown and painted.
void HostileKeyDown(benchmark::State& state, const std::string& path, int index, int listId) {
    CBenchWindow window;
    window.Select(index);
    if (!window.Open(path, state)) return;
    CDlgTable& page = window.Page(index);
    QTreeView* list = page.GetList(listId);
    Settle(page);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    Settle(page);
    for (auto _ : state) {
        QTest::keyClick(list, Qt::Key_Down);
        Settle(page);
    }
    state.counters["resident_mb"] = ResidentMegabytes();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    g_defaultHandler = qInstallMessageHandler(QuietOffscreen);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const CBenchFiles files;

    for (const CorpusFile& file : files.Large()) {
        const std::string& path = file.path;
        for (const PageInfo& info : PageCatalog()) {
            const int index = info.index;
            const std::string suffix = file.label + "/" + info.name;
            benchmark::RegisterBenchmark(("ComputeContent/" + suffix).c_str(),
                                         [path, index](benchmark::State& s) { ComputeContent(s, path, index); })
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("WindowFillFromContent/" + suffix).c_str(),
                                         [path, index](benchmark::State& s) { WindowFillFromContent(s, path, index); })
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("WindowOpenAndShow/" + suffix).c_str(),
                                         [path, index](benchmark::State& s) { WindowOpenAndShow(s, path, index); })
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("TabSwitchToFreshPage/" + file.label).c_str(),
                                     [path](benchmark::State& s) { SwitchPages(s, path, true); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ShowPageOnly/" + file.label).c_str(),
                                     [path](benchmark::State& s) { SwitchPages(s, path, false); })
            ->Unit(benchmark::kMillisecond);
    }
    // Files built to exhaust a reader, written only when asked for.
    std::string hostileFolder;
    std::vector<CorpusFile> hostile;
    if (std::getenv("ZELVIC_HOSTILE_FOLDER")) {
        hostileFolder = std::getenv("ZELVIC_HOSTILE_FOLDER");
        hostile = WriteHostileFiles(hostileFolder);
    }
    for (const CorpusFile& file : hostile) {
        const std::string& path = file.path;
        const bool imports = file.label.rfind("imports", 0) == 0;
        const int index = imports ? PAGE_IMPORTS : PAGE_EXPORTS;
        benchmark::RegisterBenchmark(("HostileOpenAndShow/" + file.label).c_str(),
                                     [path, index](benchmark::State& s) { HostileOpenAndShow(s, path, index); })
            ->Unit(benchmark::kMillisecond)->Iterations(3);
        const int listId = imports ? IDC_IMPORT_DLL_LIST : IDC_EXPORT_LIST;
        benchmark::RegisterBenchmark(("HostileKeyDown/" + file.label).c_str(),
                                     [path, index, listId](benchmark::State& s) { HostileKeyDown(s, path, index, listId); })
            ->Unit(benchmark::kMillisecond)->Iterations(20);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
