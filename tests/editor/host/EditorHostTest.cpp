// The editor window on the Qt host: Korean typed through Qt key events into
// a real editor window and saved, the code dialog as a modal Qt dialog that
// shows its drawn face and answers Enter and Escape.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "EditorTestSupport.h"
#include "TestApplication.h"
#include "codedialog/CodeDialogLayout.h"
#include "editor/EditorCommands.h"
#include "host/qt/QtHost.h"
#include "host/qt/ScrollBarBridge.h"
#include "host/qt/SurfaceView.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"

using qthost::QtHost;
using qthost::SurfaceView;

namespace {

// Each test gets a live Qt host with a shown frame window on it, sends real Qt events to the views
// and compares the editor's buffer, the saved file or the grabbed pixels. Modal dialogs block the
// call that opens them, so their handling is set up beforehand with WhenDialogUp.
class EditorHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order is fixed: the Qt application must exist before any widget, and the host before
        // the frame whose windows it shows. zoom is read here, so a derived fixture has to set it
        // before calling this.
        TestApplication();
        host = std::make_unique<QtHost>(zoom);
        frame = std::make_unique<TestFrame>();
        ASSERT_TRUE(frame->Create());
        frame->Show(SW_SHOW);
    }
    void TearDown() override {
        // The frame goes first, so its windows are closed while the host that shows them still
        // exists.
        frame.reset();
        host.reset();
    }

    // Runs `work` on the dialog once it is up as a modal Qt dialog; a dialog
    // still running afterwards is ended with `fallback`.
    void WhenDialogUp(std::function<void(TDialog&, QWidget&)> work, int fallback = IDCANCEL) {
        // Call this before the code that opens the dialog. That call does not return until the
        // dialog ends, and the timer fires from the event loop running inside it. The timer has no
        // parent and deletes itself once a modal widget has been seen.
        auto* poll = new QTimer();
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [this, poll, work, fallback] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) {
                return;
            }
            // Stopping comes before work, because the clicks and events in work can run the event
            // loop, and another tick would start work a second time.
            poll->stop();
            // The timer is still emitting its signal here, so it is deleted later, from the event
            // loop, and not at once.
            poll->deleteLater();
            TDialog* dialog = nullptr;
            for (const HWND h : AllWindows()) {
                if (auto* d = dynamic_cast<TDialog*>(GetObjectPtr(h)); d && d->IsModal()) {
                    dialog = d;
                }
            }
            if (dialog == nullptr) {
                ADD_FAILURE() << "no program dialog behind the modal widget";
                // Without closing the widget the opening call would wait forever and the test
                // would hang instead of failing.
                modal->close();
                return;
            }
            work(*dialog, *modal);
            // A failed ASSERT inside work leaves only the lambda, possibly before the key that
            // closes the dialog. Ending it here lets the opening call return and the test finish.
            if (!dialog->IsModalEnded()) {
                ADD_FAILURE() << "the dialog did not end";
                EndDialog(dialog->HWindow, fallback);
            }
        });
        poll->start();
    }

    SurfaceView* ViewOf(HWND hwnd) const { return host->surfaceOf(hwnd); }

    int zoom = 1;
    std::unique_ptr<QtHost> host;
    std::unique_ptr<TestFrame> frame;
    TempFolder folder;
};

TEST_F(EditorHostTest, TypesKoreanThroughQtKeysAndSaves) {
    const std::string path = folder.Path("korean.txt");
    WriteBytes(path, "");
    THangulEditor* e = frame->Open(path.c_str());
    ASSERT_NE(host->subWindowOf(e->HWindow), nullptr) << "an MDI child";
    ASSERT_NE(host->scrollBarOf(e->HWindow, SB_VERT), nullptr);
    ASSERT_NE(host->scrollBarOf(e->HWindow, SB_HORZ), nullptr);
    SurfaceView* view = ViewOf(e->HWindow);
    ASSERT_NE(view, nullptr);
    view->setFocus();
    // Pending events are handled so that the focus change has taken effect before the first key
    // arrives.
    QApplication::processEvents();
    // 한글 on the 2-beolsik layout, a space commits the last syllable.
    QTest::keyClicks(view, "gksrmf");
    QTest::keyClick(view, Qt::Key_Space);
    // Shift+Space to English, then a capital letter.
    QTest::keyClick(view, Qt::Key_Space, Qt::ShiftModifier);
    QTest::keyClicks(view, "Ok");
    EXPECT_EQ(LineOf(*e, 0), J("한글 ") + "Ok");
    SendMessage(e->HWindow, WM_COMMAND, CM_SAVEFILE, 0);
    // The save ends the last line with CR LF and closes the file with the byte 0x1A.
    EXPECT_EQ(ReadBytes(path), J("한글 ") + "Ok\r\n\x1A");
    EXPECT_EQ(e->buffer->modified, 0);
    // The syllables are on the screen: the presented picture has ink there.
    QApplication::processEvents();
    const QImage shown = view->grab().toImage();
    EXPECT_EQ(shown.pixelColor(4, 4), QColor(Qt::black));
    // The text takes 4 + 1 + 2 = 7 cells in the top row. This point is in column 12 of the third
    // row (y 32 to 47), so it must stay blank.
    EXPECT_EQ(shown.pixelColor(8 * 12 + 4, 40), QColor(Qt::white));
}

