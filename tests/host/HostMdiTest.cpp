// The host's MDI: documents as subwindows, their placement, activation,
// tiling and the window list.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <memory>
#include <vector>

#include "HostWindowTestSupport.h"

namespace {

// A frame with an MDI client and one document window with scroll bars.
class TestFrame : public TMDIFrame {
public:
    // Attr is read when the window is created, so a test can still change these values after
    // construction, as the cascade test does with 900 x 700.
    TestFrame() : TMDIFrame("Frame", "") {
        Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 400;
        Attr.H = 300;
    }
};

TEST_F(HostWindowTest, MdiDocumentsBecomeSubWindows) {
    MakeHost(1);
    auto frame = std::make_unique<TestFrame>();
    ASSERT_TRUE(frame->Create());
    // The host may still have queued work after Create(), so events run before its view of the new
    // windows is examined.
    QCoreApplication::processEvents();
    ASSERT_NE(frame->ClientWnd, nullptr);
    EXPECT_EQ(host->kindOf(frame->HWindow), WindowKind::Frame);
    EXPECT_EQ(host->kindOf(frame->ClientWnd->HWindow), WindowKind::MdiClient);
    QMdiArea* area = host->mdiAreaOf(frame->ClientWnd->HWindow);
    ASSERT_NE(area, nullptr);

    // The leading :: is needed: inside the fixture, lookup would stop at its own MakeWindow, which
    // takes a size and makes a top-level window.
    auto* doc = ::MakeWindow<RecordingWindow>(
        frame.get(), "#1", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL);
    ASSERT_TRUE(doc->Create());
    QCoreApplication::processEvents();
    EXPECT_EQ(host->kindOf(doc->HWindow), WindowKind::MdiChild);
    QMdiSubWindow* sub = host->subWindowOf(doc->HWindow);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mdiArea(), area);
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("#1"));
    ASSERT_NE(host->scrollBarOf(doc->HWindow, SB_VERT), nullptr);
    // With this attribute off, Qt does not open the desktop's input method for the view, so keys
    // arrive as plain key events and not as composed text.
    EXPECT_FALSE(host->surfaceOf(doc->HWindow)->testAttribute(Qt::WA_InputMethodEnabled));

    // Closing the subwindow asks the program, which lets the window go.
    const HWND docHwnd = doc->HWindow;
    sub->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsWindow(docHwnd));
    // The host must forget the handle as well: kindOf() answers nullopt for a window it does not
    // know, so a stale entry would show here.
    EXPECT_EQ(host->kindOf(docHwnd), std::nullopt);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    frame.reset();
}

TEST_F(HostWindowTest, NewDocumentsCascadeInsideTheClientArea) {
    MakeHost(1);
    auto frame = std::make_unique<TestFrame>();
    // Larger than the default frame, to leave room for three documents one step apart without
    // running out of client area.
    frame->Attr.W = 900;
    frame->Attr.H = 700;
    ASSERT_TRUE(frame->Create());
    QMdiArea* area = host->mdiAreaOf(frame->ClientWnd->HWindow);
    ASSERT_NE(area, nullptr);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
    std::vector<QMdiSubWindow*> subs;
    for (const char* title : {"#1", "#2", "#3"}) {
        auto* doc = ::MakeWindow<RecordingWindow>(frame.get(), title, style);
        ASSERT_TRUE(doc->Create());
        QCoreApplication::processEvents();
        subs.push_back(host->subWindowOf(doc->HWindow));
        ASSERT_NE(subs.back(), nullptr);
    }
    // Each steps down and right from the one before, all within the area.
    for (std::size_t i = 1; i < subs.size(); ++i) {
        EXPECT_GT(subs[i]->x(), subs[i - 1]->x());
        EXPECT_GT(subs[i]->y(), subs[i - 1]->y());
        EXPECT_EQ(subs[i]->x(), subs[i]->y());
    }
    for (QMdiSubWindow* sub : subs) {
        // Only the top left corner has to lie inside the viewport; a document may reach past the
        // right or bottom edge.
        EXPECT_TRUE(area->viewport()->rect().contains(sub->geometry().topLeft()));
    }
    frame.reset();
}

