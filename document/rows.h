// The rows of a list as a page hands them to a view: a row source says how
// many rows there are and computes any one of them when asked, so a view
// costs the rows it shows and a writer the row it writes, whatever the
// size of the table. Small lists are held whole.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/cstring.h"

// One row of a list control: a CString per column.
using CRow = std::vector<CString>;
// Rows held in full.
using CRows = std::vector<CRow>;

class CRowSource {
public:
    virtual ~CRowSource() = default;
    virtual size_t Count() const = 0;
    // Count(), or limit when there are at least that many rows: a source
    // that must read to count stops where the limit is reached.
    virtual size_t CountUpTo(size_t limit) const {
        const size_t count = Count();
        return count < limit ? count : limit;
    }
    // Whether counting reads the file, a scan that may be long: such a
    // source is counted only as far as a reader asks (CountUpTo).
    virtual bool CountsByReading() const { return false; }
    // At least Count(), known without reading.
    virtual size_t Bound() const { return Count(); }
    // The cells of row (below Count()) into cells, which is resized to the
    // row's columns; reading the file may raise the file layer's exception.
    virtual void Row(size_t row, CRow& cells) const = 0;
};

using CRowSourcePtr = std::shared_ptr<const CRowSource>;

// A list held whole.
class CStoredRows final : public CRowSource {
public:
    explicit CStoredRows(CRows rows = {}) : m_rows(std::move(rows)) {}
    size_t Count() const override { return m_rows.size(); }
    void Row(size_t row, CRow& cells) const override { cells = m_rows[row]; }

private:
    CRows m_rows;
};

inline CRowSourcePtr StoredRows(CRows rows = {}) { return std::make_shared<CStoredRows>(std::move(rows)); }

// Every row of source, computed now.
inline CRows AllRows(const CRowSource& source) {
    CRows rows(source.Count());
    for (size_t r = 0; r < rows.size(); ++r) source.Row(r, rows[r]);
    return rows;
}
