// What a person reads on screen beyond the page contents: Qt's own dialogs
// in Chinese, address fields that show all their digits, a narrow list
// that keeps its first column in sight, and the whole path of a long name.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

#include "app/qt_text.h"
#include "app/qt_translation.h"
#include "gui_support.h"
#include "support/pe_builder.h"

namespace {

QString Q(const char16_t* text) { return ToQString(text); }

std::string Write(const QTemporaryDir& dir, const QString& name, const Bytes& bytes) {
    const std::string path = dir.filePath(name).toStdString();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The room a line edit gives its text, as it lays the text out: inside
// the frame and the text margins, less its own margin of 2 pixels a side
// and one for the cursor.
int TextRoom(const QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.state |= QStyle::State_Sunken;
    if (edit->isReadOnly()) option.state |= QStyle::State_ReadOnly;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return contents.marginsRemoved(edit->textMargins()).width() - 2 * 2 - 1;
}

// A 32-bit image whose address and size fields all hold eight digits, the
// widest ones of the value font.
Bytes WideValues() {
    PeBuilder b;
    b.Section({".text", 0x1000, 0, 0x60000020, Bytes(0x200, 0xC3)});
    Bytes bytes = b.Build();
    const uint32_t opt = b.OptionalOffset();
    PutU16(bytes, b.NtOffset() + 20, 0xdddd);  // SizeOfOptionalHeader
    for (uint32_t field : {4u, 8u, 12u, 16u, 20u, 24u, 28u, 32u, 36u, 60u}) PutU32(bytes, opt + field, 0xdddddddd);
    PutU32(bytes, opt + 56, 0x10280000);  // SizeOfImage
    const uint32_t section = b.SectionHeaderOffset(0);
    for (uint32_t field : {8u, 12u, 16u, 24u, 28u}) PutU32(bytes, section + field, 0xdddddddd);
    return bytes;
}

// Many sections, so that the narrow section list needs a vertical scroll
// bar and is then narrower than its two columns.
Bytes ManySections() {
    PeBuilder b;
    for (int i = 0; i < 40; ++i)
        b.Section({".s" + std::to_string(i), 0x1000u * (i + 1), 0, 0x60000020, Bytes(0x200, 0)});
    return b.Build();
}

}  // namespace

class ShownValuesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void qtDialogsSpeakChinese();
    void everyHexFieldShowsAllItsDigits_data();
    void everyHexFieldShowsAllItsDigits();
    void aSelectedSectionRowScrollsVerticallyOnly();
    void theSummaryOffersTheWholePathAsATooltip();

private:
    QTemporaryDir m_dir;
};

void ShownValuesTest::initTestCase() {
    QuietPlatformNotes();
    QVERIFY(m_dir.isValid());
}

void ShownValuesTest::qtDialogsSpeakChinese() {
    QVERIFY(InstallQtTranslation());
    QVERIFY(InstallQtTranslation());  // once is enough; a second call changes nothing

    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zelvic"), QStringLiteral("x"), QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), Q(u"确定"));

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), Q(u"查找范围："));
    QStringList buttons;
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) buttons << button->text();
    buttons.sort();
    QCOMPARE(buttons, (QStringList{Q(u"取消"), Q(u"打开(&O)")}));
}

void ShownValuesTest::everyHexFieldShowsAllItsDigits_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("fields");  // how many hex fields the page shows
    QTest::newRow("pe") << int(PAGE_PE) << 12;
    QTest::newRow("sections") << int(PAGE_SECTIONS) << 6;
}

void ShownValuesTest::everyHexFieldShowsAllItsDigits() {
    QFETCH(int, tab);
    QFETCH(int, fields);
    const std::string path = Write(m_dir, QStringLiteral("wide.exe"), WideValues());
    Harness h;
    h.Dlg().show();
    h.Open(path);
    h.Select(tab);
    CDlgTable* page = h.Page(tab);
    if (tab == PAGE_PE) QCOMPARE(ShownText(page->GetDlgItem(1064)), QStringLiteral("0x10280000"));
    int seen = 0;
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
        const QString text = edit->text();
        if (!text.startsWith(QStringLiteral("0x"))) continue;
        ++seen;
        const int width = edit->fontMetrics().horizontalAdvance(text);
        QVERIFY2(width <= TextRoom(edit), qPrintable(QStringLiteral("%1 shows %2 in %3 pixels, needs %4")
                                                       .arg(edit->objectName(), text)
                                                       .arg(TextRoom(edit))
                                                       .arg(width)));
    }
    QCOMPARE(seen, fields);
}

void ShownValuesTest::aSelectedSectionRowScrollsVerticallyOnly() {
    const std::string path = Write(m_dir, QStringLiteral("many.exe"), ManySections());
    Harness h;
    h.Dlg().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.Dlg()));
    h.Open(path);
    h.Select(PAGE_SECTIONS);
    QTreeView* list = h.Page(PAGE_SECTIONS)->GetList(1067);
    QTRY_VERIFY(list->horizontalScrollBar()->maximum() > 0);  // the columns are wider than the list

    // A click on the second column of a row.
    const QRect cell = list->visualRect(list->model()->index(2, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(FirstSelectedRow(*list), 2);
    QCOMPARE(list->horizontalScrollBar()->value(), 0);

    // Keys down to the last row: the list scrolls down, not sideways.
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(FirstSelectedRow(*list), 39);
    QVERIFY(list->verticalScrollBar()->value() > 0);
    QCOMPARE(list->horizontalScrollBar()->value(), 0);
    QCOMPARE(list->model()->index(39, 0).data().toString(), QStringLiteral("No:40"));
}

void ShownValuesTest::theSummaryOffersTheWholePathAsATooltip() {
    const QString name = QStringLiteral("a-rather-long-file-name-for-a-program.exe");
    const std::string path = Write(m_dir, name, PeBuilder().Build());
    Harness h;
    QCOMPARE(h.Dlg().Summary()->toolTip(), QString());
    h.Open(path);
    QCOMPARE(h.Dlg().Summary()->toolTip(), QString::fromStdString(path));
    h.Dlg().CloseDocument();
    QCOMPARE(h.Dlg().Summary()->toolTip(), QString());
}

QTEST_MAIN(ShownValuesTest)
#include "shown_values_test.moc"
