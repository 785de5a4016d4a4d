#include "cli/dump.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "cli/recorded_page.h"
#include "pages/page_catalog.h"

namespace {

class CDumpWindow : public IDocumentWindow {
public:
    explicit CDumpWindow(CString path) : m_path(std::move(path)) {}
    bool ChooseFile(const CString&, CString& path) override { path = m_path; return true; }
    void ShowMessage(const CString& text) override { m_messages.push_back(text); }
    int GetCurSel() const override { return m_selected; }
    void SetTitleTexts(const TitleTexts&) override {}

    int m_selected = PAGE_HOME;
    std::vector<CString> m_messages;

private:
    CString m_path;
};

// One page's output: its own controls, then the detail area of each row.
struct PageDump {
    const PageInfo* info;
    CRecordedPage page;
    std::vector<CRecordedPage> details;
};

void JsonString(std::ostream& out, const CString& text) {
    out << '"';
    const std::u16string& s = text.str();
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF;
        if (pair) {
            out << CString(s.substr(i, 2)).ToUtf8();
            ++i;
        } else if (c == u'"' || c == u'\\') {
            out << '\\' << static_cast<char>(c);
        } else if (c == u'\r') {
            out << "\\r";
        } else if (c == u'\n') {
            out << "\\n";
        } else if (c == u'\t') {
            out << "\\t";
        } else if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out << buf;
        } else {
            out << CString(std::u16string(1, c)).ToUtf8();
        }
    }
    out << '"';
}

void JsonValue(std::ostream& out, const CRecordedPage::Value& value) {
    if (auto* text = std::get_if<CString>(&value)) {
        JsonString(out, *text);
    } else if (auto* flag = std::get_if<bool>(&value)) {
        out << (*flag ? "true" : "false");
    } else {
        const CRows& rows = std::get<CRows>(value);
        out << '[';
        for (size_t r = 0; r < rows.size(); ++r) {
            out << (r ? ",[" : "[");
            for (size_t c = 0; c < rows[r].size(); ++c) {
                if (c) out << ',';
                JsonString(out, rows[r][c]);
            }
            out << ']';
        }
        out << ']';
    }
}

bool IsDetailId(const PageInfo& info, int id) {
    return std::find(info.detailIds.begin(), info.detailIds.end(), id) != info.detailIds.end();
}

void WriteJson(std::ostream& out, const std::vector<PageDump>& dumps) {
    out << '{';
    bool firstPage = true;
    for (const PageDump& dump : dumps) {
        out << (firstPage ? "\n" : ",\n") << "\"" << dump.info->name << "\": {";
        firstPage = false;
        bool first = true;
        for (const auto& [id, value] : dump.page.Items()) {
            if (IsDetailId(*dump.info, id)) continue;
            out << (first ? "" : ", ") << '"' << id << "\": ";
            first = false;
            JsonValue(out, value);
        }
        if (dump.info->showDetail) {
            out << (first ? "" : ", ") << "\"details\": [";
            for (size_t d = 0; d < dump.details.size(); ++d) {
                out << (d ? ", {" : "{");
                bool firstField = true;
                for (int id : dump.info->detailIds) {
                    auto found = dump.details[d].Items().find(id);
                    if (found == dump.details[d].Items().end()) continue;
                    out << (firstField ? "" : ", ") << '"' << id << "\": ";
                    firstField = false;
                    JsonValue(out, found->second);
                }
                out << '}';
            }
            out << ']';
        }
        out << '}';
    }
    out << "\n}\n";
}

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

void TextItem(std::ostream& out, int id, const CRecordedPage::Value& value, const std::string& indent) {
    out << indent << id << ":";
    if (auto* text = std::get_if<CString>(&value)) {
        out << ' ' << Indented(*text, indent + "      ") << '\n';
    } else if (auto* flag = std::get_if<bool>(&value)) {
        out << (*flag ? " enabled" : " disabled") << '\n';
    } else {
        const CRows& rows = std::get<CRows>(value);
        out << (rows.empty() ? " (empty)\n" : "\n");
        for (const CRow& row : rows) {
            out << indent << "  ";
            for (size_t c = 0; c < row.size(); ++c) out << (c ? " | " : "") << Indented(row[c], indent + "    ");
            out << '\n';
        }
    }
}

