// The rows of a list as a page hands them to a view: a row source says how
// many rows there are and computes any one of them when asked, so a view
// costs the rows it shows and a writer the row it writes, whatever the
// size of the table. Small lists are held whole.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/cstring.h"

// One row of a list control: a CString per column.
using CRow = std::vector<CString>;
// Rows held in full.
using CRows = std::vector<CRow>;

// A row for a writer that takes bytes (the dumper): a cell is either
// narrow text, one byte per UTF-16 unit of the byte's value (what the
// file's names widen to), or the UTF-16 cell itself. Narrow cells skip
// the round trip through UTF-16; a window never sees them.
class CByteRow {
public:
    struct Cell {
        std::string_view bytes;         // the text, when wide is null
        const CString* wide = nullptr;  // else the text
        bool plain = false;             // bytes from ' ' to '~' but '"' and '\\': nothing to escape
    };

    size_t Size() const { return m_cells.size(); }
    std::span<const Cell> Cells() const { return m_cells; }
    const Cell& operator[](size_t c) const { return m_cells[c]; }

    // Starts a row of columns cells, all empty.
    void Begin(size_t columns) {
        if (m_cells.size() == columns) std::fill(m_cells.begin(), m_cells.end(), Cell());
        else m_cells.assign(columns, Cell());
        m_used = 0;
    }
    // Cell c is bytes that stay where they are until the row is written.
    void SetBytes(size_t c, std::string_view bytes) { m_cells[c] = {bytes, nullptr, false}; }
    // Cell c is UTF-16 text, written into the CString returned.
    CString& WideCell(size_t c) {
        if (m_wide.size() < m_cells.size()) m_wide.resize(m_cells.size());
        m_cells[c] = {{}, &m_wide[c]};
        return m_wide[c];
    }
    // n bytes of the row's own memory (n up to kRoom in all per row), for
    // text that Commit then makes cell c.
    char* Room(size_t n) {
        if (n > kRoom - m_used) throw std::length_error("row room");
        return m_bytes + m_used;
    }
    void Commit(size_t c, const char* end) { Commit(c, m_bytes + m_used, end); }
    // The same for text from begin on, what lies before it in the room
    // given up.
    void Commit(size_t c, const char* begin, const char* end) {
        m_cells[c] = {std::string_view(begin, static_cast<size_t>(end - begin)), nullptr, false};
        m_used = static_cast<size_t>(end - m_bytes);
    }
    // Commit(c, end) for text a form made, known to be plain.
    void CommitPlain(size_t c, const char* end) {
        Commit(c, end);
        m_cells[c].plain = true;
    }
    // The cells as UTF-16 text, filled by Row(), then taken by FromWide();
    // wide cells may point here.
    CRow& Wide() { return m_wide; }
    void FromWide() {
        m_cells.resize(m_wide.size());
        for (size_t c = 0; c < m_wide.size(); ++c) m_cells[c] = {{}, &m_wide[c]};
    }

    static constexpr size_t kRoom = 1024;

private:
    std::vector<Cell> m_cells;
    CRow m_wide;
    char m_bytes[kRoom];
    size_t m_used = 0;
};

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
    // The same cells for a writer that takes bytes; valid until the next
    // call on the source or read of the document's bytes. Row()'s cells,
    // unless a source computes narrow ones.
    virtual void ByteRow(size_t row, CByteRow& cells) const {
        Row(row, cells.Wide());
        cells.FromWide();
    }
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
