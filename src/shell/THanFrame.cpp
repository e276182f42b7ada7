/*
 * Builds the main window, binds its messages and commands to handlers, and keeps what is drawn
 * around the documents in step with the active one. SetupWindow runs the start-up in a fixed
 * order: fonts, the menu drawn with them, settings, recent list, and last the first documents. The
 * handlers ask ActiveEditor for the document at work, so menu marks, key table and title are
 * worked out afresh from its buffer. WM_UPDATESTATUS is the refresh path: OpenWindow sends it, and
 * WMUpdateStatus passes it to the tool bar and then to ShowActiveTitle.
 */
#include "shell/THanFrame.h"

#include <array>
#include <string>

#include "codes/TextCode.h"
#include "editor/THangulEditor.h"
#include "platform/Files.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "platform/Resources.h"
#include "shell/DesktopFile.h"
#include "shell/ShellCommands.h"
#include "shell/TMDIFileApp.h"

namespace {

// SetupWindow reads this name and CMClassicKeys writes it, so changing it loses the choice users
// have already stored.
constexpr const char* ClassicKeysSetting = "classic-keys";

} // namespace

// The font set and the bitmap menu are still null after construction; SetupWindow makes them, so
// FrameFontSet must not be called before that.
THanFrame::THanFrame(const char* title, const char* menuName)
    : TMDIFrame(title, menuName), codeConverter(std::make_unique<TCodeConverter>()) {
    // The tool bar is made with the frame, so it is the frame's first child.
    toolBar = MakeWindow<TToolBar>(this, *this);
    MapMessage(WM_INITMENU, &THanFrame::WMInitMenu);
    MapMessage(WM_SIZE, &THanFrame::WMSize);
    MapMessage(WM_LAYOUTCHANGED, &THanFrame::WMLayoutChanged);
    MapMessage(WM_LAYOUTFRAME, &THanFrame::WMLayoutFrame);
    MapMessage(WM_UPDATESTATUS, &THanFrame::WMUpdateStatus);
    MapMessage(WM_SETFOCUS, &THanFrame::WMSetFocus);
    MapCommand(CM_SAVESTATE, &THanFrame::CMSaveState);
    MapCommand(CM_RESTORESTATE, &THanFrame::CMRestoreState);
    MapCommand(CM_SAVEALL, &THanFrame::CMSaveAll);
    MapCommand(CM_ABOUT, &THanFrame::CMAbout);
    for (const FontCommand& f : FontCommands) {
        MapCommand(f.command, &THanFrame::CMFont);
    }
    // Relies on the read code commands being consecutive, 401 to 409. SelectReadCode counts on the
    // same run of numbers.
    for (UINT c = CM_READCODE1; c <= CM_READCODECP949; ++c) {
        MapCommand(c, &THanFrame::CMReadCode);
    }
    MapCommand(CM_SRCCODE, &THanFrame::CMSrcCode);
    MapCommand(CM_TOOLBAR, &THanFrame::CMToolBar);
    MapCommand(CM_NEWWINDOW, &THanFrame::CMNewWindow);
    MapCommand(CM_OPENFILE, &THanFrame::CMOpenFile);
    MapCommand(CM_CLOSEALL, &THanFrame::CMCloseAll);
    MapCommand(CM_CLOSEWINDOW, &THanFrame::CMCloseWindow);
    MapCommand(CM_CLASSICKEYS, &THanFrame::CMClassicKeys);
    // The numbers from 24351 up to RecentFilesLimit - 1 past it belong to the recent list; a
    // larger limit needs that many free command numbers there.
    for (UINT c = CM_RECENTFILE1; c < CM_RECENTFILE1 + RecentFilesLimit; ++c) {
        MapCommand(c, &THanFrame::CMRecentFile);
    }
}

THanFrame::~THanFrame() {
    // The handlers are unbound before the window is destroyed, so messages sent while it goes down
    // do not run them on a frame half taken apart.
    UnmapAll();
    if (HWindow != 0) {
        Destroy();
    }
    // The editor windows refer to the font set and the converter: they go first.
    for (TWindow* child : std::vector<TWindow*>(ChildList)) {
        // The loop walks a copy of ChildList because releasing a child changes the list itself.
        ReleaseChild(child).reset();
    }
    // Both are plain pointers to windows that were among the children just deleted, so they would
    // dangle.
    toolBar = nullptr;
    lastWindow = nullptr;
    // The vector holds bare handles and frees nothing by itself.
    for (const HBITMAP bitmap : recentBitmaps_) {
        DeleteObject(bitmap);
    }
    fontSet.reset();
    bitmapMenu.reset();
    codeConverter.reset();
}

