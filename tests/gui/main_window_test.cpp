// The main window driven as a user drives it: start-up, pages made on
// first selection, opening through the Open dialog, tab switches, list
// selections, the keys and buttons of every command, the About box, drops.
#include <QAbstractButton>
#include <QAccessible>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <fstream>

#include "app/about_dlg.h"
#include "app/commands.h"
#include "app/qt_text.h"
#include "gui_support.h"
#include "kestrum.h"
#include "platform/error_text.h"
#include "res/strings.h"
#include "support/read_faults.h"

namespace {

// Control ids are looked up within one page, so a number may return on another page: 1070 is a
// text field on the section page and the function list on the import page.
constexpr int kSectionList = 1067;
constexpr int kDllList = 1069;

QString Q(const char16_t* text) { return ToQString(text); }

QString Untitled() { return Q(u"无标题文档 - Zelvic"); }

// The stale flags of the six pages, as a text such as "011111".
QString StaleFlags(const CDocument& document) {
    // Character i belongs to page i, so the text reads in tab order: "011111" says that the home
    // page is fresh and the other five wait to be filled.
    QString flags;
    for (int i = 0; i < PAGE_COUNT; ++i) flags += document.Slot(i).stale ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

// Brings about "111111", which neither an opening nor a close leaves behind, as both rebuild the
// page on show and clear its flag. A test can then tell a command that did nothing from one that
// closed the file.
void MarkAllStale(CDocument& document) {
    for (int i = 0; i < PAGE_COUNT; ++i) document.SetStale(i, 1);
}

// Gives null for a page not made yet as well. Callers that dereference the result must have
// selected the tab first; the home page exists from the start.
QWidget* Item(CDlgTable* page, int id) { return page ? page->GetDlgItem(id) : nullptr; }

QString ItemShown(CDlgTable* page, int id) { return ShownText(Item(page, id)); }

// Works through the selection model and not by a click, so neither focus nor a shown window is
// needed. ClearAndSelect drops the earlier selection, and Rows widens the single index in column 0
// to its whole row.
void SelectRow(QTreeView* list, int row) {
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// One list column as the user sees it, with its width in pixels.
struct Column {
    QString header;
    int width;
};

QList<Column> Columns(const QTreeView* list) {
    QList<Column> columns;
    // The text comes from the model and the width from the header view, because the model knows
    // nothing of the size a section has on screen.
    for (int c = 0; c < list->model()->columnCount(); ++c)
        columns << Column{list->model()->headerData(c, Qt::Horizontal).toString(), list->header()->sectionSize(c)};
    return columns;
}

// The hook's parameters have no place for an error code, so the code to report is kept here. Tests
// set it before they install FailEveryRead.
int failingErrno = SystemErrorCode(CSystemError::ioError);
// Both arguments are ignored: whatever range is asked for, the read ends with the stored code. The
// hook stays in force until SetReadFaultForTesting(nullptr), also across windows and tests.
int FailEveryRead(int64_t, size_t) { return failingErrno; }

}  // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// that its namesake fetches with QFETCH. Tests of the window build their own Harness, so no window
// state passes from one to the next. What they share is the set of files below, written once and
// then left unchanged.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name, once, before the first test. If a check in it fails,
    // the tests are not run.
    void initTestCase();
    void startUpShowsTheHomePageOnly();
    void pagesAreMadeOnFirstSelection_data();
    void pagesAreMadeOnFirstSelection();
    void everyControlFitsItsPage();
    void aPageMadeBeforeAnyFileIsFilledOnItsNextSelection();
    void openThroughTheChooser_data();
    void openThroughTheChooser();
    void theOpenDialogOffersTheSixFilters();
    void theFiltersMatchEitherCase();
    void aNegativeHeaderOffsetIsReportedAndTheStateStays();
    void freshPagesAreShownWithoutReading();
    void aReadErrorDuringATabSwitchIsReported();
    void sectionListSelection();
    void dllListSelection();
    void aReadErrorDuringASelectionIsReported();
    void aReadErrorInAListIsToldOnceAndTheWindowGoesOn();
    void aLongListHasItsWholeLengthAtOnce();
    void homePageButtons();
    void keyRouting_data();
    void keyRouting();
    void frameCommands();
    void exitAfterTheFadeInClosesTheFileAndEnds();
    void aCloseRequestDuringTheFadeInLeavesEveryPageToBeFilled_data();
    void aCloseRequestDuringTheFadeInLeavesEveryPageToBeFilled();
    void enterAndEscapeDoNothing();
    void aboutBoxClosesWith_data();
    void aboutBoxClosesWith();
    void aDroppedFileIsOpened();
    void aLongNameIsCutInTheSummaryOnly();
    void commandLine_data();
    void commandLine();
    void screenshotOfAPage();

private:
    // The folder and its contents are removed when the test object is destroyed. All the paths
    // below lie in it, and tests that need a special file add it here.
    QTemporaryDir m_dir;
    // Path of the file most checks are written for. The numbers expected throughout, such as five
    // sections, four DLLs and three exports, belong to it.
    std::string m_sample;
    std::string m_sample2;
    std::string m_text;
    std::string m_badLfanew;
};

void MainWindowTest::initTestCase() {
    QuietPlatformNotes();
    QVERIFY(m_dir.isValid());
    // The stream is a temporary that dies at the end of its statement, so the file is flushed and
    // closed before the path is handed back. Binary mode keeps newline translation away from the
    // bytes.
    auto write = [this](const char* name, const Bytes& bytes) {
        const std::string path = m_dir.filePath(QString::fromLatin1(name)).toStdString();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    m_sample = write("sample.dll", SampleDll());
    // One section against the five of sample.dll: the row count of the section list alone tells
    // which of the two files is on show.
    m_sample2 = write("second.exe", PeBuilder().Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)}).Build());
    // It does not start with "MZ", which is what the "not MZ" row of the chooser test needs.
    m_text = write("notes.txt", Bytes{'h', 'e', 'l', 'l', 'o'});
    // A copy of the sample with just the four bytes at 0x3C replaced. Read as a signed 32-bit
    // value they give -2147483648, while the rest of the DOS header stays good enough to fill its
    // page.
    Bytes bad = SampleDll();
    PutU32(bad, 0x3C, 0x80000000);  // e_lfanew negative as a signed value
    m_badLfanew = write("negative.exe", bad);
}

