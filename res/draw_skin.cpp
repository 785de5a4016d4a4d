// Draws the skin images into a folder: the background (145), the close
// button (152 normal, 153 hover, 154 pressed), the minimise button (156
// normal, 157 hover, 155 pressed) and the program icon 129 in five sizes.
// The bitmaps are opaque RGB; the icons carry alpha. Everything is drawn
// from shapes, without fonts, so the output is the same on every machine.
// With a scale, the bitmaps are drawn that many times larger, for the
// Windows window on a display of that many times 96 dots per inch, as
// 145@2x.png and so on; the icons are not drawn then.
//
//   cmake --build <build> --target draw_skin
//   <build>/bin/draw_skin res/images [2]
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

QColor Rgba(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

// --- Background -----------------------------------------------------------

// A soft light band along a curve: each pixel is lit by its distance to
// the curve (a Gaussian across) and by where along the curve it lies (a
// fade in and out), so the band has no hard edges.
void DrawStreak(QImage& img, const QPainterPath& path, qreal width, int peakAlpha, qreal fadeFrom,
                qreal fadeTo) {
    const int samples = 240;
    std::vector<QPointF> points;
    for (int i = 0; i <= samples; ++i) points.push_back(path.pointAtPercent(qreal(i) / samples));
    const qreal sigma = width / 2.5;
    const qreal reach = width * 1.2;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            qreal best = 1e9, along = 0;
            for (int i = 0; i < samples; ++i) {
                const QPointF a = points[i], b = points[i + 1];
                const QPointF ab = b - a, ap = QPointF(x, y) - a;
                const qreal len2 = QPointF::dotProduct(ab, ab);
                const qreal t = len2 > 0 ? std::clamp(QPointF::dotProduct(ap, ab) / len2, 0.0, 1.0) : 0.0;
                const QPointF d = ap - ab * t;
                const qreal dist2 = QPointF::dotProduct(d, d);
                if (dist2 < best) {
                    best = dist2;
                    along = (i + t) / samples;
                }
            }
            const qreal dist = std::sqrt(best);
            if (dist > reach) continue;
            qreal fade = 1.0;
            if (along < fadeFrom) fade = along / fadeFrom;
            else if (along > fadeTo) fade = (1.0 - along) / (1.0 - fadeTo);
            fade = fade * fade * (3 - 2 * fade);
            const qreal a = peakAlpha / 255.0 * fade * std::exp(-dist * dist / (2 * sigma * sigma));
            const QRgb old = line[x];
            const auto mix = [a](int from, int to) { return int(std::lround(from + (to - from) * a)); };
            line[x] = qRgb(mix(qRed(old), 215), mix(qGreen(old), 236), mix(qBlue(old), 255));
        }
    }
}

