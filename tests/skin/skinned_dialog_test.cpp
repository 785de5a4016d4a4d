// The skinned frame through a small dialog built the way the main dialog
// builds itself: placed at (0, 0) as 600 x 430, labels, frame, fade-in.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <vector>

#include "skin/my_button.h"
#include "skin/skin_resources.h"
#include "skin/skinned_dialog.h"
#include "skin/widget_wnd.h"
#include "viewer/viewer_controller.h"
#include "kestrum.h"

namespace {

// The frame with the window controller behind it, and no pages: what
// the frame sends reaches the controller as the main dialog's does.
class CTestDialog : public CSkinnedDialog {
public:
    // Order matters: the size is set first because SetUpFrame widens it, the children are placed
    // from the widened size, and the controller starts last, when the labels and tabs exist.
    CTestDialog() {
        setWindowTitle(QStringLiteral("无标题文档 - Zelvic"));
        setGeometry(0, 0, 600, 430);
        SetUpFrame();
        // Read after SetUpFrame, so w is 601 and not 600; the title, for example, becomes 601 -
        // 150 = 451 wide.
        const int w = width(), h = height();
        m_title = new QLabel(QStringLiteral("无标题文档 - Zelvic"), this);
        m_title->setGeometry(50, 10, w - 150, 20);
        // Besides filling the window, the tabs give it a child that can take the keyboard focus,
        // which neither the labels nor the frame's buttons do.
        auto* tabs = new QTabWidget(this);
        for (const char16_t* caption : {u"首页", u"DOS 头", u"PE 头", u"区段表", u"导入表", u"导出表"})
            tabs->addTab(new QWidget, QString::fromUtf16(caption));
        tabs->setGeometry(10, 50, w - 20, h - 100);
        m_summary = new QLabel(QStringLiteral("请打开您想要查看的文件!"), this);
        m_summary->setGeometry(10, h - 45, w - 20, 35);
        m_summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        MakeSkinLabel(m_title);
        MakeSkinLabel(m_summary);
        m_controller.OnInitDialog();
        documentCloses = 0;  // the start-up's title
    }

    // Public, so that a test can send ticks by hand and look at the state between two of them.
    void OnTimer(int id) override { m_controller.OnTimer(id); }
    // The controller's counter, not the opacity on the widget. During a fade the two differ by a
    // step: after 51 fade-in ticks this is 255 while the widget is still at 250.
    unsigned Alpha() const { return m_controller.Alpha(); }
    bool IsFadingIn() const { return m_controller.IsFadingIn(); }
    bool IsFadingOut() const { return m_controller.IsFadingOut(); }
    // Ends the fade-in without waiting for the timer.
    void FinishFadeIn() {
        while (IsFadingIn()) OnTimer(FADE_IN_TIMER);
    }
    CMyButton* CloseButton() const { return m_pCloseButton; }
    CMyButton* MinimizeButton() const { return m_pMinimizeButton; }
    QLabel* Title() const { return m_title; }

    // The commands the frame sent, but for the system commands.
    std::vector<int> commands;
    int abouts = 0;
    int documentCloses = 0;  // every close of the document rewrites the title

    // IWindowView, as a frame without pages.
    void InsertTab(int, const CString&) override {}
    int GetCurSel() const override { return 0; }
    // With no page to return, the controller has to manage with null here.
    IPageWindow* CreatePage(int, unsigned) override { return nullptr; }
    void ShowPage(int, bool) override {}
    void SetTitleTexts(const TitleTexts&) override { ++documentCloses; }
    // Answers as if the user had cancelled the choice, so no dialog can block a test.
    bool ChooseFile(const CString&, CString&) override { return false; }
    void ShowMessage(const CString&) override {}
    void ShowAbout() override { ++abouts; }
    void CopyText(const CString&) override {}

protected:
    // Every command goes on to the controller, but only those that are not system commands are
    // recorded. Tests can thus tell the two kinds apart by looking at the list.
    void OnFrameCommand(int id) override {
        if (!CViewerController::IsSysCommand(id)) commands.push_back(id);
        m_controller.OnCommand(id, false);
    }
    // Hands the decision to the controller, which ignores the request during the fade-in and
    // otherwise starts the fade-out. The window does not close here.
    void OnCloseRequest() override { m_controller.OnClose(); }

private:
    QLabel* m_title = nullptr;
    QLabel* m_summary = nullptr;
    // Declared last, so it is built after the counters its callbacks write and destroyed before
    // them.
    CViewerController m_controller{*this};
};

// The offscreen platform has neither window opacity nor masks and says so
// at every fade step; the values still reach the widget.
QtMessageHandler g_previousHandler = nullptr;
// Drops messages by their opening words and passes the others on, so real warnings still show. It
// calls g_previousHandler unchecked, so that must be set before such a message arrives.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    g_previousHandler(type, context, message);
}