void MainWindowTest::startUpShowsTheHomePageOnly() {
    Harness h;
    CZelvicDlg& dlg = h.Dlg();
    QCOMPARE(dlg.pos(), QPoint(0, 0));
    QCOMPARE(dlg.height(), 430);
    QVERIFY(dlg.width() == 600 || dlg.width() == 601);

    QCOMPARE(dlg.windowTitle(), Untitled());
    QCOMPARE(dlg.TitleLine()->text(), Untitled());
    QCOMPARE(dlg.Summary()->text(), Q(u"请打开您想要查看的文件!"));

    QCOMPARE(h.Tab().GetItemCount(), PAGE_COUNT);
    const char16_t* texts[] = {u"主页", u"DOS头部", u"PE头部", u"节表", u"导入表", u"导出表"};
    for (int i = 0; i < PAGE_COUNT; ++i) QCOMPARE(h.Tab().TabBar()->tabText(i), Q(texts[i]));
    QCOMPARE(h.Tab().GetCurSel(), PAGE_HOME);

    CDlgTable* home = h.Page(PAGE_HOME);
    QVERIFY(home && home->HasWindow());
    QCOMPARE(home->TemplateId(), 143u);
    // isVisibleTo asks whether the page would show if the window did, so the answer does not
    // depend on the window being on screen. isVisible would be false as long as the window is
    // hidden.
    QVERIFY(home->isVisibleTo(&dlg));
    // The page lies 2 pixels in from the left, 23 from the top, 5 from the right and 2 from the
    // bottom, which makes it 7 pixels narrower and 25 pixels lower than the tab control.
    QCOMPARE(home->geometry(), h.Tab().rect().adjusted(2, 23, -5, -2));
    // The other slots hold no page until their tab is selected, and yet their flags are 0 as well:
    // a missing page does not count as stale.
    for (int i = PAGE_DOS; i < PAGE_COUNT; ++i) QVERIFY(!h.Document().Slot(i).page);
    QCOMPARE(StaleFlags(h.Document()), QStringLiteral("000000"));

    // The template as it stands: empty fields, Close disabled.
    for (int id : {1028, 1031, 1032, 1033, 1034, 1035, 1036}) QCOMPARE(ItemShown(home, id), QString());
    QVERIFY(Item(home, ID_FILE_OPEN_PE)->isEnabled());
    QVERIFY(!Item(home, ID_FILE_CLOSE_PE)->isEnabled());
}

void MainWindowTest::pagesAreMadeOnFirstSelection_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<unsigned>("templateId");
    QTest::addColumn<int>("listId");
    QTest::addColumn<QStringList>("headers");
    // The int(...) casts are needed because Qt Test checks the type of each value against the type
    // its column was declared with, and an enumerator would not match int.
    QTest::newRow("dos") << int(PAGE_DOS) << 144u << 1043 << QStringList{Q(u"说明"), Q(u"值")};
    QTest::newRow("pe") << int(PAGE_PE) << 160u << 1066 << QStringList{Q(u"说明"), Q(u"地址"), Q(u"大小")};
    QTest::newRow("sections") << int(PAGE_SECTIONS) << 163u << kSectionList << QStringList{Q(u"索引"), Q(u"节名")};
    QTest::newRow("imports") << int(PAGE_IMPORTS) << 162u << kDllList << QStringList{Q(u"索引"), Q(u"DLL名称")};
    QTest::newRow("exports") << int(PAGE_EXPORTS) << 161u << 1073
                             << QStringList{Q(u"索引"), Q(u"序号"), Q(u"函数名")};
}

void MainWindowTest::pagesAreMadeOnFirstSelection() {
    QFETCH(int, tab);
    QFETCH(unsigned, templateId);
    QFETCH(int, listId);
    QFETCH(QStringList, headers);
    Harness h;
    h.Select(tab);

    CDlgTable* page = h.Page(tab);
    QVERIFY(page && page->HasWindow());
    QCOMPARE(page->TemplateId(), templateId);
    // QCOMPARE wants both sides to have the same type, hence the cast to the parent's plain widget
    // type.
    QCOMPARE(page->parentWidget(), static_cast<QWidget*>(h.Dlg().Tab()));
    QVERIFY(!page->isWindow());  // the DOS template's caption and frame do not show
    QCOMPARE(page->geometry(), h.Dlg().PageRect());
    // Selecting a tab must not make its neighbours. The home page is left out because start-up has
    // already made it.
    for (int i = 0; i < PAGE_COUNT; ++i) {
        if (i == tab || i == PAGE_HOME) continue;
        QVERIFY(!h.Document().Slot(i).page);
    }
    QVERIFY(page->isVisibleTo(&h.Dlg()));
    QVERIFY(!h.Page(PAGE_HOME)->isVisibleTo(&h.Dlg()));

    QTreeView* list = page->GetList(listId);
    QVERIFY(list);
    QStringList shownHeaders;
    for (const Column& c : Columns(list)) shownHeaders << c.header;
    QCOMPARE(shownHeaders, headers);
    QCOMPARE(list->selectionBehavior(), QAbstractItemView::SelectRows);
    // No file is open, so the columns must come from making the page and not from filling it.
    QCOMPARE(list->model()->rowCount(), 0);

    // Widths in pixels, some of them from the list's client width.
    const QList<Column> columns = Columns(list);
    const int client = list->contentsRect().width();
    switch (tab) {
    case PAGE_DOS:
        QCOMPARE(list->geometry(), page->rect());
        QCOMPARE(columns[0].width, 120);
        QCOMPARE(columns[1].width, 170);
        break;
    case PAGE_PE: QCOMPARE(columns[0].width, 65); QCOMPARE(columns[1].width, 55); QCOMPARE(columns[2].width, 55); break;
    case PAGE_SECTIONS:
        // The list is a strip 120 pixels wide along the left edge of the page. Its columns take 40
        // + 75 = 115 of them.
        QCOMPARE(list->geometry(), QRect(0, 0, 120, page->height()));
        QCOMPARE(columns[0].width, 40);
        QCOMPARE(columns[1].width, 75);
        break;
    case PAGE_IMPORTS: {
        QCOMPARE(columns[0].width, 45);
        // Together the two columns take 45 + client - 47 pixels, 2 less than the client width.
        QCOMPARE(columns[1].width, client - 47);
        QTreeView* functions = page->GetList(1070);
        const QList<Column> f = Columns(functions);
        QCOMPARE(f.size(), 3);
        QCOMPARE(f[0].header, Q(u"索引"));
        QCOMPARE(f[1].header, Q(u"序号"));
        QCOMPARE(f[2].header, Q(u"函数名"));
        QCOMPARE(f[2].width, functions->contentsRect().width() - 95);
        break;
    }
    case PAGE_EXPORTS: QCOMPARE(columns[2].width, client - 95); break;
    }

    // Made once: selecting the tab again keeps the same page.
    h.Select(PAGE_HOME);
    h.Select(tab);
    QCOMPARE(h.Page(tab), page);
    // Coming back must not add the columns again: a second set would double this count even though
    // the page is the same object.
    QCOMPARE(list->model()->columnCount(), headers.size());
}