// A thin bright line along a curve, fading at both ends.
void DrawThread(QPainter& p, const QPainterPath& path, qreal width, int alpha) {
    const QRectF box = path.boundingRect();
    QLinearGradient along(box.left(), box.bottom(), box.right(), box.top());
    along.setColorAt(0.0, Rgba(255, 255, 255, 0));
    along.setColorAt(0.35, Rgba(235, 245, 255, alpha));
    along.setColorAt(0.7, Rgba(235, 245, 255, alpha));
    along.setColorAt(1.0, Rgba(255, 255, 255, 0));
    p.setPen(QPen(QBrush(along), width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

QPainterPath Sweep(QPointF from, QPointF c1, QPointF c2, QPointF to) {
    QPainterPath path(from);
    path.cubicTo(c1, c2, to);
    return path;
}

void DrawSparkle(QPainter& p, QPointF at, qreal radius, int alpha) {
    QRadialGradient glow(at, radius);
    glow.setColorAt(0.0, Rgba(255, 255, 255, alpha));
    glow.setColorAt(0.25, Rgba(220, 240, 255, alpha / 2));
    glow.setColorAt(1.0, Rgba(220, 240, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(at, radius, radius);
}

QImage DrawBackground(int scale) {
    const int w = 757, h = 467;
    QImage img(w * scale, h * scale, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    // Deep blue, lighter at the top where the caption band stands.
    QLinearGradient base(0, 0, 0, h);
    base.setColorAt(0.0, Rgba(0x2f, 0x78, 0xd2));
    base.setColorAt(0.12, Rgba(0x24, 0x67, 0xbf));
    base.setColorAt(0.55, Rgba(0x16, 0x4a, 0x97));
    base.setColorAt(1.0, Rgba(0x0a, 0x2a, 0x63));
    p.fillRect(QRect(0, 0, w, h), base);

    // Darker towards the right, so the light falls in from the top left.
    QLinearGradient side(0, 0, w, 0);
    side.setColorAt(0.0, Rgba(0, 0, 0, 0));
    side.setColorAt(1.0, Rgba(0, 10, 40, 70));
    p.fillRect(QRect(0, 0, w, h), side);

    QRadialGradient glow(QPointF(110, -30), 430);
    glow.setColorAt(0.0, Rgba(140, 205, 255, 90));
    glow.setColorAt(0.6, Rgba(120, 190, 255, 25));
    glow.setColorAt(1.0, Rgba(120, 190, 255, 0));
    p.fillRect(QRect(0, 0, w, h), glow);

    QRadialGradient low(QPointF(640, 520), 360);
    low.setColorAt(0.0, Rgba(40, 140, 230, 70));
    low.setColorAt(1.0, Rgba(40, 140, 230, 0));
    p.fillRect(QRect(0, 0, w, h), low);

    // Light streaks sweeping from the lower left to the upper right.
    const QPainterPath wide = Sweep({-60, 470}, {200, 330}, {430, 30}, {820, -20});
    const QPainterPath second = Sweep({-40, 520}, {260, 420}, {520, 140}, {820, 95});
    const QPainterPath third = Sweep({120, 500}, {380, 430}, {600, 300}, {800, 250});
    p.end();
    const QTransform device = QTransform::fromScale(scale, scale);
    DrawStreak(img, device.map(wide), 70 * scale, 60, 0.3, 0.75);
    DrawStreak(img, device.map(second), 40 * scale, 45, 0.35, 0.8);
    DrawStreak(img, device.map(third), 28 * scale, 38, 0.4, 0.8);
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    for (int i = 0; i < 4; ++i) {
        const qreal d = i * 9.0;
        DrawThread(p, Sweep({-60, 455 + d}, {210, 318 + d}, {440, 22 + d * 0.6}, {820, -32 + d * 0.5}),
                   i == 1 ? 1.6 : 1.0, i == 1 ? 150 : 80);
    }
    DrawThread(p, Sweep({-40, 512}, {265, 410}, {525, 132}, {820, 86}), 1.2, 110);
    DrawThread(p, Sweep({110, 505}, {385, 420}, {605, 292}, {800, 240}), 1.0, 90);

    // A faint gloss over the caption band.
    QLinearGradient gloss(0, 0, 0, 42);
    gloss.setColorAt(0.0, Rgba(255, 255, 255, 34));
    gloss.setColorAt(1.0, Rgba(255, 255, 255, 0));
    p.fillRect(QRect(0, 0, w, 42), gloss);

    DrawSparkle(p, {468, 118}, 16, 150);
    DrawSparkle(p, {655, 47}, 11, 120);
    DrawSparkle(p, {233, 353}, 12, 110);
    DrawSparkle(p, {388, 420}, 9, 90);
    p.end();
    return img.convertToFormat(QImage::Format_RGB888);
}

// --- Frame buttons --------------------------------------------------------

struct ButtonLook {
    QColor top, bottom, border;
    bool pressed;
    QColor shadow;  // under the glyph, one pixel lower
};

using Glyph = std::function<void(QPainter&, QPointF centre, QColor colour)>;

// Vertical gradient with a one-pixel border; the glyph in white over its
// shadow, the whole glyph one pixel lower when pressed.
QImage DrawButton(int w, int h, const ButtonLook& look, const Glyph& glyph, int scale) {
    QImage img(w * scale, h * scale, QImage::Format_RGB32);
    QPainter p(&img);
    p.scale(scale, scale);
    QLinearGradient face(0, 0, 0, h);
    face.setColorAt(0.0, look.top);
    face.setColorAt(1.0, look.bottom);
    p.fillRect(QRect(0, 0, w, h), face);

    // Inner light at the top edge, or an inner shadow when pushed in.
    p.setPen(look.pressed ? Rgba(0, 0, 0, 70) : Rgba(255, 255, 255, 80));
    p.drawLine(1, 1, w - 2, 1);
    if (!look.pressed) {
        p.setPen(Rgba(255, 255, 255, 30));
        p.drawLine(1, 2, w - 2, 2);
    }
    p.setPen(look.border);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, w - 1, h - 1);

    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(w / 2.0, h / 2.0 + (look.pressed ? 1.0 : 0.0));
    glyph(p, centre + QPointF(0.0, 1.0), look.shadow);
    glyph(p, centre, Rgba(255, 255, 255));
    p.end();
    return img.convertToFormat(QImage::Format_RGB888);
}

void Cross(QPainter& p, QPointF c, QColor colour) {
    p.setPen(QPen(colour, 1.9, Qt::SolidLine, Qt::RoundCap));
    const qreal r = 3.8;
    p.drawLine(QPointF(c.x() - r, c.y() - r), QPointF(c.x() + r, c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y() + r), QPointF(c.x() + r, c.y() - r));
}

void Bar(QPainter& p, QPointF c, QColor colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(c.x() - 5.0, c.y() + 2.0, 10.0, 2.0));
}

// --- Icon -----------------------------------------------------------------

// Drawn on a 128-unit grid and scaled: a blue tile, a page with its corner
// folded and a few lines of text, and a magnifying glass over it. The
// content stays inside units 12..108, so the 24-pixel logo cut from the
// 32-pixel image at (3, 3) is fully covered by the tile.
QImage DrawIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 128.0;
    p.scale(s, s);
    const qreal px = 1.0 / s;  // one device pixel in grid units

    QPainterPath tile;
    tile.addRoundedRect(QRectF(4, 4, 120, 120), 24, 24);
    QLinearGradient tileFill(4, 4, 124, 124);
    tileFill.setColorAt(0.0, Rgba(0x3c, 0xc8, 0xee));
    tileFill.setColorAt(0.5, Rgba(0x22, 0x84, 0xd8));
    tileFill.setColorAt(1.0, Rgba(0x14, 0x42, 0xa0));
    p.setPen(Qt::NoPen);
    p.setBrush(tileFill);
    p.drawPath(tile);

    p.save();
    p.setClipPath(tile);
    QLinearGradient shine(0, 4, 0, 70);
    shine.setColorAt(0.0, Rgba(255, 255, 255, 90));
    shine.setColorAt(1.0, Rgba(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawEllipse(QRectF(-30, -70, 188, 138));
    p.restore();

    p.setPen(QPen(Rgba(0x0c, 0x2e, 0x78, 200), std::max(px, 2.0)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(4, 4, 120, 120).adjusted(1, 1, -1, -1), 23, 23);

    // The page, with a soft shadow.
    QPainterPath page;
    page.moveTo(28, 18);
    page.lineTo(80, 18);
    page.lineTo(96, 34);
    page.lineTo(96, 104);
    page.lineTo(28, 104);
    page.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Rgba(0, 20, 60, 70));
    p.drawPath(page.translated(3, 4));
    QLinearGradient paper(28, 18, 96, 104);
    paper.setColorAt(0.0, Rgba(0xff, 0xff, 0xff));
    paper.setColorAt(1.0, Rgba(0xe4, 0xee, 0xfa));
    p.setBrush(paper);
    p.drawPath(page);
    QPainterPath fold;
    fold.moveTo(80, 18);
    fold.lineTo(80, 34);
    fold.lineTo(96, 34);
    fold.closeSubpath();
    p.setBrush(Rgba(0xb4, 0xcc, 0xec));
    p.drawPath(fold);

    // Lines of text; at the smallest size two thicker ones read better.
    p.setPen(QPen(Rgba(0x3b, 0x7d, 0xd0), std::max(5.0, 1.1 * px), Qt::SolidLine, Qt::RoundCap));
    if (size <= 16) {
        p.drawLine(QPointF(38, 40), QPointF(70, 40));
        p.drawLine(QPointF(38, 58), QPointF(62, 58));
    } else {
        p.drawLine(QPointF(38, 36), QPointF(70, 36));
        p.drawLine(QPointF(38, 49), QPointF(84, 49));
        p.drawLine(QPointF(38, 62), QPointF(62, 62));
        p.drawLine(QPointF(38, 75), QPointF(54, 75));
    }

    // The magnifying glass: handle first, then the amber ring and the lens.
    const QPointF lens(74, 76);
    const qreal r = 17;
    p.setPen(QPen(Rgba(0x2a, 0x33, 0x40), 11, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(86, 88), QPointF(104, 106));
    p.setPen(QPen(Rgba(0x4b, 0x58, 0x6a), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(88, 89), QPointF(102, 103));
    QRadialGradient glass(lens - QPointF(6, 6), r * 1.4);
    glass.setColorAt(0.0, Rgba(255, 255, 255, 230));
    glass.setColorAt(1.0, Rgba(0xa8, 0xda, 0xff, 200));
    p.setBrush(glass);
    p.setPen(QPen(Rgba(0xff, 0xa1, 0x1a), 7));
    p.drawEllipse(lens, r, r);
    p.setPen(QPen(Rgba(0xc8, 0x6a, 0x00), std::max(1.2, px)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(lens, r + 3.5, r + 3.5);
    p.setPen(QPen(Rgba(255, 255, 255, 220), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(lens.x() - r + 6, lens.y() - r + 6, 2 * r - 12, 2 * r - 12), 100 * 16, 70 * 16);
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

bool Save(const QImage& image, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG", 9)) {
        std::fprintf(stderr, "draw_skin: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
    if ((argc != 2 && argc != 3) || scale < 1) {
        std::fprintf(stderr, "usage: draw_skin OUTPUT-FOLDER [SCALE]\n");
        return 64;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "draw_skin: cannot make %s\n", argv[1]);
        return 1;
    }

    const ButtonLook closeNormal{Rgba(0xe2, 0x5b, 0x4f), Rgba(0xb5, 0x2c, 0x24), Rgba(0x86, 0x1c, 0x16), false, Rgba(0x80, 0x14, 0x10, 150)};
    const ButtonLook closeHover{Rgba(0xff, 0x86, 0x76), Rgba(0xe8, 0x45, 0x38), Rgba(0xa8, 0x28, 0x1f), false, Rgba(0x9a, 0x1c, 0x14, 140)};
    const ButtonLook closePressed{Rgba(0x98, 0x26, 0x1f), Rgba(0x76, 0x19, 0x13), Rgba(0x55, 0x10, 0x0c), true, Rgba(0x40, 0x08, 0x06, 150)};
    const ButtonLook minNormal{Rgba(0xa9, 0xb4, 0xc2), Rgba(0x7a, 0x86, 0x95), Rgba(0x55, 0x5f, 0x6c), false, Rgba(0x40, 0x48, 0x55, 150)};
    const ButtonLook minHover{Rgba(0x5e, 0xa6, 0xf2), Rgba(0x2d, 0x72, 0xc9), Rgba(0x1d, 0x52, 0x96), false, Rgba(0x10, 0x3a, 0x78, 150)};
    const ButtonLook minPressed{Rgba(0x23, 0x50, 0x8c), Rgba(0x16, 0x37, 0x66), Rgba(0x0d, 0x24, 0x44), true, Rgba(0x06, 0x14, 0x2a, 150)};

    const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@%1x.png").arg(scale);
    bool ok = Save(DrawBackground(scale), dir, "145" + suffix);
    ok &= Save(DrawButton(47, 18, closeNormal, Cross, scale), dir, "152" + suffix);
    ok &= Save(DrawButton(46, 18, closeHover, Cross, scale), dir, "153" + suffix);
    ok &= Save(DrawButton(46, 18, closePressed, Cross, scale), dir, "154" + suffix);
    ok &= Save(DrawButton(30, 18, minNormal, Bar, scale), dir, "156" + suffix);
    ok &= Save(DrawButton(30, 18, minHover, Bar, scale), dir, "157" + suffix);
    ok &= Save(DrawButton(30, 18, minPressed, Bar, scale), dir, "155" + suffix);
    if (scale == 1)
        for (int size : {128, 64, 48, 32, 16}) ok &= Save(DrawIcon(size), dir, QStringLiteral("129-%1.png").arg(size));
    return ok ? 0 : 1;
}
