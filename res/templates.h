// The dialog templates as data: for each dialog its size in dialog units,
// its font size, and its controls in template order (kind, id, text,
// style, rectangle in dialog units). The window builds every page and the
// About box from these tables and from nothing else.
#pragma once

#include <cstddef>
#include <span>

#include "res/resource.h"

enum class ControlKind {
    Static,      // a text label
    Icon,        // a static showing an icon (text: the icon's resource id)
    Edit,        // single- or multi-line edit (kMultiLine)
    GroupBox,
    PushButton,  // clicking sends the control id as a command
    ListView,    // report view: column headers and rows
    Link,        // a hyperlink label
    TabControl,
};

// Control styles (the subset the templates use).
enum ControlStyle : unsigned {
    kStyleNone = 0,
    kReadOnly = 1u << 0,
    kAutoHScroll = 1u << 1,
    kBorder = 1u << 2,
    kMultiLine = 1u << 3,
    kVScroll = 1u << 4,
    kDisabled = 1u << 5,
    kTabStop = 1u << 6,
    kReport = 1u << 7,
    kAlignLeft = 1u << 8,
    kNoPrefix = 1u << 9,
    kDefaultButton = 1u << 10,
    kTransparent = 1u << 11,
};

// Dialog styles.
enum DialogStyle : unsigned {
    kChild = 1u << 0,
    kPopup = 1u << 1,
    kCaption = 1u << 2,
    kSysMenu = 1u << 3,
    kSizingFrame = 1u << 4,
    kMinimizeBox = 1u << 5,
    kMaximizeBox = 1u << 6,
    kModalFrame = 1u << 7,
    kTransparentDialog = 1u << 8,
};

struct DlgControl {
    ControlKind kind;
    int id;  // IDC_STATIC for controls the code never addresses
    const char16_t* text;
    unsigned style;
    int x, y, cx, cy;  // dialog units
};

struct DlgTemplate {
    unsigned id;
    const char16_t* caption;
    int cx, cy;          // dialog units
    int pointSize;       // of the dialog font
    unsigned style;      // DialogStyle bits
    std::span<const DlgControl> controls;
};

// The template, or null when there is none with that id.
const DlgTemplate* FindTemplate(unsigned id);

// A link control's target: a file name under the installed documentation
// ("README.md"), or empty for a link without a target.
const char16_t* LinkTarget(unsigned templateId, int controlId);