TEST_F(EditorHostTest, ItsOwnScrollBarsScrollTheDocument) {
    std::string text;
    // A hundred lines are more than the window shows, which gives the vertical bar a range above
    // 0.
    for (int n = 0; n < 100; ++n) {
        text += "line " + std::to_string(n) + "\r\n";
    }
    const std::string path = folder.Path("long.txt");
    WriteBytes(path, text);
    THangulEditor* e = frame->Open(path.c_str());
    QApplication::processEvents();
    qthost::ScrollBarBridge* vbar = host->scrollBarOf(e->HWindow, SB_VERT);
    ASSERT_NE(vbar, nullptr);
    EXPECT_EQ(vbar->maximum(), e->buffer->vScrollMax);
    EXPECT_GT(vbar->maximum(), 0);
    // A page down on the Qt bar reaches the engine and the bar follows it.
    vbar->bar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    EXPECT_GT(e->buffer->topLine, 0);
    EXPECT_EQ(vbar->position(), e->buffer->topLine);
    // Scrolling by a page keeps the caret on its row in the window, so the current line moves
    // along with topLine.
    EXPECT_EQ(e->buffer->curLine, e->buffer->topLine + e->buffer->caretRow);
}

TEST_F(EditorHostTest, CodeDialogIsModalAndAnswersEnter) {
    frame->converter.readCode = 6;
    const std::string path = folder.Path("ks.txt");
    WriteBytes(path, "ks\r\n\x1A");
    THangulEditor* e = frame->Open(path.c_str());
    e->buffer->modified = 1;
    QString caption;
    WhenDialogUp([&](TDialog& d, QWidget& modal) {
        caption = modal.windowTitle();
        SurfaceView* square = ViewOf(GetDlgItem(d.HWindow, 113));
        ASSERT_NE(square, nullptr);
        QTest::mouseClick(square, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        // The key goes where the dialog keeps its keyboard focus.
        QWidget* focus = modal.focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Return);
    });
    EXPECT_TRUE(e->Save());
    EXPECT_EQ(caption, QStringLiteral("Hangul Code Selection"));
    EXPECT_EQ(e->saveCode, 6);
    EXPECT_EQ(ReadBytes(path), "ks\r\n\x1A");
}

TEST_F(EditorHostTest, EnterAtOnceAcceptsTheShownChoice) {
    THangulEditor* e = frame->Open();
    // The choice is kept as a colour value, and the dialog opens with it selected. Nothing is
    // clicked, so Enter alone has to turn it back into code 4.
    e->codeChoice = 0xFF0000; // code 4 from an earlier question
    WhenDialogUp([&](TDialog& d, QWidget& modal) {
        QWidget* focus = modal.focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus, ViewOf(d.HWindow)) << "the dialog's face has the keyboard";
        QTest::keyClick(focus, Qt::Key_Return);
    });
    EXPECT_TRUE(e->AskSaveCode());
    EXPECT_EQ(e->saveCode, 4);
}

TEST_F(EditorHostTest, CodeDialogEscapeCancelsTheSave) {
    frame->converter.readCode = 2;
    const std::string path = folder.Path("esc.txt");
    WriteBytes(path, "esc\r\n");
    THangulEditor* e = frame->Open(path.c_str());
    e->buffer->modified = 1;
    WhenDialogUp([&](TDialog& d, QWidget& modal) {
        // A choice is clicked first, so the checks show that Escape drops it: saveCode stays 1.
        QTest::mouseClick(ViewOf(GetDlgItem(d.HWindow, 114)), Qt::LeftButton, Qt::NoModifier,
                          QPoint(4, 4));
        QTest::keyClick(&modal, Qt::Key_Escape);
    });
    EXPECT_FALSE(e->Save());
    EXPECT_EQ(e->saveCode, 1);
    // The missing 0x1A at the end proves that nothing was written, since a completed save would
    // have added it.
    EXPECT_EQ(ReadBytes(path), "esc\r\n");
}

