/*
 * Feeds a Qt view from a row source that reports its own changes. Attach registers the model with
 * the source, whose reports arrive as RowsReset and RowsAdded and become the begin and end calls
 * Qt needs around a change. The view knows of m_count rows, which never exceeds m_limit; fetchMore
 * raises that limit.
 */
#include "app/rows_model.h"

#include <algorithm>
#include <climits>

#include <QSize>

#include "app/qt_text.h"

namespace {
// A view holds at most INT_MAX rows.
int ViewRows(size_t count) { return count < static_cast<size_t>(INT_MAX) ? static_cast<int>(count) : INT_MAX; }
}  // namespace

CRowsModel::~CRowsModel() {
    if (m_rows) m_rows->SetView(nullptr);
}

void CRowsModel::InsertColumn(const QString& header) {
    const int column = static_cast<int>(m_headers.size());
    beginInsertColumns(QModelIndex(), column, column);
    m_headers.append(header);
    endInsertColumns();
}

void CRowsModel::Attach(CListRows& rows) {
    // The former source would otherwise go on reporting its rows to this model.
    if (m_rows) m_rows->SetView(nullptr);
    m_rows = &rows;
    rows.SetView(this);
    RowsReset(rows.Count());
}

void CRowsModel::RowsReset(size_t count) {
    beginResetModel();
    m_limit = kWholeRows;
    m_count = std::min(ViewRows(count), m_limit);
    endResetModel();
}

void CRowsModel::RowsAdded(size_t, size_t count) {
    const int rows = std::min(ViewRows(count), m_limit);
    // Also ends here while the limit holds rows back: with 262144 told and 300000 counted, rows
    // stays 262144.
    if (rows <= m_count) return;
    beginInsertRows(QModelIndex(), m_count, rows - 1);
    m_count = rows;
    endInsertRows();
}

bool CRowsModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_rows && m_count < ViewRows(m_rows->Count());
}

void CRowsModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // Tested by subtraction because the sum could overflow int. The first step goes from 262144 to
    // 327680.
    m_limit = m_limit > INT_MAX - kMoreRows ? INT_MAX : m_limit + kMoreRows;
    RowsAdded(m_rows->Count(), m_rows->Count());
}

CString CRowsModel::Cell(int row, int column) const {
    // Bounded by m_count, not the source's count, so a row the view has not been told of reads as
    // empty.
    if (!m_rows || row < 0 || row >= m_count || column < 0) return CString();
    return m_rows->Cell(static_cast<size_t>(row), static_cast<size_t>(column));
}

int CRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_count; }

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
