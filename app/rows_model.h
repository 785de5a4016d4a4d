// The rows of one list control: column headers and every row, replaced
// all at once. Cells stay CStrings until a view asks for them.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "platform/cstring.h"

class CRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Adds a column at the end (the columns are made once, with the page).
    void InsertColumn(const QString& header);
    void SetRows(CRows rows);
    // Every row this tall, whatever script its texts are in.
    void SetRowHeight(int pixels) { m_rowHeight = pixels; }
    const CRows& Rows() const { return m_rows; }
    // Empty for a cell that does not exist.
    CString Cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headers;
    CRows m_rows;
    int m_rowHeight = 0;
};