// The templates in dialog units and the lists' pixel sizes together: every
// control lies inside the page, and no list covers a label or a field.
void MainWindowTest::everyControlFitsItsPage() {
    Harness h;
    for (int tab = 0; tab < PAGE_COUNT; ++tab) {
        h.Select(tab);
        CDlgTable* page = h.Page(tab);
        // Direct children alone, since their geometry is in the page's own coordinates and can be
        // held against page->rect(). The inner parts of a list, such as its header and viewport,
        // are measured from the list and would not compare.
        const QList<QWidget*> controls = page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* control : controls) {
            QVERIFY2(page->rect().contains(control->geometry()),
                     qPrintable(QStringLiteral("page %1: %2").arg(tab).arg(control->objectName())));
            if (!qobject_cast<QTreeView*>(control)) continue;
            for (QWidget* other : controls) {
                // A group box is meant to surround other controls, so touching one is no overlap.
                // Other lists are not exempt: two lists may not cover one another either.
                if (other == control || qobject_cast<QGroupBox*>(other)) continue;
                QVERIFY2(!control->geometry().intersects(other->geometry()),
                         qPrintable(QStringLiteral("page %1: list %2 covers %3")
                                        .arg(tab)
                                        .arg(control->objectName(), ShownText(other) + other->objectName())));
            }
        }
    }
}

void MainWindowTest::aPageMadeBeforeAnyFileIsFilledOnItsNextSelection() {
    Harness h;
    h.Select(PAGE_DOS);
    // The pointer stays good over the tab switches and the opening below, because a page is made
    // once and then kept. The same list can thus be watched before and after it is filled.
    QTreeView* list = h.Page(PAGE_DOS)->GetList(1043);
    QCOMPARE(list->model()->rowCount(), 0);
    h.Select(PAGE_HOME);
    h.Open(m_sample);
    QCOMPARE(list->model()->rowCount(), 0);  // not selected: only marked stale
    QCOMPARE(h.Document().Slot(PAGE_DOS).stale, 1);
    h.Select(PAGE_DOS);
    QCOMPARE(list->model()->rowCount(), 19);
    QCOMPARE(list->model()->index(0, 1).data().toString(), QStringLiteral("MZ"));
    QCOMPARE(h.Document().Slot(PAGE_DOS).stale, 0);
}

void MainWindowTest::openThroughTheChooser_data() {
    QTest::addColumn<QString>("choice");  // "" cancels
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("message");
    // The "open" column is the state after the attempt and not the success of the choice.
    // Cancelling gives true because the file opened beforehand stays open.
    QTest::newRow("cancel") << QString() << true << QString();
    // "failure" is a marker and not the text expected. The real message holds the system's own
    // wording for a missing file, so the test puts it together when it runs.
    QTest::newRow("missing") << QStringLiteral("missing.dll") << false << QStringLiteral("failure");
    QTest::newRow("not MZ") << QStringLiteral("notes.txt") << false << Q(u"您所打开的程序目前编辑器还未能正确识别!");
    QTest::newRow("accepted") << QStringLiteral("second.exe") << true << QString();
}

void MainWindowTest::openThroughTheChooser() {
    QFETCH(QString, choice);
    QFETCH(bool, open);
    QFETCH(QString, message);
    Harness h;
    // Starting with an open file shows what an attempt does to it: cancelling keeps it, while a
    // missing or unrecognised file leaves nothing open.
    h.Open(m_sample);  // a file is open before each attempt
    h.Select(PAGE_SECTIONS);
    QCOMPARE(h.Page(PAGE_SECTIONS)->GetList(kSectionList)->model()->rowCount(), 5);

    const QString path = choice.isEmpty() ? QString() : m_dir.filePath(choice);
    // The harness answers the Open dialog from this list. An empty path counts as the user
    // cancelling.
    h.choices << path;
    h.Dlg().OpenDocument();

    QCOMPARE(h.Document().IsOpen(), open);
    const int rows = h.Page(PAGE_SECTIONS)->GetList(kSectionList)->model()->rowCount();
    if (message == QStringLiteral("failure")) {
        const CString expected =
            CString(u"打开文件失败, 以下是错误信息:\r\n原因") + ks_TranslateErrorMessage(SystemErrorCode(CSystemError::notFound)) + CString(u"\r\n文件:");
        QCOMPARE(h.messages, QStringList{Shown(expected) + path});
    } else if (message.isEmpty()) {
        QVERIFY(h.messages.isEmpty());
    } else {
        QCOMPARE(h.messages, QStringList{message});
    }
    // Runs over the captions of all the boxes that came up, and passes without a check where there
    // was none.
    for (const QString& caption : h.captions) QCOMPARE(caption, QStringLiteral("Zelvic"));

    if (choice.isEmpty()) {  // nothing changed
        QCOMPARE(h.Dlg().windowTitle(), Q(u"sample.dll - Zelvic"));
        QCOMPARE(rows, 5);
    } else if (!open) {  // the previous file was closed first
        QCOMPARE(h.Dlg().windowTitle(), Untitled());
        QCOMPARE(h.Dlg().TitleLine()->text(), Untitled());
        QCOMPARE(h.Dlg().Summary()->text(), Q(u"请打开您想要查看的文件!"));
        QCOMPARE(rows, 0);
    } else {
        QCOMPARE(h.Dlg().windowTitle(), Q(u"second.exe - Zelvic"));
        QCOMPARE(rows, 1);  // the selected page is rebuilt at once
        // The section page is index 3, so its flag is the 0: it is selected and has been rebuilt.
        // The home page is stale here too, since it is not on show.
        QCOMPARE(StaleFlags(h.Document()), QStringLiteral("111011"));
        QVERIFY(h.Dlg().Summary()->text().endsWith(Q(u"路径: ") + path));
    }
}

void MainWindowTest::theOpenDialogOffersTheSixFilters() {
    Harness h;
    // No choice is queued, so the dialog is cancelled. Its filters are recorded all the same.
    h.Dlg().OpenDocument();
    QCOMPARE(h.chooserCalls, 1);
    QCOMPARE(h.lastFilters.size(), 6);
    const char16_t* descriptions[] = {u"所有可识别文件(*.exe;*.dll;*.ocx;*.sys)", u"可执行文件(*.exe)", u"动态连接库(*.dll)",
                                      u"ActiveX控件(*.ocx)", u"驱动程序文件(*.sys)", u"所有类型的文件(*.*)"};
    // The descriptions hold patterns in parentheses of their own. The " (" looked for after them
    // opens the second pair, the one the file dialog takes its patterns from.
    for (int i = 0; i < 6; ++i) QVERIFY2(h.lastFilters[i].startsWith(Q(descriptions[i]) + QStringLiteral(" (")),
                                         qPrintable(h.lastFilters[i]));
    QCOMPARE(h.lastFilters[5], Q(u"所有类型的文件(*.*) (*)"));
}