// Turns the 0 to 1 opacity back into the controller's 0 to 255 scale. Rounding matters, since a 5
// that comes back as 4.999 would otherwise be cut to 4.
unsigned Opacity(const QWidget& widget) { return unsigned(qRound(widget.windowOpacity() * 255)); }

// Finds an item by the command id in its data. Separators are skipped because their empty data
// would read as id 0. Returns null if there is no such item, and callers use the result unchecked.
QAction* MenuAction(QMenu* menu, int id) {
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().toInt() == id) return action;
    return nullptr;
}

// Takes the global point separately, because once a drag has moved the window, the local point no
// longer leads to the same place on the screen.
void SendMouseMove(QWidget* widget, QPoint local, QPoint global, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// How the window can be asked to close.
enum class CloseWay { CloseRequest, ExitCommand, SystemMenuClose, CloseButton };

// All four ways should end in the same controller decision, which lets one test run over each of
// them. The click lands in the middle of the 48 x 18 close button.
void RequestClose(CTestDialog& dialog, CloseWay way) {
    switch (way) {
    case CloseWay::CloseRequest: dialog.close(); break;
    case CloseWay::ExitCommand: dialog.SendCommand(ID_APP_EXIT); break;
    case CloseWay::SystemMenuClose: dialog.SendCommand(CSkinnedDialog::SC_CLOSE); break;
    case CloseWay::CloseButton: QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton, {}, QPoint(24, 9)); break;
    }
}

}  // namespace

// Lets QVariant carry the enum, which addColumn and QFETCH need. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(CloseWay)

class SkinnedDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots, so the filter is in place when the first fade begins.
    void initTestCase() { g_previousHandler = qInstallMessageHandler(QuietHandler); }

    void frameIsFramelessClippedAndOnePixelWider() {
        CTestDialog dialog;
        QCOMPARE(dialog.geometry(), QRect(0, 0, 601, 430));
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        // The mask equals the full widened rectangle, so the added column is not clipped away.
        QCOMPARE(dialog.mask(), QRegion(dialog.rect()));
    }

    void clientOnlyClipsAChildWidgetToItself() {
        QWidget top;
        top.setGeometry(100, 50, 200, 120);
        auto* child = new QWidget(&top);
        child->setGeometry(20, 30, 80, 40);
        top.show();
        CWidgetWnd window(child);
        QVERIFY(window.HasWindow());
        // Asked from Qt and not computed from 100 + 20 and 50 + 30, since the window system may
        // place the top window elsewhere.
        const QPoint origin = child->mapToGlobal(QPoint(0, 0));
        // CRect holds edges, with right and bottom one past the last pixel, so the far corner is
        // the origin plus the size.
        QVERIFY(window.GetWindowRect() == (CRect{origin.x(), origin.y(), origin.x() + 80, origin.y() + 40}));
        QVERIFY(window.GetClientRect() == (CRect{0, 0, 80, 40}));
        ks_ShowClientOnly(&window, 1);
        QCOMPARE(child->mask(), QRegion(child->rect()));
    }

    void regionMovesIntoClientCoordinatesAndAnEmptyOneIsRefused() {
        QWidget widget;
        widget.resize(100, 60);
        CWidgetWnd window(&widget);
        QVERIFY(window.SetWindowRegion(CRect{10, 5, 50, 25}, false));
        // The edges 10, 5, 50, 25 become a region at (10, 5) of 40 x 20, because QRegion takes a
        // width and a height.
        QCOMPARE(widget.mask(), QRegion(10, 5, 40, 20));
        // Qt would read an empty mask as none at all, the whole widget.
        QVERIFY(!window.SetWindowRegion(CRect{10, 5, 10, 25}, false));
        // The refused call must leave the earlier mask as it was.
        QCOMPARE(widget.mask(), QRegion(10, 5, 40, 20));
    }

    void aWidgetThatIsGoneIsLeftAlone() {
        auto* widget = new QWidget;
        CWidgetWnd window(widget);
        // Deleted behind the wrapper's back: it has to notice this by itself, as nobody tells it.
        delete widget;
        QVERIFY(!window.HasWindow());
        // There is no result to compare; getting past this call without a crash is the check.
        ks_ShowClientOnly(&window, 1);
    }

    void buttonsStandInTheTopRightCorner() {
        CTestDialog dialog;
        dialog.show();
        const int cw = dialog.width();
        // With a width of 601 the close button covers columns 550 to 597 and the minimise button
        // 517 to 546, which leaves three free columns beside each.
        QCOMPARE(dialog.CloseButton()->geometry(), QRect(cw - 51, 0, 48, 18));
        QCOMPARE(dialog.MinimizeButton()->geometry(), QRect(cw - 84, 0, 30, 18));
        QVERIFY(dialog.CloseButton()->isVisible());
        QVERIFY(dialog.MinimizeButton()->isVisible());
        QCOMPARE(dialog.CloseButton()->GetDlgCtrlID(), ID_APP_EXIT);
        QCOMPARE(dialog.MinimizeButton()->GetDlgCtrlID(), ID_MINIMIZE_BUTTON);
    }

    void sizeIsFixedAndNotMaximisable() {
        CTestDialog dialog;
        QCOMPARE(dialog.minimumSize(), QSize(601, 430));
        QCOMPARE(dialog.maximumSize(), QSize(601, 430));
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        dialog.show();
        // Equal minimum and maximum sizes must hold even against a direct request to maximise.
        dialog.showMaximized();
        QCOMPARE(dialog.size(), QSize(601, 430));
    }

    // The frame's buttons are plain children, never tab stops: Space or
    // Enter cannot reach them, and a click leaves the focus where it was.
    void frameButtonsTakeNoFocus() {
        CTestDialog dialog;
        dialog.show();
        // Only the active window has a focus widget, so without this the checks below would find
        // none.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        for (CMyButton* button : {dialog.CloseButton(), dialog.MinimizeButton()}) {
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QVERIFY(!button->hasFocus());
        }
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first);
        QVERIFY(!qobject_cast<CMyButton*>(first));
        // A whole round of Tab never lands on a button.
        QWidget* focus = first;
        // Twenty presses are more than the dialog has focus stops, so the round is complete. Each
        // key goes to the widget that has the focus at that moment, as keyClick does not look for
        // it.
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY(!qobject_cast<CMyButton*>(focus));
        }
        // The focus is checked between press and release, because a click would take it on the
        // press and the release minimises the window.
        QTest::mousePress(dialog.MinimizeButton(), Qt::LeftButton, {}, QPoint(15, 9));
        QCOMPARE(QApplication::focusWidget(), focus);
        QTest::mouseRelease(dialog.MinimizeButton(), Qt::LeftButton, {}, QPoint(15, 9));
    }

    void frameButtonsCarryNames() {
        CTestDialog dialog;
        const struct {
            CMyButton* button;
            const char16_t* name;
        } buttons[] = {{dialog.CloseButton(), u"关闭"}, {dialog.MinimizeButton(), u"最小化"}};
        for (const auto& b : buttons) {
            // Qt keeps ownership of this interface, so it is not deleted here.
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(b.button);
            QVERIFY(access);
            QCOMPARE(access->text(QAccessible::Name), QString::fromUtf16(b.name));
            // The buttons draw themselves, so a screen reader knows them as buttons only through
            // this role and the name.
            QCOMPARE(access->role(), QAccessible::Button);
        }
    }

    void fadeInStepsByFiveAndEndsOnTheFiftySecondTick() {
        CTestDialog dialog;
        QCOMPARE(dialog.Alpha(), 0u);
        QCOMPARE(Opacity(dialog), 0u);
        QVERIFY(dialog.IsFadingIn());
        // A tick first applies the counter and then adds 5. Tick 1 applies 0 and leaves 5; tick 51
        // applies 250 and leaves 255, so full opacity takes one more tick.
        for (unsigned tick = 1; tick <= 51; ++tick) {
            dialog.OnTimer(FADE_IN_TIMER);
            QCOMPARE(Opacity(dialog), 5 * (tick - 1));
            QVERIFY(dialog.IsFadingIn());
        }
        QCOMPARE(dialog.Alpha(), 255u);
        dialog.OnTimer(FADE_IN_TIMER);
        QCOMPARE(Opacity(dialog), 255u);
        // The last tick applies 255 without adding to it, so the counter never passes the top of
        // its range.
        QCOMPARE(dialog.Alpha(), 255u);
        QVERIFY(!dialog.IsFadingIn());
    }

    void fadeOutStepsDownAndEndsTheDialog() {
        CTestDialog dialog;
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        dialog.FinishFadeIn();
        // close() returns false because the event is refused; the window stays until the fade-out
        // has run.
        QVERIFY(!dialog.close());
        QVERIFY(dialog.IsFadingOut());
        // The document is closed when the fade starts, not when the window goes.
        QCOMPARE(dialog.documentCloses, 1);
        for (unsigned tick = 1; tick <= 51; ++tick) {
            dialog.OnTimer(FADE_OUT_TIMER);
            // Mirrors the fade-in: tick 1 still applies 255 and tick 51 applies 5, after which the
            // counter stands at 0.
            QCOMPARE(Opacity(dialog), 255 - 5 * (tick - 1));
            QVERIFY(dialog.isVisible());
        }
        QCOMPARE(dialog.Alpha(), 0u);
        // A counter of 0 alone does not end the dialog; the next tick finds it and does.
        QCOMPARE(finished.count(), 0);
        dialog.OnTimer(FADE_OUT_TIMER);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.IsFadingOut());
        QCOMPARE(Opacity(dialog), 5u);  // 0 itself is never applied
        QCOMPARE(finished.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void timersFadeInThenOutAndEndTheModalRun() {
        CTestDialog dialog;
        dialog.show();
        // Waits in the event loop, so here the real timers do the ticking. The limit is generous
        // because a slow machine stretches all 52 ticks.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.IsFadingIn(), 10000);
        QCOMPARE(Opacity(dialog), 255u);
        // Queued with no delay, the close runs once exec() has entered its event loop.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); });
        // Returns only when the fade-out's own timer has ended the dialog, so a fade that stalled
        // would hang here.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(dialog.documentCloses, 1);
        QVERIFY(!dialog.isVisible());
    }

    void closeDuringFadeInIsIgnoredAndTheNextHonoured_data() {
        QTest::addColumn<CloseWay>("way");
        QTest::newRow("close request") << CloseWay::CloseRequest;
        QTest::newRow("exit command") << CloseWay::ExitCommand;
        QTest::newRow("system menu close") << CloseWay::SystemMenuClose;
        QTest::newRow("close button") << CloseWay::CloseButton;
    }
    void closeDuringFadeInIsIgnoredAndTheNextHonoured() {
        QFETCH(CloseWay, way);
        CTestDialog dialog;
        dialog.show();
        // One tick puts the fade on its way: it applies 0 and leaves the counter at 5, so a
        // request that disturbed either value would show.
        dialog.OnTimer(FADE_IN_TIMER);
        const unsigned alpha = dialog.Alpha();
        RequestClose(dialog, way);
        QCOMPARE(dialog.documentCloses, 0);
        QCOMPARE(dialog.Alpha(), alpha);
        QCOMPARE(Opacity(dialog), 0u);
        QVERIFY(dialog.IsFadingIn());
        QVERIFY(!dialog.IsFadingOut());
        QVERIFY(dialog.isVisible());
        dialog.OnTimer(FADE_IN_TIMER);
        QCOMPARE(Opacity(dialog), 5u);  // the fade-in runs on as if nothing came

        dialog.FinishFadeIn();
        // The same request made again now counts, so the refusal depended on the fade-in and not
        // on the way of asking.
        RequestClose(dialog, way);
        // Exactly one: the refused request was dropped and not kept for later.
        QCOMPARE(dialog.documentCloses, 1);
        QVERIFY(dialog.IsFadingOut());
        QVERIFY(dialog.isVisible());
    }

    void exitCommandReachesTheDialogFirst() {
        // Never shown, since commands and fades work on the controller's state and need no visible
        // window.
        CTestDialog dialog;
        dialog.FinishFadeIn();
        dialog.SendCommand(ID_APP_EXIT);
        // The hook saw the command once, before the controller turned it into a fade-out.
        QCOMPARE(dialog.commands, std::vector<int>{ID_APP_EXIT});
        QVERIFY(dialog.IsFadingOut());
        dialog.SendCommand(32780);  // any other unhandled command does nothing more
        QCOMPARE(dialog.commands.back(), 32780);
        QCOMPARE(dialog.documentCloses, 1);
    }

    void secondCloseDuringFadeOutChangesNothing() {
        CTestDialog dialog;
        dialog.show();
        dialog.FinishFadeIn();
        dialog.close();
        dialog.close();  // before the first tick, while the opacity still reads 255
        QCOMPARE(dialog.documentCloses, 1);
        // Ten ticks bring the counter from 255 to 205, far enough that a close which restarted the
        // fade would change it.
        for (int tick = 0; tick < 10; ++tick) dialog.OnTimer(FADE_OUT_TIMER);
        const unsigned alpha = dialog.Alpha();
        dialog.close();
        QCOMPARE(dialog.Alpha(), alpha);
        QCOMPARE(dialog.documentCloses, 1);
        QVERIFY(dialog.IsFadingOut());
        QVERIFY(dialog.isVisible());
    }

    // The band starts right of column 50 and ends with row 39. The rows sit on both sides of the
    // left edge, where 50 is out and 51 is in, and on the last row that still counts.
    void dragBandEdges_data() {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<bool>("moves");
        QTest::newRow("in the band") << QPoint(60, 20) << true;
        QTest::newRow("below the band") << QPoint(60, 45) << false;
        QTest::newRow("left of the band") << QPoint(40, 20) << false;
        QTest::newRow("last row of the band") << QPoint(300, 39) << true;
        QTest::newRow("just right of the logo side") << QPoint(51, 5) << true;
        QTest::newRow("on the left edge of the band") << QPoint(50, 5) << false;
    }
    void dragBandEdges() {
        QFETCH(QPoint, press);
        QFETCH(bool, moves);
        CTestDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Read back and not taken as (0, 0), since the window system may have moved the window.
        const QPoint start = dialog.pos();
        QTest::mousePress(&dialog, Qt::LeftButton, {}, press);
        // Worked out before the drag; afterwards the window has moved and the same local point
        // would map elsewhere.
        const QPoint global = dialog.mapToGlobal(press);
        SendMouseMove(&dialog, press + QPoint(30, 40), global + QPoint(30, 40), Qt::LeftButton);
        QCOMPARE(dialog.pos(), moves ? start + QPoint(30, 40) : start);
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, press + QPoint(30, 40));
        // With the button up, a further move must leave the window alone, which shows that the
        // release ended the drag.
        SendMouseMove(&dialog, press, global + QPoint(70, 70), Qt::NoButton);
        QCOMPARE(dialog.pos(), moves ? start + QPoint(30, 40) : start);
        // A left press in the band is for dragging and must not open the menu as well.
        QVERIFY(!dialog.GetSystemMenu()->isVisible());
    }

    // The logo covers 24 x 24 pixels from (10, 10), so column 33 is its last and 34 lies beside
    // it. For the right button the band ends between rows 39 and 40. The last two points fall
    // inside the close and the minimise button.
    void systemMenuOpensFromTheLogoAndTheBand_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("opens");
        QTest::newRow("left on the logo") << Qt::LeftButton << QPoint(20, 20) << true;
        QTest::newRow("left on the logo's corner") << Qt::LeftButton << QPoint(33, 11) << true;
        QTest::newRow("left beside the logo") << Qt::LeftButton << QPoint(34, 20) << false;
        QTest::newRow("right in the band") << Qt::RightButton << QPoint(300, 39) << true;
        QTest::newRow("right below the band") << Qt::RightButton << QPoint(300, 40) << false;
        // The buttons stand in the band, but are not part of it.
        QTest::newRow("right on the close button") << Qt::RightButton << QPoint(601 - 27, 9) << false;
        QTest::newRow("right on the minimise button") << Qt::RightButton << QPoint(601 - 69, 9) << false;
    }
    void systemMenuOpensFromTheLogoAndTheBand() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, at);
        QFETCH(bool, opens);
        CTestDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Clicked where a user clicks: on the child that stands there.
        QWidget* target = dialog.childAt(at);
        // childAt gives null where no child stands, and the click then belongs to the dialog
        // itself.
        if (!target) target = &dialog;
        // The point is given in the dialog's coordinates, so it is converted to those of the child
        // that gets the click.
        QTest::mouseClick(target, button, {}, target->mapFrom(&dialog, at));
        QCOMPARE(dialog.GetSystemMenu()->isVisible(), opens);
        // Closes the popup so that it does not stay open after the test; where none opened this
        // does nothing.
        dialog.GetSystemMenu()->hide();
    }

    void systemMenuHasTheUsualItemsAndStates() {
        CTestDialog dialog;
        dialog.show();
        dialog.ShowSystemMenuPopup();
        QMenu* menu = dialog.GetSystemMenu();
        QVERIFY(menu->isVisible());
        const struct {
            int id;
            const char16_t* text;
            bool enabled;
        } expected[] = {
            {CSkinnedDialog::SC_RESTORE, u"还原(&R)", false},     {CSkinnedDialog::SC_MOVE, u"移动(&M)", true},
            {CSkinnedDialog::SC_SIZE, u"大小(&S)", false},        {CSkinnedDialog::SC_MINIMIZE, u"最小化(&N)", true},
            {CSkinnedDialog::SC_MAXIMIZE, u"最大化(&X)", false},  {CSkinnedDialog::SC_CLOSE, u"关闭(&C)\tAlt+F4", true},
            {0, nullptr, true},  // separator
            {IDM_SYSMENU_ABOUT, u"关于 Zelvic(&A)...", true},
        };
        const QList<QAction*> actions = menu->actions();
        // Checked before the loop, which uses the menu's length to index the expected table.
        QCOMPARE(actions.size(), qsizetype(std::size(expected)));
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const auto& item = expected[i];
            // A null text marks the separator, whose id and enabled state are not compared.
            if (!item.text) {
                QVERIFY(actions[i]->isSeparator());
                continue;
            }
            QCOMPARE(actions[i]->data().toInt(), item.id);
            QCOMPARE(actions[i]->text(), QString::fromUtf16(item.text));
            QCOMPARE(actions[i]->isEnabled(), item.enabled);
        }
        menu->hide();
    }

    void popupAboutMinimiseAndCloseAct() {
        CTestDialog dialog;
        dialog.show();
        dialog.FinishFadeIn();
        QMenu* menu = dialog.GetSystemMenu();

        // Actions are triggered without opening the popup, so what is tested is the command behind
        // each item.
        MenuAction(menu, IDM_SYSMENU_ABOUT)->trigger();
        QCOMPARE(dialog.abouts, 1);

        MenuAction(menu, CSkinnedDialog::SC_CLOSE)->trigger();
        QCOMPARE(dialog.documentCloses, 1);
        QVERIFY(dialog.IsFadingOut());

        // Minimising still works while the window is fading out.
        MenuAction(menu, CSkinnedDialog::SC_MINIMIZE)->trigger();
        QVERIFY(dialog.isMinimized());
        // The item states follow the window: once minimised it can be restored but not minimised
        // again, the reverse of the normal state.
        dialog.ShowSystemMenuPopup();
        QVERIFY(MenuAction(menu, CSkinnedDialog::SC_RESTORE)->isEnabled());
        QVERIFY(!MenuAction(menu, CSkinnedDialog::SC_MINIMIZE)->isEnabled());
        menu->hide();
        QVERIFY(dialog.commands.empty());
    }

    void popupMoveMaximiseRestoreAndSizeDoNothing() {
        CTestDialog dialog;
        dialog.show();
        dialog.FinishFadeIn();
        const QRect before = dialog.geometry();
        MenuAction(dialog.GetSystemMenu(), CSkinnedDialog::SC_MOVE)->trigger();
        // Sent as commands because most of these items are disabled, and a disabled action ignores
        // trigger().
        for (int id : {CSkinnedDialog::SC_MAXIMIZE, CSkinnedDialog::SC_RESTORE, CSkinnedDialog::SC_SIZE,
                       CSkinnedDialog::SC_HOTKEY})
            dialog.SendCommand(id);
        // Compares position and size together, so neither a move nor a resize slips through.
        QCOMPARE(dialog.geometry(), before);
        QCOMPARE(dialog.windowState(), Qt::WindowNoState);
        QCOMPARE(dialog.abouts, 0);
        QCOMPARE(dialog.documentCloses, 0);
        QVERIFY(!dialog.IsFadingOut());
        QVERIFY(dialog.commands.empty());  // the frame keeps these to itself
    }

    void minimiseButtonMinimises() {
        CTestDialog dialog;
        dialog.show();
        QTest::mouseClick(dialog.MinimizeButton(), Qt::LeftButton, {}, QPoint(15, 9));
        QVERIFY(dialog.isMinimized());
        // The minimise command is not recorded, unlike the close button's exit command, which is.
        QVERIFY(dialog.commands.empty());
    }

    void paintShowsBackgroundLogoButtonsAndWhiteLabels() {
        CTestDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QImage shot = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Given a path in this variable, the test also saves its picture there for a look by eye;
        // unset, it writes nothing.
        const QByteArray out = qgetenv("SKIN_SCREENSHOT");
        if (!out.isEmpty()) shot.save(QString::fromLocal8Bit(out));

        const QImage background = LoadSkinBitmap(IDB_BACKGROUND).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(background.size(), QSize(757, 467));
        // Points where nothing covers the background: window corners, the gap above the tabs, and
        // the pixels just off two corners of the logo. Equal coordinates on both sides show that
        // the larger bitmap is cut to the window and not scaled.
        for (QPoint at : {QPoint(0, 0), QPoint(5, 45), QPoint(300, 44), QPoint(600, 429), QPoint(9, 9), QPoint(34, 34)})
            QCOMPARE(shot.pixel(at), background.pixel(at));

        const QImage icon = LoadSkinIconImage(32);
        // The icon's block from (3, 3) stands at (10, 10). Its alpha is forced to full because the
        // shot, in RGB32, has no transparency.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) QCOMPARE(shot.pixel(10 + x, 10 + y), icon.pixel(3 + x, 3 + y) | 0xFF000000u);

        const QImage closeNormal = LoadSkinBitmap(IDB_CLOSE_NORMAL).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage minimizeNormal = LoadSkinBitmap(IDB_MINIMIZE_NORMAL).toImage().convertToFormat(QImage::Format_RGB32);
        // Column 2 is near the left border, where stretching the bitmap to the button's width has
        // not yet shifted any pixels.
        QCOMPARE(shot.pixel(601 - 51 + 2, 12), closeNormal.pixel(2, 12));
        QCOMPARE(shot.pixel(601 - 84 + 2, 12), minimizeNormal.pixel(2, 12));

        // The title's letters are white, the space around them is the background.
        const QRect title = dialog.Title()->geometry();
        // Only pure white counts, since the edges of smoothed letters mix with the background. The
        // low threshold keeps the check free of the font in use.
        int white = 0;
        for (int y = title.top(); y <= title.bottom(); ++y)
            for (int x = title.left(); x <= title.right(); ++x)
                if (shot.pixel(x, y) == 0xFFFFFFFFu) ++white;
        QVERIFY(white > 20);
        // The label's top right corner lies well beyond the short title, so the background must
        // show through it.
        QCOMPARE(shot.pixel(title.right(), title.top()), background.pixel(title.right(), title.top()));
    }
};

// Creates the QApplication that widgets need before it runs the slots.
QTEST_MAIN(SkinnedDialogTest)
#include "skinned_dialog_test.moc"
