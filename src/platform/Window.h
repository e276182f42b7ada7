#pragma once
// Window objects, their message maps, and the window calls.
//
// A TWindow has a handle (HWindow, 0 until Create), a parent object, a
// caption (Title), children in creation order (ChildList) and a client
// surface. Its message map holds three kinds of entries, keyed by number:
//   - messages (WM_CHAR, WM_PAINT, ...);
//   - commands: WM_COMMAND with LOWORD(lParam) == 0 (menus, accelerators,
//     commands sent by program code); a command is offered to the window
//     with the focus (when that is the receiver or one of its descendants,
//     else to the receiver), then to each parent in turn; the first map
//     holding the number handles it, else it is dropped;
//   - child notifications: WM_COMMAND with LOWORD(lParam) == the handle of
//     the notifying control and wParam its id; unmapped ones go to the
//     virtual DefChildProc (by default: looked up as a command).
// A message entry for WM_COMMAND itself takes every WM_COMMAND first.
// Unmapped messages go to the virtual DefWndProc, the default handling.
// Later entries for the same number replace earlier ones, so a derived class
// overrides what its base mapped.
//
// Sizes: Attr.W and Attr.H are the client size; the host adds any frame.
// A client is kept within 0 to kMaxClientSize pixels each way.
#include "platform/Gdi.h"
#include "platform/Messages.h"
#include "platform/Surface.h"
#include "platform/Types.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_CHILDWINDOW = WS_CHILD;
inline constexpr DWORD DS_MODALFRAME = 0x00000080;

inline constexpr int kMaxClientSize = 8192;

inline constexpr int CW_USEDEFAULT = static_cast<int>(static_cast<std::int16_t>(0x8000));

// Class styles.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr UINT CS_SAVEBITS = 0x0800;

// ShowWindow.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// Window object flags (TWindow::SetFlags / IsFlagSet).
inline constexpr WORD WB_AUTOCREATE = 0x0001; // created by the parent's SetupWindow
inline constexpr WORD WB_TRANSFER = 0x0002;   // takes part in a dialog's data transfer
inline constexpr WORD WB_MDICHILD = 0x0004;   // a document window of an MDI frame
inline constexpr WORD WB_KBHANDLER = 0x0008;

// Transfer directions.
inline constexpr WORD TF_GETDATA = 0; // control -> buffer
inline constexpr WORD TF_SETDATA = 1; // buffer -> control
inline constexpr WORD TF_SIZEDATA = 2;

// The platform's own command numbers (MDI frame and window base).
inline constexpr UINT CM_FIRST = 24320;
inline constexpr UINT CM_ARRANGEICONS = 24335;
inline constexpr UINT CM_TILECHILDREN = 24336;
inline constexpr UINT CM_CASCADECHILDREN = 24337;
inline constexpr UINT CM_CLOSECHILDREN = 24338;
inline constexpr UINT CM_EXIT = 24340;

struct WNDCLASS {
    UINT style = 0;
    HICON hIcon = 0;
    HCURSOR hCursor = 0;
    HBRUSH hbrBackground = 0; // 0 = no erase
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
};

struct TWindowAttr {
    DWORD Style = 0;
    int X = CW_USEDEFAULT;
    int Y = 0;
    int W = CW_USEDEFAULT;
    int H = 0;
    HMENU Menu = 0; // menu bar of a top-level window
    int Id = 0;     // control id of a child
};

class TWindow;
class TApplication;

// What a window is, recorded when it is made: the host presents each role
// its own way and asks the platform by handle, never by the object's class.
enum class WindowRole {
    None,       // no such window
    Frame,      // a top-level window (the MDI frame among them)
    MdiClient,  // the client area of an MDI frame holding the document windows
    MdiChild,   // a document window inside an MDI client
    Dialog,     // a dialog, modal or not
    Control,    // a child of a dialog or of any window but a frame
    ToolWindow, // a child of a frame that is not a document window (a tool bar)
};

enum class ResponseKind { Message, Command, Child };

// One entry of a message map written as a constant table in a derived class.
template <class T>
struct Response {
    ResponseKind kind;
    UINT number;
    void (T::*handler)(TMessage&);
};

