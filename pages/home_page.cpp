/*
 * Gathers what the page says about the open file and writes it to the controls. FillHomePage takes
 * path and size from the file object, attributes and times from one status query, and the
 * identifier from the document's byte reader. The texts start empty and all controls are written
 * on each call, so a closed document or a failed query blanks fields instead of leaving an earlier
 * file's values. FormatFileTime throws where a time has no local form; the page goes through
 * ShownFileTime, which does not.
 */
#include "pages/home_page.h"

#include <ctime>

#include "pages/formats.h"
#include "pages/name_table.h"
#include "platform/exceptions.h"
#include "platform/local_time.h"
#include "platform/widen.h"

namespace {

constexpr FlagEntry kAttributes[] = {
    {CFile::readOnly, u"[只读]"},
    {CFile::hidden, u"[隐藏]"},
    {CFile::system, u"[系统]"},
    {CFile::volume, u"[卷标]"},
    {CFile::directory, u"[目录]"},
    {CFile::archive, u"[存档]"},
};

CString LocalTimeText(const std::tm& local) {
    char buffer[128];
    const size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    // strftime returns 0 when the text and its terminator do not fit, and the buffer's contents
    // are then unspecified.
    if (n == 0) return CString();
    return CString::FromUtf8(std::string_view(buffer, n));
}

// A time stamp as the page shows it: empty when it has no local time.
CString ShownFileTime(int64_t seconds) {
    std::tm local{};
    return ToLocalTime(seconds, local) ? LocalTimeText(local) : CString();
}

}  // namespace

CString FormatFileTime(int64_t seconds) {
    std::tm local{};
    if (!ToLocalTime(seconds, local)) throw CInvalidArgException();
    return LocalTimeText(local);
}

// Read-only plus archive, for instance, gives "[只读][存档]"; bits outside the table add nothing.
CString AttributeTexts(uint8_t attribute) { return FlagTexts(kAttributes, attribute); }

void FillHomePage(CDocument& document, CPageView& page) {
    const bool open = document.IsOpen();
    CString path, identifier, attributes, size, created, modified, accessed;
    if (open) {
        const CFile& file = document.File();
        path = file.GetFilePath();
        size = Decimal(file.GetLength());
        CFileStatus status;
        if (file.GetStatus(status)) {
            attributes = AttributeTexts(status.m_attribute);
            // A file system that keeps no birth time gives no creation
            // text, and a time without a local time (years past what the
            // run-time converts) an empty one.
            if (status.m_hasCtime) created = ShownFileTime(status.m_ctime);
            modified = ShownFileTime(status.m_mtime);
            accessed = ShownFileTime(status.m_atime);
        }
        // Zeroed first, so a file shorter than two bytes cannot put indeterminate bytes into the
        // text.
        uint8_t magic[2] = {};
        document.Bytes().Read(0, magic, sizeof magic);
        identifier = WidenBytes(magic, sizeof magic);
    }
    page.SetText(IDC_HOME_PATH, path);
    page.SetText(IDC_HOME_IDENTIFIER, identifier);
    page.SetText(IDC_HOME_ATTRIBUTES, attributes);
    page.SetText(IDC_HOME_SIZE, size);
    page.SetText(IDC_HOME_CREATED, created);
    page.SetText(IDC_HOME_MODIFIED, modified);
    page.SetText(IDC_HOME_ACCESSED, accessed);
    page.EnableItem(IDC_HOME_CLOSE, open);
}