void WriteText(std::ostream& out, const std::vector<PageDump>& dumps) {
    for (const PageDump& dump : dumps) {
        out << "== " << CString(g_pages[dump.info->index].caption).ToUtf8() << " (" << dump.info->name << ") ==\n";
        for (const auto& [id, value] : dump.page.Items())
            if (!IsDetailId(*dump.info, id)) TextItem(out, id, value, "  ");
        for (size_t d = 0; d < dump.details.size(); ++d) {
            out << "  -- row No:" << d + 1 << " --\n";
            for (int id : dump.info->detailIds) {
                auto found = dump.details[d].Items().find(id);
                if (found != dump.details[d].Items().end()) TextItem(out, id, found->second, "    ");
            }
        }
        out << '\n';
    }
}

}  // namespace

bool ParseDumpArguments(const std::vector<std::string>& args, DumpOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            options.json = true;
        } else if (a == "--page" || a.rfind("--page=", 0) == 0) {
            std::string list;
            if (a == "--page") {
                if (i + 1 >= args.size()) { error = "--page needs a list of pages"; return false; }
                list = args[++i];
            } else {
                list = a.substr(7);
            }
            std::stringstream names(list);
            std::string name;
            while (std::getline(names, name, ',')) {
                const auto& catalog = PageCatalog();
                if (std::none_of(catalog.begin(), catalog.end(), [&](const PageInfo& p) { return name == p.name; })) {
                    error = "unknown page: " + name;
                    return false;
                }
                options.pages.push_back(name);
            }
        } else if (a == "--") {
            if (i + 1 < args.size()) options.path = args[++i];
        } else if (a.size() > 1 && a[0] == '-' && options.path.empty()) {
            error = "unknown option: " + a;
            return false;
        } else if (options.path.empty()) {
            options.path = a;
        } else {
            error = "only one file can be dumped";
            return false;
        }
    }
    if (options.path.empty()) { error = "no file given"; return false; }
    return true;
}

int RunDump(const DumpOptions& options, std::ostream& out, std::ostream& err) {
    ResetPageTable();
    CDumpWindow window(CString::FromUtf8(options.path));
    CDocument document(window, PageFills());

    std::vector<std::unique_ptr<PageDump>> slots(PAGE_COUNT);
    std::vector<PageDump*> wanted;
    for (const PageInfo& info : PageCatalog()) {
        const bool asked = options.pages.empty() ||
                           std::find(options.pages.begin(), options.pages.end(), info.name) != options.pages.end();
        // The home page exists from the start in the viewer, shown or not.
        if (!asked && info.index != PAGE_HOME) continue;
        slots[static_cast<size_t>(info.index)] = std::make_unique<PageDump>(PageDump{&info, {}, {}});
        g_pages[info.index].page = &slots[static_cast<size_t>(info.index)]->page;
        if (asked) wanted.push_back(slots[static_cast<size_t>(info.index)].get());
    }

    std::vector<CString> errors;
    int status = kDumpShown;
    try {
        const OpenOutcome outcome = document.OpenPath(CString::FromUtf8(options.path));
        if (outcome != OpenOutcome::opened) {
            for (const CString& message : window.m_messages) err << message.ToUtf8() << '\n';
            ResetPageTable();
            return outcome == OpenOutcome::rejected ? kDumpRejected : kDumpOpenFailed;
        }
    } catch (const CException& e) {
        errors.push_back(e.GetErrorMessage());
        status = kDumpFileError;
    }

    std::vector<PageDump*> shown;
    try {
        for (PageDump* dump : wanted) {
            shown.push_back(dump);
            window.m_selected = dump->info->index;
            document.RefreshCurrentPage();
            if (!dump->info->showDetail) continue;
            const CRows* rows = dump->page.Rows(dump->info->detailListId);
            const size_t count = rows ? rows->size() : 0;
            for (size_t row = 0; row < count; ++row) {
                // What selecting the row shows: the detail controls as written.
                dump->info->showDetail(document, static_cast<int>(row));
                CRecordedPage detail;
                for (int id : dump->info->detailIds) {
                    auto found = dump->page.Items().find(id);
                    if (found == dump->page.Items().end()) continue;
                    if (found->second.index() == 0) detail.SetText(id, std::get<CString>(found->second));
                    else if (found->second.index() == 1) detail.EnableItem(id, std::get<bool>(found->second));
                    else detail.SetRows(id, std::get<CRows>(found->second));
                }
                dump->details.push_back(std::move(detail));
            }
        }
    } catch (const CException& e) {
        errors.push_back(e.GetErrorMessage());
        status = kDumpFileError;
    }

    std::vector<PageDump> printable;
    for (PageDump* dump : shown) printable.push_back(std::move(*dump));
    ResetPageTable();
    if (options.json) WriteJson(out, printable);
    else WriteText(out, printable);
    out.flush();
    for (const CString& e : errors) err << e.ToUtf8() << '\n';
    return status;
}
