#pragma once
// The Qt host: shows the platform's windows on the desktop (the frame as a
// main window, its MDI client as an MDI area, document windows as MDI
// subwindows with real scroll bars, dialogs as modal dialogs, every other
// child inside its parent), presents their surfaces at an integer zoom, and
// feeds the user's input back to the platform as messages.
//
// A QApplication must exist. Installing the host makes it the platform's
// host and its modal service; the destructor puts the previous ones back.
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/qt/QtModalService.h"
#include "platform/Host.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QMainWindow;
class QString;
class QWidget;

namespace qthost {

class SurfaceView;
class ScrollBarBridge;
class MenuBarBuilder;
class WindowInput;

enum class WindowKind { Frame, MdiClient, MdiChild, Dialog, Child };

class QtHost : public QObject, public Host {
    Q_OBJECT
public:
    // zoom: the zoom setting; screen pixels per surface pixel are the device
    // pixel ratio times this.
    explicit QtHost(int zoom = 1);
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;

    int zoom() const { return zoom_; }
    // A new zoom (1 to 8) for every window, its menu bar and cursor: what the
    // zoom menu beside the frame's menu bar does.
    void setZoom(int zoom);
    // Ctrl+= (or Ctrl++), Ctrl+- and Ctrl+0: one step larger, one smaller,
    // back to the zoom the program started with. True when key was one.
    bool zoomKey(int qtKey, Qt::KeyboardModifiers modifiers);

    // For the modal service, tests and the program's entry.
    QWidget* widgetOf(HWND hwnd) const;      // the Qt window or widget carrying it
    SurfaceView* surfaceOf(HWND hwnd) const; // its client surface, nullptr for none
    QMdiArea* mdiAreaOf(HWND client) const;
    QMdiSubWindow* subWindowOf(HWND child) const;
    ScrollBarBridge* scrollBarOf(HWND hwnd, int bar) const;
    QMenuBar* menuBarOf(HWND hwnd) const;
    std::optional<WindowKind> kindOf(HWND hwnd) const;
    // The top-level Qt window a message box or file dialog of owner belongs to.
    QWidget* dialogParentFor(HWND owner) const;
    QtModalService& modalService() { return modal_; }
    // Whether the host itself is moving the Qt focus (not the user).
    bool movingFocus() const { return focusing_; }

    // Host.
    void WindowCreated(HWND hwnd) override;
    void WindowDestroyed(HWND hwnd) override;
    void WindowMoved(HWND hwnd) override;
    void WindowShown(HWND hwnd, bool visible) override;
    void CaptionChanged(HWND hwnd) override;
    void MenuChanged(HWND hwnd) override;
    void ScrollBarChanged(HWND hwnd, int bar) override;
    void CaretChanged() override;
    void SurfaceDirty(HWND hwnd, const RECT& rect) override;
    void FocusChanged(HWND hwnd) override;
    void CursorChanged(HCURSOR cursor) override;
    void EnabledChanged(HWND hwnd, bool enabled) override;
    void MdiTile(HWND client) override;
    void MdiCascade(HWND client) override;
    void MdiArrangeIcons(HWND client) override;
    void MdiActivated(HWND client, HWND child) override;
    SIZE DefaultClientSize(HWND hwnd) override;
    void ClipboardChanged() override;
    std::optional<std::string> FetchDesktopClipboardText() override;
    void PrimarySelectionChanged(const std::string& johab) override;
    std::optional<std::string> FetchPrimarySelection() override;
    void MessagePosted() override;
    int RunMessageLoop() override;
    void QuitRequested(int exitCode) override;

    // Rebuilds menu bars whose model changed; runs by itself soon after a
    // change, tests may call it at once.
    void refreshMenus();

private:
    struct Hosted;

    Hosted* find(HWND hwnd) const;
    QWidget* childParentOf(HWND parent) const;

    // Window construction: one factory per kind of window, each making the
    // Qt widgets of its kind around the client surface (createBody).
    using Factory = void (QtHost::*)(Hosted& h, const QString& title);
    static Factory factoryOf(WindowKind kind);
    void makeFrame(Hosted& h, const QString& title);
    void makeMdiClient(Hosted& h, const QString& title);
    void makeMdiChild(Hosted& h, const QString& title);
    void makeDialog(Hosted& h, const QString& title);
    void makeChild(Hosted& h, const QString& title);
    void createBody(Hosted& h, QWidget* parent);
    void placeChild(Hosted& h);
    void resizeToClient(Hosted& h);
    void cascadeNewChild(Hosted& h);
    void presentAll(Hosted& h);
    void applyScrollBar(Hosted& h, int bar);
    void updateCaption(Hosted& h);
    void applyClassCursor(Hosted& h);
    void scheduleMenuRefresh();
    void buildMenuBar(Hosted& h);
    void addZoomMenu(QMainWindow* main);
    void fillWindowList(QMenu* menu, HWND frame);
    void onSubWindowActivated(HWND client, QMdiSubWindow* sub);

    // The desktop's own widgets (captions, scroll bars, the window list,
    // message boxes, file dialogs) at the zoom: the application's font and
    // the style's sizes.
    void applyDesktopZoom();

    int zoom_;
    int startZoom_;
    QFont baseFont_; // the application's font before the host zoomed it
    QtModalService modal_;
    Host* previousHost_ = nullptr;
    ModalService* previousModal_ = nullptr;
    std::map<HWND, std::unique_ptr<Hosted>> windows_;
    std::vector<std::unique_ptr<WindowInput>> retired_; // freed once the event returns
    HWND caretOwner_ = 0;
    QString ownPrimary_; // the selection the program last set
    bool waitCursor_ = false;
    bool menuRefreshPending_ = false;
    bool activating_ = false;
    bool focusing_ = false; // the host itself moves the Qt focus
    bool loopRunning_ = false;
    bool pumpPending_ = false; // a PumpMessages is queued on the event loop
};

} // namespace qthost
