#include "cli/page_walker.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "cli/json_writer.h"
#include "cli/text_writer.h"
#include "document/document.h"
#include "document/failure_text.h"
#include "pages/page_catalog.h"

namespace {

// The window as the dumper plays it: the Open dialog always chooses the
// file, messages are kept, and no tab is selected.
class CDumpWindow : public IDocumentWindow {
public:
    explicit CDumpWindow(CString path) : m_path(std::move(path)) {}
    bool ChooseFile(const CString&, CString& path) override {
        path = m_path;
        return true;
    }
    void ShowMessage(const CString& text) override { m_messages.push_back(text); }
    int GetCurSel() const override { return -1; }
    void SetTitleTexts(const TitleTexts&) override {}

    std::vector<CString> m_messages;

private:
    CString m_path;
};

bool Asked(const DumpOptions& options, const PageInfo& info) {
    return options.pages.empty() || std::find(options.pages.begin(), options.pages.end(), info.name) != options.pages.end();
}

// A message as standard error shows it: its own CR LF line breaks kept,
// every other control character written as \xNN, those of the path it
// names included.
std::string MessageText(const CString& message, const CString& path) {
    std::u16string text = message.str();
    // The path first, whole: a CR LF in a file's name is no line break.
    const std::u16string& named = path.str();
    const std::u16string shown = Shown(named);
    if (!named.empty() && shown != named)
        for (size_t at = text.find(named); at != std::u16string::npos; at = text.find(named, at + shown.size()))
            text.replace(at, named.size(), shown);
    std::u16string out;
    std::u16string_view rest = text;
    for (;;) {
        const size_t end = rest.find(u"\r\n");
        out += Shown(rest.substr(0, end));
        if (end == std::u16string_view::npos) break;
        out += u"\r\n";
        rest.remove_prefix(end + 2);
    }
    return CString(std::move(out)).ToUtf8();
}

// Fills one page and writes it, details included.
void WalkPage(CDocument& document, const PageInfo& info, const CRecordedPage& page, CDumpWriter& writer,
              bool& begun) {
    document.RefreshPage(info.index);
    begun = true;
    writer.BeginPage(info, page);
    if (const CRowSource* master = info.showDetail ? page.List(info.detailListId) : nullptr) {
        const uint64_t rows = master->CountUpTo(static_cast<size_t>(std::min<uint64_t>(writer.MaxRows(), SIZE_MAX)));
        for (uint64_t row = 0; row < rows; ++row) {
            document.ShowDetail(info.index, *master, static_cast<int>(row));
            writer.Detail(info, static_cast<size_t>(row), page);
        }
    }
    writer.EndPage(info);
}

}  // namespace

int RunDump(const DumpOptions& options, std::ostream& out, std::ostream& err) {
    CDumpWindow window(CString::FromUtf8(options.path));
    CDocument document(window, PageCatalog());
    std::vector<CRecordedPage> pages(PAGE_COUNT);
    for (const PageInfo& info : document.Catalog())
        if (Asked(options, info)) document.SetPage(info.index, &pages[static_cast<size_t>(info.index)]);

    const CString path = CFile::MakeAbsolute(CString::FromUtf8(options.path));
    std::vector<std::string> errors;
    int status = kDumpShown;
    OpenOutcome outcome = OpenOutcome::opened;
    if (auto failure = FailureOf([&] { outcome = document.OpenPath(CString::FromUtf8(options.path)); })) {
        errors.push_back(MessageText(*failure, path));
        status = kDumpFileError;
    } else if (outcome != OpenOutcome::opened) {
        for (const CString& message : window.m_messages) err << MessageText(message, path) << '\n';
        return outcome == OpenOutcome::rejected ? kDumpRejected : kDumpOpenFailed;
    }
    // The file as it was opened: the document compares it with the file
    // before each page it fills; this is compared once all are printed.
    CFileStatus opened;
    const bool haveOpened = document.IsOpen() && document.File().GetStatus(opened);

    std::unique_ptr<CDumpWriter> writer;
    if (options.json) writer = std::make_unique<CJsonWriter>(out, options.maxRows);
    else writer = std::make_unique<CTextWriter>(out, options.maxRows, options.ids);
    try {
        for (const PageInfo& info : document.Catalog()) {
            if (!Asked(options, info)) continue;
            const CRecordedPage& page = pages[static_cast<size_t>(info.index)];
            bool begun = false;
            if (auto failure = FailureOf([&] { WalkPage(document, info, page, *writer, begun); })) {
                // What was filled so far, then the error.
                errors.push_back(std::string("zelvic-dump: ") + info.name + ": " + MessageText(*failure, path));
                if (!begun) {
                    const std::optional<CString> again = FailureOf([&] { writer->BeginPage(info, page); });
                    if (again && *again != *failure) errors.push_back(MessageText(*again, path));
                }
                writer->EndPage(info);
                status = kDumpFileError;
                break;
            }
        }
        writer->Finish();
        out.flush();
        if (out.fail()) throw CDumpWriteError{errno};
    } catch (const CDumpWriteError& e) {
        err << "zelvic-dump: cannot write the output: " << std::strerror(e.error) << '\n';
        return kDumpWriteFailed;
    }
    for (const std::string& cut : writer->Cuts())
        err << "zelvic-dump: list cut after " << options.maxRows << " rows: " << cut << '\n';
    for (const std::string& e : errors) err << e << '\n';

    // A file changed while it was dumped: the document told it (and showed
    // the pages after that from the file as it then was), or it changed
    // after the last page was filled.
    bool changed = !window.m_messages.empty();
    for (const CString& message : window.m_messages) err << MessageText(message, path) << '\n';
    CFileStatus now;
    if (!changed && haveOpened && document.File().GetStatus(now) &&
        (now.m_size != opened.m_size || now.m_mtime != opened.m_mtime)) {
        err << "zelvic-dump: the file changed while it was dumped: " << CString(Shown(path.str())).ToUtf8() << '\n';
        changed = true;
    }
    return status == kDumpShown && changed ? kDumpFileChanged : status;
}
