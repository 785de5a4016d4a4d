#include "app/rows_model.h"

#include <QSize>

#include "app/qt_text.h"

void CRowsModel::InsertColumn(const QString& header) {
    const int column = static_cast<int>(m_headers.size());
    beginInsertColumns(QModelIndex(), column, column);
    m_headers.append(header);
    endInsertColumns();
}

void CRowsModel::SetRows(CRows rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

CString CRowsModel::Cell(int row, int column) const {
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size()) return CString();
    if (column < 0 || static_cast<size_t>(column) >= m_rows.Columns(static_cast<size_t>(row))) return CString();
    return CString(m_rows.Cell(static_cast<size_t>(row), static_cast<size_t>(column)));
}

int CRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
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
