// The keys the host itself gives a meaning: the Korean keyboard's Hangul key
// (Shift+Space to the program), the Hanja key (nothing), and F10 or a lone
// Alt opening the menu bar; the zoom setting changed while running.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <memory>
#include <vector>

#include "TestApplication.h"
#include "host/qt/QtHost.h"
#include "host/qt/SurfaceView.h"
#include "platform/Platform.h"

namespace {

// Keeps what arrives and passes nothing on to default handling. chars and shiftHeld grow together,
// so shiftHeld[i] tells whether Shift was down when chars[i] came in.
class KeyWindow : public TWindow {
public:
    KeyWindow() : TWindow(nullptr, "Keys") {
        Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 200;
        Attr.H = 100;
        MapMessage(WM_CHAR, &KeyWindow::Char);
        MapMessage(WM_KEYDOWN, &KeyWindow::KeyDown);
    }
    void Char(TMessage& m) {
        chars.push_back(m.WParam);
        // A negative key state means the key is down. It has to be read here, while the character
        // is being handled, because a Shift that the host only simulates is up again by the time
        // the test continues.
        shiftHeld.push_back(GetKeyState(VK_SHIFT) < 0);
    }
    void KeyDown(TMessage& m) { keys.push_back(m.WParam); }
    std::vector<WPARAM> chars;
    std::vector<bool> shiftHeld;
    std::vector<WPARAM> keys;
};

// A press and a release, as the desktop sends them (QTest knows no Hangul keys).
void Click(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // sendEvent delivers at once and does not take ownership, so events on the stack are fine, and
    // the press is fully handled before the release is sent.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &release);
}

class KeyboardAccessTest : public ::testing::Test {
protected:
    // The menu is attached before refreshMenus so that the host finds it, and view is fetched
    // last, once the window exists. A failed ASSERT here makes gtest skip the test body.
    void SetUp() override {
        TestApplication();
        host = std::make_unique<qthost::QtHost>(1);
        window = std::make_unique<KeyWindow>();
        ASSERT_TRUE(window->Create());
        const HMENU bar = CreateMenu();
        const HMENU popup = CreatePopupMenu();
        AppendMenu(popup, MF_STRING, 100, "Item");
        // With MF_POPUP the item's id argument carries the handle of the submenu.
        AppendMenu(bar, MF_POPUP | MF_STRING, static_cast<UINT>(popup), "Menu");
        SetMenu(window->HWindow, bar);
        host->refreshMenus();
        QCoreApplication::processEvents();
        view = host->surfaceOf(window->HWindow);
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        // A test may end with the menu bar active. It is closed first, while the window still
        // exists, because Bar() reads the window's handle.
        if (QMenuBar* bar = Bar(); bar != nullptr) {
            bar->setActiveAction(nullptr);
        }
        window.reset();
        host.reset();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QMenuBar* Bar() const { return host->menuBarOf(window->HWindow); }

    std::unique_ptr<qthost::QtHost> host;
    std::unique_ptr<KeyWindow> window;
    qthost::SurfaceView* view = nullptr;
};

TEST_F(KeyboardAccessTest, HangulKeyTogglesLikeShiftSpaceAndHanjaKeyIsItsOwnKey) {
    Click(view, Qt::Key_Hangul);
    ASSERT_EQ(window->chars, std::vector<WPARAM>{' '});
    EXPECT_TRUE(window->shiftHeld[0]);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // The Hanja key converts to Hanja: a key of its own, typing nothing.
    Click(view, Qt::Key_Hangul_Hanja);
    EXPECT_EQ(window->chars.size(), 1u);
    ASSERT_FALSE(window->keys.empty());
    EXPECT_EQ(window->keys.back(), static_cast<WPARAM>(VK_HANJA));
}

TEST_F(KeyboardAccessTest, F10OpensTheMenuBar) {
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Bar()->activeAction(), nullptr);
    QTest::keyClick(view, Qt::Key_F10);
    ASSERT_NE(Bar()->activeAction(), nullptr);
    EXPECT_EQ(Bar()->activeAction(), Bar()->actions().first());
    // Shift+F10 is the program's key.
    Bar()->setActiveAction(nullptr);
    QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(Bar()->activeAction(), nullptr);
    EXPECT_EQ(window->keys.back(), static_cast<WPARAM>(VK_F10));
}

TEST_F(KeyboardAccessTest, AloneAltOpensTheMenuBarAltWithAKeyDoesNot) {
    QTest::keyPress(view, Qt::Key_Alt, Qt::AltModifier);
    // The X between press and release makes Alt part of a combination, so the bar stays closed.
    // The second round leaves it out, and the same release then opens the bar. The closed case
    // runs first because it needs a bar that is not yet active.
    QTest::keyClick(view, Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(view, Qt::Key_Alt);
    EXPECT_EQ(Bar()->activeAction(), nullptr);
    QTest::keyPress(view, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(view, Qt::Key_Alt);
    EXPECT_NE(Bar()->activeAction(), nullptr);
}

} // namespace

namespace {

TEST_F(KeyboardAccessTest, ZoomChangesAtRunTime) {
    EXPECT_EQ(host->zoom(), 1);
    const int before = view->scale();
    host->setZoom(2);
    EXPECT_EQ(host->zoom(), 2);
    // The surface is looked up again instead of using view, so the check does not rely on the old
    // surface outliving the zoom change. Comparing with 2 * before avoids assuming that zoom 1
    // means scale 1.
    EXPECT_EQ(host->surfaceOf(window->HWindow)->scale(), 2 * before);
    // The menu bar is rebuilt at the new scale and keeps its zoom menu.
    ASSERT_NE(Bar(), nullptr);
    EXPECT_FALSE(Bar()->actions().isEmpty());
    EXPECT_NE(Bar()->cornerWidget(Qt::TopRightCorner), nullptr);
    host->setZoom(99); // held to 8
    EXPECT_EQ(host->zoom(), 8);
}

// The desktop's own widgets grow with the zoom too: the font of captions,
// the window list and message boxes, and the scroll bars and title bars.
TEST_F(KeyboardAccessTest, ZoomGrowsTheDesktopsWidgets) {
    const QFont font = QApplication::font();
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    host->setZoom(2);
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), 2 * font.pointSizeF());
    EXPECT_EQ(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent), 2 * bar);
    EXPECT_EQ(QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), 2 * title);
    // A host that goes puts them back.
    window.reset();
    host.reset();
    EXPECT_EQ(QApplication::font(), font);
    EXPECT_EQ(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent), bar);
    // What TearDown takes down.
    host = std::make_unique<qthost::QtHost>(1);
    window = std::make_unique<KeyWindow>();
    ASSERT_TRUE(window->Create());
}

} // namespace
