#include <gtest/gtest.h>

#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <memory>
#include <vector>

#include "HostWindowTestSupport.h"
#include "TestApplication.h"
#include "codes/JohabLiteral.h"
#include "host/qt/QtHost.h"
#include "host/qt/ScrollBarBridge.h"
#include "host/qt/SurfaceView.h"
#include "platform/ModalService.h"
#include "platform/Platform.h"

namespace {

TEST_F(HostWindowTest, KeyPressArrivesAsKeyDownThenChar) {
    MakeHost(1);
    RecordingWindow* w = MakeWindow(160, 100);
    SurfaceView* view = View();
    ASSERT_NE(view, nullptr);
    // One click is a press and a release. The key messages name the key, 'A' with or without
    // Shift, while WM_CHAR carries the character it produced, here 'a'.
    QTest::keyClick(view, Qt::Key_A);
    const std::vector<Logged> expected = {
        {WM_KEYDOWN, 'A', 1}, {WM_CHAR, 'a', 1}, {WM_KEYUP, 'A', 0}};
    const std::vector<Logged> keys = w->Keys();
    // At least two entries are required before they are indexed; the exact count comes later, so a
    // surplus message does not hide a wrong beginning.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0], expected[0]);
    EXPECT_EQ(keys[1], expected[1]);
    ASSERT_EQ(keys.size(), 3u);
    // The release is compared by message and key only, because its lParam may hold flags besides
    // the count.
    EXPECT_EQ(keys[2].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(keys[2].wParam, 'A');
}

TEST_F(HostWindowTest, ShiftedKeysReportTheirModifiersAndRepeats) {
    MakeHost(1);
    RecordingWindow* w = MakeWindow(160, 100);
    SurfaceView* view = View();
    ASSERT_NE(view, nullptr);
    // Shift+R as the 2-beolsik automaton needs it: the key 'R', the character 'R'.
    QTest::keyClick(view, 'R', Qt::ShiftModifier);
    // A held key folded into one event with a count gives one WM_CHAR with
    // that repeat count.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true, 3);
    QApplication::sendEvent(view, &held);
    const std::vector<Logged> downs = w->Only(WM_KEYDOWN);
    const std::vector<Logged> chars = w->Only(WM_CHAR);
    // Shift gives no character of its own, so two keys make two WM_CHAR messages.
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].wParam, 'R');
    EXPECT_EQ(chars[1].wParam, 'x');
    EXPECT_EQ(LOWORD(chars[1].lParam), 3);
    ASSERT_FALSE(downs.empty());
    // The list may also hold the key down of Shift and does hold that of 'R', so the held key is
    // looked for at the end.
    EXPECT_EQ(downs.back().wParam, 'X');
    EXPECT_EQ(LOWORD(downs.back().lParam), 3);
    // No key stays down afterwards.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(HostWindowTest, PresentsTheSurfacePixelsAtEachZoom) {
    for (const int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        MakeHost(zoom);
        RecordingWindow* w = MakeWindow(64, 40);
        SurfaceView* view = View();
        ASSERT_NE(view, nullptr);
        HDC dc = GetDC(w->HWindow);
        const RECT black{10, 10, 20, 20};
        FillRect(dc, &black, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(w->HWindow, dc);
        QCoreApplication::processEvents();
        EXPECT_EQ(view->surfaceSize(), QSize(64, 40));
        const QImage shot = view->grab().toImage();
        ASSERT_GE(shot.width(), 64 * zoom);
        ASSERT_GE(shot.height(), 40 * zoom);
        const auto at = [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFFu; };
        // Inside, on the edges and just outside the rectangle, in screen pixels.
        EXPECT_EQ(at(15 * zoom, 15 * zoom), 0x000000u);
        EXPECT_EQ(at(10 * zoom, 10 * zoom), 0x000000u);
        EXPECT_EQ(at(20 * zoom - 1, 20 * zoom - 1), 0x000000u);
        EXPECT_EQ(at(20 * zoom, 20 * zoom), 0xFFFFFFu);
        EXPECT_EQ(at(10 * zoom - 1, 15 * zoom), 0xFFFFFFu);
        EXPECT_EQ(at(2, 2), 0xFFFFFFu);

        // The pixels are held once: at zoom 1 the view paints straight from
        // the surface. A hidden window holds no pixels at all, neither its
        // surface nor an enlarged image; shown again, it paints afresh
        // what its paint draws, and what was drawn while hidden is gone.
        EXPECT_EQ(view->holdsImage(), zoom != 1);
        w->blackInPaint = {black, RECT{30, 10, 40, 20}};
        ShowWindow(w->HWindow, SW_HIDE);
        QCoreApplication::processEvents();
        EXPECT_FALSE(view->holdsImage());
        EXPECT_TRUE(GetWindowSurface(w->HWindow)->Indices().empty());
        EXPECT_TRUE(GetWindowSurface(w->HWindow)->Released());
        dc = GetDC(w->HWindow);
        const RECT hidden{50, 10, 60, 20};
        FillRect(dc, &hidden, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(w->HWindow, dc);
        QCoreApplication::processEvents();
        EXPECT_FALSE(view->holdsImage());
        EXPECT_TRUE(GetWindowSurface(w->HWindow)->Indices().empty());
        ShowWindow(w->HWindow, SW_SHOW);
        PumpMessages(); // as the message loop does
        QCoreApplication::processEvents();
        EXPECT_EQ(GetWindowSurface(w->HWindow)->Indices().size(), 64u * 40u);
        EXPECT_EQ(GetWindowSurface(w->HWindow)->At(15, 15), kBlackPixel);
        const QImage again = view->grab().toImage();
        EXPECT_EQ(again.pixel(15 * zoom, 15 * zoom) & 0xFFFFFFu, 0x000000u);
        EXPECT_EQ(again.pixel(35 * zoom, 15 * zoom) & 0xFFFFFFu, 0x000000u);
        EXPECT_EQ(again.pixel(45 * zoom, 15 * zoom) & 0xFFFFFFu, 0xFFFFFFu);
        EXPECT_EQ(again.pixel(55 * zoom, 15 * zoom) & 0xFFFFFFu, 0xFFFFFFu);
        EXPECT_EQ(view->holdsImage(), zoom != 1);
        w->blackInPaint.clear();

        // A few colours keep the surface indexed; 300 more turn it to 32-bit
        // pixels. Either way each shows as drawn.
        const auto fill = [&](const RECT& r, COLORREF c) {
            HDC dc = GetDC(w->HWindow);
            HBRUSH brush = CreateSolidBrush(c);
            FillRect(dc, &r, brush);
            DeleteObject(brush);
            ReleaseDC(w->HWindow, dc);
        };
        fill(RECT{0, 0, 10, 10}, RGB(0x12, 0x34, 0x56));
        fill(RECT{10, 0, 20, 10}, RGB(0xC0, 0xC0, 0xC0));
        QCoreApplication::processEvents();
        ASSERT_TRUE(GetWindowSurface(w->HWindow)->Indexed());
        QImage colours = view->grab().toImage();
        EXPECT_EQ(colours.pixel(5 * zoom, 5 * zoom) & 0xFFFFFFu, 0x123456u);
        EXPECT_EQ(colours.pixel(15 * zoom, 5 * zoom) & 0xFFFFFFu, 0xC0C0C0u);
        EXPECT_EQ(colours.pixel(25 * zoom, 5 * zoom) & 0xFFFFFFu, 0xFFFFFFu);
        for (int i = 0; i < 300; ++i) {
            fill(RECT{i % 60, 20 + i / 60, i % 60 + 1, 21 + i / 60}, RGB(i & 0xFF, i >> 8, 7));
        }
        QCoreApplication::processEvents();
        ASSERT_FALSE(GetWindowSurface(w->HWindow)->Indexed());
        colours = view->grab().toImage();
        EXPECT_EQ(colours.pixel(5 * zoom, 5 * zoom) & 0xFFFFFFu, 0x123456u);
        EXPECT_EQ(colours.pixel(47 * zoom, 24 * zoom) & 0xFFFFFFu, 0x1F0107u); // colour 287
        TearDown();
    }
}

TEST(SurfaceViewTest, AViewLargerThanItsSurfaceIsWhiteBeyondIt) {
    TestApplication();
    qthost::SurfaceView view;
    // At zoom 2 the 20 x 10 surface fills only 40 x 20 of the 100 x 60 view. The samples therefore
    // sit on both sides of column 40 and row 20, and in the far corner.
    view.setZoom(2);
    view.resize(100, 60);
    // A grey first frame, so a missed fill would show.
    QImage shot(100, 60, QImage::Format_RGB32);
    shot.fill(0x808080u);
    // The buffer is a local that lives until the end of the test, so it is still there when the
    // view is rendered.
    const std::vector<std::uint32_t> surface(20 * 10, 0x00000000u);
    view.present(qthost::PixelView{surface.data(), 20, 10, 20});
    view.render(&shot);
    const auto at = [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFFu; };
    EXPECT_EQ(at(0, 0), 0x000000u);
    EXPECT_EQ(at(39, 19), 0x000000u) << "the last surface pixel, doubled";
    EXPECT_EQ(at(40, 5), 0xFFFFFFu);
    EXPECT_EQ(at(5, 20), 0xFFFFFFu);
    EXPECT_EQ(at(99, 59), 0xFFFFFFu);
}

TEST_F(HostWindowTest, ChildWindowsSitWhereTheProgramPutsThem) {
    MakeHost(2);
    RecordingWindow* w = MakeWindow(200, 100);
    // The global helper is meant here; the fixture's own MakeWindow would hide it. WS_CHILD
    // without WS_VISIBLE makes a window that stays hidden until it is shown.
    auto* child = ::MakeWindow<RecordingWindow>(w, "bar", WS_CHILD);
    child->Attr.X = 10;
    child->Attr.Y = 20;
    child->Attr.W = 50;
    child->Attr.H = 30;
    ASSERT_TRUE(child->Create());
    QCoreApplication::processEvents();
    EXPECT_EQ(host->kindOf(child->HWindow), WindowKind::Child);
    QWidget* widget = host->widgetOf(child->HWindow);
    ASSERT_NE(widget, nullptr);
    // The widget hangs on the parent's surface view, so its position counts from the parent's
    // client area, as child coordinates do in the program.
    EXPECT_EQ(widget->parentWidget(), View());
    // Every number is doubled by the zoom: (10, 20) with 50 x 30 becomes (20, 40) with 100 x 60.
    EXPECT_EQ(widget->geometry(), QRect(20, 40, 100, 60));
    EXPECT_FALSE(widget->isVisible()); // not shown by the program yet
    ShowWindow(child->HWindow, SW_SHOW);
    // Moved after it was created and shown, so the host has to follow later changes and not only
    // the values given to Create().
    MoveWindow(child->HWindow, 0, 0, 40, 10, TRUE);
    HDC dc = GetDC(child->HWindow);
    const RECT all{0, 0, 40, 10};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(child->HWindow, dc);
    QCoreApplication::processEvents();
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->geometry(), QRect(0, 0, 80, 20));
    // The child's pixels show over its parent's.
    const QImage shot = View()->grab().toImage();
    // The child now covers 80 x 20 screen pixels, so (79, 19) is its last pixel. The samples one
    // column to the right and one row below must show the white parent.
    EXPECT_EQ(shot.pixel(79, 19) & 0xFFFFFFu, 0x000000u);
    EXPECT_EQ(shot.pixel(80, 19) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(40, 20) & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(HostWindowTest, CaretShowsInvertedAndBlinks) {
    MakeHost(2);
    RecordingWindow* w = MakeWindow(64, 40);
    SurfaceView* view = View();
    ASSERT_NE(view, nullptr);
    HDC dc = GetDC(w->HWindow);
    // The black strip covers rows 0 to 7. The caret covers rows 4 to 19 and columns 8 and 9, so
    // row 5 samples it on black and row 12 on white.
    const RECT black{0, 0, 64, 8};
    FillRect(dc, &black, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(w->HWindow, dc);
    // A 2 x 16 bar at (8, 4): half on black, half on white.
    ASSERT_TRUE(CreateCaret(w->HWindow, 0, 2, 16));
    SetCaretPos(8, 4);
    ShowCaret(w->HWindow);
    QCoreApplication::processEvents();
    view->caret().setBlinkInterval(0); // lit for the pixel check
    QImage shot = view->grab().toImage();
    // Captures shot by reference, so after the second grab the same helper reads the new picture.
    const auto at = [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFFu; };
    EXPECT_EQ(at(8 * 2, 5 * 2), 0xFFFFFFu);      // black under the caret shows white
    // Column 9 * 2 + 1 = 19 is the last screen column of the caret; the next sample, at 20, is the
    // first one outside.
    EXPECT_EQ(at(9 * 2 + 1, 12 * 2), 0x000000u); // white under it shows black
    EXPECT_EQ(at(10 * 2, 12 * 2), 0xFFFFFFu);    // right of the caret untouched
    EXPECT_EQ(at(7 * 2, 5 * 2), 0x000000u);
    // Hidden: the surface as it is.
    HideCaret(w->HWindow);
    QCoreApplication::processEvents();
    shot = view->grab().toImage();
    // The pixel that showed white under the caret is black again: the inversion exists only on the
    // screen and never changed the surface.
    EXPECT_EQ(at(8 * 2, 5 * 2), 0x000000u);
    EXPECT_EQ(at(9 * 2, 12 * 2), 0xFFFFFFu);
    // Shown again, it blinks: off within a few flash periods, then on again.
    ShowCaret(w->HWindow);
    view->caret().setBlinkInterval(30);
    QCoreApplication::processEvents();
    // A caret shown again has to begin in its lit phase, so that it can be seen at once. The waits
    // then follow one change to dark and one back.
    EXPECT_TRUE(view->caret().lit());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->caret().lit(); }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->caret().lit(); }, 1000));
    DestroyCaret();
    QCoreApplication::processEvents();
    // Asks visible() because lit() is also false in the dark half of a blink and would not prove
    // that the caret is gone.
    EXPECT_FALSE(view->caret().visible());
}

