// Dialog units to pixels, through the base units of the dialog's font:
// a horizontal unit is a quarter of the font's average character width, a
// vertical unit an eighth of its height.
#pragma once

#include <QFont>
#include <QRect>

struct CBaseUnits {
    int cx = 0;  // average character width, pixels
    int cy = 0;  // character height, pixels
};

// The font of a template of the given point size: a Latin face with a CJK
// face for the Chinese texts. The CJK face's line height is about 1.45 em,
// so a point size maps to 9/8 of its value in pixels; at 8 pt (9 px) the
// base units are 6 x 13, and the largest page template fits the page area
// of the window.
QFont DialogFont(int pointSize);

// The font of the read-only value fields: the condensed Latin face with
// the same CJK face, a pixel smaller than the dialog's font, so that
// "0x" and eight hex digits fit the narrowest address field of the
// templates (9 horizontal base units, less the edit's frame and margins).
QFont ValueFont(const QFont& dialogFont);

// The average width of the 52 Latin letters, rounded, and the height of a
// line: the taller of the font's faces.
CBaseUnits BaseUnits(const QFont& font);

// A rectangle in dialog units as pixels, each value rounded.
QRect MapDialogRect(const CBaseUnits& units, int x, int y, int cx, int cy);