const char* THanFrame::GetClassName() {
    return "MHanEdit";
}

void THanFrame::GetWindowClass(WNDCLASS& wc) {
    TMDIFrame::GetWindowClass(wc);
    wc.hIcon = LoadIcon(0, "HanIcon");
}

void THanFrame::SetupWindow() {
    TMDIFrame::SetupWindow();
    fontSet = std::make_unique<TFontSet>();
    // Bare names: the current directory first, then the installed data.
    fontsLoaded = LoadFonts(*fontSet, StartLatinFont, StartHangulFont) != 0;
    // On this path bitmapMenu stays null, menuHandle stays 0 and no document window is opened.
    if (!fontsLoaded) {
        // The loader has said what is missing; nothing more opens.
        PostQuitMessage(0);
        return;
    }
    bitmapMenu = std::make_unique<TBitmapMenu>(*fontSet);
    menuHandle = bitmapMenu->Build();
    const HMENU windowList = GetSubMenu(menuHandle, WindowListPopup);
    // Both menu handles travel in one LPARAM as 16-bit halves, so a handle must fit in a WORD. The
    // message returns the menu that was replaced.
    const auto previous = static_cast<HMENU>(
        SendMessage(ClientWnd->HWindow, WM_MDISETMENU, 0,
                    MAKELONG(static_cast<WORD>(menuHandle), static_cast<WORD>(windowList))));
    // The replaced menu no longer belongs to a window and is destroyed here; the comparison keeps
    // the menu just installed from being destroyed.
    if (previous != 0 && previous != menuHandle) {
        DestroyMenu(previous);
    }
    // These marks must agree with the initial values of readCodeCmd, engFontCmd and hanFontCmd in
    // the class.
    CheckMenuItem(menuHandle, CM_READCODE1, MF_CHECKED);
    CheckMenuItem(menuHandle, CM_FONT_ENGLISH, MF_CHECKED);
    CheckMenuItem(menuHandle, CM_FONT_HANGUL, MF_CHECKED);

    std::array<char, 4096> cwd{};
    startDir = DosGetCwd(cwd.data(), static_cast<int>(cwd.size())) != nullptr ? cwd.data() : ".";
    if (startDir == "/") {
        startDir.clear(); // a root directory is kept without its separator
    }
    // From "/home/a" this gives "/home/a/" and the file name; from the root, now empty, it gives
    // "/" and the file name with no doubled slash.
    desktopPath = startDir + "/" + DesktopFileName;

    settings.Load();
    // A missing or unreadable setting counts as 0, which selects the desktop keys. The application
    // reads classicKeys later, when its key tables exist.
    classicKeys = settings.Number(ClassicKeysSetting, 0) != 0;
    CheckMenuItem(menuHandle, CM_CLASSICKEYS, classicKeys ? MF_CHECKED : MF_UNCHECKED);
    recentFiles.Load();
    ShowRecentFiles();
    // Files asked for on the command line are what the user came for: they
    // open instead of the help text, the first as "#1".
    if (!startFiles.empty()) {
        OpenDocuments(startFiles);
        return;
    }
    OpenWindow(FileExists(HelpFileName) ? HelpFileName : "");
}

// The number is taken before the window is created, so a failed "#3" is followed by "#4". After
// 65535 the WORD count wraps to 0.
THangulEditor* THanFrame::OpenWindow(const char* fileName) {
    const unsigned n = nextWindowNo;
    nextWindowNo = static_cast<WORD>(nextWindowNo + 1);
    const std::string title = "#" + std::to_string(n);
    auto* editor = MakeWindow<THangulEditor>(this, title.c_str(), fileName, *codeConverter);
    lastWindow = editor;
    if (!editor->Create()) {
        return nullptr;
    }
    SetFocus(editor->HWindow);
    // The host may have painted the window before it became the active one:
    // the tool bar is brought to it here, not left showing the previous one.
    SendMessage(HWindow, WM_UPDATESTATUS, 0, 0);
    return editor;
}

