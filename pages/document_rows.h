// Rows computed from the open file as a view asks for them. Once the
// document's bytes change (another file opened, the file closed or found
// changed), the rows read as empty cells until the page is filled again.
#pragma once

#include "document/document.h"
#include "document/rows.h"

class CDocumentRows : public CRowSource {
public:
    CDocumentRows(CDocument& document, size_t count, size_t columns)
        : m_document(document), m_generation(document.Generation()), m_count(count), m_columns(columns) {}

    size_t Count() const override { return m_count; }
    void Row(size_t row, CRow& cells) const final {
        cells.resize(m_columns);
        if (m_document.Generation() != m_generation) {
            for (CString& cell : cells) cell.Empty();
            return;
        }
        Compute(row, cells);
    }
    void ByteRow(size_t row, CByteRow& cells) const final {
        if (m_document.Generation() != m_generation) {
            cells.Begin(m_columns);
            return;
        }
        ComputeBytes(row, cells);
    }

protected:
    // The cells of row, computed from the file.
    virtual void Compute(size_t row, CRow& cells) const = 0;
    // The same cells, narrow where a source can make them so.
    virtual void ComputeBytes(size_t row, CByteRow& cells) const {
        cells.Wide().resize(m_columns);
        Compute(row, cells.Wide());
        cells.FromWide();
    }

    CDocument& m_document;

private:
    uint64_t m_generation;
    size_t m_count;
    size_t m_columns;
};
