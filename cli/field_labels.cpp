#include "cli/field_labels.h"

#include <algorithm>

namespace {

// Fields the page shows without a label that stay empty for every file:
// the home page's contact links (the page never writes them) and the
// export page's notes box (every fill empties it).
struct LeftOutField {
    unsigned templateId;
    int id;
};
constexpr LeftOutField kLeftOut[] = {
    {IDD_HOME_PAGE, IDC_HOME_LINK_1}, {IDD_HOME_PAGE, IDC_HOME_GUIDE_LINK}, {IDD_HOME_PAGE, IDC_HOME_LINK_2},
    {IDD_HOME_PAGE, IDC_HOME_LINK_3}, {IDD_EXPORT_PAGE, IDC_EXPORT_NOTES},
};

// Controls whose tops lie closer than this (dialog units) read as one row.
constexpr int kRowBand = 6;
// A unit text starts at most this far right of its field's right edge.
constexpr int kUnitGap = 8;

bool IsField(const DlgControl& c) {
    if (c.id == IDC_STATIC) return false;
    return c.kind == ControlKind::Edit || c.kind == ControlKind::ListView || c.kind == ControlKind::Link ||
           c.kind == ControlKind::PushButton;
}

// A one-line static text: a label or a unit, never a paragraph.
bool IsLabelText(const DlgControl& c) {
    if (c.kind != ControlKind::Static || !c.text || !*c.text) return false;
    return std::u16string_view(c.text).find_first_of(u"\r\n") == std::u16string_view::npos;
}

bool RowsOverlap(const DlgControl& a, const DlgControl& b) { return a.y < b.y + b.cy && b.y < a.y + a.cy; }
bool ColumnsOverlap(const DlgControl& a, const DlgControl& b) { return a.x < b.x + b.cx && b.x < a.x + a.cx; }

// The smallest group box that holds the centre of c, or null.
const DlgControl* GroupOf(std::span<const DlgControl> controls, const DlgControl& c) {
    const int cx = c.x + c.cx / 2, cy = c.y + c.cy / 2;
    const DlgControl* best = nullptr;
    for (const DlgControl& g : controls) {
        if (g.kind != ControlKind::GroupBox || &g == &c) continue;
        if (cx < g.x || cx >= g.x + g.cx || cy < g.y || cy >= g.y + g.cy) continue;
        if (!best || g.cx * g.cy < best->cx * best->cy) best = &g;
    }
    return best;
}

// The controls in reading order: rows top to bottom (tops within the row
// band form one row), each row left to right.
void SortReading(std::vector<const DlgControl*>& items) {
    std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->y < b->y; });
    for (size_t first = 0; first < items.size();) {
        size_t end = first + 1;
        while (end < items.size() && items[end]->y < items[first]->y + kRowBand) ++end;
        std::stable_sort(items.begin() + static_cast<std::ptrdiff_t>(first),
                         items.begin() + static_cast<std::ptrdiff_t>(end),
                         [](auto* a, auto* b) { return a->x < b->x; });
        first = end;
    }
}

class CPlacer {
public:
    explicit CPlacer(std::span<const DlgControl> controls) : m_controls(controls) {}

    // The static left of f in its row, or else above f in its column, in
    // f's group with no other field between them.
    const DlgControl* Label(const DlgControl& f) const {
        const DlgControl* best = nullptr;
        for (const DlgControl& s : m_controls) {
            if (!IsLabelText(s) || !SameGroup(s, f) || !RowsOverlap(s, f)) continue;
            if (s.x >= f.x || s.x + s.cx / 2 >= f.x) continue;
            if (FieldBetween(f, [&](const DlgControl& g) { return RowsOverlap(g, s) && g.x > s.x && g.x < f.x; }))
                continue;
            if (!best || s.x > best->x) best = &s;
        }
        if (best) return best;
        for (const DlgControl& s : m_controls) {
            if (!IsLabelText(s) || !SameGroup(s, f) || !ColumnsOverlap(s, f)) continue;
            if (s.y + s.cy > f.y + 1) continue;
            if (FieldBetween(f, [&](const DlgControl& g) { return ColumnsOverlap(g, f) && g.y > s.y && g.y < f.y; }))
                continue;
            if (!best || s.y > best->y) best = &s;
        }
        return best;
    }

