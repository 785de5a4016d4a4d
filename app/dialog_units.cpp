#include "app/dialog_units.h"

#include <algorithm>

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

namespace {

// Latin letters and digits from the first face, Chinese from the second.
const QStringList& Faces() {
    static const QStringList kFaces{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")};
    return kFaces;
}

// x * numerator / denominator, rounded half away from zero.
int MulDiv(int x, int numerator, int denominator) {
    const long long p = static_cast<long long>(x) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(p >= 0 ? (p + half) / denominator : -((-p + half) / denominator));
}

}  // namespace

QFont DialogFont(int pointSize) {
    QFont font;
    font.setFamilies(Faces());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(MulDiv(pointSize, 9, 8));
    return font;
}

QFont ValueFont(const QFont& dialogFont) {
    QFont font(dialogFont);
    font.setFamilies(QStringList{QStringLiteral("DejaVu Sans Condensed")} + Faces().mid(1));
    if (dialogFont.pixelSize() > 1) font.setPixelSize(dialogFont.pixelSize() - 1);
    return font;
}

CBaseUnits BaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int width = metrics.horizontalAdvance(letters);
    // A line holding Latin and Chinese text is as tall as the taller face.
    int height = metrics.height();
    for (const QString& family : font.families()) {
        QFont face(font);
        face.setFamilies(QStringList{family});
        if (QFontInfo(face).family() == family) height = std::max(height, QFontMetrics(face).height());
    }
    return {(width / 26 + 1) / 2, height};
}

QRect MapDialogRect(const CBaseUnits& units, int x, int y, int cx, int cy) {
    return QRect(MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(cx, units.cx, 4), MulDiv(cy, units.cy, 8));
}
