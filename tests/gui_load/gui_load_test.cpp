// The real main window opening several hundred files in a row, malformed
// and real, through the Open dialog; every tab selected and rows of the
// section and DLL lists selected for each. Nothing may crash, and memory
// must not grow from file to file: the resident size after a warm-up round
// is compared with the size after the last round.
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/dlg_table.h"
#include "app/tab_ctrl.h"
#include "app/zelvic_app.h"
#include "app/zelvic_dlg.h"
#include "pages/import_page.h"
#include "pages/section_page.h"
#include "support/pe_tables.h"

namespace {

constexpr int kMalformedFiles = 120;
constexpr int kRounds = 3;
// Generous: a file's worth of lost memory would show as far more than
// this over the rounds after the first.
constexpr double kAllowedGrowthMiB = 24;

uint64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// The peak resident size so far, from /proc/self/status (kB).
uint64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            uint64_t kb = 0;
            status >> kb;
            return kb * 1024;
        }
        status.ignore(256, '\n');
    }
    return 0;
}

QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform notes every fade step; nothing else is dropped.
void DropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
    g_defaultHandler(type, context, message);
}

double MiB(uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

Bytes Sample(bool pe32Plus) {
    ImportTableSpec imports;
    imports.thunks64 = pe32Plus;
    imports.dlls = {
        {"KERNEL32.dll", {{"ExitProcess", 0x120}, {"GetLastError", 0x1b2}, ImportFunction::ByOrdinal(7)}},
        {"USER32.dll", {{"MessageBoxW", 0x285}}},
        {"msvcrt.dll", {{"malloc", 0x3a}, {"free", 0x2b}}},
    };
    ExportSpec exports;
    exports.names = {"alpha", "beta", "gamma", "delta"};
    const SectionLayout i = LayImports(imports, 0x2000);
    const SectionLayout e = LayExports(exports, 0x3000);
    PeBuilder b;
    if (pe32Plus) b.Pe32Plus().Machine(0x8664).ImageBase(0x140000000);
    return b.Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
        .Section(i.section)
        .Section(e.section)
        .Directory(0, e.directoryRva, e.directorySize)
        .Directory(1, i.directoryRva, i.directorySize)
        .Build();
}

// A sample broken in one to three places: header fields set to extreme or
// random values, table bytes overwritten, the file cut short.
Bytes Malformed(std::mt19937& random) {
    Bytes b = Sample(random() % 4 == 0);
    const uint32_t extremes[] = {0, 1, 0x7FFF, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x2000, 0x3000};
    const int changes = 1 + static_cast<int>(random() % 3);
    for (int c = 0; c < changes; ++c) {
        const uint32_t value = random() % 2 ? extremes[random() % std::size(extremes)] : static_cast<uint32_t>(random());
        switch (random() % 5) {
        case 0:  // e_lfanew, the file header, the optional header or the directories
            PutU32(b, 0x3C + (random() % 0x140) / 2 * 2, value);
            break;
        case 1:  // the section table
            PutU32(b, 0x178 + (random() % 120) / 4 * 4, value);
            break;
        case 2:  // a 16-bit field of the file header (NumberOfSections, SizeOfOptionalHeader)
            PutU16(b, 0x80 + (random() % 2 ? 6 : 20), static_cast<uint16_t>(value));
            break;
        case 3:  // somewhere in the import or export tables
            if (b.size() > 0x400) PutU32(b, 0x400 + random() % (b.size() - 0x404), value);
            break;
        default:  // cut
            b.resize(random() % (b.size() + 1));
            break;
        }
    }
    return b;
}

std::vector<std::string> RealFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"/usr/lib/gcc/i686-w64-mingw32/12-win32", "/usr/lib/gcc/x86_64-w64-mingw32/12-win32"}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.path().extension() == ".dll") files.push_back(entry.path().string());
    }
    for (const char* file : {"/usr/i686-w64-mingw32/lib/zlib1.dll", "/usr/x86_64-w64-mingw32/lib/zlib1.dll"})
        if (std::filesystem::exists(file)) files.push_back(file);
    return files;
}