// The active document is known in three places: the platform, the QMdiArea and the check mark in
// the window list. The test changes it by creating a document, by a pick on the desktop and by a
// menu entry, and expects the others to follow.
TEST_F(HostWindowTest, ActivationTilingAndTheWindowListFollowEachOther) {
    MakeHost(1);
    auto frame = std::make_unique<TestFrame>();
    ASSERT_TRUE(frame->Create());
    const HWND client = frame->ClientWnd->HWindow;
    QMdiArea* area = host->mdiAreaOf(client);
    ASSERT_NE(area, nullptr);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL;
    auto* first = ::MakeWindow<RecordingWindow>(frame.get(), "#1", style);
    ASSERT_TRUE(first->Create());
    auto* second = ::MakeWindow<RecordingWindow>(frame.get(), "#2", style);
    ASSERT_TRUE(second->Create());
    QCoreApplication::processEvents();
    // The newest document is the active one, on the desktop too.
    EXPECT_EQ(GetActiveMdiChild(client), second->HWindow);
    EXPECT_EQ(area->activeSubWindow(), host->subWindowOf(second->HWindow));
    // The user picks the first one.
    area->setActiveSubWindow(host->subWindowOf(first->HWindow));
    QCoreApplication::processEvents();
    EXPECT_EQ(GetActiveMdiChild(client), first->HWindow);

    // Tiling: every document learns its new client size.
    first->log.clear();
    second->log.clear();
    // Tiling is asked of the host but resizes Qt subwindows, so the new sizes have to travel back
    // to the platform. Events run before the two sides are compared.
    host->MdiTile(client);
    QCoreApplication::processEvents();
    for (RecordingWindow* doc : {first, second}) {
        SurfaceView* view = host->surfaceOf(doc->HWindow);
        ASSERT_NE(view, nullptr);
        RECT r{};
        GetClientRect(doc->HWindow, &r);
        // The platform's client rectangle is held against the size worked out from the widget
        // itself, so a resize that reached only one side fails.
        EXPECT_EQ(QSize(r.right - r.left, r.bottom - r.top), view->surfaceSizeOf(view->size()));
    }

    // The window-list popup lists the documents, the active one checked.
    HMENU bar = CreateMenu();
    HMENU windows = CreatePopupMenu();
    AppendMenu(windows, MF_STRING, CM_TILECHILDREN, "Tile");
    AppendMenu(bar, MF_POPUP | MF_STRING, windows, "Window");
    // The message carries both menus in one long: the frame's bar in the low word and the window
    // popup in the high word. Each handle therefore has to fit in 16 bits.
    SendMessage(client, WM_MDISETMENU, 0,
                MAKELONG(static_cast<WORD>(bar), static_cast<WORD>(windows)));
    SetMenu(frame->HWindow, bar);
    // The Qt menu bar is a copy of the menu model, so it is brought up to date before its actions
    // are looked up.
    host->refreshMenus();
    QMenuBar* menuBar = host->menuBarOf(frame->HWindow);
    ASSERT_NE(menuBar, nullptr);
    ASSERT_FALSE(menuBar->actions().isEmpty());
    QMenu* popup = menuBar->actions().first()->menu();
    ASSERT_NE(popup, nullptr);
    // Emitted by hand to stand for the user opening the menu. Really showing the popup is not
    // needed, and the entries are read only after the host has had this chance to update them.
    emit popup->aboutToShow();
    QStringList texts;
    QAction* pickSecond = nullptr;
    for (QAction* a : popup->actions()) {
        if (!a->isSeparator()) {
            // Each entry is reduced to its text plus "*" when checked. With the first document
            // active the list reads "Tile", "&1 #1*", "&2 #2"; the & marks the digit as the
            // shortcut.
            texts << a->text() + (a->isChecked() ? "*" : "");
        }
        if (a->text() == QStringLiteral("&2 #2")) {
            pickSecond = a;
        }
    }
    // The menu closes before the pick is triggered, so the entries have to outlive the closing:
    // pickSecond would dangle if the host deleted them at this point.
    emit popup->aboutToHide();
    EXPECT_EQ(texts, (QStringList{"Tile", "&1 #1*", "&2 #2"}));
    ASSERT_NE(pickSecond, nullptr);
    pickSecond->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(GetActiveMdiChild(client), second->HWindow);
    EXPECT_EQ(area->activeSubWindow(), host->subWindowOf(second->HWindow));
    // The bar is taken off the frame before it is destroyed, so the frame never holds a dead menu
    // handle.
    SetMenu(frame->HWindow, 0);
    DestroyMenu(bar);
    frame.reset();
}

} // namespace