void MainWindowTest::theFiltersMatchEitherCase() {
    const QStringList filters = ConvertFileFilter(LoadString(IDS_FILE_FILTER));
    // The patterns inside the last parentheses, as the file dialog takes them.
    auto matches = [&filters](int filter, const QString& name) {
        const QString f = filters[filter];
        // The last "(" is taken because the description has one too. For "所有类型的文件(*.*) (*)" mid()
        // gives "*)", and chopped(1) leaves "*".
        const QString inside = f.mid(f.lastIndexOf(QLatin1Char('(')) + 1).chopped(1);
        // Matching is case-sensitive on purpose: SETUP.EXE can then pass only if the converted
        // patterns cover both cases themselves. A converted wildcard has to match the whole name,
        // so "*.dll" does not accept a name that merely contains ".dll".
        for (const QString& pattern : inside.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(name).hasMatch()) return true;
        return false;
    };
    QVERIFY(matches(0, QStringLiteral("a.dll")));
    QVERIFY(matches(0, QStringLiteral("SETUP.EXE")));
    QVERIFY(matches(0, QStringLiteral("Ctl.Ocx")));
    QVERIFY(matches(0, QStringLiteral("disk.SYS")));
    QVERIFY(!matches(0, QStringLiteral("notes.txt")));
    QVERIFY(matches(2, QStringLiteral("ZLIB1.DLL")));
    QVERIFY(!matches(2, QStringLiteral("zlib1.exe")));
    QVERIFY(matches(5, QStringLiteral("README")));  // every name, dot or not
}

void MainWindowTest::aNegativeHeaderOffsetIsReportedAndTheStateStays() {
    Harness h;
    h.Open(m_badLfanew);
    // One box for the whole opening, and it names the file, although the page on show is still
    // filled afterwards.
    QCOMPARE(h.messages.size(), 1);
    QVERIFY2(h.messages[0].contains(QString::fromStdString(m_badLfanew)), qPrintable(h.messages[0]));
    // The open got as far as the title and the stale flags.
    QVERIFY(h.Document().IsOpen());
    QCOMPARE(h.Dlg().windowTitle(), Q(u"negative.exe - Zelvic"));
    // The selected page shows the state reached: the file open, "关闭"
    // enabled.
    QCOMPARE(StaleFlags(h.Document()), QStringLiteral("011111"));
    QCOMPARE(ItemShown(h.Page(PAGE_HOME), 1028), QString::fromStdString(m_badLfanew));
    QVERIFY(Item(h.Page(PAGE_HOME), ID_FILE_CLOSE_PE)->isEnabled());
    // Selecting a tab rebuilds that page from the state reached.
    h.Select(PAGE_DOS);
    // The DOS page is filled from the header itself and does not follow the bad offset, so it has
    // the same 19 rows as for the intact sample.
    QCOMPARE(h.Page(PAGE_DOS)->GetList(1043)->model()->rowCount(), 19);
}

void MainWindowTest::freshPagesAreShownWithoutReading() {
    Harness h;
    h.Open(m_sample);
    // The first round makes and fills all six pages, leaving the export page selected. From here
    // on a tab switch has nothing left to do but show a page.
    for (int i = 0; i < PAGE_COUNT; ++i) h.Select(i);
    QCOMPARE(StaleFlags(h.Document()), QStringLiteral("000000"));
    // Marks that a rebuild would overwrite.
    static_cast<QLineEdit*>(Item(h.Page(PAGE_HOME), 1028))->setText(QStringLiteral("mark"));
    static_cast<QLineEdit*>(Item(h.Page(PAGE_EXPORTS), 1078))->setText(QStringLiteral("mark"));
    // Taken after the pages were filled and before the switches. A rebuild would raise the
    // counter, since the Reset below takes away what had been read so far.
    const uint64_t reads = h.Document().Bytes().FileReads();
    h.Document().Bytes().Reset();  // a read would have to reach the file
    // Starts from page 5, goes through all six pages out of order and ends on the home page once
    // more, so pages are reached from different neighbours.
    for (int i : {3, 0, 5, 1, 2, 4, 0}) {
        h.Select(i);
        int visible = 0;
        for (int p = 0; p < PAGE_COUNT; ++p) visible += h.Page(p)->isVisibleTo(&h.Dlg()) ? 1 : 0;
        QCOMPARE(visible, 1);
        QVERIFY(h.Page(i)->isVisibleTo(&h.Dlg()));
    }
    QCOMPARE(h.Document().Bytes().FileReads(), reads);
    QCOMPARE(ItemShown(h.Page(PAGE_HOME), 1028), QStringLiteral("mark"));
    QCOMPARE(ItemShown(h.Page(PAGE_EXPORTS), 1078), QStringLiteral("mark"));
    QVERIFY(h.messages.isEmpty());
}

void MainWindowTest::aReadErrorDuringATabSwitchIsReported() {
    Harness h;
    h.Open(m_sample);
    // Drops what the opening has read. Without this the page might be filled from memory and the
    // failing hook never reached.
    h.Document().Bytes().Reset();
    failingErrno = SystemErrorCode(CSystemError::ioError);
    SetReadFaultForTesting(FailEveryRead);
    h.Select(PAGE_SECTIONS);
    // The hook is taken out before the first check. A failed QCOMPARE or QVERIFY returns from the
    // test at once, and the hook would then go on failing the reads of the tests that follow.
    SetReadFaultForTesting(nullptr);
    QCOMPARE(h.messages.size(), 1);
    QVERIFY2(h.messages[0].contains(ToQString(SystemErrorText(SystemErrorCode(CSystemError::ioError)))), qPrintable(h.messages[0]));
    QVERIFY(h.messages[0].contains(QString::fromStdString(m_sample)));
    // The tab switch got as far as showing the page, its flag cleared.
    QVERIFY(h.Page(PAGE_SECTIONS)->isVisibleTo(&h.Dlg()));
    // The flag is cleared although the filling failed. The page counts as fresh from now on, so a
    // failure does not leave it marked for another attempt.
    QCOMPARE(h.Document().Slot(PAGE_SECTIONS).stale, 0);
    QVERIFY(h.Document().IsOpen());
}

