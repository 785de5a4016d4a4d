// One list control's model: the column headers, and the rows the window
// controller serves (CListRows), computed only as the view asks for them.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "viewer/list_rows.h"

class CRowsModel : public QAbstractTableModel, public IListRowsView {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;
    ~CRowsModel() override;

    // Adds a column at the end (the columns are made once, with the page).
    void InsertColumn(const QString& header);
    // The rows to show; they outlive the model's use of them.
    void Attach(CListRows& rows);
    CListRows* Rows() const { return m_rows; }
    // Every row this tall, whatever script its texts are in.
    void SetRowHeight(int pixels) { m_rowHeight = pixels; }
    // Empty for a cell that does not exist.
    CString Cell(int row, int column) const;

    // Rows past kWholeRows come as the view reaches its end, kMoreRows at a
    // time: the tree view keeps an item of its own for every row it is
    // told of, some 40 bytes each, so a crafted table of tens of millions
    // of rows would otherwise cost gigabytes at once.
    static constexpr int kWholeRows = 262144;
    static constexpr int kMoreRows = 65536;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // IListRowsView
    void RowsReset(size_t count) override;
    void RowsAdded(size_t before, size_t count) override;

private:
    QStringList m_headers;
    CListRows* m_rows = nullptr;
    int m_count = 0;  // rows the view has been told of
    int m_limit = kWholeRows;  // the most it is told of now
    int m_rowHeight = 0;
};
