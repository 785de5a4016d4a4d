/*
 * Looks up recorded lists and their cells, giving null or empty text for whatever was not
 * recorded.
 */
#include "cli/recorded_page.h"

CString CRecordedPage::ItemText(int id, int row, int column) const {
    const CRows* rows = Rows(id);
    if (!rows || row < 0 || static_cast<size_t>(row) >= rows->size()) return CString();
    // The column count belongs to the row, so the row is checked first.
    if (column < 0 || static_cast<size_t>(column) >= rows->Columns(static_cast<size_t>(row))) return CString();
    return CString(rows->Cell(static_cast<size_t>(row), static_cast<size_t>(column)));
}

const CRows* CRecordedPage::Rows(int id) const {
    auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : std::get_if<CRows>(&found->second);
}