void MainWindowTest::sectionListSelection() {
    Harness h;
    h.Open(m_sample);
    h.Select(PAGE_SECTIONS);
    CDlgTable* page = h.Page(PAGE_SECTIONS);
    QTreeView* list = page->GetList(kSectionList);
    QCOMPARE(list->model()->rowCount(), 5);
    // Nothing is selected, and yet the details are those of row 0. LastRow holds the row whose
    // details are on show, which need not be a selected one.
    QCOMPARE(FirstSelectedRow(*list), -1);
    QCOMPARE(h.Document().LastRow(PAGE_SECTIONS), 0);
    QCOMPARE(ItemShown(page, 1068), QStringLiteral(".text"));

    // Row 0 is on show already: its details are not read again.
    static_cast<QLineEdit*>(Item(page, 1068))->setText(QStringLiteral("mark"));
    SelectRow(list, 0);
    QCOMPARE(ItemShown(page, 1068), QStringLiteral("mark"));

    // A row other than LastRow has its details read. This also replaces the "mark" left in the
    // field by the step before.
    SelectRow(list, 3);
    QCOMPARE(h.Document().LastRow(PAGE_SECTIONS), 3);
    QCOMPARE(ItemShown(page, 1068), QStringLiteral(".edata"));
    QCOMPARE(ItemShown(page, 1070), QStringLiteral("0x4000"));
    QCOMPARE(ItemShown(page, 1077), Q(u"已初始化数据\r\n该节可读\r\n"));

    // No selection: the details stay.
    list->clearSelection();
    QCOMPARE(ItemShown(page, 1068), QStringLiteral(".edata"));
    QCOMPARE(h.Document().LastRow(PAGE_SECTIONS), 3);

    // Several rows: the lowest is shown.
    list->selectionModel()->select(list->model()->index(4, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Select without Clear adds to the selection. After row 4 and then row 1 the selection is {1,
    // 4}, whose lowest row is 1, the .data section.
    list->selectionModel()->select(list->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(ItemShown(page, 1068), QStringLiteral(".data"));
    QCOMPARE(h.Document().LastRow(PAGE_SECTIONS), 1);
}

void MainWindowTest::dllListSelection() {
    Harness h;
    h.Open(m_sample);
    h.Select(PAGE_IMPORTS);
    CDlgTable* page = h.Page(PAGE_IMPORTS);
    QTreeView* dlls = page->GetList(kDllList);
    QTreeView* functions = page->GetList(1070);
    QCOMPARE(dlls->model()->rowCount(), 4);
    QCOMPARE(ItemShown(page, 1071), QStringLiteral("4"));
    // As on the section page, the first entry's details are shown before any row is selected: its
    // name in the field and its functions in the second list.
    QCOMPARE(ItemShown(page, 1073), QString::fromLatin1(kSampleDlls[0]));
    QCOMPARE(functions->model()->rowCount(), 2);

    static_cast<QLineEdit*>(Item(page, 1073))->setText(QStringLiteral("mark"));
    // Row 0 is already LastRow, so selecting it reads nothing and the mark survives.
    SelectRow(dlls, 0);
    QCOMPARE(ItemShown(page, 1073), QStringLiteral("mark"));
    QCOMPARE(h.Document().LastRow(PAGE_IMPORTS), 0);

    SelectRow(dlls, 3);
    QCOMPARE(h.Document().LastRow(PAGE_IMPORTS), 3);
    QCOMPARE(ItemShown(page, 1073), QString::fromLatin1(kSampleDlls[3]));
    // The index text counts from 1 while rows count from 0, so row 2 is shown as "No:3".
    const QList<QStringList> rows = {{QStringLiteral("No:1"), QStringLiteral("0x3a"), QStringLiteral("malloc")},
                                     {QStringLiteral("No:2"), QStringLiteral("0x2b"), QStringLiteral("free")},
                                     {QStringLiteral("No:3"), QStringLiteral("0x4c"), QStringLiteral("printf")}};
    QCOMPARE(ShownRows(functions), rows);
}

void MainWindowTest::aReadErrorDuringASelectionIsReported() {
    Harness h;
    h.Open(m_sample);
    h.Select(PAGE_IMPORTS);
    // Row 2 has not been shown yet, and with the bytes dropped its details must come from the
    // file, where the hook fails them. Row 0 would not do, as selecting the row on show reads
    // nothing.
    h.Document().Bytes().Reset();
    failingErrno = SystemErrorCode(CSystemError::ioError);
    SetReadFaultForTesting(FailEveryRead);
    SelectRow(h.Page(PAGE_IMPORTS)->GetList(kDllList), 2);
    SetReadFaultForTesting(nullptr);
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.messages[0].contains(ToQString(SystemErrorText(SystemErrorCode(CSystemError::ioError)))));
    QCOMPARE(h.Document().LastRow(PAGE_IMPORTS), 2);  // stored before the details were read
    QVERIFY(h.Document().IsOpen());
}

// A thunk array longer than one counting step, and the disk failing once
// the first rows show: the step that counts on fails, as do the rows the
// view then paints. One box; the list keeps its rows and asks nothing
// more; the window goes on.
void MainWindowTest::aReadErrorInAListIsToldOnceAndTheWindowGoesOn() {
    ImportTableSpec imports;
    std::vector<ImportFunction> functions;
    // The cast to 16 bits wraps: entry 65535 gets ordinal 0 and the last one 70000 - 65536 = 4464.
    // Repeated ordinals do not matter here, since the test is about the number of entries.
    // Importing by ordinal also spares the file 70,000 name strings.
    for (int i = 0; i < 70000; ++i) functions.push_back(ImportFunction::ByOrdinal(static_cast<uint16_t>(i + 1)));
    imports.dlls = {{"BIG.dll", functions}};
    // Laid out for address 0x2000, so it has to follow the .text section at 0x1000. Entry 1 of the
    // data directory, filled below, is where a PE file points to its import table.
    const SectionLayout importSection = LayImports(imports, 0x2000);
    const std::string path = m_dir.filePath(QStringLiteral("big-imports.dll")).toStdString();
    const Bytes bytes = PeBuilder()
                            .Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)})
                            .Section(importSection.section)
                            .Directory(1, importSection.directoryRva, importSection.directorySize)
                            .Build();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    Harness h;
    // The window has to be on screen, because repaint() does nothing for a hidden widget and the
    // painted rows are part of what fails here.
    h.Dlg().show();
    h.Open(path);
    h.Select(PAGE_IMPORTS);
    QTreeView* list = h.Page(PAGE_IMPORTS)->GetList(1070);
    const int first = list->model()->rowCount();
    // Some rows must be there and some still missing. With all 70,000 counted already there would
    // be no further step for the hook to fail.
    QVERIFY(first > 0 && first < 70000);
    h.Document().Bytes().Reset();
    failingErrno = SystemErrorCode(CSystemError::ioError);
    SetReadFaultForTesting(FailEveryRead);
    // Scrolling to the end asks for more rows, repaint() paints at once, and the wait runs the
    // event loop so that work put off until later also happens while the hook is in force.
    list->scrollToBottom();
    list->viewport()->repaint();
    QTest::qWait(100);
    SetReadFaultForTesting(nullptr);
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.messages[0].contains(ToQString(SystemErrorText(SystemErrorCode(CSystemError::ioError)))));
    // The failed step neither adds rows nor takes away those already listed.
    QCOMPARE(list->model()->rowCount(), first);
    // Painted again, scrolled, asked again: nothing more is read or told.
    list->scrollToTop();
    list->viewport()->repaint();
    QTest::qWait(50);
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.Dlg().isVisible());
    QVERIFY(h.Document().IsOpen());
}

