#include "cli/text_writer.h"

namespace {

// text with its CR LF line ends as LF, each following line indented.
std::string Indented(const CString& text, const std::string& indent) {
    std::string s = text.ToUtf8();
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
        out += s[i];
        if (s[i] == '\n' && i + 1 < s.size()) out += indent;
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

bool IsDetailId(const PageInfo& info, int id) {
    for (int detail : info.detailIds)
        if (detail == id) return true;
    return false;
}

}  // namespace

void CTextWriter::Item(const PageInfo& info, int id, const CRecordedPage::Value& value, const std::string& indent) {
    m_out << indent << id << ":";
    if (auto* text = std::get_if<CString>(&value)) {
        m_out << ' ' << Indented(*text, indent + "      ") << '\n';
    } else if (auto* flag = std::get_if<bool>(&value)) {
        m_out << (*flag ? " enabled" : " disabled") << '\n';
    } else {
        const CRowSource& rows = *std::get<CRowSourcePtr>(value);
        m_out << (rows.CountUpTo(1) == 0 ? " (empty)\n" : "\n");
        EachRow(info, id, rows, [&](uint64_t, const CRow& cells) {
            m_out << indent << "  ";
            for (size_t c = 0; c < cells.size(); ++c) m_out << (c ? " | " : "") << Indented(cells[c], indent + "    ");
            m_out << '\n';
        });
    }
    CheckStream();
}

void CTextWriter::BeginPage(const PageInfo& info, const CRecordedPage& page) {
    m_out << "== " << CString(info.caption).ToUtf8() << " (" << info.name << ") ==\n";
    for (const auto& [id, value] : page.Items())
        if (!IsDetailId(info, id)) Item(info, id, value, "  ");
}

void CTextWriter::Detail(const PageInfo& info, size_t row, const CRecordedPage& page) {
    m_out << "  -- row No:" << row + 1 << " --\n";
    for (int id : info.detailIds) {
        auto found = page.Items().find(id);
        if (found != page.Items().end()) Item(info, id, found->second, "    ");
    }
}

void CTextWriter::EndPage(const PageInfo&) {
    m_out << '\n';
    m_out.flush();
    CheckStream();
}

void CTextWriter::Finish() {}
