// The bitmap button: its two flags through a pass of the mouse, the bitmap
// each state draws, stretched over the button, and the click's command.
#include <QEnterEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "skin/my_button.h"
#include "skin/skin_resources.h"

namespace {

// Sends a button made-up mouse events at one point, which lies inside both the 48 and the 30 pixel
// wide buttons, and checks its flags and its drawing. Apply turns a Step into events, or for Rest
// waits until the pending hover notice has come. CheckDrawn then grabs the button and compares
// pixels with the expected bitmap. Order matters: a hover needs a move first and then a rest, and
// a grab between the two draws another bitmap than one after the rest.
const QPoint kInside(20, 9);

enum class Step { EnterAndMove, Move, MoveHoldingLeft, Rest, PressLeft, ReleaseLeft, Leave };

// sendEvent delivers at once, so the flags can be read as soon as this returns. The real cursor
// takes no part.
void Apply(CMyButton& button, Step step) {
    const QPointF local(kInside);
    const QPointF global(button.mapToGlobal(kInside));
    switch (step) {
    case Step::EnterAndMove: {
        QEnterEvent enter(local, local, global);
        QCoreApplication::sendEvent(&button, &enter);
        [[fallthrough]];
    }
    case Step::Move: {
        // A move has no button of its own, hence the first NoButton; the second says which buttons
        // are held, and it alone differs in MoveHoldingLeft.
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &move);
        break;
    }
    case Step::MoveHoldingLeft: {
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &move);
        break;
    }
    // Runs the event loop until the notice has arrived, and passes at once if none is pending. On
    // a timeout it returns from Apply only, which is why callers go through APPLY.
    case Step::Rest: QTRY_VERIFY(!button.IsHoverPending()); break;
    case Step::PressLeft: {
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &press);
        break;
    }
    case Step::ReleaseLeft: {
        // The button being released no longer counts as held, unlike in the press, where it
        // appears in both places.
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &release);
        break;
    }
    case Step::Leave: {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
        break;
    }
    }
}

// Brings both sides of a comparison to one format with full alpha, so that pixel values can be
// compared directly.
QImage Rgb(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_RGB32); }

// The grabbed button must be the bitmap stretched over its whole size: the
// bitmap's right border lands in the button's last column and its first
// columns in the button's first columns.
void CheckDrawn(CMyButton& button, unsigned expectedId) {
    // Grabbing makes the button paint, so the id is read after a paint in its present state.
    const QImage shot = Rgb(button.grab());
    QCOMPARE(button.CurrentBitmap(), expectedId);
    const QImage bitmap = Rgb(LoadSkinBitmap(expectedId));
    QCOMPARE(shot.size(), button.size());
    for (int y = 0; y < shot.height(); ++y) {
        QCOMPARE(shot.pixel(0, y), bitmap.pixel(0, y));
        QCOMPARE(shot.pixel(2, y), bitmap.pixel(2, y));
        // With a 47 pixel bitmap on a 48 pixel button, column 47 of the shot must equal column 46
        // of the bitmap. Rows are compared one to one, so the button must be as high as the
        // bitmap.
        QCOMPARE(shot.pixel(shot.width() - 1, y), bitmap.pixel(bitmap.width() - 1, y));
    }
}

}  // namespace

// The helpers report through QCOMPARE; stop the test at their first failure.
#define APPLY(button, step)                     \
    do {                                        \
        Apply(button, step);                    \
        if (QTest::currentTestFailed()) return; \
    } while (false)
// A macro because its return has to leave the test itself; the do-while makes it one statement
// that can follow an if without braces.
#define CHECK_DRAWN(button, id)                 \
    do {                                        \
        CheckDrawn(button, id);                 \
        if (QTest::currentTestFailed()) return; \
    } while (false)

