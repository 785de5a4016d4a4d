/*
 * Opens one file through a CDocument, then walks the wanted pages in catalog order, printing each
 * as JSON or text. The pages write into CRecordedPage records that g_pages points at, and the
 * writers read those same records, so each detail row must be printed before the next one is
 * shown. g_pages is shared state: it is reset before the run and again before each return.
 * Messages and errors go to a separate stream.
 */
#include "cli/dump.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>

#include "cli/recorded_page.h"
#include "pages/page_catalog.h"

namespace {

class CDumpWindow : public IDocumentWindow {
public:
    explicit CDumpWindow(CString path) : m_path(std::move(path)) {}
    // Answers with the path given at construction, so opening never has to ask anyone.
    bool ChooseFile(const CString&, CString& path) override { path = m_path; return true; }
    // Kept rather than printed: RunDump shows the messages only when the open does not succeed.
    void ShowMessage(const CString& text) override { m_messages.push_back(text); }
    int GetCurSel() const override { return m_selected; }
    void SetTitleTexts(const TitleTexts&) override {}

    // RunDump sets this before each refresh; GetCurSel reports it as the selected tab.
    int m_selected = PAGE_HOME;
    std::vector<CString> m_messages;

private:
    CString m_path;
};

// The most bytes PutJsonString writes for s.
constexpr size_t JsonRoom(std::u16string_view s) { return 6 * s.size() + 2; }

// s as a JSON string: UTF-8, with control characters and lone surrogates
// escaped, written at p (JsonRoom(s) bytes of room); returns the end.
char* PutJsonString(char* p, std::u16string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    *p++ = '"';
    // Most texts are plain ASCII: checked and copied in loops the compiler
    // can vectorise.
    unsigned special = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // The subtraction wraps below 0x20, so one comparison catches both ends: 0x1F becomes
        // 0xFFFFFFFF and 0x80 becomes 0x60, both marked, while 0x7F becomes 0x5F and passes.
        const unsigned c = s[i];
        special |= (c - 0x20u >= 0x60u) | (c == u'"') | (c == u'\\');
    }
    if (!special) {
        // Every unit is below 0x80 here, so the cast loses nothing.
        for (size_t i = 0; i < s.size(); ++i) p[i] = static_cast<char>(s[i]);
        p += s.size();
        *p++ = '"';
        return p;
    }
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c >= 0x20 && c < 0x80 && c != u'"' && c != u'\\') {
            *p++ = static_cast<char>(c);
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            // A surrogate pair is one code point: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            p = PutUtf8(p, 0x10000 + ((uint32_t{c} - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            // The low half is used up; without this step it would be escaped again as a lone
            // surrogate.
            ++i;
        } else if (c == u'"' || c == u'\\') {
            *p++ = '\\';
            *p++ = static_cast<char>(c);
        } else if (c == u'\r' || c == u'\n' || c == u'\t') {
            *p++ = '\\';
            *p++ = c == u'\r' ? 'r' : c == u'\n' ? 'n' : 't';
        } else if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) {
            *p++ = '\\';
            *p++ = 'u';
            // Four digits, highest first: 0x1F is written as 001f. With the backslash and the u
            // this makes the six bytes a unit that JsonRoom allows for.
            for (int shift = 12; shift >= 0; shift -= 4) *p++ = kHex[(c >> shift) & 0xF];
        } else {
            p = PutUtf8(p, c);
        }
    }
    *p++ = '"';
    return p;
}

// The JSON text on its way out: gathered in one buffer and handed to the
// stream in large pieces. A writer asks for room, writes, then commits.
class CJsonOutput {
public:
    explicit CJsonOutput(std::ostream& out) : m_out(out), m_bytes(kSize) {}
    // The pointer holds only until the next call, which may empty or reallocate the buffer.
    char* Room(size_t count) {
        if (m_bytes.size() - m_used < count) {
            Write();
            // A request above the buffer's size enlarges it for good. The pending bytes have
            // already gone to the stream, so their order is kept.
            if (m_bytes.size() < count) m_bytes.resize(count);
        }
        return m_bytes.data() + m_used;
    }
    // The end must come from the latest Room call. Room that was asked for but not used is simply
    // handed out again.
    void Commit(const char* end) { m_used = static_cast<size_t>(end - m_bytes.data()); }
    CJsonOutput& operator+=(std::string_view text) {
        char* p = Room(text.size());
        std::memcpy(p, text.data(), text.size());
        Commit(p + text.size());
        return *this;
    }
    CJsonOutput& operator+=(char c) { return *this += std::string_view(&c, 1); }
    // Everything so far to the stream, and the stream flushed.
    void Flush() {
        Write();
        m_out.flush();
    }

private:
    static constexpr size_t kSize = size_t{1} << 16;
    void Write() {
        m_out.write(m_bytes.data(), static_cast<std::streamsize>(m_used));
        m_used = 0;
    }