// 100,000 export names: End in the list reaches the last row at once, a
// screen reader is told the real count, and the index column holds the
// last row's number.
void MainWindowTest::aLongListHasItsWholeLengthAtOnce() {
    ExportSpec plan;
    // The names run from name_0 to name_99999, so the last row can be told by its text.
    for (int i = 0; i < 100000; ++i) plan.names.push_back("name_" + std::to_string(i));
    const std::string path = m_dir.filePath(QStringLiteral("long-exports.dll")).toStdString();
    const Bytes bytes = ExportDll(plan);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    Harness h;
    h.Dlg().show();
    h.Open(path);
    h.Select(PAGE_EXPORTS);
    QTreeView* list = h.Page(PAGE_EXPORTS)->GetList(IDC_EXPORT_LIST);
    QCOMPARE(list->model()->rowCount(), 100000);
    list->setFocus();
    // The click at the top of the list makes a row there current, which gives the End key a place
    // to start from.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QTest::keyClick(list, Qt::Key_End);
    // Rows count from 0, so 100,000 of them end at 99999. The index text counts from 1, which is
    // why the width check below measures "No:100000".
    QCOMPARE(list->currentIndex().row(), 99999);
    QCOMPARE(list->currentIndex().siblingAtColumn(2).data().toString(), QStringLiteral("name_99999"));
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(list);
    QVERIFY(access && access->tableInterface());
    QCOMPARE(access->tableInterface()->rowCount(), 100000);
    const QString widest = QStringLiteral("No:100000");
    // Measured in the list's own font, so the check holds for whatever font the platform supplies.
    // It asks for the bare width of the text, without any margin.
    QVERIFY(list->header()->sectionSize(0) >= list->fontMetrics().horizontalAdvance(widest));
    QVERIFY(h.messages.isEmpty());
}

void MainWindowTest::homePageButtons() {
    Harness h;
    CDlgTable* home = h.Page(PAGE_HOME);
    auto* open = static_cast<QAbstractButton*>(Item(home, ID_FILE_OPEN_PE));
    auto* close = static_cast<QAbstractButton*>(Item(home, ID_FILE_CLOSE_PE));
    QCOMPARE(open->text(), Q(u"打开"));
    QCOMPARE(close->text(), Q(u"关闭"));

    h.choices << QString::fromStdString(m_sample);
    // click() delivers the command directly. The checks follow without a wait, so the file must be
    // open by the time it returns.
    open->click();
    QCOMPARE(h.chooserCalls, 1);
    QVERIFY(h.Document().IsOpen());
    QCOMPARE(ItemShown(home, 1028), QString::fromStdString(m_sample));
    QCOMPARE(ItemShown(home, 1031), QStringLiteral("MZ"));
    QVERIFY(close->isEnabled());

    // Closing from the page's own button empties the fields of the page that holds it and disables
    // the button again, which is the state at start-up.
    close->click();
    QVERIFY(!h.Document().IsOpen());
    QCOMPARE(ItemShown(home, 1028), QString());
    QVERIFY(!close->isEnabled());
    QVERIFY(open->isEnabled());
}

// Each key with the focus on the tab strip or inside a page, with and
// without a file, and what it must do.
void MainWindowTest::keyRouting_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("inPage");
    QTest::addColumn<bool>("fileOpen");
    QTest::addColumn<QString>("effect");
    // The effect depends on where the focus is. On the tab strip Ctrl+Alt+C closes only if a file
    // is open and Ctrl+Alt+A shows the About box; inside a page Ctrl+Alt+C acts without a file too
    // and Ctrl+Alt+A does nothing.
    const int ctrl = Qt::ControlModifier, ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    QTest::newRow("Ctrl+O tabs") << int(Qt::Key_O) << ctrl << false << false << "open";
    QTest::newRow("Ctrl+O page") << int(Qt::Key_O) << ctrl << true << false << "open";
    QTest::newRow("Ctrl+Alt+C tabs, no file") << int(Qt::Key_C) << ctrlAlt << false << false << "nothing";
    QTest::newRow("Ctrl+Alt+C tabs, file") << int(Qt::Key_C) << ctrlAlt << false << true << "close";
    // With no file open the close still runs, and it shows in the flags alone: they go from
    // "111111" to "011111".
    QTest::newRow("Ctrl+Alt+C page, no file") << int(Qt::Key_C) << ctrlAlt << true << false << "close";
    QTest::newRow("Ctrl+Alt+C page, file") << int(Qt::Key_C) << ctrlAlt << true << true << "close";
    QTest::newRow("Ctrl+Alt+A tabs") << int(Qt::Key_A) << ctrlAlt << false << false << "about";
    QTest::newRow("Ctrl+Alt+A page") << int(Qt::Key_A) << ctrlAlt << true << false << "nothing";
    QTest::newRow("Ctrl+Alt+E tabs") << int(Qt::Key_E) << ctrlAlt << false << true << "exit";
    QTest::newRow("Ctrl+Alt+E page") << int(Qt::Key_E) << ctrlAlt << true << true << "exit";
    QTest::newRow("Ctrl+Shift+O is no key") << int(Qt::Key_O) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                            << false << false << "nothing";
    QTest::newRow("Alt+C is no key") << int(Qt::Key_C) << int(Qt::AltModifier) << true << true << "nothing";
}

void MainWindowTest::keyRouting() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, inPage);
    QFETCH(bool, fileOpen);
    QFETCH(QString, effect);
    Harness h;
    if (fileOpen) h.Open(m_sample);
    // Opening the sample went through the chooser and was counted. From zero, the count below is
    // due to the key alone.
    h.chooserCalls = 0;
    // Marked so that a close (all but the shown page stale) shows, and an
    // ignored close request visibly leaves them alone.
    MarkAllStale(h.Document());
    // The key is sent straight to this widget. The window therefore has to catch it on its way,
    // whether it goes to the tab strip or to a text field inside the page.
    QWidget* target = inPage ? Item(h.Page(PAGE_HOME), 1028) : static_cast<QWidget*>(h.Tab().TabBar());

    // Gives the class names of the modal dialogs that came up while the function ran, so an empty
    // list says that none did.
    const QStringList modals = ModalsDuring([&] {
        QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    });

    QCOMPARE(h.chooserCalls, effect == QStringLiteral("open") ? 1 : 0);
    QCOMPARE(modals, effect == QStringLiteral("about") ? QStringList{QStringLiteral("CAboutDlg")} : QStringList());
    if (effect == QStringLiteral("close")) {
        QVERIFY(!h.Document().IsOpen());
        QCOMPARE(StaleFlags(h.Document()), QStringLiteral("011111"));
        QCOMPARE(h.Dlg().windowTitle(), Untitled());
    } else if (effect == QStringLiteral("exit")) {
        // A close request reached the window during the start-up fade-in,
        // which ignores it: nothing changes.
        QCOMPARE(StaleFlags(h.Document()), QStringLiteral("111111"));
        QCOMPARE(h.Document().IsOpen(), fileOpen);
        QVERIFY(h.Dlg().IsFadingIn());
        QVERIFY(!h.Dlg().IsFadingOut());
    } else {
        QCOMPARE(StaleFlags(h.Document()), QStringLiteral("111111"));
        QCOMPARE(h.Document().IsOpen(), fileOpen);
    }
    QVERIFY(h.messages.isEmpty());
}

// What the frame's buttons and the popup system menu send.
void MainWindowTest::frameCommands() {
    Harness h;
    h.Open(m_sample);
    QCOMPARE(ModalsDuring([&] { h.Dlg().SendCommand(IDM_SYSMENU_ABOUT); }), QStringList{QStringLiteral("CAboutDlg")});
    // Puts the flags in a state a close would change, so that the exit command below can be seen
    // to leave them alone.
    MarkAllStale(h.Document());
    QVERIFY(ModalsDuring([&] { h.Dlg().SendCommand(ID_APP_EXIT); }).isEmpty());
    QCOMPARE(StaleFlags(h.Document()), QStringLiteral("111111"));  // a close request during the fade-in changes nothing
    QVERIFY(h.Document().IsOpen());
    // Help has nothing to show.
    QVERIFY(ModalsDuring([&] { h.Dlg().OnCommand(ID_HELP); }).isEmpty());
    QVERIFY(h.Document().IsOpen());
    QVERIFY(h.messages.isEmpty());
}

