// Where each field of a page stands, as zelvic-dump's text form names it:
// the static text left of it or above it (as a person reads the page), the
// unit text right beside it, the group box that holds it, and the page's
// reading order (top to bottom, left to right, group by group). All of it
// comes from the page's template; nothing here repeats a label.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "document/page_table.h"
#include "res/templates.h"

struct FieldPlace {
    int id = 0;
    const DlgControl* control = nullptr;  // in the page's template
    const DlgControl* group = nullptr;    // the innermost group box holding it, or null
    // The field's own label: the static text beside it, or a push button's
    // caption in brackets. Empty for a list (its column headers name its
    // columns) and for a field alone in its group, which the group's
    // caption heads.
    std::u16string label;
    std::u16string unit;     // the static text right of it ("Bytes"), or empty
    bool leftOut = false;    // shown without a label and always empty: not printed while empty
};

class CPageLayout {
public:
    explicit CPageLayout(const PageInfo& info);

    // The page's fields (edits, lists, links, buttons) in reading order.
    const std::vector<FieldPlace>& Fields() const { return m_fields; }
    // The field with that id, or null when the template has none.
    const FieldPlace* Find(int id) const;
    // Whether no other field shares the field's group box.
    bool AloneInGroup(const FieldPlace& field) const;
    // Whether the text form names the field: by its label, by the caption
    // of the group it stands in alone, or, for a list, by its column
    // headers. A field left out needs no name.
    bool Named(const FieldPlace& field) const;
    // The columns of list id as the page sets them up, none when unknown.
    std::span<const ListColumn> Columns(int id) const;

private:
    PageInfo m_info;
    std::vector<FieldPlace> m_fields;
};
