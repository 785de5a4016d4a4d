// How the page walker hands pages to an output form: a page's own
// controls, then the details of each row of its master list. Lists are
// written row by row as they are computed, at most the options' number of
// rows each.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "document/page_table.h"
#include "pages/recorded_page.h"

// The output could not be written; carries the system's error number.
struct CDumpWriteError {
    int error;
};

class CDumpWriter {
public:
    CDumpWriter(std::ostream& out, uint64_t maxRows) : m_out(out), m_maxRows(maxRows) {}
    virtual ~CDumpWriter() = default;

    // The page's own controls, without those of its detail area.
    virtual void BeginPage(const PageInfo& info, const CRecordedPage& page) = 0;
    // The detail area as selecting row shows it.
    virtual void Detail(const PageInfo& info, size_t row, const CRecordedPage& page) = 0;
    virtual void EndPage(const PageInfo& info) = 0;
    virtual void Finish() = 0;

    // The lists cut at the most rows, as "page list" names, each once in a row.
    const std::vector<std::string>& Cuts() const { return m_cuts; }
    uint64_t MaxRows() const { return m_maxRows; }

protected:
    // Calls write(row, cells) for each row of list id of info's page, up to
    // the most rows; notes a cut.
    template <class Write>
    void EachRow(const PageInfo& info, int id, const CRowSource& rows, Write&& write) {
        EachRowAs<CRow>(info, id, rows, write);
    }
    // The same with the rows as bytes (CByteRow).
    template <class Write>
    void EachByteRow(const PageInfo& info, int id, const CRowSource& rows, Write&& write) {
        EachRowAs<CByteRow>(info, id, rows, write);
    }
    // Raises CDumpWriteError when the stream has failed.
    void CheckStream();

    std::ostream& m_out;

private:
    static void Fetch(const CRowSource& rows, size_t row, CRow& cells) { rows.Row(row, cells); }
    static void Fetch(const CRowSource& rows, size_t row, CByteRow& cells) { rows.ByteRow(row, cells); }
    template <class Cells, class Write>
    void EachRowAs(const PageInfo& info, int id, const CRowSource& rows, Write& write) {
        // One row more than is printed tells whether the list was cut.
        const uint64_t limit = m_maxRows < SIZE_MAX ? m_maxRows + 1 : SIZE_MAX;
        const uint64_t count = rows.CountUpTo(static_cast<size_t>(limit));
        const uint64_t shown = count < m_maxRows ? count : m_maxRows;
        Cells cells;
        for (uint64_t r = 0; r < shown; ++r) {
            Fetch(rows, static_cast<size_t>(r), cells);
            write(r, cells);
        }
        // A detail list cut for many rows is named once.
        if (shown < count) {
            std::string cut = std::string(info.name) + " " + std::to_string(id);
            if (m_cuts.empty() || m_cuts.back() != cut) m_cuts.push_back(std::move(cut));
        }
    }

    uint64_t m_maxRows;
    std::vector<std::string> m_cuts;
};