    // The static right beside f that is no field's label.
    const DlgControl* Unit(const DlgControl& f, const std::vector<const DlgControl*>& labels) const {
        const DlgControl* best = nullptr;
        for (const DlgControl& s : m_controls) {
            if (!IsLabelText(s) || !SameGroup(s, f) || !RowsOverlap(s, f)) continue;
            if (std::find(labels.begin(), labels.end(), &s) != labels.end()) continue;
            const int right = f.x + f.cx;
            if (s.x < right - 2 || s.x > right + kUnitGap) continue;
            if (!best || s.x < best->x) best = &s;
        }
        return best;
    }

    const DlgControl* Group(const DlgControl& c) const { return GroupOf(m_controls, c); }

private:
    bool SameGroup(const DlgControl& a, const DlgControl& b) const { return Group(a) == Group(b); }

    template <class Between>
    bool FieldBetween(const DlgControl& f, Between between) const {
        for (const DlgControl& g : m_controls)
            if (&g != &f && IsField(g) && between(g)) return true;
        return false;
    }

    std::span<const DlgControl> m_controls;
};

}  // namespace

CPageLayout::CPageLayout(const PageInfo& info) : m_info(info) {
    const DlgTemplate* dialog = FindTemplate(info.templateId);
    if (!dialog) return;
    const CPlacer placer(dialog->controls);

    // Blocks in reading order: each group box that holds a field, and each
    // field outside every group; then the fields of each block.
    std::vector<const DlgControl*> fields, blocks;
    for (const DlgControl& c : dialog->controls) {
        if (!IsField(c)) continue;
        fields.push_back(&c);
        const DlgControl* block = placer.Group(c) ? placer.Group(c) : &c;
        if (std::find(blocks.begin(), blocks.end(), block) == blocks.end()) blocks.push_back(block);
    }
    SortReading(blocks);
    SortReading(fields);

    std::vector<const DlgControl*> labels;
    for (const DlgControl* block : blocks) {
        for (const DlgControl* c : fields) {
            const DlgControl* group = placer.Group(*c);
            if ((group ? group : c) != block) continue;
            FieldPlace place;
            place.id = c->id;
            place.control = c;
            place.group = group;
            for (const LeftOutField& out : kLeftOut)
                if (out.templateId == info.templateId && out.id == c->id) place.leftOut = true;
            if (c->kind == ControlKind::PushButton) {
                place.label = std::u16string(u"[") + c->text + u"]";
            } else if (const DlgControl* label = placer.Label(*c)) {
                place.label = label->text;
                labels.push_back(label);
            }
            m_fields.push_back(std::move(place));
        }
    }
    for (FieldPlace& place : m_fields)
        if (const DlgControl* unit = placer.Unit(*place.control, labels)) place.unit = unit->text;
}

const FieldPlace* CPageLayout::Find(int id) const {
    for (const FieldPlace& place : m_fields)
        if (place.id == id) return &place;
    return nullptr;
}

bool CPageLayout::AloneInGroup(const FieldPlace& field) const {
    if (!field.group) return false;
    return std::count_if(m_fields.begin(), m_fields.end(), [&](const FieldPlace& f) { return f.group == field.group; }) ==
           1;
}

bool CPageLayout::Named(const FieldPlace& field) const {
    if (field.leftOut || !field.label.empty()) return true;
    if (field.control->kind == ControlKind::ListView && !Columns(field.id).empty()) return true;
    return AloneInGroup(field) && field.group->text && *field.group->text;
}

std::span<const ListColumn> CPageLayout::Columns(int id) const {
    for (const ListSpec& list : m_info.lists)
        if (list.id == id) return list.columns;
    return {};
}