void Write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Fixed cases the random ones may miss: a negative e_lfanew (the open
// raises), the largest section count and optional header, huge table sizes
// and counts, a file too short to be one.
std::vector<Bytes> Extremes() {
    const Bytes sample = Sample(false);
    std::vector<Bytes> files(6, sample);
    PutU32(files[0], 0x3C, 0x80000000);
    PutU16(files[1], 0x80 + 6, 0xFFFF);
    PutU16(files[2], 0x80 + 20, 0xFFFF);
    PutU32(files[3], PeBuilder().DirectoryOffset(1) + 4, 0xFFFFFFFF);
    // NumberOfNames, in the export directory at the start of section 2.
    const uint32_t exportSection = PeBuilder().SectionHeaderOffset(2);
    PutU32(files[4], GetU32(sample, exportSection + 20) + 24, 0xFFFFFFFF);
    files[5].resize(1);
    return files;
}

void SelectRow(QTreeView* list, int row) {
    if (!list || row < 0 || row >= list->model()->rowCount()) return;
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The last, the middle and the first row, in that order, so each is a change.
void SelectRows(QTreeView* list) {
    if (!list) return;
    const int rows = list->model()->rowCount();
    for (int row : {rows - 1, rows / 2, 0}) SelectRow(list, row);
}

}  // namespace

class GuiLoadTest : public QObject {
    Q_OBJECT

private slots:
    void hundredsOfFilesInARowKeepMemoryFlat();
};

void GuiLoadTest::hundredsOfFilesInARowKeepMemoryFlat() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string base = folder.path().toStdString();

    std::vector<std::string> files;
    std::mt19937 random(20261216);
    for (int i = 0; i < kMalformedFiles; ++i) {
        files.push_back(base + "/malformed-" + std::to_string(i) + ".dll");
        Write(files.back(), Malformed(random));
    }
    const std::vector<Bytes> extremes = Extremes();
    for (size_t i = 0; i < extremes.size(); ++i) {
        files.push_back(base + "/extreme-" + std::to_string(i) + ".dll");
        Write(files.back(), extremes[i]);
    }
    files.push_back(base + "/sample.exe");
    Write(files.back(), Sample(false));
    files.push_back(base + "/text.txt");
    Write(files.back(), Bytes{'h', 'e', 'l', 'l', 'o'});
    files.push_back(base);  // a folder: the open fails
    const std::vector<std::string> real = RealFiles();
    files.insert(files.end(), real.begin(), real.end());

    g_defaultHandler = qInstallMessageHandler(DropPlatformNotes);
    CZelvicDlg dlg;
    theApp.m_pMainWnd = &dlg;
    QString next;
    dlg.SetFileChooser([&next](QWidget*, const QStringList&) { return next; });
    int messages = 0;
    dlg.SetMessageBox([&messages](QWidget*, const QString&, const QString&) { ++messages; });
    dlg.show();
    QCoreApplication::processEvents();
    const uint64_t before = ResidentBytes();

    uint64_t afterWarmUp = 0;
    int opened = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (const std::string& file : files) {
            next = QString::fromStdString(file);
            dlg.OpenDocument();
            opened += dlg.Document().IsOpen() ? 1 : 0;
            for (int tab = 0; tab < PAGE_COUNT; ++tab) {
                dlg.Tab()->SetCurSel(tab);
                CDlgTable* page = dlg.Page(tab);
                QVERIFY(page);
                if (tab == PAGE_SECTIONS) SelectRows(page->GetList(IDC_SECTION_LIST));
                if (tab == PAGE_IMPORTS) SelectRows(page->GetList(IDC_IMPORT_DLL_LIST));
                QCoreApplication::processEvents();
            }
        }
        if (round == 0) afterWarmUp = ResidentBytes();
    }
    dlg.CloseDocument();
    QCoreApplication::processEvents();
    const uint64_t atTheEnd = ResidentBytes();
    theApp.m_pMainWnd = nullptr;

    const int total = static_cast<int>(files.size()) * kRounds;
    qInfo("%d opens (%d accepted, %d message boxes); resident %.1f MiB before, %.1f MiB after the warm-up round, "
          "%.1f MiB at the end; peak %.1f MiB",
          total, opened, messages, MiB(before), MiB(afterWarmUp), MiB(atTheEnd), MiB(PeakResidentBytes()));
    QVERIFY(opened > 0);
    QVERIFY(messages > 0);
#if !defined(__SANITIZE_ADDRESS__)
    // Under the sanitizer freed memory waits in quarantine, so the resident
    // size says nothing there; leaks are its own to report at exit.
    const double growth = MiB(atTheEnd) - MiB(afterWarmUp);
    QVERIFY2(growth < kAllowedGrowthMiB, qPrintable(QStringLiteral("grew by %1 MiB").arg(growth)));
#endif
}

QTEST_MAIN(GuiLoadTest)
#include "gui_load_test.moc"
