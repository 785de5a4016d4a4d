#include "cli/text_writer.h"

#include <algorithm>

#include "pages/page_catalog.h"

namespace {

bool IsDetailId(const PageInfo& info, int id) {
    for (int detail : info.detailIds)
        if (detail == id) return true;
    return false;
}

// A list's first rows, held to size its columns; later rows keep those
// widths, so a list of any length costs this many rows of memory.
constexpr size_t kWidthWindow = 256;
// Spaces between a label and its value, and between list columns.
constexpr size_t kGap = 2;

}  // namespace

std::u16string Shown(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t u : text) {
        // A path's byte that is not UTF-8, held as a lone surrogate, goes
        // out raw: one of the C1 range is a control too.
        const char16_t byte = u >= 0xDC80 && u <= 0xDC9F ? static_cast<char16_t>(u - 0xDC00) : u;
        if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) {
            static constexpr char16_t kHex[] = u"0123456789abcdef";
            out += u"\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += u;
        }
    }
    return out;
}

namespace {

// The columns a terminal gives a code point: two for East Asian wide and
// full-width characters, none for combining marks.
size_t CodePointWidth(uint32_t c) {
    if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F)) return 0;
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
        (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
        (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
        (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
        (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD))
        return 2;
    return 1;
}

size_t Width(std::u16string_view text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        width += CodePointWidth(c);
    }
    return width;
}

// Spaces after line up to column.
void Pad(std::u16string& line, size_t column) {
    const size_t width = Width(line);
    if (width < column) line.append(column - width, u' ');
}

