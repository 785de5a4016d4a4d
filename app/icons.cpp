/*
 * Probes a fixed list of sizes under one id and gathers the pictures that exist into one icon.
 */
#include "app/icons.h"

#include <QFile>

#include "skin/skin_resources.h"

QIcon LoadAppIcon(int id) {
    InitSkinResources();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral(":/icons/%1/%2.png").arg(id).arg(size);
        if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
    }
    return icon;
}
