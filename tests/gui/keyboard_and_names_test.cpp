// The main window for a keyboard user and a screen reader: where the focus
// starts and where Tab takes it, the keys of the one writable edit, and a
// name on every control that can take the focus, as Qt's accessibility
// interface (what a screen reader reads) reports it.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

#include "app/about_dlg.h"
#include "app/qt_text.h"
#include "gui_support.h"
#include "skin/my_button.h"

namespace {

QString Q(const char16_t* text) { return ToQString(text); }

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
    // A widget without an accessibility interface yields an empty text, which the tests treat the
    // same as a missing name.
    return access ? access->text(QAccessible::Name) : QString();
}

// Widgets that can take the keyboard focus, leaving out the inner parts
// of a control (a list's viewport, header and scroll bars, an edit's
// viewport), which a screen reader reaches through the control.
QList<QWidget*> FocusableControls(QWidget* root) {
    QList<QWidget*> found;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus) continue;
        bool inner = false;
        // Looks at the ancestors below root, not at the widget itself. A list placed on a page is
        // kept, while its viewport has the list as parent and is left out. Stopping at root keeps
        // the root's own type from ruling out everything inside it.
        for (QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(up)) inner = true;
        if (!inner) found << widget;
    }
    return found;
}

}  // namespace

// Qt Test calls initTestCase first and then the other slots in the order declared, using a slot
// ending in _data to supply the rows of its namesake. The tests share only the sample file; each
// builds its own window.
class KeyboardAndNamesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theFirstFocusIsTheTabStripAndTabSkipsTheFrameButtons();
    void theExportNotesTakeNeitherTabNorEnter();
    void everyFocusableControlOnEveryPageHasAName();
    void fieldsAreNamedByTheirLabelsAndListsByTheirPlace_data();
    void fieldsAreNamedByTheirLabelsAndListsByTheirPlace();
    void theAboutBoxIconTakesNoFocusAndTheRestHasNames();

private:
    // Deletes the folder when the test object is destroyed, so the path in m_sample is good for
    // all the tests.
    QTemporaryDir m_dir;
    std::string m_sample;
};