// A value's lines, each as shown: a multi-line field's have CR LF between
// them (a last CR LF ends the last line); any other field's text is one
// line, a CR or LF in it (from a name in the file) escaped.
std::vector<std::u16string> Lines(const CString& text, bool multiLine) {
    std::vector<std::u16string> lines;
    std::u16string_view rest = text.str();
    while (!rest.empty()) {
        const size_t end = multiLine ? rest.find(u"\r\n") : std::u16string_view::npos;
        lines.push_back(Shown(rest.substr(0, end)));
        if (end == std::u16string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
    return lines;
}

bool IsMultiLine(const FieldPlace* place) {
    return place && place->control && (place->control->style & kMultiLine) != 0;
}

// The layout of a page of the catalog, worked out from its template once
// in the process: it is the same for every file.
const CPageLayout& LayoutOf(const PageInfo& info) {
    static const std::vector<CPageLayout> layouts = [] {
        std::vector<CPageLayout> all;
        for (const PageInfo& page : PageCatalog()) all.emplace_back(page);
        return all;
    }();
    return layouts.at(static_cast<size_t>(info.index));
}

std::u16string Spaces(size_t n) { return std::u16string(n, u' '); }

std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

// ---- The form with control ids ----

void CTextWriter::Item(const PageInfo& info, int id, const CRecordedPage::Value& value, const std::string& indent) {
    m_out << indent << id << ":";
    if (auto* text = std::get_if<CString>(&value)) {
        const std::vector<std::u16string> lines = Lines(*text, IsMultiLine(m_layout->Find(id)));
        const std::u16string more = u"\n" + Utf16(indent + "      ");
        std::u16string joined;
        for (size_t i = 0; i < lines.size(); ++i) joined += (i ? more : u"") + lines[i];
        m_out << ' ' << CString(std::move(joined)).ToUtf8() << '\n';
    } else if (auto* flag = std::get_if<bool>(&value)) {
        m_out << (*flag ? " enabled" : " disabled") << '\n';
    } else {
        const CRowSource& rows = *std::get<CRowSourcePtr>(value);
        m_out << (rows.CountUpTo(1) == 0 ? " (empty)\n" : "\n");
        EachRow(info, id, rows, [&](uint64_t, const CRow& cells) {
            m_out << indent << "  ";
            for (size_t c = 0; c < cells.size(); ++c) m_out << (c ? " | " : "") << CString(Shown(cells[c].str())).ToUtf8();
            m_out << '\n';
        });
    }
    CheckStream();
}

// ---- The form with labels ----

void CTextWriter::List(const PageInfo& info, int id, const CRowSource& rows, size_t indent) {
    std::vector<std::u16string> headers;
    for (const ListColumn& column : m_layout->Columns(id)) headers.push_back(Shown(column.header));
    std::vector<size_t> widths;
    for (const std::u16string& header : headers) widths.push_back(Width(header));

    // Where each column starts, once the first rows have sized them.
    std::vector<size_t> starts;
    auto line = [&](const std::vector<std::u16string>& cells) {
        std::u16string text = Spaces(indent);
        size_t width = indent;
        for (size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) {
                // A cell wider than its column's first rows keeps the gap.
                const size_t start = indent + (c < starts.size() ? starts[c] : 0);
                const size_t to = std::max(start, width + kGap);
                text.append(to - width, u' ');
                width = to;
            }
            text += cells[c];
            width += Width(cells[c]);
        }
        while (text.size() > indent && text.back() == u' ') text.pop_back();
        m_out << CString(std::move(text)).ToUtf8() << '\n';
    };

    std::vector<std::vector<std::u16string>> window;
    bool sized = false;
    auto flush = [&] {
        if (!sized) {
            for (const auto& cells : window) {
                if (cells.size() > widths.size()) widths.resize(cells.size(), 0);
                for (size_t c = 0; c < cells.size(); ++c) widths[c] = std::max(widths[c], Width(cells[c]));
            }
            starts.assign(widths.size(), 0);
            for (size_t c = 1; c < widths.size(); ++c) starts[c] = starts[c - 1] + widths[c - 1] + kGap;
            sized = true;
            if (!headers.empty()) line(headers);
        }
        for (const auto& cells : window) line(cells);
        window.clear();
        CheckStream();
    };
    EachRow(info, id, rows, [&](uint64_t, const CRow& row) {
        std::vector<std::u16string> cells;
        cells.reserve(row.size());
        for (const CString& cell : row) cells.push_back(Shown(cell.str()));
        window.push_back(std::move(cells));
        if (sized || window.size() == kWidthWindow) flush();
    });
    flush();
}

void CTextWriter::Fields(const PageInfo& info, const CRecordedPage& page, const std::vector<int>& ids,
                         size_t indent) {
    struct Entry {
        int id;
        const FieldPlace* place;  // null: a control the template lacks
        const CRecordedPage::Value* value;
        std::u16string label;
    };
    std::vector<Entry> entries;
    auto add = [&](int id, const FieldPlace* place) {
        auto found = page.Items().find(id);
        if (found == page.Items().end()) return;
        const CString* text = std::get_if<CString>(&found->second);
        if (place && place->leftOut && text && text->IsEmpty()) return;
        std::u16string label = place ? Shown(place->label) : Utf16(std::to_string(id) + ":");
        if (place && label.empty() && place->leftOut) label = Utf16(std::to_string(id) + ":");
        entries.push_back({id, place, &found->second, std::move(label)});
    };
    for (const FieldPlace& place : m_layout->Fields())
        if (std::find(ids.begin(), ids.end(), place.id) != ids.end()) add(place.id, &place);
    for (int id : ids)
        if (!m_layout->Find(id)) add(id, nullptr);

    // Values start in one column, past the longest label.
    size_t column = 0;
    for (const Entry& e : entries) {
        if (e.label.empty() || std::holds_alternative<CRowSourcePtr>(*e.value)) continue;
        column = std::max(column, indent + (e.place && e.place->group ? 2 : 0) + Width(e.label));
    }
    column += kGap;

    const DlgControl* group = nullptr;
    bool first = true;
    for (const Entry& e : entries) {
        const DlgControl* g = e.place ? e.place->group : nullptr;
        if (g != group || first) {
            if (!first && (g || group)) m_out << '\n';
            if (g) m_out << CString(Spaces(indent) + Shown(g->text)).ToUtf8() << '\n';
            group = g;
        }
        first = false;
        const size_t at = indent + (g ? 2 : 0);
        std::u16string head = Spaces(at) + e.label;

        if (auto* text = std::get_if<CString>(e.value)) {
            const std::vector<std::u16string> lines = Lines(*text, IsMultiLine(e.place));
            if (e.label.empty()) {
                for (const std::u16string& l : lines) m_out << CString(Spaces(at) + l).ToUtf8() << '\n';
            } else if (lines.empty()) {
                m_out << CString(head).ToUtf8() << '\n';
            } else {
                Pad(head, column);
                head += lines[0];
                if (e.place && !e.place->unit.empty()) head += u" " + Shown(e.place->unit);
                m_out << CString(head).ToUtf8() << '\n';
                for (size_t i = 1; i < lines.size(); ++i) m_out << CString(Spaces(column) + lines[i]).ToUtf8() << '\n';
            }
        } else if (auto* flag = std::get_if<bool>(e.value)) {
            Pad(head, column);
            m_out << CString(head).ToUtf8() << (*flag ? "enabled" : "disabled") << '\n';
        } else {
            if (!e.label.empty()) m_out << CString(head).ToUtf8() << '\n';
            List(info, e.id, *std::get<CRowSourcePtr>(*e.value), e.label.empty() ? at : at + 2);
        }
        CheckStream();
    }
}

// ---- Both forms ----

void CTextWriter::BeginPage(const PageInfo& info, const CRecordedPage& page) {
    m_out << "== " << CString(info.caption).ToUtf8() << " (" << info.name << ") ==\n";
    m_layout = &LayoutOf(info);
    if (m_ids) {
        for (const auto& [id, value] : page.Items())
            if (!IsDetailId(info, id)) Item(info, id, value, "  ");
        return;
    }
    std::vector<int> ids;
    for (const auto& item : page.Items())
        if (!IsDetailId(info, item.first)) ids.push_back(item.first);
    Fields(info, page, ids, 0);
}

void CTextWriter::Detail(const PageInfo& info, size_t row, const CRecordedPage& page) {
    if (m_ids) {
        m_out << "  -- row No:" << row + 1 << " --\n";
        for (int id : info.detailIds) {
            auto found = page.Items().find(id);
            if (found != page.Items().end()) Item(info, id, found->second, "    ");
        }
        return;
    }
    // The row's name: its last cell, or its number when that is empty.
    CString name = CString::Formatted(u"No:%d", row + 1);
    if (const CRowSource* master = page.List(info.detailListId); master && master->CountUpTo(row + 1) > row) {
        CRow cells;
        master->Row(row, cells);
        if (!cells.empty() && !cells.back().IsEmpty()) name = cells.back();
    }
    m_out << '\n' << CString(u"-- " + Shown(name.str()) + u" --").ToUtf8() << '\n';
    std::vector<int> ids(info.detailIds.begin(), info.detailIds.end());
    Fields(info, page, ids, 2);
}

void CTextWriter::EndPage(const PageInfo&) {
    m_out << '\n';
    m_out.flush();
    CheckStream();
}

void CTextWriter::Finish() {}
