// The rows of one list control: the column headers, and a page's row
// source whose rows are computed when the view asks for them. A long list
// is shown a batch of rows at a time, the next batch when the view scrolls
// to the end, so neither the view nor the model grows with the table
// before the user goes through it.
#pragma once

#include <functional>

#include <QAbstractTableModel>
#include <QStringList>

#include "document/rows.h"

class CRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Rows a view is given at a time.
    static constexpr int kBatch = 10000;

    using FailureHandler = std::function<void(const CString& message)>;

    using QAbstractTableModel::QAbstractTableModel;

    // Adds a column at the end (the columns are made once, with the page).
    void InsertColumn(const QString& header);
    void SetSource(CRowSourcePtr rows);
    // The rows the page's fill or detail operation gave; never null.
    const CRowSource& Source() const { return m_rows ? *m_rows : kNoRows; }
    // Every row this tall, whatever script its texts are in.
    void SetRowHeight(int pixels) { m_rowHeight = pixels; }
    // Told once per source when computing a row fails (a read error, the
    // memory); the row then shows empty cells.
    void SetFailureHandler(FailureHandler handler) { m_onFailure = std::move(handler); }
    // Empty for a cell that does not exist.
    CString Cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    static const CStoredRows kNoRows;
    // The rows the source has, atMost when it has more.
    int Rows(int atMost) const;
    const CRow& CachedRow(int row) const;

    QStringList m_headers;
    CRowSourcePtr m_rows;
    int m_shown = 0;  // rows given to the view so far
    int m_rowHeight = 0;
    FailureHandler m_onFailure;
    // The view asks for a row cell by cell: the last row computed is kept.
    mutable int m_cachedRow = -1;
    mutable CRow m_cells;
    mutable bool m_failed = false;
};
