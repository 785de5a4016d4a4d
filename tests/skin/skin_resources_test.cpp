// The skin images compiled into the library: each id at its size, the
// bitmaps opaque, the icon sizes with transparency around the tile.
#include <QTest>

#include "skin/skin_resources.h"

class SkinResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void bitmapsHaveTheirSizes_data() {
        QTest::addColumn<unsigned>("id");
        QTest::addColumn<QSize>("size");
        QTest::newRow("background") << IDB_BACKGROUND << QSize(757, 467);
        QTest::newRow("close normal") << IDB_CLOSE_NORMAL << QSize(47, 18);
        QTest::newRow("close hover") << IDB_CLOSE_HOVER << QSize(46, 18);
        QTest::newRow("close pressed") << IDB_CLOSE_PRESSED << QSize(46, 18);
        QTest::newRow("minimise normal") << IDB_MINIMIZE_NORMAL << QSize(30, 18);
        QTest::newRow("minimise hover") << IDB_MINIMIZE_HOVER << QSize(30, 18);
        QTest::newRow("minimise pressed") << IDB_MINIMIZE_PRESSED << QSize(30, 18);
    }
    void bitmapsHaveTheirSizes() {
        QFETCH(unsigned, id);
        QFETCH(QSize, size);
        const QPixmap bitmap = LoadSkinBitmap(id);
        QCOMPARE(bitmap.size(), size);
        QVERIFY(!bitmap.hasAlphaChannel());
    }

    void iconHasFiveSizes() {
        for (int size : {16, 32, 48, 64, 128}) {
            const QImage image = LoadSkinIconImage(size);
            QCOMPARE(image.size(), QSize(size, size));
            QVERIFY(image.hasAlphaChannel());
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);                // outside the rounded tile
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);  // the tile itself
        }
        QVERIFY(LoadSkinIconImage(24).isNull());
        QCOMPARE(LoadSkinIcon().availableSizes().size(), 5);
    }

    void theLogoCutIsOpaque() {
        // The frame copies 24 x 24 pixels from (3, 3) of the 32-pixel icon
        // without its transparency; all of them lie on the tile.
        const QImage icon = LoadSkinIconImage(32);
        for (int y = 3; y < 27; ++y)
            for (int x = 3; x < 27; ++x) QCOMPARE(qAlpha(icon.pixel(x, y)), 255);
    }

    void unknownIdsGiveNothing() {
        QVERIFY(LoadSkinBitmap(146).isNull());
        QCOMPARE(LoadSkinBitmap(0x10000 | IDB_BACKGROUND).size(), QSize(757, 467));
    }
};

QTEST_MAIN(SkinResourcesTest)
#include "skin_resources_test.moc"
