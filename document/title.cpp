/*
 * Builds both texts from the arguments alone; a long name is shortened in the summary, while the
 * caption carries it whole.
 */
#include "document/title.h"

#include "res/strings.h"

namespace {
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
}  // namespace

TitleTexts MakeTitleTexts(bool open, const CString& name, uint64_t length, const CString& path) {
    TitleTexts t;
    const CString document = open ? name : CString(u"无标题文档");
    t.caption = CString::Formatted(u"%ws - ", document) + LoadString(IDS_APP_TITLE);
    if (!open) {
        t.summary = u"请打开您想要查看的文件!";
    } else {
        CString shown = name;
        // A 21-unit name keeps 18 units plus three dots, or 17 when the unit at index 17 is a high
        // surrogate.
        if (name.GetLength() > 20) {
            // A cut between the halves of a surrogate pair keeps neither.
            const int kept = IsHighSurrogate(name.GetAt(17)) ? 17 : 18;
            shown = name.Left(kept) + CString(u"...");
        }
        t.summary = CString::Formatted(u"文件名:%ws\t大小:%d bytes\r\n", shown, length) +
                    CString::Formatted(u"路径: %ws", path);
    }
    return t;
}
