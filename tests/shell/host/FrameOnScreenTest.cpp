// The program's frame on the Qt host, as it comes up with files from the
// command line: where the document windows stand and what they are
// captioned, with and without a message at start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FrameOnScreen.h"
#include "host/qt/QtHost.h"
#include "host/qt/SurfaceView.h"
#include "shell/DesktopFile.h"
#include "shell/ShellCommands.h"
#include "shell/ToolBar.h"

namespace {

std::string Lines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) {
        text += std::to_string(i) + "\r\n";
    }
    return text;
}

// A load warning at start-up runs before the frame is shown: the documents
// still stand below the tool bar, and the frame comes up at its usual size.
TEST_F(FrameOnScreenTest, AMessageAtStartUpLeavesTheLayoutAsWithout) {
    Write(Path("short.txt"), "short\r\n");
    Write(Path("long.txt"), Lines(6000));
    std::vector<std::pair<QRect, QSize>> seen;
    for (const char* name : {"short.txt", "long.txt"}) {
        SCOPED_TRACE(name);
        answers = 0;
        StartShown({Path(name)});
        ASSERT_EQ(Documents().size(), 1u);
        EXPECT_EQ(answers, std::string(name) == "long.txt" ? 1 : 0);
        // The document area starts where the tool bar ends.
        EXPECT_EQ(Area()->geometry().top(), ToolBarHeight);
        seen.emplace_back(Area()->geometry(), Main()->size());
        Stop();
    }
    EXPECT_EQ(seen[0], seen[1]);
}

// The command line's files open one below and right of another, each
// visible, captioned with its whole path.
TEST_F(FrameOnScreenTest, CommandLineFilesCascadeWithTheirWholePaths) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        Write(Path(name), std::string(name) + "\r\n");
    }
    StartShown({"a.txt", "b.txt", "c.txt"});
    const auto docs = Documents();
    ASSERT_EQ(docs.size(), 3u);
    std::set<std::pair<int, int>> places;
    for (std::size_t i = 0; i < docs.size(); ++i) {
        QMdiSubWindow* sub = host->subWindowOf(docs[i]->HWindow);
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(sub->isVisible());
        places.emplace(sub->x(), sub->y());
        const std::string name = std::string(1, static_cast<char>('a' + i)) + ".txt";
        EXPECT_EQ(sub->windowTitle().toStdString(),
                  "#" + std::to_string(i + 1) + " - " + Path(name));
        // Each shows inside the area, none hidden under another's corner.
        EXPECT_TRUE(Area()->viewport()->rect().contains(sub->geometry().topLeft()));
    }
    EXPECT_EQ(places.size(), 3u) << "windows on one spot";
}

// A maximised document keeps the Zoom menu in the menu bar's corner.
TEST_F(FrameOnScreenTest, AMaximisedDocumentLeavesTheZoomMenu) {
    StartShown({});
    ASSERT_EQ(Documents().size(), 1u);
    QMdiSubWindow* sub = host->subWindowOf(Documents()[0]->HWindow);
    ASSERT_NE(sub, nullptr);
    sub->showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(sub->isMaximized());
    auto* zoom = qobject_cast<QToolButton*>(Main()->menuBar()->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->text(), QStringLiteral("Zoom"));
    EXPECT_TRUE(zoom->isVisible());
}

// Restore State shows each window from its stored view, as a repaint of it
// would, not the picture of the file's first lines drawn before the view
// was applied.
TEST_F(FrameOnScreenTest, RestoredWindowsShowTheirStoredView) {
    Write(Path("long.txt"), Lines(200));
    StartShown({});
    DesktopRecord r;
    std::strcpy(r.fileName.data(), "long.txt");
    r.readCode = 1;
    r.layout2 = 1;
    r.lineCount = 200;
    r.caretRow = 1;
    r.curLine = 103;
    r.topLine = 102;
    const DesktopRecord records[] = {r};
    const std::vector<BYTE> bytes = EncodeDesktop(2, records);
    Write(frame->desktopPath, std::string(bytes.begin(), bytes.end()));
    AnswerMessages();
    Command(CM_RESTORESTATE);
    StopAnswering();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(Documents().size(), 1u);
    const HWND doc = Documents()[0]->HWindow;
    ASSERT_EQ(Documents()[0]->buffer->topLine, 102);
    const QImage shown = host->surfaceOf(doc)->grab().toImage();
    InvalidateRect(doc, nullptr, TRUE);
    UpdateWindow(doc);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown == host->surfaceOf(doc)->grab().toImage());
}

} // namespace