template <class T>
constexpr Response<T> MessageResponse(UINT message, void (T::*handler)(TMessage&)) {
    return {ResponseKind::Message, message, handler};
}
template <class T>
constexpr Response<T> CommandResponse(UINT command, void (T::*handler)(TMessage&)) {
    return {ResponseKind::Command, command, handler};
}
template <class T>
constexpr Response<T> ChildResponse(UINT id, void (T::*handler)(TMessage&)) {
    return {ResponseKind::Child, id, handler};
}

class TWindow {
public:
    // Links the object into parent's ChildList (nullptr: a top-level window).
    TWindow(TWindow* parent, const char* title);
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;
    // Destroys the window if it still exists, then deletes owned children
    // and unlinks the object from its parent.
    virtual ~TWindow();

    HWND HWindow = 0;
    TWindow* Parent = nullptr;
    std::string Title; // empty for none
    TWindowAttr Attr;
    std::vector<TWindow*> ChildList; // creation order

    // Makes the platform window: registers the class, gives a handle and a
    // client surface, sends WM_CREATE, runs SetupWindow, sends WM_SIZE, and
    // shows it when the style holds WS_VISIBLE. Returns TRUE on success.
    virtual BOOL Create();
    // Runs once the window exists; the base creates WB_AUTOCREATE children.
    virtual void SetupWindow();
    // Whether the window may close; the base asks every child.
    virtual BOOL CanClose();
    // CanClose, then ShutDownWindow.
    virtual void CloseWindow();
    // Destroys the window and deletes the object when its parent owns it.
    virtual void ShutDownWindow();
    // Destroys the platform window (children first get WM_DESTROY after it).
    virtual void Destroy();
    // Called by the default WM_PAINT between BeginPaint and EndPaint.
    virtual void Paint(HDC dc, PAINTSTRUCT& ps);
    virtual const char* GetClassName();
    virtual void GetWindowClass(WNDCLASS& wc);
    // The default handling of messages no map entry took.
    virtual void DefWndProc(TMessage& msg);
    // Commands that reached this window without a map entry (base: nothing).
    virtual void DefCommandProc(TMessage& msg);
    // Child notifications without a child-id entry (base: looked up as a command).
    virtual void DefChildProc(TMessage& msg);
    // Data exchange with a transfer buffer; returns the bytes it uses.
    virtual WORD Transfer(void* buffer, WORD direction);
    // Runs Transfer for every WB_TRANSFER child in creation order over TransferBuffer.
    virtual void TransferData(WORD direction);

    void* TransferBuffer = nullptr;

    void SetFlags(WORD mask, bool on);
    bool IsFlagSet(WORD mask) const { return (flags_ & mask) != 0; }
    void EnableAutoCreate() { SetFlags(WB_AUTOCREATE, true); }
    void DisableAutoCreate() { SetFlags(WB_AUTOCREATE, false); }
    void EnableTransfer() { SetFlags(WB_TRANSFER, true); }
    void DisableTransfer() { SetFlags(WB_TRANSFER, false); }

    void Show(int showCommand);
    void SetCaption(const char* title); // Title and the window text
    // The child object with control id, nullptr when none.
    TWindow* ChildWithId(int id) const;
    void ForEach(const std::function<void(TWindow&)>& action);
    TWindow* FirstThat(const std::function<bool(TWindow&)>& test);
    TApplication* GetApplication() const;
    Surface* GetSurface();
    int ClientWidth() const;
    int ClientHeight() const;

    // Dispatches one message through the map (what SendMessage does).
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    bool HasMessageResponse(UINT message) const { return messages_.count(message) != 0; }
    bool HasCommandResponse(UINT command) const { return commands_.count(command) != 0; }
    bool HasChildResponse(UINT id) const { return children_.count(id) != 0; }

    // Hands ownership of a child object to this window: it is deleted when
    // it is shut down or when this window is deleted.
    void AdoptChild(std::unique_ptr<TWindow> child);
    // Gives up ownership (the caller deletes it); nullptr when not owned.
    std::unique_ptr<TWindow> ReleaseChild(TWindow* child);

protected:
    // The base classes of frames, MDI clients and dialogs say what they make.
    enum class ObjectKind { Window, MdiFrame, MdiClient, Dialog };
    void SetObjectKind(ObjectKind kind) { kind_ = kind; }

