#include "app/rows_model.h"

#include <climits>
#include <exception>

#include <QSize>

#include "app/qt_text.h"
#include "document/failure_text.h"
#include "platform/exceptions.h"

const CStoredRows CRowsModel::kNoRows;

void CRowsModel::InsertColumn(const QString& header) {
    const int column = static_cast<int>(m_headers.size());
    beginInsertColumns(QModelIndex(), column, column);
    m_headers.append(header);
    endInsertColumns();
}

void CRowsModel::SetSource(CRowSourcePtr rows) {
    beginResetModel();
    m_rows = std::move(rows);
    m_cachedRow = -1;
    m_cells.clear();
    m_failed = false;
    m_shown = static_cast<int>(Source().CountUpTo(kBatch));
    endResetModel();
}

int CRowsModel::Rows(int atMost) const { return static_cast<int>(Source().CountUpTo(static_cast<size_t>(atMost))); }

const CRow& CRowsModel::CachedRow(int row) const {
    if (row == m_cachedRow) return m_cells;
    m_cachedRow = row;
    if (const auto failure = FailureOf([&] { Source().Row(static_cast<size_t>(row), m_cells); })) {
        m_cells.clear();
        if (!m_failed && m_onFailure) m_onFailure(*failure);
        m_failed = true;
    }
    return m_cells;
}

CString CRowsModel::Cell(int row, int column) const {
    if (row < 0 || row >= m_shown || column < 0) return CString();
    const CRow& cells = CachedRow(row);
    return static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)] : CString();
}

int CRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_shown; }

int CRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

bool CRowsModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_shown < INT_MAX && Rows(m_shown + 1) > m_shown;
}

void CRowsModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    const int shown = Rows(m_shown < INT_MAX - kBatch ? m_shown + kBatch : INT_MAX);
    beginInsertRows(QModelIndex(), m_shown, shown - 1);
    m_shown = shown;
    endInsertRows();
}

QVariant CRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    if (role == Qt::DisplayRole) return ToQString(Cell(index.row(), index.column()));
    if (role == Qt::SizeHintRole && m_rowHeight > 0) return QSize(0, m_rowHeight);
    return QVariant();
}

QVariant CRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return QVariant();
    return m_headers[section];
}