TEST_F(EditorHostTest, StatusBoxIsModalAndClosesWithEnterOrEscape) {
    THangulEditor* e = frame->Open(nullptr, "#4");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        QString caption;
        bool drawn = false;
        Qt::WindowFlags flags;
        WhenDialogUp([&](TDialog& d, QWidget& modal) {
            caption = modal.windowTitle();
            flags = modal.windowFlags();
            const Surface* face = GetWindowSurface(d.HWindow);
            ASSERT_NE(face, nullptr);
            // The first line's first cell (solid test glyphs) at (20, 25).
            drawn = face->At(20 + 2, 25 + 2) == kBlackPixel;
            QWidget* focus = modal.focusWidget();
            QTest::keyClick(focus != nullptr ? focus : &modal, key);
        });
        SendMessage(e->HWindow, WM_COMMAND, CM_STATUSBOX, 0);
        EXPECT_EQ(caption, QStringLiteral("MDI Hangul Editor"));
        // Its template asks for a caption and a system menu, nothing more:
        // the hints are given (without them a window manager adds its own
        // minimise and maximise buttons).
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(drawn);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The code dialog from the keyboard alone, as the keys reach its face: the
// arrows move a visible mark among the squares and choose, Tab goes on to
// the buttons, Space presses one, Alt+O and Alt+C are the underlined letters.
TEST_F(EditorHostTest, CodeDialogAnswersTheKeyboardAlone) {
    struct Case {
        const char* name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        bool accepted;
        int saveCode;
    };
    const std::vector<Case> cases = {
        // From 상용 down twice to 금성, right to 청계천: Alt+O takes it.
        {"arrows then Alt+O",
         {{Qt::Key_Down, Qt::NoModifier},
          {Qt::Key_Down, Qt::NoModifier},
          {Qt::Key_Right, Qt::NoModifier},
          {Qt::Key_O, Qt::AltModifier}},
         true,
         7},
        // Tab to OK and Space presses it.
        {"Tab, Space on OK",
         {{Qt::Key_Down, Qt::NoModifier},
          {Qt::Key_Tab, Qt::NoModifier},
          {Qt::Key_Space, Qt::NoModifier}},
         true,
         2},
        // Tab twice reaches Cancel; Shift+Tab goes back to OK, Tab again to Cancel.
        {"Tab to Cancel, Space",
         {{Qt::Key_Down, Qt::NoModifier},
          {Qt::Key_Tab, Qt::NoModifier},
          {Qt::Key_Tab, Qt::NoModifier},
          {Qt::Key_Backtab, Qt::ShiftModifier},
          {Qt::Key_Tab, Qt::NoModifier},
          {Qt::Key_Space, Qt::NoModifier}},
         false,
         1},
        {"Alt+C", {{Qt::Key_Down, Qt::NoModifier}, {Qt::Key_C, Qt::AltModifier}}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        THangulEditor* e = frame->Open();
        bool marked = false;
        WhenDialogUp([&](TDialog& d, QWidget& modal) {
            for (const auto& [key, modifiers] : c.keys) {
                if (QApplication::activeModalWidget() != &modal) {
                    break;
                }
                QWidget* focus = modal.focusWidget();
                ASSERT_NE(focus, nullptr);
                if (key == Qt::Key_Right) {
                    // The mark stands around the square the keys reached (금성).
                    const Surface* face = GetWindowSurface(d.HWindow);
                    RECT r{};
                    GetWindowRect(GetDlgItem(d.HWindow, 110), &r);
                    marked = face != nullptr && face->At(r.left - 3, r.top + 4) == kBlackPixel &&
                             face->At(r.left - 2, r.top + 4) != kBlackPixel;
                }
                QTest::keyClick(focus, key, modifiers);
            }
        });
        EXPECT_EQ(e->AskSaveCode() != FALSE, c.accepted);
        EXPECT_EQ(e->saveCode, c.saveCode);
        if (c.keys.size() > 2 && c.keys[2].first == Qt::Key_Right) {
            EXPECT_TRUE(marked) << "no focus mark beside the square";
        }
        SendMessage(e->HWindow, WM_CLOSE, 0, 0);
    }
}

// The mouse as on a desktop: a drag marks whole lines, Shift+click extends
// the block, the marked lines become the selection a middle click pastes.
TEST_F(EditorHostTest, DragShiftClickAndMiddleClick) {
    const std::string path = folder.Path("lines.txt");
    WriteBytes(path, "l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\n");
    THangulEditor* e = frame->Open(path.c_str());
    SurfaceView* view = ViewOf(e->HWindow);
    ASSERT_NE(view, nullptr);
    const auto row = [](int n) { return QPoint(4, n * 20 + 5); };
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, row(1));
    QMouseEvent move(QEvent::MouseMove, QPointF(row(3)), view->mapToGlobal(QPointF(row(3))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, row(3));
    const TEditBuffer& b = *e->buffer;
    EXPECT_EQ(b.blockOn, 1);
    EXPECT_EQ(b.blockFirst, 1);
    EXPECT_EQ(b.blockLast, 3);
    EXPECT_EQ(GetPrimarySelection(), "l1\r\nl2\r\nl3\r\n");
    // A click alone marks nothing new; Shift+click extends to line 5.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, row(2));
    EXPECT_EQ(b.blockLast, 3);
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, row(5));
    EXPECT_EQ(b.blockFirst, 1);
    EXPECT_EQ(b.blockLast, 5);
    EXPECT_EQ(GetPrimarySelection(), "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\n");
    // Lines marked with Shift+Down are the selection as well (Shift+Left
    // unmarks first).
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(b.blockOn, 0);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, row(0));
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(GetPrimarySelection(), "l0\r\n");
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(GetPrimarySelection(), "l0\r\nl1\r\n");
    // A middle click on line 0 pastes the selection there.
    SetPrimarySelection("m\r\n");
    QTest::mouseClick(view, Qt::MiddleButton, Qt::NoModifier, row(0));
    ASSERT_EQ(b.lineCount, 7);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(b.lines[0])), "m");
    GlobalUnlock(b.lines[0]);
}

