/*
 * Drives the host's menus and modal dialogs through the Qt objects a user would touch and checks
 * what reaches the program. The menu fixture attaches a menu tree with bitmap entries to a window,
 * and refreshMenus() carries the tree into Qt actions; triggering an action comes back as a
 * command that the window records. Later changes to the tree are followed by another
 * refreshMenus() before the actions are examined. The dialog test calls Execute(), which blocks
 * until the dialog ends, so timers act on the dialog from inside its own loop.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "TestApplication.h"
#include "codes/JohabLiteral.h"
#include "host/qt/BitmapMenuStyle.h"
#include "host/qt/QtHost.h"
#include "host/qt/SurfaceView.h"
#include "platform/Platform.h"

using qthost::QtHost;

namespace {

constexpr UINT kOpen = 24332;
constexpr UINT kHelp = 700;

// A top-level window that records the commands reaching it.
class CommandWindow : public TWindow {
public:
    CommandWindow() : TWindow(nullptr, "Menu test") {
        Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 320;
        Attr.H = 200;
        // Both ids share one handler, which stores the id it is given, so a single vector shows
        // which commands came and in what order.
        MapCommand(kOpen, &CommandWindow::Command);
        MapCommand(kHelp, &CommandWindow::Command);
    }
    void Command(TMessage& m) { commands.push_back(m.WParam); }
    std::vector<WPARAM> commands;
};

// A 48 x 16 label: ink (0 bits, drawn black) in the left 8 columns.
HBITMAP MakeLabel() {
    // One bit per pixel makes a row of 48 pixels 6 bytes, already an even number as CreateBitmap
    // expects, so 16 rows take 96 bytes. Clearing byte y * 6 blackens the first 8 pixels of row y.
    std::vector<BYTE> rows(6 * 16, 0xFF);
    for (int y = 0; y < 16; ++y) {
        rows[static_cast<std::size_t>(y * 6)] = 0x00;
    }
    return CreateBitmap(48, 16, 1, 1, rows.data());
}

// The bar has two entries: a popup behind one bitmap, and a command that sits directly on the bar
// behind another. The popup holds a bitmap, a separator and "Exit", which is why the tests count
// two actions and three.
class HostMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        host = std::make_unique<QtHost>(1);
        window = std::make_unique<CommandWindow>();
        ASSERT_TRUE(window->Create());
        label = MakeLabel();
        title = MakeLabel();
        help = MakeLabel();
        bar = CreateMenu();
        popup = CreatePopupMenu();
        AppendMenu(popup, MF_BITMAP, kOpen, label);
        AppendMenu(popup, MF_SEPARATOR, 0);
        AppendMenu(popup, MF_STRING, 24340, "Exit");
        AppendMenu(bar, MF_POPUP | MF_BITMAP, popup, title);
        AppendMenu(bar, MF_BITMAP, kHelp, help);
        SetMenu(window->HWindow, bar);
        host->refreshMenus();
    }

    void TearDown() override {
        // The window goes before the menu and the bitmaps it displays. Destroying the bar takes
        // its popup along, so popup gets no call of its own; bitmaps are not owned by a menu and
        // are deleted one by one.
        window.reset();
        DestroyMenu(bar);
        for (HBITMAP b : {label, title, help}) {
            DeleteObject(b);
        }
        host.reset();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Looks the menu up afresh on each call, because a rebuild may replace the QMenu. Null means
    // there is no bar, no entry on it, or no submenu behind the first entry.
    QMenu* Popup() const {
        QMenuBar* menuBar = host->menuBarOf(window->HWindow);
        return menuBar != nullptr && !menuBar->actions().isEmpty()
                   ? menuBar->actions().first()->menu()
                   : nullptr;
    }

    std::unique_ptr<QtHost> host;
    std::unique_ptr<CommandWindow> window;
    HBITMAP label = 0, title = 0, help = 0;
    HMENU bar = 0, popup = 0;
};

TEST_F(HostMenuTest, BitmapItemsShowAtNaturalSizeAndSendTheirCommands) {
    QMenuBar* menuBar = host->menuBarOf(window->HWindow);
    ASSERT_NE(menuBar, nullptr);
    ASSERT_EQ(menuBar->actions().size(), 2);
    QMenu* menu = Popup();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    QAction* open = menu->actions().at(0);
    EXPECT_TRUE(menu->actions().at(1)->isSeparator());
    EXPECT_EQ(menu->actions().at(2)->text(), QStringLiteral("Exit"));
    // The label exactly as the program drew it: black ink, white elsewhere.
    const QImage picture = open->icon().pixmap(QSize(48, 16)).toImage();
    ASSERT_EQ(picture.size(), QSize(48, 16));
    // The mask drops the alpha byte. Column 3 lies in the 8 black columns, column 20 in the white
    // rest.
    EXPECT_EQ(picture.pixel(3, 5) & 0xFFFFFFu, 0x000000u);
    EXPECT_EQ(picture.pixel(20, 5) & 0xFFFFFFu, 0xFFFFFFu);

    // Qt's styles would shrink the icon; the host's style keeps 48 x 16.
    QStyleOptionMenuItem option;
    option.initFrom(menu);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.icon = open->icon();
    // The style is asked directly, with an empty contents size, so the result comes from the icon:
    // check column, 48 and padding on both sides across, 16 and padding on both sides down.
    const QSize item = menu->style()->sizeFromContents(QStyle::CT_MenuItem, &option, QSize(), menu);
    EXPECT_EQ(item, QSize(qthost::BitmapMenuStyle::kCheckColumn + 48 +
                              2 * qthost::BitmapMenuStyle::kItemPadding,
                          16 + 2 * qthost::BitmapMenuStyle::kItemPadding));
    // Only lower bounds here, since a menu may stretch an item to the width of its widest
    // neighbour.
    EXPECT_GE(menu->actionGeometry(open).width(), 48);
    EXPECT_GE(menu->actionGeometry(open).height(), 16);

    open->trigger();
    menuBar->actions().at(1)->trigger();
    EXPECT_EQ(window->commands, (std::vector<WPARAM>{kOpen, kHelp}));
}

TEST_F(HostMenuTest, CheckAndGreyStatesFollowTheModel) {
    QMenu* menu = Popup();
    ASSERT_NE(menu, nullptr);
    QAction* open = menu->actions().at(0);
    EXPECT_FALSE(open->isChecked());
    // The bar is passed although both items live in the popup: a search by command goes down into
    // submenus.
    CheckMenuItem(bar, kOpen, MF_BYCOMMAND | MF_CHECKED);
    EnableMenuItem(bar, 24340, MF_BYCOMMAND | MF_GRAYED);
    host->refreshMenus();
    // Only states changed: the same actions, brought up to date.
    ASSERT_EQ(Popup(), menu);
    EXPECT_TRUE(open->isChecked());
    EXPECT_FALSE(menu->actions().at(2)->isEnabled());
    // A new item rebuilds the menu.
    AppendMenu(popup, MF_STRING, 24341, "More");
    host->refreshMenus();
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->actions().size(), 4);
    // The check mark was set before the rebuild, so the new action has to take it from the menu
    // model and not start unchecked.
    EXPECT_TRUE(Popup()->actions().at(0)->isChecked());
}

TEST(HostDialog, ModalDialogShowsItsSurfaceAndEndsThroughItsButton) {
    TestApplication();
    QtHost host(1);
    DialogTemplate tmpl;
    tmpl.caption = "Code";
    tmpl.cx = 100;
    tmpl.cy = 50;
    DialogControl ok;
    ok.id = IDOK;
    ok.className = "BUTTON";
    ok.text = "OK";
    ok.x = 10;
    ok.y = 30;
    ok.cx = 30;
    ok.cy = 12;
    ok.style = BS_DEFPUSHBUTTON;
    tmpl.controls.push_back(ok);
    RegisterDialogResource("HostTestBox", tmpl);

    TDialog dialog(nullptr, "HostTestBox");
    QString caption;
    QSize shownSize;
    bool clicked = false;
    // Made on the heap because it deletes itself from within its own timeout, which deleteLater()
    // allows.
    auto* poll = new QTimer();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [&] {
        auto* modal = QApplication::activeModalWidget();
        // Ticks that come before the dialog is up are ignored; the next one tries again.
        if (modal == nullptr || dialog.HWindow == 0) {
            return;
        }
        // Stopped before the click, so that no further tick can run this code a second time if
        // events are handled meanwhile.
        poll->stop();
        poll->deleteLater();
        caption = modal->windowTitle();
        if (qthost::SurfaceView* view = host.surfaceOf(dialog.HWindow)) {
            shownSize = view->surfaceSize();
        }
        qthost::SurfaceView* button = host.surfaceOf(GetDlgItem(dialog.HWindow, IDOK));
        if (button != nullptr) {
            clicked = true;
            // The button is 30 x 12 units, or 60 x 24 pixels, so (5, 5) is inside it.
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        }
        // The fallback ends with IDCANCEL, the opposite of what the test expects, so a click that
        // did nothing shows as a wrong result.
        if (!dialog.IsModalEnded()) {
            EndDialog(dialog.HWindow, IDCANCEL); // never leave the test hanging
        }
    });
    poll->start();
    const int result = dialog.Execute();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(caption, QStringLiteral("Code"));
    EXPECT_EQ(shownSize, QSize(200, 100)); // dialog units are 2 pixels

    // The title bar's close button cancels, through the program's dialog.
    auto* closer = new QTimer();
    // The same dialog object is run a second time, so Execute() has to start over from a state in
    // which the first run had already ended it. The fallback is IDOK this time, again the opposite
    // of the expected result.
    closer->setInterval(5);
    QObject::connect(closer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || dialog.HWindow == 0) {
            return;
        }
        closer->stop();
        closer->deleteLater();
        modal->close();
        if (!dialog.IsModalEnded()) {
            EndDialog(dialog.HWindow, IDOK); // the close did not reach the program
        }
    });
    closer->start();
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
}

} // namespace