void THanFrame::SelectReadCode(int code) {
    if (!IsTextCode(code)) {
        return;
    }
    codeConverter->readCode = static_cast<int16>(code);
    prevReadCodeCmd = readCodeCmd;
    // The command follows from the code: for code 8 it is 401 - 1 + 8 = 408, CM_READCODEUTF8.
    readCodeCmd = static_cast<int16>(CM_READCODE1 - 1 + static_cast<UINT>(code));
    // Clearing comes before setting: when the same code is chosen again both calls name one item,
    // and this order leaves it checked.
    CheckMenuItem(menuHandle, static_cast<UINT>(prevReadCodeCmd), MF_UNCHECKED);
    CheckMenuItem(menuHandle, static_cast<UINT>(readCodeCmd), MF_CHECKED);
}

// The cast gives null both when no child is active and when the active child is not an editor.
THangulEditor* THanFrame::ActiveEditor() const {
    return dynamic_cast<THangulEditor*>(GetActiveChild());
}

HWND THanFrame::ActiveDocumentWindow() const {
    const THangulEditor* editor = ActiveEditor();
    return editor != nullptr ? editor->HWindow : 0;
}

TEditBuffer* THanFrame::ActiveDocumentBuffer() const {
    const THangulEditor* editor = ActiveEditor();
    return editor != nullptr ? editor->buffer.get() : nullptr;
}

// ChildList also holds the tool bar, which the cast leaves out; an editor without a window handle
// is skipped too.
std::vector<THangulEditor*> THanFrame::Documents() const {
    std::vector<THangulEditor*> out;
    for (TWindow* child : ChildList) {
        if (auto* editor = dynamic_cast<THangulEditor*>(child); editor && editor->HWindow != 0) {
            out.push_back(editor);
        }
    }
    return out;
}