    std::ostream& m_out;
    std::vector<char> m_bytes;
    size_t m_used = 0;
};

void JsonString(CJsonOutput& out, std::u16string_view s) {
    char* p = out.Room(JsonRoom(s));
    out.Commit(PutJsonString(p, s));
}

// A list row as an array of strings.
void JsonRow(CJsonOutput& out, const CRows& rows, size_t row) {
    const size_t columns = rows.Columns(row);
    // The whole row is reserved at once, because p must stay valid across the cells: two for the
    // brackets, then each cell's worst case and a comma. Cells of two and one characters reserve 2
    // + 15 + 9 = 26 bytes.
    size_t room = 2;
    for (size_t c = 0; c < columns; ++c) room += JsonRoom(rows.Cell(row, c)) + 1;
    char* p = out.Room(room);
    *p++ = '[';
    for (size_t c = 0; c < columns; ++c) {
        if (c) *p++ = ',';
        p = PutJsonString(p, rows.Cell(row, c));
    }
    *p++ = ']';
    out.Commit(p);
}

bool IsDetailId(const PageInfo& info, int id) {
    return std::find(info.detailIds.begin(), info.detailIds.end(), id) != info.detailIds.end();
}

// Keeps later lines of a text under its first: "a\r\nb\r\n" with an indent of two spaces becomes
// "a\n  b". Bytewise tests are enough, since UTF-8 uses no byte below 0x80 inside a longer
// sequence.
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
        // Six more spaces put later lines under the first when the id has four digits, followed by
        // a colon and a space.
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

// Prints pages as they are shown, so nothing but the current page is held.
class CDumpWriter {
public:
    virtual ~CDumpWriter() = default;
    // The page's own controls, without those of its detail area.
    virtual void BeginPage(const PageInfo& info, const CRecordedPage& page) = 0;
    // The detail area as selecting row shows it.
    virtual void Detail(const PageInfo& info, size_t row, const CRecordedPage& page) = 0;
    virtual void EndPage(const PageInfo& info) = 0;
    virtual void Finish() = 0;
};

class CJsonWriter : public CDumpWriter {
public:
    // The brace is written here and closed in Finish, so a run without pages still gives an
    // object.
    explicit CJsonWriter(std::ostream& out) : m_output(out) { m_output += '{'; }
    void BeginPage(const PageInfo& info, const CRecordedPage& page) override {
        m_output += m_pages++ ? ",\n\"" : "\n\"";
        // Written without escaping, so catalog names must not hold quotes, backslashes or control
        // characters.
        m_output += info.name;
        m_output += "\": {";
        bool first = true;
        for (const auto& [id, value] : page.Items()) {
            if (IsDetailId(info, id)) continue;
            Key(first, id);
            Value(value);
        }
        // Opened even when no row follows; EndPage closes it on the same test, so the two must
        // stay in step.
        if (info.showDetail) m_output += first ? "\"details\": [" : ", \"details\": [";
    }
    void Detail(const PageInfo& info, size_t row, const CRecordedPage& page) override {
        // Only row 0 goes without a comma, so rows must be passed in order from 0.
        m_output += row ? ", {" : "{";
        bool first = true;
        for (int id : info.detailIds) {
            auto found = page.Items().find(id);
            // A detail control with no recorded value is left out, not written as null.
            if (found == page.Items().end()) continue;
            Key(first, id);
            Value(found->second);
        }
        m_output += '}';
    }
    void EndPage(const PageInfo& info) override {
        m_output += info.showDetail ? "]}" : "}";
        // Each finished page reaches the stream before work on the next begins.
        m_output.Flush();
    }
    void Finish() override {
        m_output += "\n}\n";
        m_output.Flush();
    }

private:
    void Value(const CRecordedPage::Value& value) {
        if (auto* text = std::get_if<CString>(&value)) {
            JsonString(m_output, text->str());
        } else if (auto* flag = std::get_if<bool>(&value)) {
            m_output += *flag ? "true" : "false";
        } else {
            const CRows& rows = std::get<CRows>(value);
            m_output += '[';
            for (size_t r = 0; r < rows.size(); ++r) {
                if (r) m_output += ',';
                JsonRow(m_output, rows, r);
            }
            m_output += ']';
        }
    }
    // The caller's flag is cleared here, so items skipped before the first key leave no stray
    // comma.
    void Key(bool& first, int id) {
        m_output += first ? "\"" : ", \"";
        first = false;
        // The temporary string lives until the end of the statement, long enough for the view to
        // be copied.
        m_output += std::string_view(std::to_string(id));
        m_output += "\": ";
    }
    CJsonOutput m_output;
    int m_pages = 0;
};

