// What each page's widgets show, cell for cell, against what zelvic-dump
// --json prints for the same file: every control the dumper records, and
// for the section and DLL lists the details of every row as selecting it
// shows them.
#include <sstream>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

#include "cli/arguments.h"
#include "cli/page_walker.h"
#include "gui_support.h"
#include "pages/page_catalog.h"

namespace {

// Runs the dumper inside the test process and parses what it wrote to the output stream. Text that
// isn't a JSON object comes back as an empty object, so the caller has to check for that; what
// goes to err is dropped.
QJsonObject DumpJson(const std::string& path) {
    DumpOptions options;
    options.json = true;
    options.path = path;
    std::ostringstream out, err;
    RunDump(options, out, err);
    return QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
}

// A cell that isn't a JSON string turns into an empty string here, so the comparison relies on the
// dumper writing every cell as a string.
QList<QStringList> JsonRows(const QJsonArray& rows) {
    QList<QStringList> out;
    for (const QJsonValue& row : rows) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray()) cells << cell.toString();
        out << cells;
    }
    return out;
}

// Compares the controls of one recorded object with the page's widgets.
void CompareControls(CDlgTable* page, const QJsonObject& recorded, const QString& where) {
    // The JSON type of each value picks the check: a bool is the widget's enabled state, an array
    // is the rows of a list, and anything else is compared as shown text.
    for (auto it = recorded.begin(); it != recorded.end(); ++it) {
        // This key holds one object per list row, not a control id; the test walks it itself after
        // selecting each row.
        if (it.key() == QStringLiteral("details")) continue;
        const int id = it.key().toInt();
        const QString what = where + QLatin1Char('/') + it.key();
        QWidget* widget = page->GetDlgItem(id);
        // A failed check returns from this function only, so callers must ask
        // QTest::currentTestFailed() before going on.
        QVERIFY2(widget, qPrintable(what));
        if (it.value().isBool()) {
            QVERIFY2(widget->isEnabled() == it.value().toBool(), qPrintable(what));
        } else if (it.value().isArray()) {
            auto* list = qobject_cast<QTreeView*>(widget);
            QVERIFY2(list, qPrintable(what));
            const QList<QStringList> expected = JsonRows(it.value().toArray());
            const QList<QStringList> shown = ShownRows(list);
            // Must come before the loop, which indexes expected by the rows shown.
            QVERIFY2(shown.size() == expected.size(), qPrintable(what));
            for (int r = 0; r < shown.size(); ++r) {
                // Cells a fill leaves unwritten show as empty.
                QStringList cells = expected[r];
                while (cells.size() < shown[r].size()) cells << QString();
                // Only short recorded rows are padded: {"a"} against three columns becomes {"a",
                // "", ""}, while a recorded row with more cells than the list shows still fails.
                QVERIFY2(shown[r] == cells, qPrintable(what + QStringLiteral(" row %1").arg(r)));
            }
        } else {
            QVERIFY2(ShownText(widget) == it.value().toString(),
                     qPrintable(what + QStringLiteral(": ") + ShownText(widget) + QStringLiteral(" != ") +
                                it.value().toString()));
        }
    }
}

}  // namespace

class PagesDumpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void widgetsShowWhatTheDumperPrints_data();
    void widgetsShowWhatTheDumperPrints();

private:
    // Lives as long as the test object, so the sample stays on disk for every data row.
    QTemporaryDir m_dir;
};

void PagesDumpTest::initTestCase() {
    QuietPlatformNotes();
    QVERIFY(m_dir.isValid());
    const Bytes bytes = SampleDll();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test opens it.
    std::ofstream(m_dir.filePath(QStringLiteral("sample.dll")).toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PagesDumpTest::widgetsShowWhatTheDumperPrints_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("built sample") << m_dir.filePath(QStringLiteral("sample.dll"));
    QTest::newRow("zlib1 i686") << QStringLiteral("/usr/i686-w64-mingw32/lib/zlib1.dll");
    QTest::newRow("zlib1 x86-64") << QStringLiteral("/usr/x86_64-w64-mingw32/lib/zlib1.dll");
    QTest::newRow("libstdc++ i686") << QStringLiteral("/usr/lib/gcc/i686-w64-mingw32/12-win32/libstdc++-6.dll");
}

void PagesDumpTest::widgetsShowWhatTheDumperPrints() {
    QFETCH(QString, path);
    // Skips this data row only; the others still run.
    if (!QFile::exists(path)) QSKIP("the file is not installed");
    // The dumper first: its reads settle the file's access time, which
    // the home page shows.
    const QJsonObject dump = DumpJson(path.toStdString());
    QVERIFY(!dump.isEmpty());

    Harness h;
    h.Open(path.toStdString());
    QVERIFY(h.messages.isEmpty());
    for (const PageInfo& info : PageCatalog()) {
        h.Select(info.index);
        CDlgTable* page = h.Page(info.index);
        const QString name = QString::fromLatin1(info.name);
        const QJsonObject recorded = dump.value(name).toObject();
        // A page absent from the dump also yields an empty object, so it fails here instead of
        // passing with nothing compared.
        QVERIFY2(!recorded.isEmpty(), qPrintable(name));
        CompareControls(page, recorded, name);
        if (QTest::currentTestFailed()) return;
        if (!info.showDetail) continue;

        const QJsonArray details = recorded.value(QStringLiteral("details")).toArray();
        QTreeView* list = page->GetList(info.detailListId);
        QCOMPARE(details.size(), list->model()->rowCount());
        for (int row = 0; row < details.size(); ++row) {
            // Replaces the previous selection, so the detail controls compared next belong to this
            // row alone.
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            CompareControls(page, details[row].toObject(), name + QStringLiteral(" row %1").arg(row));
            if (QTest::currentTestFailed()) return;
        }
    }
    // The earlier check covered only the open; this one covers selecting the pages and rows too.
    QVERIFY(h.messages.isEmpty());
}

QTEST_MAIN(PagesDumpTest)
#include "pages_dump_test.moc"
