// A page that keeps what the fill operations write, by control id.
#pragma once

#include <map>
#include <variant>

#include "document/page_view.h"

class CRecordedPage : public CPageView {
public:
    using Value = std::variant<CString, bool, CRows>;

    bool HasWindow() const override { return true; }
    void SetText(int id, const CString& text) override { m_items[id] = text; }
    void SetRows(int id, CRows rows) override { m_items[id] = std::move(rows); }
    void EnableItem(int id, bool enabled) override { m_items[id] = enabled; }
    CString ItemText(int id, int row, int column) const override;

    const std::map<int, Value>& Items() const { return m_items; }
    // Null when the id was never written or last received text or a flag.
    const CRows* Rows(int id) const;

private:
    // One value per id: a later write replaces the earlier even across kinds, so EnableItem after
    // SetText leaves only the bool.
    std::map<int, Value> m_items;
};
