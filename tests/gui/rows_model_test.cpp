// The list model over the controller's rows: a list has its whole length
// at once where the source knows it, a list counted by reading grows as
// the event loop runs, and a row that cannot be computed is told once and
// shows empty.
#include <new>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "app/qt_text.h"
#include "app/rows_model.h"

namespace {

// Rows "r<i>"; counted by reading when lazy, so counted only as far as
// asked (a full count is a fault then).
class CCountedRows : public CRowSource {
public:
    CCountedRows(size_t rows, bool lazy) : m_rows(rows), m_lazy(lazy) {}
    size_t Count() const override {
        if (m_lazy) QTest::qFail("the whole list was counted", __FILE__, __LINE__);
        return m_rows;
    }
    bool CountsByReading() const override { return m_lazy; }
    size_t Bound() const override { return m_rows * 2; }
    size_t CountUpTo(size_t limit) const override {
        m_asked = std::max(m_asked, limit);
        return std::min(m_rows, limit);
    }
    void Row(size_t row, CRow& cells) const override { cells = {CString::Formatted(u"r%d", row)}; }
    mutable size_t m_asked = 0;

private:
    size_t m_rows;
    bool m_lazy;
};

// Two rows whose computing runs out of memory.
class CFailingRows : public CRowSource {
public:
    size_t Count() const override { return 2; }
    void Row(size_t, CRow&) const override { throw std::bad_alloc(); }
};

// The controller's part: work runs from the event loop, failures are kept.
class COwner : public IListOwner {
public:
    void OnRowFailure(const CString& message) override { told << ToQString(message); }
    void PostWork(std::function<void()> work) override { QTimer::singleShot(0, std::move(work)); }
    QStringList told;
};

// A one-column model over a list's rows, as a page sets one up.
struct CModelOverRows {
    CModelOverRows() {
        model.InsertColumn(QStringLiteral("c"));
        model.Attach(rows);
    }
    COwner owner;
    CListRows rows{owner};
    CRowsModel model;
};

}  // namespace

class RowsModelTest : public QObject {
    Q_OBJECT

private slots:
    void aKnownLengthIsWholeAtOnce() {
        CModelOverRows list;
        CListRows& rows = list.rows;
        CRowsModel& model = list.model;
        rows.SetSource(std::make_shared<CCountedRows>(100000, false));
        QCOMPARE(model.rowCount(), 100000);
        QCOMPARE(model.index(99999, 0).data().toString(), QStringLiteral("r99999"));
        QCOMPARE(ToQString(model.Cell(100000, 0)), QString());
    }

    void aListCountedByReadingGrowsWhileTheLoopRuns() {
        CModelOverRows list;
        CListRows& rows = list.rows;
        CRowsModel& model = list.model;
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        auto source = std::make_shared<CCountedRows>(150000, true);
        rows.SetSource(source);
        QCOMPARE(size_t(model.rowCount()), CListRows::kCountStep);  // the first rows at once
        QCOMPARE(source->m_asked, CListRows::kCountStep);
        QTRY_COMPARE(model.rowCount(), 150000);
        QVERIFY(!rows.Counting());
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(model.index(149999, 0).data().toString(), QStringLiteral("r149999"));
        // A view on the model scrolls to the real end.
        QTreeView view;
        view.setUniformRowHeights(true);
        view.setModel(&model);
        view.scrollToBottom();
        QCOMPARE(view.model()->rowCount(), 150000);
    }

    void aNewSourceStopsTheCountingOfTheOld() {
        COwner owner;
        CListRows rows(owner);
        CRowsModel model;
        model.Attach(rows);
        rows.SetSource(std::make_shared<CCountedRows>(1000000, true));
        rows.SetSource(std::make_shared<CCountedRows>(3, false));
        QTest::qWait(50);
        QCOMPARE(model.rowCount(), 3);
    }

    // A crafted table of tens of millions of rows: the view is told of
    // the first kWholeRows, then of more as it reaches its end, and a new
    // source starts from the first again.
    void aHugeListGrowsAsTheViewReachesItsEnd() {
        CModelOverRows list;
        CListRows& rows = list.rows;
        CRowsModel& model = list.model;
        rows.SetSource(std::make_shared<CCountedRows>(64000000, false));
        QCOMPARE(model.rowCount(), CRowsModel::kWholeRows);
        QVERIFY(model.canFetchMore(QModelIndex()));
        model.fetchMore(QModelIndex());
        QCOMPARE(model.rowCount(), CRowsModel::kWholeRows + CRowsModel::kMoreRows);
        QCOMPARE(model.index(CRowsModel::kWholeRows, 0).data().toString(),
                 QStringLiteral("r%1").arg(CRowsModel::kWholeRows));
        rows.SetSource(std::make_shared<CCountedRows>(64000000, false));
        QCOMPARE(model.rowCount(), CRowsModel::kWholeRows);
        rows.SetSource(std::make_shared<CCountedRows>(CRowsModel::kWholeRows + 5, false));
        model.fetchMore(QModelIndex());
        QCOMPARE(model.rowCount(), CRowsModel::kWholeRows + 5);
        QVERIFY(!model.canFetchMore(QModelIndex()));
    }

    void aRowThatFailsIsToldOnceAndShowsEmpty() {
        CModelOverRows list;
        CListRows& rows = list.rows;
        CRowsModel& model = list.model;
        rows.SetSource(std::make_shared<CFailingRows>());
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0, 0).data().toString(), QString());
        QCOMPARE(model.index(1, 0).data().toString(), QString());
        QCOMPARE(list.owner.told, QStringList{QStringLiteral("内存不足, 操作未能完成。")});
        // A new list may fail again, and is told again.
        rows.SetSource(std::make_shared<CFailingRows>());
        model.index(0, 0).data();
        QCOMPARE(list.owner.told.size(), 2);
    }
};

QTEST_MAIN(RowsModelTest)
#include "rows_model_test.moc"
