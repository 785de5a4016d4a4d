// The list model over a row source: rows come a batch at a time, a source
// is counted only as far as the view needs, and a row that cannot be
// computed is told once and shows empty.
#include <new>

#include <QTest>

#include "app/qt_text.h"
#include "app/rows_model.h"

namespace {

// Rows "r<i>" of a source that counts only as far as it is asked; a
// full count is a fault.
class CLazyRows : public CRowSource {
public:
    explicit CLazyRows(size_t rows) : m_rows(rows) {}
    size_t Count() const override {
        QTest::qFail("the whole list was counted", __FILE__, __LINE__);
        return m_rows;
    }
    size_t CountUpTo(size_t limit) const override {
        m_asked = std::max(m_asked, limit);
        return std::min(m_rows, limit);
    }
    void Row(size_t row, CRow& cells) const override { cells = {CString::Formatted(u"r%d", row)}; }
    mutable size_t m_asked = 0;

private:
    size_t m_rows;
};

// Two rows whose computing runs out of memory.
class CFailingRows : public CRowSource {
public:
    size_t Count() const override { return 2; }
    void Row(size_t, CRow&) const override { throw std::bad_alloc(); }
};

}  // namespace

class RowsModelTest : public QObject {
    Q_OBJECT

private slots:
    void rowsComeInBatchesAsTheViewAsks() {
        CRowsModel model;
        model.InsertColumn(QStringLiteral("c"));
        auto rows = std::make_shared<CLazyRows>(25000);
        model.SetSource(rows);
        QCOMPARE(model.rowCount(), CRowsModel::kBatch);
        QCOMPARE(rows->m_asked, size_t(CRowsModel::kBatch));
        QCOMPARE(model.index(9999, 0).data().toString(), QStringLiteral("r9999"));
        QVERIFY(model.canFetchMore(QModelIndex()));
        model.fetchMore(QModelIndex());
        model.fetchMore(QModelIndex());
        QCOMPARE(model.rowCount(), 25000);
        QVERIFY(!model.canFetchMore(QModelIndex()));
        QCOMPARE(ToQString(model.Cell(24999, 0)), QStringLiteral("r24999"));
        QCOMPARE(ToQString(model.Cell(25000, 0)), QString());
    }

    void aRowThatFailsIsToldOnceAndShowsEmpty() {
        CRowsModel model;
        model.InsertColumn(QStringLiteral("c"));
        QStringList told;
        model.SetFailureHandler([&told](const CString& message) { told << ToQString(message); });
        model.SetSource(std::make_shared<CFailingRows>());
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0, 0).data().toString(), QString());
        QCOMPARE(model.index(1, 0).data().toString(), QString());
        QCOMPARE(told, QStringList{QStringLiteral("内存不足, 操作未能完成。")});
        // A new list may fail again, and is told again.
        model.SetSource(std::make_shared<CFailingRows>());
        model.index(0, 0).data();
        QCOMPARE(told.size(), 2);
    }
};

QTEST_MAIN(RowsModelTest)
#include "rows_model_test.moc"
