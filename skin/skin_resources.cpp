/*
 * Loads the skin's images by path from the compiled-in resources. Each loader has them registered
 * first, and a missing file gives a null image, not an error.
 */
#include "skin/skin_resources.h"

#include <QFile>

// Q_INIT_RESOURCE declares a function, so it must stand outside any
// namespace.
static void RegisterSkinResources() { Q_INIT_RESOURCE(skin); }

void InitSkinResources() {
    // The static's initialiser runs once, so repeated calls register nothing more.
    static const bool registered = (RegisterSkinResources(), true);
    (void)registered;
}

QPixmap LoadSkinBitmap(unsigned id) {
    InitSkinResources();
    const QString path = QStringLiteral(":/bitmaps/%1.png").arg(id & 0xFFFFu);
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

QImage LoadSkinIconImage(int size) {
    InitSkinResources();
    const QString path = QStringLiteral(":/icons/%1/%2.png").arg(IDI_MAINFRAME).arg(size);
    return QFile::exists(path) ? QImage(path) : QImage();
}

QIcon LoadSkinIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        const QImage image = LoadSkinIconImage(size);
        // Sizes without an image are left out of the icon.
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
