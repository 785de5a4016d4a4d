// A page that keeps what the fill and detail operations write, by control
// id: the dumper's page, and the tests' and fuzz targets' window.
#pragma once

#include <map>
#include <variant>

#include "document/page_view.h"

class CRecordedPage : public CPageView {
public:
    using Value = std::variant<CString, bool, CRowSourcePtr>;

    bool HasWindow() const override { return true; }
    void SetText(int id, const CString& text) override { m_items[id] = text; }
    void SetList(int id, CRowSourcePtr rows) override { m_items[id] = std::move(rows); }
    void EnableItem(int id, bool enabled) override { m_items[id] = enabled; }

    const std::map<int, Value>& Items() const { return m_items; }
    // The list id as last written, null when it never was.
    const CRowSource* List(int id) const;
    // Every row of list id, computed now; none when it was never written.
    CRows Rows(int id) const;
    // The text of control id, empty when it was never written.
    CString Text(int id) const;

private:
    std::map<int, Value> m_items;
};