TEST_F(HostWindowTest, ClickAndResizeArriveInSurfacePixels) {
    MakeHost(2);
    RecordingWindow* w = MakeWindow(100, 60);
    SurfaceView* view = View();
    ASSERT_NE(view, nullptr);
    // Odd coordinates show the rounding: 41 / 2 and 21 / 2 go down to 20 and 10, the surface pixel
    // under the pointer.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(41, 21));
    const std::vector<Logged> downs = w->Only(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    // The button's own flag is part of the key state at the moment it goes down, so both bits are
    // set.
    EXPECT_EQ(downs[0].wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(LOWORD(downs[0].lParam), 20);
    EXPECT_EQ(HIWORD(downs[0].lParam), 10);
    ASSERT_EQ(w->Only(WM_LBUTTONUP).size(), 1u);

    w->log.clear();
    // Grown by a difference, so anything else the window contains does not matter. At zoom 2, 40 x
    // 20 screen pixels are 20 x 10 on the surface, and 100 x 60 becomes 120 x 70.
    view->window()->resize(view->window()->size() + QSize(40, 20));
    QCoreApplication::processEvents();
    const std::vector<Logged> sizes = w->Only(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // A resize may be reported in several steps; only the last one has to be the final size.
    EXPECT_EQ(LOWORD(sizes.back().lParam), 120);
    EXPECT_EQ(HIWORD(sizes.back().lParam), 70);
    RECT r{};
    GetClientRect(w->HWindow, &r);
    // The platform's own record has to agree with the message, since a program may ask for the
    // rectangle instead of reading WM_SIZE.
    EXPECT_EQ(r.right - r.left, 120);
    EXPECT_EQ(r.bottom - r.top, 70);
}

TEST_F(HostWindowTest, ScrollBarActionsSendTheCodeThenEndScroll) {
    MakeHost(1);
    RecordingWindow* w = MakeWindow(160, 100, WS_VSCROLL | WS_HSCROLL);
    SetScrollRange(w->HWindow, SB_VERT, 0, 50, FALSE);
    SetScrollPos(w->HWindow, SB_VERT, 10, TRUE);
    SetScrollRange(w->HWindow, SB_HORZ, 0, 0, TRUE);
    QCoreApplication::processEvents();
    qthost::ScrollBarBridge* vbar = host->scrollBarOf(w->HWindow, SB_VERT);
    qthost::ScrollBarBridge* hbar = host->scrollBarOf(w->HWindow, SB_HORZ);
    ASSERT_NE(vbar, nullptr);
    ASSERT_NE(hbar, nullptr);
    EXPECT_FALSE(vbar->bar()->isHidden());
    EXPECT_TRUE(hbar->bar()->isHidden()); // an empty range removes the bar
    EXPECT_EQ(vbar->bar()->value(), 10);
    EXPECT_EQ(vbar->bar()->maximum(), 50);

    w->log.clear();
    vbar->bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    vbar->bar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    // Each action gives a pair: the scroll code, then SB_ENDSCROLL. A program may wait for the
    // second before it finishes its scrolling work, so it follows single steps too.
    const std::vector<Logged> expected = {{WM_VSCROLL, SB_LINEDOWN, MAKELONG(10, 0)},
                                          {WM_VSCROLL, SB_ENDSCROLL, MAKELONG(10, 0)},
                                          {WM_VSCROLL, SB_PAGEUP, MAKELONG(10, 0)},
                                          {WM_VSCROLL, SB_ENDSCROLL, MAKELONG(10, 0)}};
    const std::vector<Logged> got = w->Only(WM_VSCROLL);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Only the codes are compared here; the positions are checked in the thumb cases further
        // down.
        EXPECT_EQ(got[i].wParam, expected[i].wParam) << i;
    }
    // The program did not move the position: the bar stays where it was.
    EXPECT_EQ(vbar->bar()->value(), 10);
    // The program moves it: the bar follows.
    SetScrollPos(w->HWindow, SB_VERT, 12, TRUE);
    QCoreApplication::processEvents();
    EXPECT_EQ(vbar->bar()->value(), 12);

    // Going to either end is a thumb position at that end.
    w->log.clear();
    vbar->bar()->triggerAction(QAbstractSlider::SliderToMaximum);
    vbar->bar()->triggerAction(QAbstractSlider::SliderToMinimum);
    const std::vector<Logged> ends = w->Only(WM_VSCROLL);
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_EQ(ends[0].wParam, SB_THUMBPOSITION);
    // The message uses the 16-bit layout: wParam holds nothing but the code, and the thumb
    // position is in the low word of lParam.
    EXPECT_EQ(LOWORD(ends[0].lParam), 50);
    EXPECT_EQ(ends[1].wParam, SB_ENDSCROLL);
    EXPECT_EQ(ends[2].wParam, SB_THUMBPOSITION);
    EXPECT_EQ(LOWORD(ends[2].lParam), 0);
    EXPECT_EQ(ends[3].wParam, SB_ENDSCROLL);

    // Dragging the thumb: track while dragging, then position and end scroll.
    w->log.clear();
    vbar->bar()->setSliderDown(true);
    // While the slider is down, a new position counts as dragging and gives SB_THUMBTRACK. Letting
    // go gives the final position and then the end of the scroll.
    vbar->bar()->setSliderPosition(30);
    vbar->bar()->setSliderDown(false);
    const std::vector<Logged> drag = w->Only(WM_VSCROLL);
    ASSERT_EQ(drag.size(), 3u);
    EXPECT_EQ(drag[0].wParam, SB_THUMBTRACK);
    EXPECT_EQ(LOWORD(drag[0].lParam), 30);
    EXPECT_EQ(drag[1].wParam, SB_THUMBPOSITION);
    EXPECT_EQ(LOWORD(drag[1].lParam), 30);
    EXPECT_EQ(drag[2].wParam, SB_ENDSCROLL);
    // The recording window did not answer the drag with SetScrollPos(), so the thumb returns from
    // 30 to the program's 12.
    EXPECT_EQ(vbar->bar()->value(), 12);

    // A wheel notch down over the text: a line step per wheel line.
    w->log.clear();
    SurfaceView* view = View();
    ASSERT_NE(view, nullptr);
    // -120 is one notch towards the user. The number of lines comes from the desktop setting: with
    // 3 lines the test expects 6 messages, each line down followed by its own end.
    QWheelEvent wheel(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    const std::vector<Logged> wheeled = w->Only(WM_VSCROLL);
    ASSERT_EQ(wheeled.size(), static_cast<std::size_t>(2 * QApplication::wheelScrollLines()));
    for (std::size_t i = 0; i < wheeled.size(); ++i) {
        EXPECT_EQ(wheeled[i].wParam, i % 2 == 0 ? SB_LINEDOWN : SB_ENDSCROLL) << i;
    }
}

TEST_F(HostWindowTest, FocusMovesWithTheDesktopFocus) {
    MakeHost(1);
    RecordingWindow* w = MakeWindow(160, 100);
    SurfaceView* view = View();
    ASSERT_NE(view, nullptr);
    // The policy is set here so that the view can take the focus whatever its own default is.
    view->setFocusPolicy(Qt::StrongFocus);
    view->window()->activateWindow();
    // Qt gives a widget the focus only in an active window, and activation comes from the desktop
    // with a delay, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view->window()));
    view->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(GetFocus(), w->HWindow);
    EXPECT_FALSE(w->Only(WM_SETFOCUS).empty());
    view->clearFocus();
    QCoreApplication::processEvents();
    // Losing the desktop focus must leave no focused window in the platform, or keys could still
    // be meant for a window the user has left.
    EXPECT_EQ(GetFocus(), HWND{0});
    EXPECT_FALSE(w->Only(WM_KILLFOCUS).empty());
    // The program moving the focus moves the desktop's too.
    SetFocus(w->HWindow);
    QCoreApplication::processEvents();
    // The opposite direction: SetFocus() changes the platform first, and the host carries the
    // change over to Qt.
    EXPECT_TRUE(view->hasFocus());
}

namespace {

// Quits with a code of its own when a posted message or a paint reaches it.
class QuittingWindow : public TWindow {
public:
    // The two ways to quit use different codes, 4 and 5, so the result tells which of them ended
    // the loop.
    QuittingWindow() : TWindow(nullptr, "quits") {
        Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        Attr.W = 80;
        Attr.H = 60;
        MapMessage(WM_USER + 1, &QuittingWindow::Posted);
    }
    void Posted(TMessage&) { PostQuitMessage(4); }
    void Paint(HDC, PAINTSTRUCT&) override {
        // The window is also painted when it first appears. The flag keeps those paints from
        // quitting while the posted message is being tested.
        if (quitOnPaint) {
            PostQuitMessage(5);
        }
    }
    bool quitOnPaint = false;
};

// Runs the host's loop with a watchdog that ends it after a few seconds.
int RunWithWatchdog(QtHost& host) {
    // A local timer, so it is gone when the run ends and cannot stop a later loop.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // No test here quits with -1, so a loop that had to be stopped shows as a wrong result instead
    // of hanging.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(-1); });
    watchdog.start(5000);
    return host.RunMessageLoop();
}

} // namespace

TEST_F(HostWindowTest, MessageLoopRunsUntilTheProgramQuits) {
    MakeHost(1);
    MakeWindow(160, 100);
    ClearQuitRequest();
    // The program asks to quit from inside the loop: the run ends with its code.
    QTimer::singleShot(0, [] { PostQuitMessage(3); });
    EXPECT_EQ(RunWithWatchdog(*host), 3);
    ClearQuitRequest();
}

TEST_F(HostWindowTest, PostedMessagesAndPaintsRunWithoutInput) {
    MakeHost(1);
    QuittingWindow w;
    ASSERT_TRUE(w.Create());
    ClearQuitRequest();
    const HWND hwnd = w.HWindow;
    // Posted from inside the loop by no input at all.
    QTimer::singleShot(0, [hwnd] { PostMessage(hwnd, WM_USER + 1, 0, 0); });
    EXPECT_EQ(RunWithWatchdog(*host), 4);
    ClearQuitRequest();
    // Capturing w by reference works because the timer fires during the run below, while w still
    // exists.
    QTimer::singleShot(0, [&w] {
        w.quitOnPaint = true;
        // Only marks the window as needing paint. The loop itself has to notice this and deliver
        // the paint, with no message or input to wake it.
        InvalidateRect(w.HWindow, nullptr, TRUE);
    });
    EXPECT_EQ(RunWithWatchdog(*host), 5);
    ClearQuitRequest();
}

TEST_F(HostWindowTest, AnIdleLoopHasNoTimerRunning) {
    MakeHost(1);
    MakeWindow(160, 100);
    ClearQuitRequest();
    // Stays -1 if the check never runs, which 0 active timers could not be mistaken for.
    int active = -1;
    // The delay lets the work of starting up finish, so that what is counted is the idle state.
    QTimer::singleShot(50, [this, &active] {
        active = 0;
        // Only timers below the host in the object tree are counted; the watchdog and this single
        // shot have other owners and do not disturb the result.
        for (const QTimer* timer : host->findChildren<QTimer*>()) {
            active += timer->isActive() ? 1 : 0;
        }
        PostQuitMessage(0);
    });
    EXPECT_EQ(RunWithWatchdog(*host), 0);
    EXPECT_EQ(active, 0) << "the host sleeps until the platform has work";
    ClearQuitRequest();
}

TEST_F(HostWindowTest, CaptionsShowKoreanText) {
    MakeHost(1);
    RecordingWindow* w = MakeWindow(160, 100);
    // The program's captions are Johab bytes while Qt's titles are Unicode, so the host has to
    // convert them. The text mixes ASCII with Hangul to cover one-byte and two-byte characters in
    // one string.
    constexpr auto kCaption = Johab("#1 - 편지.TXT");
    SetWindowText(w->HWindow, kCaption.c_str());
    QCoreApplication::processEvents();
    EXPECT_EQ(host->widgetOf(w->HWindow)->windowTitle(), QString::fromUtf8("#1 - 편지.TXT"));
}

TEST_F(HostWindowTest, ClipboardJoinsTheDesktopClipboard) {
    MakeHost(1);
    RecordingWindow* w = MakeWindow(160, 100);
    constexpr auto kLine = Johab("한글 ab");
    // Copied in the program: Korean UTF-8 on the desktop, raw bytes kept.
    const std::string text = std::string(kLine.view()) + "\r\n";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 2));
    ASSERT_NE(block, 0u);
    auto* p = static_cast<char*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), p);
    p[text.size()] = 0;
    p[text.size() + 1] = 0x1A;
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(w->HWindow));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    QClipboard* clipboard = QApplication::clipboard();
    EXPECT_EQ(clipboard->text(), QString::fromUtf8("한글 ab\n"));
    ASSERT_NE(clipboard->mimeData(), nullptr);
    EXPECT_EQ(clipboard->mimeData()->data("application/x-dalmoe-johab").toStdString(), text);
    // Nothing newer on the desktop: the program keeps its own data.
    EXPECT_FALSE(host->FetchDesktopClipboardText().has_value());

    // Copied elsewhere: Johab with CR LF lines, "?" for what has no form,
    // and the paste says how many there were.
    ScriptedModalService modal;
    ScopedModalService scoped{modal};
    clipboard->setText(QString::fromUtf8("가é\n나😀"));
    constexpr auto kGa = Johab("가");
    constexpr auto kNa = Johab("나");
    const std::string expected = std::string(kGa.view()) + "?\r\n" + std::string(kNa.view()) + "?";
    ASSERT_TRUE(OpenClipboard(w->HWindow));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_NE(data, 0u);
    const std::string pasted(static_cast<const char*>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(pasted.substr(0, expected.size()), expected);
    ASSERT_EQ(modal.messageBoxes.size(), 1u);
    EXPECT_NE(modal.messageBoxes[0].text.find("2 characters"), std::string::npos)
        << modal.messageBoxes[0].text;
    EXPECT_EQ(modal.messageBoxes[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
    // Text every character of which has a form pastes without a word.
    modal.Clear();
    clipboard->setText(QString::fromUtf8("가☆①"));
    EXPECT_TRUE(host->FetchDesktopClipboardText().has_value());
    EXPECT_TRUE(modal.messageBoxes.empty());
}

} // namespace