class EditorHostZoomTest : public EditorHostTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // zoom has to be set before the base SetUp, which passes it to the host's constructor.
        zoom = GetParam();
        EditorHostTest::SetUp();
    }
};

TEST_P(EditorHostZoomTest, LabelsStandBesideTheirSquares) {
    THangulEditor* e = frame->Open();
    const int z = GetParam();
    WhenDialogUp([&](TDialog& d, QWidget& modal) {
        SurfaceView* face = ViewOf(d.HWindow);
        ASSERT_NE(face, nullptr);
        // Layout and painting are let through first, so that the grab below shows the finished
        // dialog.
        QApplication::processEvents();
        const QImage image = modal.grab().toImage();
        const QPoint origin = face->mapTo(&modal, QPoint(0, 0));
        const int scale = image.width() / modal.width(); // device pixels per logical pixel
        // Turns a surface pixel into a pixel of the grabbed image: times the zoom, plus the face's
        // offset in the dialog, times the device scale. At zoom 2 and scale 1, x = 5 reads 10
        // pixels right of the face's edge.
        auto at = [&](int x, int y) {
            return image.pixelColor((origin.x() + x * z) * scale, (origin.y() + y * z) * scale);
        };
        for (const CodeSelectorRow& row : CodeSelectors) {
            SCOPED_TRACE(row.control);
            // The square: its colour a few pixels inside its corner.
            const int sx = 2 * row.unitX;
            const int sy = 2 * row.unitY;
            // The mask removes the alpha byte from Qt's value, leaving only red, green and blue to
            // compare.
            EXPECT_EQ(at(sx + 5, sy + 5).rgb() & 0xFFFFFFu, PixelFromColor(row.color));
            // Its label 30 surface pixels to the right, on the same line, in ink.
            EXPECT_EQ(at(sx + 30 + 2, sy + 2), QColor(Qt::black));
            // And nothing between them.
            EXPECT_EQ(at(sx + 24, sy + 8), QColor(Qt::white));
        }
        QTest::keyClick(&modal, Qt::Key_Escape);
    });
    EXPECT_FALSE(e->AskSaveCode());
}

// At zoom 1 a forgotten zoom factor would go unnoticed; 2 and 3 make labels and squares drift
// apart if only one of them is scaled.
INSTANTIATE_TEST_SUITE_P(Zooms, EditorHostZoomTest, ::testing::Values(1, 2, 3));

} // namespace
