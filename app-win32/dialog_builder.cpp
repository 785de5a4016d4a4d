/*
 * Serializes a dialog description into the word stream of an extended dialog template.
 * BuildDialogTemplate writes the header, the caption and the font, then one record per control,
 * asking ClassOf for each control's class and styles; CTemplateWriter collects the words and keeps
 * the alignment. The system reads the stream by position, so the order and width of each write
 * matter and a skipped field would shift all that follow.
 */
#include "app-win32/dialog_builder.h"

#include <commctrl.h>

#include <string>

#include "app-win32/win32_text.h"

namespace {

constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;

class CTemplateWriter {
public:
    void Word(WORD w) { m_words.push_back(w); }
    void Dword(DWORD d) {
        // The low word goes first, which is how a DWORD lies in memory on Windows.
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    // Writes the characters and their terminating zero; an empty text is thus a single zero word.
    void Text(const wchar_t* text) {
        for (; *text; ++text) Word(static_cast<WORD>(*text));
        Word(0);
    }
    void AlignDword() {
        // Words are two bytes, so an odd count means the next write would start off a four-byte
        // boundary: after 33 words one zero is added, after 34 none.
        if (m_words.size() % 2) Word(0);
    }
    std::vector<WORD> Take() { return std::move(m_words); }

private:
    std::vector<WORD> m_words;
};

DWORD CommonStyle(unsigned style) {
    DWORD s = WS_CHILD | WS_VISIBLE;
    if (style & kTabStop) s |= WS_TABSTOP;
    if (style & kDisabled) s |= WS_DISABLED;
    if (style & kBorder) s |= WS_BORDER;
    if (style & kVScroll) s |= WS_VSCROLL;
    return s;
}

// "129" as 129: an icon static names its icon by number.
WORD ResourceNumber(const char16_t* text) {
    // "129" runs through 1, 12 and 129. Reading stops at the first character that is not a digit,
    // so a text without leading digits gives 0.
    WORD number = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text) number = static_cast<WORD>(number * 10 + (*text - u'0'));
    return number;
}

}  // namespace

// Gives either a class name with atom 0 or a null name with a predefined atom; the template writer
// tests the name to choose between the two forms.
ControlClass ClassOf(const DlgControl& control) {
    const unsigned style = control.style;
    DWORD s = CommonStyle(style);
    const DWORD ex = (style & kTransparent) ? WS_EX_TRANSPARENT : 0;
    switch (control.kind) {
    case ControlKind::Static:
        return {nullptr, kStaticAtom, s | SS_LEFT | ((style & kNoPrefix) ? SS_NOPREFIX : 0u), ex};
    case ControlKind::Icon: return {nullptr, kStaticAtom, s | SS_ICON, ex};
    case ControlKind::Edit:
        if (style & kReadOnly) s |= ES_READONLY;
        if (style & kAutoHScroll) s |= ES_AUTOHSCROLL;
        if (style & kMultiLine) s |= ES_MULTILINE | ES_AUTOVSCROLL;
        return {nullptr, kEditAtom, s | ES_LEFT, ex};
    case ControlKind::GroupBox: return {nullptr, kButtonAtom, s | BS_GROUPBOX, ex};
    case ControlKind::PushButton:
        return {nullptr, kButtonAtom, s | ((style & kDefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), ex};
    case ControlKind::ListView:
        if (style & kReport) s |= LVS_REPORT;
        if (style & kAlignLeft) s |= LVS_ALIGNLEFT;
        // Rows are asked for as they are shown; the selection stays
        // visible while the focus is elsewhere.
        return {WC_LISTVIEWW, 0, s | LVS_OWNERDATA | LVS_SHOWSELALWAYS, ex};
    case ControlKind::Link: return {WC_LINK, 0, s, ex};
    case ControlKind::TabControl:
        // A parent of dialogs: Tab and the arrows walk into the pages.
        return {WC_TABCONTROLW, 0, s | WS_CLIPSIBLINGS, ex | WS_EX_CONTROLPARENT};
    }
    return {nullptr, kStaticAtom, s, ex};
}

DWORD DialogStyle(const DlgTemplate& dialog) {
    const unsigned style = dialog.style;
    // These styles announce the font fields, so the template must carry the size, weight, charset
    // and face name after the caption.
    DWORD s = DS_SETFONT | DS_SHELLFONT;
    // DS_CONTROL lets the keyboard navigation of the parent dialog reach into the child's
    // controls.
    if (style & kChild) s |= WS_CHILD | DS_CONTROL;
    if (style & kPopup) s |= WS_POPUP;
    if (style & kCaption) s |= WS_CAPTION;
    if (style & kSysMenu) s |= WS_SYSMENU;
    if (style & kSizingFrame) s |= WS_THICKFRAME;
    if (style & kMinimizeBox) s |= WS_MINIMIZEBOX;
    if (style & kMaximizeBox) s |= WS_MAXIMIZEBOX;
    if (style & kModalFrame) s |= DS_MODALFRAME;
    return s;
}

std::vector<WORD> BuildDialogTemplate(const DlgTemplate& dialog, DWORD style, DWORD exStyle) {
    CTemplateWriter out;
    out.Word(1);       // version
    out.Word(0xFFFF);  // an extended template
    out.Dword(0);      // help id
    if (dialog.style & kChild) exStyle |= WS_EX_CONTROLPARENT;
    if (dialog.style & kTransparentDialog) exStyle |= WS_EX_TRANSPARENT;
    out.Dword(exStyle);
    out.Dword(DialogStyle(dialog) | style);
    // The system reads exactly this many control records, so the loop below must write one for
    // each control.
    out.Word(static_cast<WORD>(dialog.controls.size()));
    out.Word(0);
    out.Word(0);
    out.Word(static_cast<WORD>(dialog.cx));
    out.Word(static_cast<WORD>(dialog.cy));
    out.Word(0);  // no menu
    out.Word(0);  // the dialog class
    out.Text(WideText(dialog.caption));
    out.Word(static_cast<WORD>(dialog.pointSize));
    out.Word(FW_NORMAL);
    out.Word(MAKEWORD(FALSE, DEFAULT_CHARSET));  // italic, charset
    out.Text(L"MS Shell Dlg");
    for (const DlgControl& control : dialog.controls) {
        // Each control record has to start on a DWORD boundary, and the texts before it can have
        // any length.
        out.AlignDword();
        const ControlClass kind = ClassOf(control);
        out.Dword(0);  // help id
        out.Dword(kind.exStyle);
        out.Dword(kind.style);
        out.Word(static_cast<WORD>(control.x));
        out.Word(static_cast<WORD>(control.y));
        out.Word(static_cast<WORD>(control.cx));
        out.Word(static_cast<WORD>(control.cy));
        out.Dword(static_cast<DWORD>(control.id));
        if (kind.name) {
            out.Text(kind.name);
        } else {
            // 0xFFFF tells the system that an atom follows instead of a class name string.
            out.Word(0xFFFF);
            out.Word(kind.atom);
        }
        if (control.kind == ControlKind::Icon) {
            out.Word(0xFFFF);  // the icon as a resource ordinal
            out.Word(ResourceNumber(control.text));
        } else if (control.kind == ControlKind::Link && *control.text) {
            // A link control makes only the text inside the anchor clickable. An empty text gets
            // no anchor and falls to the plain branch.
            out.Text((L"<a>" + std::wstring(WideText(control.text)) + L"</a>").c_str());
        } else {
            out.Text(WideText(control.text));
        }
        out.Word(0);  // no creation data
    }
    return out.Take();
}