void MainWindowTest::exitAfterTheFadeInClosesTheFileAndEnds() {
    Harness h;
    h.Dlg().show();
    h.Open(m_sample);
    // A close request during the fade-in is ignored, so the key must not be sent before it has
    // ended. The 20 seconds are a limit and not a delay: the wait ends as soon as the condition
    // holds.
    QTRY_VERIFY_WITH_TIMEOUT(!h.Dlg().IsFadingIn(), 20000);
    QTest::keyClick(h.Tab().TabBar(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    // The file is closed by the time the key press returns, while the window may take longer to
    // go. That is why the visibility below is waited for and this is not.
    QVERIFY(!h.Document().IsOpen());
    QCOMPARE(h.Dlg().windowTitle(), Untitled());
    QTRY_VERIFY_WITH_TIMEOUT(!h.Dlg().isVisible(), 20000);
    QCOMPARE(h.Dlg().result(), int(QDialog::Rejected));
}

void MainWindowTest::aCloseRequestDuringTheFadeInLeavesEveryPageToBeFilled_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("window close") << QStringLiteral("close");
    QTest::newRow("close button") << QStringLiteral("button");
    QTest::newRow("Ctrl+Alt+E") << QStringLiteral("key");
}

// A file given at start, then a close pressed while the window still fades
// in: the request is ignored, and every page not shown yet is filled for
// the open file when its tab is first selected.
void MainWindowTest::aCloseRequestDuringTheFadeInLeavesEveryPageToBeFilled() {
    QFETCH(QString, how);
    Harness h;
    h.Dlg().show();
    // Opens by path without the chooser, as for a file given at start. The conversion is from
    // UTF-8 because that is what toStdString produced when the path was stored.
    h.Dlg().OpenPath(CString::FromUtf8(m_sample));
    // The condition the test stands on: if the fade-in were already over, the request below would
    // close the file.
    QVERIFY(h.Dlg().IsFadingIn());
    QCOMPARE(StaleFlags(h.Document()), QStringLiteral("011111"));
    if (how == QStringLiteral("close")) h.Dlg().close();
    else if (how == QStringLiteral("button")) h.Dlg().SendCommand(ID_APP_EXIT);
    else QTest::keyClick(h.Tab().TabBar(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(StaleFlags(h.Document()), QStringLiteral("011111"));
    QVERIFY(h.Document().IsOpen());
    QVERIFY(h.Dlg().isVisible());

    // The row counts the sample must give. The PE page is not in the table; it is checked below
    // through one of its fields being filled.
    const struct {
        int tab;
        int list;
        int rows;
    } pages[] = {{PAGE_DOS, 1043, 19}, {PAGE_SECTIONS, kSectionList, 5}, {PAGE_IMPORTS, kDllList, 4},
                 {PAGE_EXPORTS, 1073, 3}};
    for (const auto& page : pages) {
        h.Select(page.tab);
        QCOMPARE(h.Page(page.tab)->GetList(page.list)->model()->rowCount(), page.rows);
    }
    h.Select(PAGE_PE);
    QVERIFY(!ItemShown(h.Page(PAGE_PE), 1064).isEmpty());
    QVERIFY(h.messages.isEmpty());
}

void MainWindowTest::enterAndEscapeDoNothing() {
    Harness h;
    h.Dlg().show();
    h.Open(m_sample);
    // By default a QDialog closes on Escape and presses its default button on Enter. The keys are
    // tried on the tab strip, in a field of the page and on the window itself, since each way in
    // could let that behaviour through.
    for (QWidget* target : {static_cast<QWidget*>(h.Tab().TabBar()), Item(h.Page(PAGE_HOME), 1028),
                            static_cast<QWidget*>(&h.Dlg())}) {
        const QStringList modals = ModalsDuring([&] {
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(target, key);
        });
        QVERIFY(modals.isEmpty());
        QVERIFY(h.Dlg().isVisible());
        QVERIFY(h.Page(PAGE_HOME)->isVisible());
        QVERIFY(h.Document().IsOpen());
    }
    // The one call is the opening above. If Enter had pressed the "打开" button, the chooser would
    // have been called again.
    QCOMPARE(h.chooserCalls, 1);
}

void MainWindowTest::aboutBoxClosesWith_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("button") << QStringLiteral("button");
    QTest::newRow("enter") << QStringLiteral("enter");
    QTest::newRow("escape") << QStringLiteral("escape");
}

void MainWindowTest::aboutBoxClosesWith() {
    QFETCH(QString, how);
    Harness h;
    h.Dlg().show();
    bool closed = false;
    QString title;
    QStringList texts;
    // Has to be set up before the command is sent: the modal box holds up OnCommand until it
    // closes, and the box's own event loop is what runs this function. The locals captured by
    // reference are alive for that whole time.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        // With no About box there is nothing to close. "closed" stays false, and the check after
        // the command reports it.
        if (!about) return;
        title = about->windowTitle();
        for (QLabel* label : about->findChildren<QLabel*>()) texts << label->text();
        auto* back = about->findChild<QAbstractButton*>(QStringLiteral("1"));
        // Added after the labels so that texts.last() is the button's text, or an empty string if
        // there is no such button.
        texts << (back ? back->text() : QString());
        if (how == QStringLiteral("button")) back->click();
        else QTest::keyClick(about, how == QStringLiteral("enter") ? Qt::Key_Return : Qt::Key_Escape);
        // Noted before the fallback below, which would close the box in any case and hide that the
        // key or button had no effect.
        closed = !about->isVisible();
        if (!closed) about->reject();  // so that a failure does not hang
    });
    h.Dlg().OnCommand(ID_HELP_ABOUT);
    QVERIFY(closed);
    QCOMPARE(title, Q(u"关于 Zelvic"));
    QVERIFY(texts.contains(QStringLiteral("Zelvic V1.0")));
    QVERIFY(texts.contains(Q(u"官方首页")));
    QCOMPARE(texts.last(), Q(u"返回"));
    QVERIFY(h.Dlg().isVisible());
}

