#include "cli/page_walker.h"

#include <algorithm>
#include <cstring>
#include <memory>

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

// Fills one page and writes it, details included.
void WalkPage(CDocument& document, const PageInfo& info, const CRecordedPage& page, CDumpWriter& writer,
              bool& begun) {
    document.RefreshPage(info.index);
    writer.BeginPage(info, page);
    begun = true;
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

    std::vector<CString> errors;
    int status = kDumpShown;
    OpenOutcome outcome = OpenOutcome::opened;
    if (auto failure = FailureOf([&] { outcome = document.OpenPath(CString::FromUtf8(options.path)); })) {
        errors.push_back(*failure);
        status = kDumpFileError;
    } else if (outcome != OpenOutcome::opened) {
        for (const CString& message : window.m_messages) err << message.ToUtf8() << '\n';
        return outcome == OpenOutcome::rejected ? kDumpRejected : kDumpOpenFailed;
    }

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
                if (!begun) writer->BeginPage(info, page);
                writer->EndPage(info);
                errors.push_back(*failure);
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
    for (const CString& e : errors) err << e.ToUtf8() << '\n';
    return status;
}
