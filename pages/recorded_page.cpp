/*
 * Reads back what was last stored for a control id: a lookup yields null or an empty value when
 * the id is missing or holds another kind of value.
 */
#include "pages/recorded_page.h"

const CRowSource* CRecordedPage::List(int id) const {
    auto found = m_items.find(id);
    if (found == m_items.end()) return nullptr;
    const CRowSourcePtr* rows = std::get_if<CRowSourcePtr>(&found->second);
    return rows ? rows->get() : nullptr;
}

CRows CRecordedPage::Rows(int id) const {
    const CRowSource* rows = List(id);
    return rows ? AllRows(*rows) : CRows();
}

CString CRecordedPage::Text(int id) const {
    auto found = m_items.find(id);
    if (found == m_items.end()) return CString();
    const CString* text = std::get_if<CString>(&found->second);
    return text ? *text : CString();
}
