// Files dropped from a file manager onto the frame, as the desktop delivers
// them: to the frame's Qt window, over a document inside it.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "TestApplication.h"
#include "host/qt/FileDrop.h"
#include "host/qt/QtHost.h"
#include "host/qt/SurfaceView.h"
#include "platform/Platform.h"

using qthost::QtHost;

namespace {

// The frame is kept as small as the tests need: one window of known size with room for a document
// whose surface can be dropped on.
class DropFrame : public TMDIFrame {
public:
    DropFrame() : TMDIFrame("Frame", "") {
        Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 400;
        Attr.H = 300;
    }
};

// SetUp builds the chain a drop travels: host, frame, one document, and a handler that appends to
// dropped. One inner vector is one call of the handler, so a drop of two files must give one entry
// holding two paths, not two entries.
class FileDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        host = std::make_unique<QtHost>(1);
        frame = std::make_unique<DropFrame>();
        ASSERT_TRUE(frame->Create());
        auto* doc = MakeWindow<TWindow>(frame.get(), "#1");
        doc->Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER;
        ASSERT_TRUE(doc->Create());
        // Pending events run first so the Qt side of the new windows is in place. The events below
        // go to the QWindow, and a QWidget has a windowHandle() only once its native window
        // exists.
        QCoreApplication::processEvents();
        outer = host->widgetOf(frame->HWindow);
        ASSERT_NE(outer, nullptr);
        ASSERT_NE(outer->windowHandle(), nullptr);
        // Over the document's surface, which takes no drops of its own.
        QWidget* surface = host->surfaceOf(doc->HWindow);
        ASSERT_NE(surface, nullptr);
        // A drop position counts from the window that receives the event, so the centre of the
        // surface is mapped into outer's coordinates.
        over = QPointF(surface->mapTo(outer, surface->rect().center()));
        qthost::SetFileDropHandler(
            [this](const std::vector<std::string>& paths) { dropped.push_back(paths); });
    }

    void TearDown() override {
        // The handler captures this fixture, so it is removed before anything it refers to goes.
        // The frame then goes while its host still exists.
        qthost::SetFileDropHandler({});
        frame.reset();
        host.reset();
        QCoreApplication::processEvents();
        // Objects released with deleteLater() wait for a running event loop; with none here, their
        // deletion is forced before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Drags mime over the document and drops it; whether the drag was taken.
    bool DragAndDrop(const QMimeData& mime) {
        QDragEnterEvent enter(over.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime,
                              Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(outer->windowHandle(), &enter);
        const bool taken = enter.isAccepted();
        QDropEvent drop(over, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                        Qt::NoModifier);
        // Sent even after a refused drag, so the refusal tests also show that a drop arriving
        // anyway hands over no paths.
        QCoreApplication::sendEvent(outer->windowHandle(), &drop);
        if (taken) {
            EXPECT_TRUE(drop.isAccepted());
            // Both actions are offered, but the answer must be copy: a source told that its files
            // were moved may delete them.
            EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        }
        // The files reach the program after the drop has returned.
        EXPECT_TRUE(dropped.empty());
        // Delivers the queued paths. The check above needs dropped to be empty on entry, so a test
        // must clear it before dragging again after a successful drop.
        QCoreApplication::processEvents();
        return taken;
    }

    std::unique_ptr<QtHost> host;
    std::unique_ptr<DropFrame> frame;
    QWidget* outer = nullptr;
    QPointF over;
    std::vector<std::vector<std::string>> dropped;
};

TEST_F(FileDropTest, TheFrameTakesDrops) {
    EXPECT_TRUE(outer->acceptDrops());
}

TEST_F(FileDropTest, LocalFilesArriveInTheirOrderAsFileSystemBytes) {
    QMimeData mime;
    // Two of the three URLs are local, so two paths are expected, with the web address left out
    // and the order kept. The space and the Hangul name would show a path passed on
    // percent-encoded.
    mime.setUrls({QUrl::fromLocalFile("/home/u/a b.txt"), QUrl("https://example.com/x.txt"),
                  QUrl::fromLocalFile(QString::fromUtf8("/home/u/편지.TXT"))});
    ASSERT_TRUE(DragAndDrop(mime));
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0], (std::vector<std::string>{"/home/u/a b.txt", "/home/u/편지.TXT"}));
}

TEST_F(FileDropTest, DragsWithoutLocalFilesAreRefused) {
    QMimeData text;
    // Text that reads like a path is still only text: it carries no URL, so the drag is refused.
    text.setText("/home/u/a.txt");
    EXPECT_FALSE(DragAndDrop(text));
    QMimeData remote;
    remote.setUrls({QUrl("https://example.com/a.txt")});
    EXPECT_FALSE(DragAndDrop(remote));
    EXPECT_TRUE(dropped.empty());
}

TEST_F(FileDropTest, WithoutAReceiverNothingIsTaken) {
    // An empty function takes the place of the recording handler. Even a local file must then be
    // refused at the enter event, so the file manager can show that nothing will happen.
    qthost::SetFileDropHandler({});
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/home/u/a.txt")});
    EXPECT_FALSE(DragAndDrop(mime));
    EXPECT_TRUE(dropped.empty());
}

} // namespace