class MyButtonTest : public QObject {
    Q_OBJECT

private slots:
    void aPassOfTheMouse() {
        QWidget parent;
        parent.resize(100, 40);
        CMyButton button(IDB_CLOSE_NORMAL, IDB_CLOSE_HOVER, IDB_CLOSE_PRESSED, &parent);
        QVERIFY(button.Create(&parent, QRect(10, 0, 48, 18), 57665));
        button.show();
        parent.show();
        QSignalSpy commands(&button, &CMyButton::Command);
        CHECK_DRAWN(button, IDB_CLOSE_NORMAL);

        // Each step with the flags it leaves and, where the step repaints,
        // the bitmap then on show.
        const struct {
            // The flags choose the bitmap: hover alone gives the hover one, both give the pressed
            // one, neither gives the normal one. A rest after a free move clears tracking, but
            // with the left button held it stays set, and so the pressed bitmap appears.
            Step step;
            bool tracking, hover;
            unsigned drawn;  // 0: no repaint of its own
        } pass[] = {
            {Step::EnterAndMove, true, false, 0},
            {Step::Rest, false, true, IDB_CLOSE_HOVER},
            {Step::Move, true, true, 0},
            {Step::Rest, false, true, IDB_CLOSE_HOVER},
            {Step::PressLeft, false, true, IDB_CLOSE_HOVER},
            {Step::MoveHoldingLeft, true, true, 0},
            {Step::Rest, true, true, IDB_CLOSE_PRESSED},
            {Step::ReleaseLeft, true, true, IDB_CLOSE_PRESSED},
            {Step::Leave, false, false, IDB_CLOSE_NORMAL},
        };
        int index = 0;
        for (const auto& row : pass) {
            APPLY(button, row.step);
            const QByteArray where = "step " + QByteArray::number(++index);
            QVERIFY2(button.IsTracking() == row.tracking, where);
            QVERIFY2(button.IsHover() == row.hover, where);
            // Rows with 0 are not grabbed, because the grab would itself paint a state that the
            // step did not repaint.
            if (row.drawn) CHECK_DRAWN(button, row.drawn);
        }
        // The whole pass holds one press and one release, so one command is due, with the button's
        // id as its argument.
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.first().first().toInt(), 57665);
    }

    void aRepaintBetweenMoveAndRestShowsPressed() {
        CMyButton button(IDB_MINIMIZE_NORMAL, IDB_MINIMIZE_HOVER, IDB_MINIMIZE_PRESSED);
        button.resize(30, 18);
        APPLY(button, Step::EnterAndMove);
        APPLY(button, Step::Rest);
        CHECK_DRAWN(button, IDB_MINIMIZE_HOVER);
        // Tracking is set again while hover is still on, the same pair of flags as a held button,
        // so a paint now picks the pressed bitmap.
        APPLY(button, Step::Move);
        CHECK_DRAWN(button, IDB_MINIMIZE_PRESSED);
        APPLY(button, Step::Rest);
        CHECK_DRAWN(button, IDB_MINIMIZE_HOVER);
    }

    void hoverNoticeComesOncePerRequest() {
        CMyButton button(IDB_CLOSE_NORMAL, IDB_CLOSE_HOVER, IDB_CLOSE_PRESSED);
        button.resize(48, 18);
        APPLY(button, Step::EnterAndMove);
        QVERIFY(button.IsHoverPending());
        APPLY(button, Step::Move);
        APPLY(button, Step::Rest);
        QVERIFY(button.IsHover());
        // One notice per request: no second hover until the next move.
        APPLY(button, Step::Leave);
        // Lets the event loop run, so that a stray second notice would have time to arrive.
        QTest::qWait(20);
        QVERIFY(!button.IsHover());
        QVERIFY(!button.IsHoverPending());
    }

    void leaveWithoutARequestChangesNothing() {
        CMyButton button(IDB_CLOSE_NORMAL, IDB_CLOSE_HOVER, IDB_CLOSE_PRESSED);
        button.resize(48, 18);
        APPLY(button, Step::EnterAndMove);
        APPLY(button, Step::Rest);
        APPLY(button, Step::Leave);
        QVERIFY(!button.IsHover());
        // The leave notice was used up; a second leave finds nothing asked for.
        APPLY(button, Step::Leave);
        QVERIFY(!button.IsTracking());
        QVERIFY(!button.IsHover());
    }

    void focusAndDisabledStateDoNotChangeTheBitmap() {
        QWidget parent;
        CMyButton button(IDB_CLOSE_NORMAL, IDB_CLOSE_HOVER, IDB_CLOSE_PRESSED, &parent);
        button.Create(&parent, QRect(0, 0, 48, 18), 57665);
        button.show();
        parent.show();
        CHECK_DRAWN(button, IDB_CLOSE_NORMAL);
        button.setFocus();
        CHECK_DRAWN(button, IDB_CLOSE_NORMAL);
        APPLY(button, Step::EnterAndMove);
        APPLY(button, Step::Rest);
        // Disabled while hovering, to show that the flags still choose the bitmap.
        button.setEnabled(false);
        CHECK_DRAWN(button, IDB_CLOSE_HOVER);
    }

    void bitmapsThatDoNotExistDrawNothing() {
        CMyButton button(1, 2, 3);
        // Without a parent Create reports failure, but the object can still be sized and painted.
        QVERIFY(!button.Create(nullptr, QRect(0, 0, 48, 18), 1));
        button.resize(48, 18);
        button.grab();
        QCOMPARE(button.CurrentBitmap(), 1u);
    }

    void onlyTheLowSixteenBitsOfAnIdCount() {
        CMyButton button(0x10000 | IDB_CLOSE_NORMAL, IDB_CLOSE_HOVER, IDB_CLOSE_PRESSED);
        // This is the bitmap's own width, so nothing is stretched here.
        button.resize(47, 18);
        CHECK_DRAWN(button, IDB_CLOSE_NORMAL);
    }
};

QTEST_MAIN(MyButtonTest)
#include "my_button_test.moc"
