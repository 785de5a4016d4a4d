#include "app-win32/page_fit.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#include "app-win32/dpi.h"
#include "pages/page_catalog.h"
#include "pages/whole_values.h"
#include "res/templates.h"

namespace {

// The width of a text's widest line.
int TextWidth(HDC dc, const wchar_t* text) {
    int widest = 0;
    for (const wchar_t* line = text; *line;) {
        const size_t length = std::wcscspn(line, L"\r\n");
        SIZE size{};
        GetTextExtentPoint32W(dc, line, static_cast<int>(length), &size);
        widest = std::max<int>(widest, size.cx);
        line += length;
        while (*line == L'\r' || *line == L'\n') ++line;
    }
    return widest;
}

// What an edit of the page keeps around its text: borders and margins.
int EditChrome(HWND page, int dpi) {
    for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t kind[16] = {};
        GetClassNameW(c, kind, 16);
        if (_wcsicmp(kind, L"Edit") != 0) continue;
        RECT outer{}, text{};
        GetWindowRect(c, &outer);
        SendMessageW(c, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&text));
        const int chrome = (outer.right - outer.left) - (text.right - text.left);
        if (chrome > 0) return chrome;
    }
    return ScaleToDpi(8, dpi);
}

// The columns the catalog gives a list that keeps its template's width,
// or none.
std::span<const ListColumn> ColumnsOf(unsigned templateId, int listId) {
    for (const PageInfo& info : PageCatalog())
        if (info.templateId == templateId)
            for (const ListSpec& list : info.lists)
                if (list.id == listId && list.width == kTemplateExtent) return list.columns;
    return {};
}

}  // namespace

std::vector<LeastWidth> LeastWidths(HWND madePage, unsigned templateId) {
    std::vector<LeastWidth> widths;
    const DlgTemplate* page = FindTemplate(templateId);
    if (!page || !madePage) return widths;
    RECT units{0, 0, 4, 8};
    MapDialogRect(madePage, &units);
    const int baseX = std::max<LONG>(1, units.right);  // pixels for 4 dialog units
    const auto toUnits = [baseX](int pixels) { return (pixels * 4 + baseX - 1) / baseX; };
    const int dpi = DpiOf(madePage);
    HDC dc = GetDC(madePage);
    if (!dc) return widths;
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(madePage, WM_GETFONT, 0, 0)));
    int digit = 0;
    for (const wchar_t* d = L"0123456789ABCDEF"; *d; ++d) {
        const wchar_t one[2] = {*d, 0};
        digit = std::max(digit, TextWidth(dc, one));
    }
    const int prefix = TextWidth(dc, L"0x");
    const int chrome = EditChrome(madePage, dpi);
    const std::vector<WholeValue> values = WholeValues(templateId);
    for (size_t i = 0; i < page->controls.size(); ++i) {
        const DlgControl& c = page->controls[i];
        // A label, each of its lines.
        if (c.kind == ControlKind::Static && c.text && *c.text)
            widths.push_back({i, toUnits(TextWidth(dc, reinterpret_cast<const wchar_t*>(c.text)))});
        // A list holds its columns at the catalog's widths (the last, where
        // a value names it, its sample) beside its vertical scroll bar.
        const std::span<const ListColumn> columns =
            c.kind == ControlKind::ListView ? ColumnsOf(templateId, c.id) : std::span<const ListColumn>{};
        int listPixels = 0;
        for (const ListColumn& column : columns) listPixels += ScaleToDpi(std::max(0, column.width), dpi);
        for (const WholeValue& value : values) {
            if (value.id != c.id) continue;
            if (value.hexDigits > 0) {
                // One pixel more for the caret at the text's end.
                widths.push_back({i, toUnits(prefix + value.hexDigits * digit + chrome + 1)});
            } else if (value.sample && !columns.empty()) {
                // The cell's margins as the list keeps them.
                const int last = ScaleToDpi(std::max(0, columns.back().width), dpi);
                const int sample = TextWidth(dc, reinterpret_cast<const wchar_t*>(value.sample)) + 12;
                listPixels += std::max(0, sample - last);
            }
        }
        if (listPixels > 0)
            widths.push_back({i, toUnits(listPixels + SystemMetricAt(SM_CXVSCROLL, dpi) + 2 * SystemMetricAt(SM_CXEDGE, dpi))});
    }
    SelectObject(dc, old);
    ReleaseDC(madePage, dc);
    return widths;
}
