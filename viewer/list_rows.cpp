/*
 * Feeds a list from its current source, keeping one computed row and a growing count. A source
 * that counts by reading is advanced in posted steps, each posting the next while rows may remain.
 * Counting and computing both pass through one guard, and after a failure only setting a new
 * source starts them again.
 */
#include "viewer/list_rows.h"

#include <limits>

#include "document/failure_text.h"

const CStoredRows CListRows::kNoRows;

namespace {
const CString kEmpty;
}

bool CListRows::Guarded(const std::function<void()>& call) {
    if (m_failed) return false;
    const auto failure = FailureOf(call);
    if (!failure) return true;
    // The state is set before the owner is told, so a call back into the list from there already
    // finds it failed.
    m_failed = true;
    m_counting = false;
    m_owner.OnRowFailure(*failure);
    return false;
}

void CListRows::SetSource(CRowSourcePtr rows) {
    m_rows = std::move(rows);
    ++m_serial;
    m_count = 0;
    m_bound = 0;
    m_counting = false;
    m_failed = false;
    m_cachedRow = SIZE_MAX;
    m_cells.clear();
    Guarded([this] {
        const CRowSource& source = Source();
        if (!source.CountsByReading()) {
            m_count = source.Count();
            return;
        }
        m_bound = source.Bound();
        m_count = source.CountUpTo(kCountStep);
        // A full step may have been cut short: 65536 rows under a bound of 100000 go on, while
        // 40000 are final.
        m_counting = m_count == kCountStep && m_bound > m_count;
    });
    if (m_view) m_view->RowsReset(m_count);
    if (m_watcher) m_watcher(m_count);
    if (m_counting) PostCountStep();
}

void CListRows::PostCountStep() {
    const uint64_t serial = m_serial;
    m_owner.PostWork([this, serial] {
        if (serial == m_serial && m_counting) CountStep();
    });
}

void CListRows::CountStep() {
    const size_t before = m_count;
    size_t count = before;
    // CountUpTo takes a total, so after 65536 the next step asks for 131072; the cap keeps the sum
    // from wrapping.
    const size_t want = before < std::numeric_limits<size_t>::max() - kCountStep ? before + kCountStep
                                                                                  : std::numeric_limits<size_t>::max();
    if (!Guarded([&] { count = Source().CountUpTo(want); })) return;
    m_count = count;
    m_counting = count == want && m_bound > count;
    if (count > before) {
        if (m_view) m_view->RowsAdded(before, count);
        if (m_watcher) m_watcher(count);
    }
    if (m_counting) PostCountStep();
}

const CRow& CListRows::Row(size_t row) {
    if (row == m_cachedRow) return m_cells;
    // Forgotten before the source is asked, so cells left half filled by a failure can't pass for
    // a cached row.
    m_cachedRow = SIZE_MAX;
    m_cells.clear();
    if (row >= m_count) return m_cells;
    if (Guarded([&] { Source().Row(row, m_cells); })) m_cachedRow = row;
    else m_cells.clear();
    return m_cells;
}

const CString& CListRows::Cell(size_t row, size_t column) {
    const CRow& cells = Row(row);
    return column < cells.size() ? cells[column] : kEmpty;
}