class CTextWriter : public CDumpWriter {
public:
    explicit CTextWriter(std::ostream& out) : m_out(out) {}
    void BeginPage(const PageInfo& info, const CRecordedPage& page) override {
        // The caption is the tab's text; the name in brackets is the one --page accepts.
        m_out << "== " << CString(g_pages[info.index].caption).ToUtf8() << " (" << info.name << ") ==\n";
        for (const auto& [id, value] : page.Items())
            if (!IsDetailId(info, id)) TextItem(m_out, id, value, "  ");
    }
    void Detail(const PageInfo& info, size_t row, const CRecordedPage& page) override {
        m_out << "  -- row No:" << row + 1 << " --\n";
        for (int id : info.detailIds) {
            auto found = page.Items().find(id);
            if (found != page.Items().end()) TextItem(m_out, id, found->second, "    ");
        }
    }
    void EndPage(const PageInfo&) override {
        m_out << '\n';
        m_out.flush();
    }
    // Nothing is held back: the text goes straight to the stream.
    void Finish() override {}

private:
    std::ostream& m_out;
};

}  // namespace

// Reads from left to right and fills options as it goes, so after a false return they may be
// partly set.
bool ParseDumpArguments(const std::vector<std::string>& args, DumpOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            options.json = true;
        } else if (a == "--page" || a.rfind("--page=", 0) == 0) {
            std::string list;
            if (a == "--page") {
                if (i + 1 >= args.size()) { error = "--page needs a list of pages"; return false; }
                // Moves past the list so that it is not taken for the file.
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
                // Order and repeats do not matter: RunDump walks the catalog and only looks names
                // up here.
                options.pages.push_back(name);
            }
        } else if (a == "--") {
            // Taken as the path even when it starts with a dash.
            if (i + 1 < args.size()) options.path = args[++i];
        } else if (a.size() > 1 && a[0] == '-' && options.path.empty()) {
            error = "unknown option: " + a;
            return false;
        } else if (options.path.empty()) {
            // A single dash also ends up here, since an option needs more than one character.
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

    // Sized once and indexed by page; it must not be resized, as g_pages keeps pointers to its
    // elements.
    std::vector<CRecordedPage> pages(PAGE_COUNT);
    std::vector<const PageInfo*> wanted;
    for (const PageInfo& info : PageCatalog()) {
        const bool asked = options.pages.empty() ||
                           std::find(options.pages.begin(), options.pages.end(), info.name) != options.pages.end();
        // The home page exists from the start in the viewer, shown or not.
        if (!asked && info.index != PAGE_HOME) continue;
        // Attached before OpenPath, so that anything filled while opening is recorded too.
        g_pages[info.index].page = &pages[static_cast<size_t>(info.index)];
        if (asked) wanted.push_back(&info);
    }

    std::vector<CString> errors;
    int status = kDumpShown;
    try {
        const OpenOutcome outcome = document.OpenPath(CString::FromUtf8(options.path));
        if (outcome != OpenOutcome::opened) {
            for (const CString& message : window.m_messages) err << message.ToUtf8() << '\n';
            // Done while pages still exists, so the table is not left pointing into a destroyed
            // vector.
            ResetPageTable();
            return outcome == OpenOutcome::rejected ? kDumpRejected : kDumpOpenFailed;
        }
    } catch (const CException& e) {
        // An exception while opening does not end the run: the pages are still printed, and the
        // error decides the status.
        errors.push_back(e.GetErrorMessage());
        status = kDumpFileError;
    }

    // Created only after the open, so a rejected or failed open leaves the output empty.
    std::unique_ptr<CDumpWriter> writer;
    if (options.json) writer = std::make_unique<CJsonWriter>(out);
    else writer = std::make_unique<CTextWriter>(out);
    for (const PageInfo* info : wanted) {
        const CRecordedPage& page = pages[static_cast<size_t>(info->index)];
        // Tells the handler whether the page was started. If the refresh throws, BeginPage has not
        // run, and EndPage alone would close a page that was never opened.
        bool begun = false;
        try {
            window.m_selected = info->index;
            document.RefreshCurrentPage();
            writer->BeginPage(*info, page);
            begun = true;
            // Without a recorded master list there are no rows to select, and the page gets no
            // details.
            const CRows* rows = info->showDetail ? page.Rows(info->detailListId) : nullptr;
            const size_t count = rows ? rows->size() : 0;
            for (size_t row = 0; row < count; ++row) {
                // Selecting a row changes the detail values in page, which Detail then prints
                // before the next row replaces them.
                info->showDetail(document, static_cast<int>(row));
                writer->Detail(*info, row, page);
            }
            writer->EndPage(*info);
        } catch (const CException& e) {
            // What was filled so far, then the error.
            if (!begun) writer->BeginPage(*info, page);
            writer->EndPage(*info);
            errors.push_back(e.GetErrorMessage());
            status = kDumpFileError;
            // Later pages are not tried, so the output may hold fewer pages than were asked for.
            break;
        }
    }
    writer->Finish();
    out.flush();
    ResetPageTable();
    // Printed after the output is flushed, so on a shared terminal the errors follow the pages.
    for (const CString& e : errors) err << e.ToUtf8() << '\n';
    return status;
}