void KeyboardAndNamesTest::initTestCase() {
    QuietPlatformNotes();
    QVERIFY(m_dir.isValid());
    m_sample = m_dir.filePath(QStringLiteral("sample.dll")).toStdString();
    const Bytes bytes = SampleDll();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test opens it. Binary mode keeps the bytes from being changed by line end
    // translation.
    std::ofstream(m_sample, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void KeyboardAndNamesTest::theFirstFocusIsTheTabStripAndTabSkipsTheFrameButtons() {
    Harness h;
    h.Open(m_sample);
    h.Dlg().show();
    // focusWidget() reports a widget only while one of the application's windows is active, so the
    // test activates the window and waits before asking for the focus.
    QApplication::setActiveWindow(&h.Dlg());
    QVERIFY(QTest::qWaitForWindowActive(&h.Dlg()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(h.Tab().TabBar()));

    // Space on the first focus does not close the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The space key presses a button that has the focus. Had a frame button been first, the window
    // or the file would be closed by now.
    QVERIFY(h.Document().IsOpen());
    QVERIFY(h.Dlg().isVisible());

    // A whole round of Tab: the home page's tab stops, never a frame button.
    QList<QWidget*> visited;
    // Twenty steps have to be enough for one full round. The check that the tab bar was visited
    // proves it, as the walk starts there and a bar found in the list was reached again; a page
    // with more tab stops may need a higher count.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Asked afresh after each key, because the next Tab must go to the widget that now has the
        // focus.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QVERIFY2(!qobject_cast<CMyButton*>(focus), "a frame button took the focus");
        visited << focus;
    }
    QVERIFY(visited.contains(h.Page(PAGE_HOME)->GetDlgItem(1028)));
    QVERIFY(visited.contains(h.Page(PAGE_HOME)->GetDlgItem(1036)));
    QVERIFY(visited.contains(h.Tab().TabBar()));
}

void KeyboardAndNamesTest::theExportNotesTakeNeitherTabNorEnter() {
    Harness h;
    h.Open(m_sample);
    h.Dlg().show();
    QApplication::setActiveWindow(&h.Dlg());
    QVERIFY(QTest::qWaitForWindowActive(&h.Dlg()));
    h.Select(PAGE_EXPORTS);
    auto* notes = qobject_cast<QPlainTextEdit*>(h.Page(PAGE_EXPORTS)->GetDlgItem(1079));
    QVERIFY(notes);
    // The edit must be writable, otherwise the unchanged text below would prove nothing about how
    // Enter and Tab are handled.
    QVERIFY(!notes->isReadOnly());
    notes->setFocus();
    QVERIFY(notes->hasFocus());
    QTest::keyClicks(notes, QStringLiteral("ab"));
    // Return on the main block and Enter on the keypad are separate key codes in Qt, so both are
    // sent. Neither may add a line, and neither may reach the dialog as its default action and
    // close it.
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClick(notes, Qt::Key_Enter);
    QCOMPARE(notes->toPlainText(), QStringLiteral("ab"));
    QVERIFY(h.Dlg().isVisible());
    QTest::keyClick(notes, Qt::Key_Tab);
    QCOMPARE(notes->toPlainText(), QStringLiteral("ab"));
    QVERIFY(!notes->hasFocus());
    // Sent to whichever widget Tab moved to. Coming back to the notes shows that they are a
    // regular stop in both directions.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(notes->hasFocus());
}

void KeyboardAndNamesTest::everyFocusableControlOnEveryPageHasAName() {
    Harness h;
    h.Open(m_sample);
    h.Dlg().show();
    for (int index = 0; index < PAGE_COUNT; ++index) {
        h.Select(index);
        CDlgTable* page = h.Page(index);
        QVERIFY(page);
        const QList<QWidget*> controls = FocusableControls(page);
        // Without this a page on which no control was found would pass, since the loop below would
        // have nothing to check.
        QVERIFY(!controls.isEmpty());
        for (QWidget* control : controls)
            QVERIFY2(!AccessibleName(control).isEmpty(),
                     qPrintable(QStringLiteral("page %1: control %2 (%3) has no name")
                                    .arg(index)
                                    .arg(control->objectName(), QString::fromLatin1(control->metaObject()->className()))));
    }
    // The frame's own: the tabs and the two buttons.
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(h.Tab().TabBar());
    QVERIFY(strip);
    QVERIFY(strip->childCount() >= PAGE_COUNT);  // the tabs, then the strip's scroll buttons
    // The strip's children start with the tabs in order, so child i can be compared with the text
    // of tab i.
    for (int i = 0; i < PAGE_COUNT; ++i) QCOMPARE(strip->child(i)->text(QAccessible::Name), h.Tab().TabBar()->tabText(i));
    QStringList buttons;
    for (CMyButton* button : h.Dlg().findChildren<CMyButton*>()) buttons << AccessibleName(button);
    // Sorted so that the result does not depend on the order in which the buttons are found. The
    // expected list is in sorted order too, by character code: U+5173 comes before U+6700.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{Q(u"关闭"), Q(u"最小化")}));
}

void KeyboardAndNamesTest::fieldsAreNamedByTheirLabelsAndListsByTheirPlace_data() {
    // Column names and types must match the QFETCH lines of the test. The page constants are cast
    // to int for that reason, as Qt Test compares the type of each value with its column.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("home path") << int(PAGE_HOME) << 1028 << Q(u"文件");
    QTest::newRow("home access date") << int(PAGE_HOME) << 1036 << Q(u"最后访问日期");
    QTest::newRow("dos list: the page") << int(PAGE_DOS) << 1043 << Q(u"DOS头部");
    QTest::newRow("pe signature") << int(PAGE_PE) << 1044 << Q(u"标识");
    QTest::newRow("pe image size") << int(PAGE_PE) << 1064 << Q(u"内存映像大小");
    QTest::newRow("pe directory list: its group") << int(PAGE_PE) << 1066 << Q(u"数据目录");
    QTest::newRow("section list: the page") << int(PAGE_SECTIONS) << 1067 << Q(u"节表");
    QTest::newRow("section name") << int(PAGE_SECTIONS) << 1068 << Q(u"节名");
    QTest::newRow("section flags: their group") << int(PAGE_SECTIONS) << 1077 << Q(u"该节具体信息");
    QTest::newRow("dll list: its group") << int(PAGE_IMPORTS) << 1069 << Q(u"引用的DLL文件");
    QTest::newRow("function list: its group") << int(PAGE_IMPORTS) << 1070 << Q(u"引用函数");
    // A control id is unique only within its page: 1073 is the module field here and the list of
    // export names on the exports page.
    QTest::newRow("module") << int(PAGE_IMPORTS) << 1073 << Q(u"模块");
    QTest::newRow("export count, label above") << int(PAGE_EXPORTS) << 1074 << Q(u"导出函数个数");
    QTest::newRow("export names: their group") << int(PAGE_EXPORTS) << 1073 << Q(u"导出函数");
    QTest::newRow("export notes: their group") << int(PAGE_EXPORTS) << 1079 << Q(u"导出表信息");
}

void KeyboardAndNamesTest::fieldsAreNamedByTheirLabelsAndListsByTheirPlace() {
    QFETCH(int, page);
    QFETCH(int, id);
    QFETCH(QString, name);
    Harness h;
    // No file is opened, so the names must come from the page's layout and not from loaded data.
    h.Select(page);
    QWidget* control = h.Page(page)->GetDlgItem(id);
    QVERIFY(control);
    QCOMPARE(AccessibleName(control), name);
    // A labelled field is its label's buddy as well.
    if (qobject_cast<QLineEdit*>(control)) {
        // Only line edits get this check; lists and the notes edit take their names from a group
        // or the page and need no label of their own. One matching label on the page is enough.
        bool buddy = false;
        for (QLabel* label : h.Page(page)->findChildren<QLabel*>()) buddy = buddy || label->buddy() == control;
        QVERIFY(buddy);
    }
}

void KeyboardAndNamesTest::theAboutBoxIconTakesNoFocusAndTheRestHasNames() {
    CAboutDlg about;
    about.show();
    QList<QLabel*> icons;
    for (QLabel* label : about.findChildren<QLabel*>())
        if (!label->pixmap().isNull()) icons << label;
    // Exactly one label with a picture is expected. The check also guards first(), which must not
    // be called on an empty list.
    QCOMPARE(icons.size(), 1);
    QCOMPARE(icons.first()->focusPolicy(), Qt::NoFocus);
    for (QWidget* control : FocusableControls(&about)) QVERIFY(!AccessibleName(control).isEmpty());
}

// Supplies main(), which creates the application object and runs the slots. The class is declared
// in a source file, so the code moc generates for it has to be included after it, as below.
QTEST_MAIN(KeyboardAndNamesTest)
#include "keyboard_and_names_test.moc"