void MainWindowTest::aDroppedFileIsOpened() {
    Harness h;
    h.Dlg().show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(m_sample))});
    const QPoint at = h.Dlg().rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&h.Dlg(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&h.Dlg(), &drop);
    QVERIFY(drop.isAccepted());
    // QTRY_VERIFY keeps the event loop running until the file is open, so the opening may finish
    // after the drop event has returned.
    QTRY_VERIFY(h.Document().IsOpen());
    QCOMPARE(h.Dlg().windowTitle(), Q(u"sample.dll - Zelvic"));
    QCOMPARE(ItemShown(h.Page(PAGE_HOME), 1028), QString::fromStdString(m_sample));
    QCOMPARE(h.chooserCalls, 0);

    // No control takes a drop for itself, so a file dropped anywhere on
    // the window reaches it.
    for (int tab = 0; tab < PAGE_COUNT; ++tab) {
        // Selecting the tab makes the page if it is not there yet, so the controls of all six
        // pages are looked at. Qt offers a drop to the innermost widget that accepts drops, and a
        // field doing so would take the file for itself.
        h.Select(tab);
        for (QWidget* widget : h.Page(tab)->findChildren<QWidget*>())
            QVERIFY2(!widget->acceptDrops(), qPrintable(QStringLiteral("page %1: %2 %3")
                                                            .arg(tab)
                                                            .arg(QString::fromLatin1(widget->metaObject()->className()),
                                                                 widget->objectName())));
    }

    // Text that is not a local file is refused.
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // The event starts out refused, so an acceptance found afterwards could only come from the
    // window.
    refused.ignore();
    QApplication::sendEvent(&h.Dlg(), &refused);
    QVERIFY(!refused.isAccepted());
}

void MainWindowTest::aLongNameIsCutInTheSummaryOnly() {
    const QString name = QStringLiteral("a-rather-long-file-name.dll");  // 27 units
    const QString path = m_dir.filePath(name);
    // A copy of the sample under another name, so that the length of the name is what differs.
    QVERIFY(QFile::copy(QString::fromStdString(m_sample), path));
    Harness h;
    h.Open(path.toStdString());
    QCOMPARE(h.Dlg().windowTitle(), name + QStringLiteral(" - Zelvic"));
    QCOMPARE(h.Dlg().TitleLine()->text(), name + QStringLiteral(" - Zelvic"));
    const QString size = QString::number(QFileInfo(path).size());
    // The first 18 units are kept and three dots follow: the 27 units of the name become
    // "a-rather-long-file...". The title, the title line and the path in the same summary keep the
    // name whole.
    QCOMPARE(h.Dlg().Summary()->text(), Q(u"文件名:") + name.left(18) + QStringLiteral("...\t") + Q(u"大小:") + size +
                                            QStringLiteral(" bytes\n") + Q(u"路径: ") + path);
}

void MainWindowTest::commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("screenshot");
    QTest::addColumn<int>("tab");
    // For rows marked invalid the last three columns are not compared, because the test ends once
    // the refusal is seen. Their empty values merely fill the row.
    QTest::newRow("nothing") << QStringList{} << true << "" << "" << 0;
    QTest::newRow("a file") << QStringList{"a.dll"} << true << "a.dll" << "" << 0;
    QTest::newRow("screenshot") << QStringList{"--tab", "3", "--screenshot", "o.png", "a.dll"} << true << "a.dll"
                                << "o.png" << 3;
    // After "--" whatever follows is a file name, even with a leading dash. It does not lift the
    // limit of one file, as the row "a second file after --" shows.
    QTest::newRow("a file named like an option") << QStringList{"--", "-x.dll"} << true << "-x.dll" << "" << 0;
    QTest::newRow("two files") << QStringList{"a.dll", "b.dll"} << false << "" << "" << 0;
    QTest::newRow("values after =") << QStringList{"--screenshot=o.png", "--tab=2", "a.dll"} << true << "a.dll"
                                    << "o.png" << 2;
    QTest::newRow("options end before the file") << QStringList{"--screenshot", "o.png", "--", "--tab"} << true
                                                 << "--tab" << "o.png" << 0;
    QTest::newRow("a lone dash is a file") << QStringList{"-"} << true << "-" << "" << 0;
    // The unknown option after --help is not reached, so the line is valid and the other options
    // keep their defaults.
    QTest::newRow("help ends the parse") << QStringList{"--help", "--bogus"} << true << "" << "" << 0;
    QTest::newRow("a second file after --") << QStringList{"a.dll", "--", "b.dll"} << false << "" << "" << 0;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << false << "" << "" << 0;
    QTest::newRow("short options are unknown") << QStringList{"-h"} << false << "" << "" << 0;
    QTest::newRow("empty picture name") << QStringList{"--screenshot="} << false << "" << "" << 0;
    QTest::newRow("no picture name") << QStringList{"--screenshot"} << false << "" << "" << 0;
    // Tabs run from 0 to 5, so 6 is the first number refused. The picture name is given so that
    // the range is the one thing wrong with the line.
    QTest::newRow("tab out of range") << QStringList{"--screenshot", "o.png", "--tab", "6"} << false << "" << "" << 0;
    // The number is within range. It is refused because --tab is accepted only together with
    // --screenshot.
    QTest::newRow("tab without picture") << QStringList{"--tab", "1", "a.dll"} << false << "" << "" << 0;
}

void MainWindowTest::commandLine() {
    QFETCH(QStringList, args);
    QFETCH(bool, valid);
    std::vector<std::string> list;
    // The arguments are passed without the program's name in front.
    for (const QString& a : args) list.push_back(a.toStdString());
    AppOptions options;
    std::string error;
    QCOMPARE(ParseAppArguments(list, options, error), valid);
    // The error text and the result go together: it is empty for a valid line and says something
    // for a refused one.
    QCOMPARE(error.empty(), valid);
    if (!valid) return;
    QFETCH(QString, file);
    QFETCH(QString, screenshot);
    QFETCH(int, tab);
    QCOMPARE(QString::fromStdString(options.file), file);
    QCOMPARE(QString::fromStdString(options.screenshot), screenshot);
    QCOMPARE(options.tab, tab);
}

void MainWindowTest::screenshotOfAPage() {
    const QString out = m_dir.filePath(QStringLiteral("shot.png"));
    QProcess zelvic;
    // Runs the built program as a process of its own, so argument parsing, drawing and exit code
    // are tested together. ZELVIC_BINARY is a string literal macro holding its path. Tab 3 is the
    // section page.
    zelvic.start(QStringLiteral(ZELVIC_BINARY),
                 {QStringLiteral("--screenshot"), out, QStringLiteral("--tab"), QStringLiteral("3"),
                  QString::fromStdString(m_sample)});
    QVERIFY(zelvic.waitForFinished(30000));
    QCOMPARE(zelvic.exitCode(), 0);
    // A file that is missing or cannot be decoded gives a null image, so the next check covers
    // both. The size expected is that of the window at start-up.
    const QImage picture(out);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.height(), 430);
    QVERIFY(picture.width() == 600 || picture.width() == 601);

    // The same QProcess may be started again because the first run has finished. Here the
    // arguments are refused, and 64 is the exit code that tells so.
    zelvic.start(QStringLiteral(ZELVIC_BINARY), {QStringLiteral("--tab"), QStringLiteral("9")});
    QVERIFY(zelvic.waitForFinished(30000));
    QCOMPARE(zelvic.exitCode(), 64);
}

// Supplies main(), which creates the application object and runs the slots. The .moc file has to
// be included after it because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