void THanFrame::WMInitMenu(TMessage& msg) {
    (void)msg;
    CheckMenuItem(menuHandle, static_cast<UINT>(prevEngFontCmd), MF_UNCHECKED);
    CheckMenuItem(menuHandle, static_cast<UINT>(engFontCmd), MF_CHECKED);
    CheckMenuItem(menuHandle, static_cast<UINT>(prevHanFontCmd), MF_UNCHECKED);
    CheckMenuItem(menuHandle, static_cast<UINT>(hanFontCmd), MF_CHECKED);
    const TEditBuffer* b = ActiveDocumentBuffer();
    if (b == nullptr) {
        return;
    }
    // The layout in use is checked and grayed, so just the other one can be picked: with layout2
    // at 1, CM_2BEOLSIK is grayed and CM_3BEOLSIK enabled.
    const bool two = b->layout2 != 0;
    CheckMenuItem(menuHandle, CM_3BEOLSIK, two ? MF_UNCHECKED : MF_CHECKED);
    CheckMenuItem(menuHandle, CM_2BEOLSIK, two ? MF_CHECKED : MF_UNCHECKED);
    EnableMenuItem(menuHandle, CM_2BEOLSIK, two ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(menuHandle, CM_3BEOLSIK, two ? MF_ENABLED : MF_GRAYED);
    CheckMenuItem(menuHandle, CM_SPECIALCHARS, b->specialMode != 0 ? MF_CHECKED : MF_UNCHECKED);
}

// The bar is resized first because WMLayoutFrame, run by the second message, reads the bar's
// height.
void THanFrame::WMSize(TMessage& msg) {
    (void)msg;
    if (toolBar != nullptr && toolBar->HWindow != 0) {
        SendMessage(toolBar->HWindow, WM_SIZE, 0, 0);
    }
    SendMessage(HWindow, WM_LAYOUTFRAME, 0, 0);
}

void THanFrame::WMLayoutChanged(TMessage& msg) {
    if (toolBar != nullptr && toolBar->HWindow != 0) {
        toolBar->FollowLayoutChange(msg.WParam, msg.LParam);
    }
}

void THanFrame::WMLayoutFrame(TMessage& msg) {
    (void)msg;
    if (ClientWnd == nullptr || ClientWnd->HWindow == 0) {
        return;
    }
    RECT r;
    GetClientRect(HWindow, &r);
    // The bar's own style, not IsWindowVisible: while the frame itself is not
    // shown yet (a message at start-up runs before it is), the bar still
    // takes its room above the documents.
    if (ToolBarShown()) {
        RECT bar;
        GetClientRect(toolBar->HWindow, &bar);
        r.top += bar.bottom;
        // MoveWindow takes a height, not a lower edge: with a client area 400 high and a bar of
        // 30, the documents start at 30 and get 370.
        r.bottom -= bar.bottom;
    }
    MoveWindow(ClientWnd->HWindow, 0, r.top, r.right, r.bottom, TRUE);
}

void THanFrame::FrameQuoteNextKey(bool quote) {
    if (auto* app = dynamic_cast<TMDIFileApp*>(GetApplicationObject())) {
        app->QuoteNextKey(quote);
    }
}

void THanFrame::CMClassicKeys(TMessage& msg) {
    (void)msg;
    classicKeys = !classicKeys;
    CheckMenuItem(menuHandle, CM_CLASSICKEYS, classicKeys ? MF_CHECKED : MF_UNCHECKED);
    if (auto* app = dynamic_cast<TMDIFileApp*>(GetApplicationObject())) {
        app->UseKeys(classicKeys);
    }
    // The new keys are already in effect here, so a failed Save costs the choice for later runs
    // but not for this one.
    settings.Set(ClassicKeysSetting, classicKeys ? "1" : "0");
    settings.Save();
}

void THanFrame::CMCloseWindow(TMessage& msg) {
    (void)msg;
    if (const THangulEditor* editor = ActiveEditor(); editor != nullptr) {
        // Sending WM_CLOSE leaves the closing to the editor's own handling, instead of destroying
        // its window from here.
        SendMessage(editor->HWindow, WM_CLOSE, 0, 0);
    }
}

bool THanFrame::ToolBarShown() const {
    return toolBar != nullptr && IsWindow(toolBar->HWindow) &&
           (GetWindowStyle(toolBar->HWindow) & WS_VISIBLE) != 0;
}

void THanFrame::WMUpdateStatus(TMessage& msg) {
    (void)msg;
    if (toolBar != nullptr && toolBar->HWindow != 0) {
        toolBar->FollowActiveDocument();
    }
    ShowActiveTitle();
}

std::string FrameTitleFor(const THangulEditor* editor) {
    if (editor == nullptr || !editor->buffer) {
        return FrameTitle;
    }
    const std::string& path = editor->fileName;
    const std::size_t slash = path.rfind('/');
    // For "/home/user/a.txt" the last slash is at 10, so the name starts at 11 and is "a.txt"; a
    // path without a slash is used whole.
    const std::string name = path.empty()                 ? editor->Title
                             : slash == std::string::npos ? path
                                                          : path.substr(slash + 1);
    return (editor->buffer->modified != 0 ? "*" : "") + name + " \u2014 " + FrameTitle;
}

void THanFrame::ShowActiveTitle() {
    if (HWindow == 0) {
        return;
    }
    if (auto* app = dynamic_cast<TMDIFileApp*>(GetApplicationObject())) {
        const TEditBuffer* b = ActiveDocumentBuffer();
        // Told before the title is compared, since special-character mode can change while the
        // title stays the same. Without a document the mode counts as off.
        app->SpecialKeys(b != nullptr && b->specialMode != 0);
    }
    const std::string title = FrameTitleFor(ActiveEditor());
    // Status updates can come often, so the window text is set just when it differs from the last
    // one shown.
    if (title != shownTitle_) {
        shownTitle_ = title;
        SetWindowText(HWindow, title.c_str());
    }
}

void THanFrame::WMSetFocus(TMessage& msg) {
    DefWndProc(msg);
    // The focus comes back to the frame when the last document window has
    // gone: the status panel is cleared instead of showing that window still.
    if (ActiveEditor() == nullptr && toolBar != nullptr && toolBar->statusButton != nullptr &&
        toolBar->statusButton->HWindow != 0) {
        InvalidateRect(toolBar->statusButton->HWindow, nullptr, TRUE);
    }
    ShowActiveTitle();
}

void THanFrame::CMToolBar(TMessage& msg) {
    (void)msg;
    if (toolBar == nullptr || toolBar->HWindow == 0) {
        return;
    }
    // ToolBarShown reads the style, so the layout message must follow this call to see the new
    // state and give or take back the bar's room.
    ShowWindow(toolBar->HWindow, ToolBarShown() ? SW_HIDE : SW_SHOW);
    SendMessage(HWindow, WM_LAYOUTFRAME, 0, 0);
    InvalidateRect(ClientWnd->HWindow, nullptr, TRUE);
    if (const HWND active = ActiveDocumentWindow(); active != 0) {
        InvalidateRect(active, nullptr, TRUE);
    }
}
