// The main window on a Wayland desktop (a headless Weston), natively and
// through its Xwayland, neither of which shows a window's opacity: the
// window shows at once and opaque, asks for no opacity, a close ends it
// at once, and the About box is a dialog of the main window with a title
// and a close button only.
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "app/about_dlg.h"
#include "app/zelvic_dlg.h"

namespace {
QStringList g_notes;
void KeepNotes(QtMsgType, const QMessageLogContext&, const QString& message) { g_notes << message; }
}  // namespace

class WestonWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qInstallMessageHandler(KeepNotes);
        qInfo("platform %s", qPrintable(QGuiApplication::platformName()));
    }

    void theWindowShowsAtOnceAndACloseEndsIt() {
        g_notes.clear();
        QElapsedTimer clock;
        clock.start();
        CZelvicDlg dialog;
        QVERIFY(!dialog.CanShowOpacity());
        QVERIFY(!dialog.IsFadingIn());
        QCOMPARE(dialog.Alpha(), 255u);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 5000));
        qInfo("exposed after %lld ms", static_cast<long long>(clock.elapsed()));
        QVERIFY(clock.elapsed() < 2000);
        QTest::qWait(300);

        clock.restart();
        dialog.close();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), 1000);
        qInfo("closed after %lld ms", static_cast<long long>(clock.elapsed()));
        QVERIFY(clock.elapsed() <= 200);
        for (const QString& note : g_notes) QVERIFY2(!note.contains(QStringLiteral("opacity")), qPrintable(note));
    }

    void theAboutBoxBelongsToTheMainWindow() {
        CZelvicDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 5000));
        CAboutDlg about(&dialog);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about, 5000));
        QCOMPARE(about.windowHandle()->transientParent(), dialog.windowHandle());
        const Qt::WindowFlags flags = about.windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        about.close();
    }
};

QTEST_MAIN(WestonWindowTest)
#include "weston_window_test.moc"
