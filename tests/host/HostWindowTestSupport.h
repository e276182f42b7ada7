/*
 * Lets a test set up a host and one visible window, send it input, and compare the raw messages
 * that reached it. A test calls MakeHost, then MakeWindow; View needs both, since it asks the host
 * for the surface of that window. Recorded messages go into one log in order of arrival and still
 * get their default processing, and the filters copy from that log without changing it. The
 * fixture owns host and window and takes the window down first.
 */
#pragma once
// What the Qt host's window tests share: a window that records the messages
// the tests care about, and a fixture with a host at a chosen zoom.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>
#include <ostream>
#include <vector>

#include "TestApplication.h"
#include "host/qt/QtHost.h"
#include "host/qt/SurfaceView.h"
#include "platform/Platform.h"

using qthost::QtHost;
using qthost::SurfaceView;
using qthost::WindowKind;

struct Logged {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Compares all three fields, so a test can check a whole vector of messages with one
    // EXPECT_EQ.
    friend bool operator==(const Logged&, const Logged&) = default;
};

// GoogleTest prints failed comparisons through this. std::hex stays set on a stream, so std::dec
// must follow: message 0x100 with 65 and 1 prints as {0x100, 65, 1}.
inline std::ostream& operator<<(std::ostream& os, const Logged& m) {
    return os << "{0x" << std::hex << m.message << ", " << std::dec << m.wParam << ", " << m.lParam
              << "}";
}

// A window that records the messages the tests care about.
class RecordingWindow : public TWindow {
public:
    RecordingWindow(TWindow* parent, const char* title, DWORD style) : TWindow(parent, title) {
        Attr.Style = style;
        for (const UINT m :
             {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_SIZE,
              WM_SETFOCUS, WM_KILLFOCUS, WM_VSCROLL, WM_HSCROLL}) {
            MapMessage(m, &RecordingWindow::Record);
        }
    }

    void Record(TMessage& m) {
        log.push_back({m.Message, m.WParam, m.LParam});
        // Logged before this call, so a recorded message sent during the default processing lands
        // after the one that caused it.
        DefWndProc(m);
    }

    std::vector<Logged> Only(UINT message) const {
        std::vector<Logged> out;
        for (const Logged& m : log) {
            if (m.message == message) {
                out.push_back(m);
            }
        }
        return out;
    }

    std::vector<Logged> Keys() const {
        std::vector<Logged> out;
        for (const Logged& m : log) {
            if (m.message == WM_KEYDOWN || m.message == WM_CHAR || m.message == WM_KEYUP) {
                out.push_back(m);
            }
        }
        return out;
    }

    // Paint fills these black, as a program repaints what it shows.
    void Paint(HDC dc, PAINTSTRUCT&) override {
        for (const RECT& r : blackInPaint) {
            FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
    }

    std::vector<Logged> log;
    std::vector<RECT> blackInPaint;
};

class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override { TestApplication(); }

    void MakeHost(int zoom) { host = std::make_unique<QtHost>(zoom); }

    // A visible top-level window of the given client size.
    RecordingWindow* MakeWindow(int width, int height, DWORD extraStyle = 0) {
        window = std::make_unique<RecordingWindow>(nullptr, "Test",
                                                   WS_OVERLAPPEDWINDOW | WS_VISIBLE | extraStyle);
        window->Attr.X = 0;
        window->Attr.Y = 0;
        window->Attr.W = width;
        window->Attr.H = height;
        EXPECT_TRUE(window->Create());
        // Lets Qt deliver the events that showing the window queued, so the log may already hold
        // entries when the test starts.
        QCoreApplication::processEvents();
        return window.get();
    }

    SurfaceView* View() const { return host->surfaceOf(window->HWindow); }

    void TearDown() override {
        window.reset();
        host.reset();
        QCoreApplication::processEvents();
        // Outside a running event loop processEvents leaves deleteLater objects alive; this
        // destroys them before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declared before the window, so that even plain member destruction, which runs in reverse,
    // ends the window first.
    std::unique_ptr<QtHost> host;
    std::unique_ptr<RecordingWindow> window;
};