    template <class T>
    void MapMessage(UINT message, void (T::*handler)(TMessage&)) {
        messages_[message] = Bind(handler);
    }
    template <class T>
    void MapCommand(UINT command, void (T::*handler)(TMessage&)) {
        commands_[command] = Bind(handler);
    }
    template <class T>
    void MapChild(UINT id, void (T::*handler)(TMessage&)) {
        children_[id] = Bind(handler);
    }
    template <class T>
    void MapResponses(std::span<const Response<T>> table) {
        for (const Response<T>& r : table) {
            switch (r.kind) {
            case ResponseKind::Message:
                MapMessage(r.number, r.handler);
                break;
            case ResponseKind::Command:
                MapCommand(r.number, r.handler);
                break;
            case ResponseKind::Child:
                MapChild(r.number, r.handler);
                break;
            }
        }
    }
    template <class T, std::size_t N>
    void MapResponses(const Response<T> (&table)[N]) {
        MapResponses(std::span<const Response<T>>(table, N));
    }
    // Drops every entry; a destructor that destroys the window itself calls
    // it first, so no response of a class already destroyed can run.
    void UnmapAll() {
        messages_.clear();
        commands_.clear();
        children_.clear();
    }
    void UnmapMessage(UINT message) { messages_.erase(message); }
    void UnmapCommand(UINT command) { commands_.erase(command); }

private:
    using Handler = std::function<void(TMessage&)>;
    template <class T>
    Handler Bind(void (T::*handler)(TMessage&)) {
        static_assert(std::is_base_of_v<TWindow, T>, "a response belongs to a window class");
        T* self = static_cast<T*>(this);
        return [self, handler](TMessage& m) { (self->*handler)(m); };
    }

    friend struct WindowInternals;
    std::unordered_map<UINT, Handler> messages_;
    std::unordered_map<UINT, Handler> commands_;
    std::unordered_map<UINT, Handler> children_;
    std::vector<std::unique_ptr<TWindow>> owned_;
    WORD flags_ = 0;
    ObjectKind kind_ = ObjectKind::Window;
};

void AdoptTopLevelWindow(std::unique_ptr<TWindow> window);

// Constructs a window object owned by its parent (the first constructor
// argument); a window without parent is owned by the platform until it is
// shut down. Returns the object; create its window with Create().
template <class T, class... Args>
T* MakeWindow(TWindow* parent, Args&&... args) {
    auto object = std::make_unique<T>(parent, std::forward<Args>(args)...);
    T* raw = object.get();
    if (parent != nullptr) {
        parent->AdoptChild(std::move(object));
    } else {
        AdoptTopLevelWindow(std::move(object));
    }
    return raw;
}

// The object of a handle (nullptr when none).
TWindow* GetObjectPtr(HWND hwnd);

BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int showCommand);
BOOL DestroyWindow(HWND hwnd);
HWND GetParent(HWND hwnd);
HWND GetFocus();
// Moves the keyboard focus: WM_KILLFOCUS to the old window, WM_SETFOCUS to
// the new; returns the previous focus window.
HWND SetFocus(HWND hwnd);
HWND GetActiveWindow();
void GetClientRect(HWND hwnd, RECT* rect);
// Position in the parent's client area and client size.
void GetWindowRect(HWND hwnd, RECT* rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
void SetWindowText(HWND hwnd, const char* text);
int GetWindowText(HWND hwnd, char* buffer, int size);
int GetWindowTextLength(HWND hwnd);
int GetClassName(HWND hwnd, char* buffer, int size);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();

// Update region: InvalidateRect (nullptr = whole client) adds to it;
// UpdateWindow paints at once when it is not empty (WM_ERASEBKGND with the
// class brush when an erase was asked, then WM_PAINT with a context clipped
// to the region).
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
// Tests: whether a client pixel is in the update region, and whether an
// erase is pending.
bool IsPointInUpdateRegion(HWND hwnd, int x, int y);
bool IsErasePending(HWND hwnd);
// Moves the pixels of rect (nullptr = whole client) by dx, dy, within clip
// (nullptr = the client), and invalidates (with erase) what it uncovers. The
// update region inside the rectangle moves with the pixels.
void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip);

// For the host: what it needs to present a window.
WindowRole GetWindowRole(HWND hwnd);
// The MDI client window of a frame (0 when it has none).
HWND GetMdiClient(HWND frame);
DWORD GetWindowStyle(HWND hwnd);
UINT GetClassStyle(HWND hwnd);
HCURSOR GetClassCursor(HWND hwnd);
HICON GetClassIcon(HWND hwnd);

// Tests: every existing window handle, in creation order.
std::vector<HWND> AllWindows();
