#include "editor/THangulEditor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "codedialog/CodeColors.h"
#include "codes/ControlChars.h"
#include "editor/EditorCommands.h"
#include "editor/EditorFrame.h"
#include "editor/EditorResources.h"
#include "editor/THelpDlg.h"
#include "engine/Block.h"
#include "engine/Caret.h"
#include "engine/CharEntry.h"
#include "engine/Clipboard.h"
#include "engine/Composition.h"
#include "engine/Drawing.h"
#include "engine/KeyCommand.h"
#include "engine/Layout.h"
#include "engine/Scroll.h"
#include "engine/ViewJump.h"
#include "platform/Application.h"
#include "platform/Caret.h"
#include "platform/Clipboard.h"
#include "platform/Gdi.h"
#include "platform/Keyboard.h"
#include "platform/ModalService.h"
#include "platform/Resources.h"

namespace {

// clang-format off
constexpr Response<THangulEditor> EditorResponses[] = {
    MessageResponse(WM_DESTROY,     &THangulEditor::WMDestroy),
    MessageResponse(WM_SIZE,        &THangulEditor::WMSize),
    MessageResponse(WM_SETFOCUS,    &THangulEditor::WMSetFocus),
    MessageResponse(WM_KILLFOCUS,   &THangulEditor::WMKillFocus),
    MessageResponse(WM_KEYDOWN,     &THangulEditor::WMKeyDown),
    MessageResponse(WM_SYSKEYDOWN,  &THangulEditor::WMSysKeyDown),
    MessageResponse(WM_CHAR,        &THangulEditor::WMChar),
    MessageResponse(WM_LBUTTONDOWN, &THangulEditor::WMLButtonDown),
    MessageResponse(WM_LBUTTONUP,   &THangulEditor::WMLButtonUp),
    MessageResponse(WM_MOUSEMOVE,   &THangulEditor::WMMouseMove),
    MessageResponse(WM_MBUTTONDOWN, &THangulEditor::WMMButtonDown),
    MessageResponse(WM_VSCROLL,     &THangulEditor::WMVScroll),
    MessageResponse(WM_HSCROLL,     &THangulEditor::WMHScroll),
    MessageResponse(WM_MDIACTIVATE, &THangulEditor::WMMDIActivate),
    CommandResponse(CM_CUT,          &THangulEditor::CMCut),
    CommandResponse(CM_COPY,         &THangulEditor::CMCopy),
    CommandResponse(CM_PASTE,        &THangulEditor::CMPaste),
    CommandResponse(CM_BLOCKDELETE,  &THangulEditor::CMBlockDelete),
    CommandResponse(CM_BLOCKCOPY,    &THangulEditor::CMBlockCopy),
    CommandResponse(CM_BLOCKMOVE,    &THangulEditor::CMBlockMove),
    CommandResponse(CM_LINEDELETE,   &THangulEditor::CMLineDelete),
    CommandResponse(CM_UNDO,         &THangulEditor::CMUndo),
    CommandResponse(CM_REDO,         &THangulEditor::CMRedo),
    CommandResponse(CM_FIND,         &THangulEditor::CMFind),
    CommandResponse(CM_FINDNEXT,     &THangulEditor::CMFindNext),
    CommandResponse(CM_REPLACE,      &THangulEditor::CMReplace),
    CommandResponse(CM_SELECTALL,    &THangulEditor::CMSelectAll),
    CommandResponse(CM_DOCSTART,     &THangulEditor::CMDocStart),
    CommandResponse(CM_DOCEND,       &THangulEditor::CMDocEnd),
    CommandResponse(CM_SAVEFILE,     &THangulEditor::CMSaveFile),
    CommandResponse(CM_SAVEFILEAS,   &THangulEditor::CMSaveFileAs),
    CommandResponse(CM_DESTCODE,     &THangulEditor::CMDestCode),
    CommandResponse(CM_2BEOLSIK,     &THangulEditor::CM2Beolsik),
    CommandResponse(CM_3BEOLSIK,     &THangulEditor::CM3Beolsik),
    CommandResponse(CM_SPECIALCHARS, &THangulEditor::CMSpecialChars),
    CommandResponse(CM_STATUSBOX,    &THangulEditor::CMStatusBox),
};
// clang-format on

constexpr uint16 EnterChar = 13;
constexpr uint16 BackspaceChar = 8;
constexpr uint16 TabChar = 9;
constexpr uint16 EscapeChar = 27;
constexpr uint16 CtrlQ = 17;
// Bytes a line must never hold: read back, the first would end the file and
// the second the line.

// What a window outside a frame draws with and starts its layout from.
TFontSet& LooseFontSet() {
    // Made on first use and shared by the windows without a frame; it lives until the program
    // ends, so windows can keep a pointer to it.
    static TFontSet fonts;
    return fonts;
}
int16& LooseDefaultLayout2() {
    // Starts as 2-beolsik. The caller gets a reference, through which SwitchLayout changes the
    // default for later windows.
    static int16 layout2 = 1;
    return layout2;
}

// Gives null for no parent as well as for a parent that is no TEditorFrame; callers then use the
// loose defaults.
TEditorFrame* FrameOf(TWindow* parent) {
    return dynamic_cast<TEditorFrame*>(parent);
}

} // namespace

THangulEditor::THangulEditor(TWindow* parent, const char* title, const char* name,
                             TCodeConverter& source, HINSTANCE module)
    : TWindow(parent, title), codeSource(source), loadCode(source.readCode),
      // The save-code question starts on the code the file is in: Enter
      // keeps the file in it rather than turning it into Johab.
      codeChoice(CodeToColor(loadCode)), fileName(name != nullptr ? name : "") {
    (void)module;
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL;
    Attr.X = CW_USEDEFAULT;
    Attr.Y = 0;
    Attr.W = CW_USEDEFAULT;
    Attr.H = 0;
    MapResponses(EditorResponses);
}

THangulEditor::~THangulEditor() {
    ForgetKeptBackups();
    // The window goes while the document still exists, so WM_DESTROY finds it.
    if (HWindow != 0) {
        Destroy();
    }
    UnmapAll();
    fontSet = nullptr;
}

const char* THangulEditor::GetClassName() {
    return "HangulEditor";
}

void THangulEditor::GetWindowClass(WNDCLASS& wc) {
    TWindow::GetWindowClass(wc);
    // The pen cursor has to be registered before LoadCursor asks for it by name.
    RegisterEditorResources();
    wc.hCursor = LoadCursor(0, PenCursorResource);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void THangulEditor::SetupWindow() {
    TWindow::SetupWindow();
    TEditorFrame* frame = FrameOf(Parent);
    fontSet = frame != nullptr ? &frame->FrameFontSet() : &LooseFontSet();
    buffer = std::make_unique<TEditBuffer>(*fontSet);
    SetupNewDocument(*buffer,
                     frame != nullptr ? frame->FrameDefaultLayout2() : LooseDefaultLayout2());
    textFile = std::make_unique<TTextFile>(codeSource);
    SetFileName(fileName.c_str());
    untitled = 1;
    if (fileName.empty()) {
        history.Start(*buffer);
        return;
    }
    TextLoadReport report;
    const int loaded = LoadText(*textFile, HWindow, buffer->lines, buffer->lineCount,
                                fileName.c_str(), loadCode, CodeSangyong, &report);
    // The load replaced line 0's block, also when it failed part way and left
    // one empty line: the cursor line is taken afresh either way.
    MakeLineCurrent(*buffer, 0);
    buffer->curLen = LineLength(buffer->curText);
    if (loaded != 0) {
        replacedOnLoad = report.unconvertedChars;
        replacedIn = replacedOnLoad > 0 ? fileName : std::string();
        loadLoss_ = report;
        lossIn_ = report.LostText() || report.ChangesForm() ? fileName : std::string();
        stamp_ = StampOf(fileName);
        stampName_ = fileName;
        SetFileName(fileName.c_str());
        untitled = 0;
    } else {
        SetFileName("");
    }
    history.Start(*buffer);
}

void THangulEditor::SetFileName(const char* name) {
    if (name != fileName.c_str()) {
        fileName = name != nullptr ? name : "";
    }
    const std::string shown = fileName.empty() ? "(Untitled)" : fileName;
    std::string caption = Title.empty() ? shown : Title + " - " + shown;
    if (!codeNote.empty()) {
        caption += " [" + codeNote + "]";
    }
    if (HWindow != 0) {
        SetWindowText(HWindow, caption.c_str());
    }
}

// SendMessage returns after the frame has handled the message, so the buffer must be consistent
// before this is called. Without a parent window nothing is sent.
void THangulEditor::UpdateStatus(WPARAM what) {
    if (Parent != nullptr && Parent->HWindow != 0) {
        SendMessage(Parent->HWindow, WM_UPDATESTATUS, what, 0);
    }
}

void THangulEditor::Paint(HDC dc, PAINTSTRUCT& ps) {
    // The caret must be off the screen while the rows are drawn, and each hide is matched by one
    // show because the calls count.
    HideCaret(HWindow);
    PaintRows(*buffer, HWindow, dc, ps.rcPaint);
    ShowCaret(HWindow);
    UpdateStatus(0);
}

void THangulEditor::WMDestroy(TMessage& msg) {
    // The destructor destroys the window before the buffer goes, so the bitmap is still reachable
    // here. Clearing the handle prevents a second delete.
    if (buffer && buffer->caretBitmap != 0) {
        DeleteObject(buffer->caretBitmap);
        buffer->caretBitmap = 0;
    }
    DefWndProc(msg);
}

void THangulEditor::WMSize(TMessage& msg) {
    DefWndProc(msg);
    // A size message can arrive while the window is being created, before SetupWindow has made the
    // buffer.
    if (!buffer) {
        return;
    }
    // The metrics are brought up to date first, so the caret is placed by the new window size if a
    // syllable is committed.
    UpdateMetrics(*buffer, HWindow);
    CommitComposition();
}

// Save, SaveAs and CanClose call this first, so a half-typed syllable is part of the text before
// they look at the modified flag or write. The caret is placed anew when the engine reports a
// commit.
void THangulEditor::CommitComposition() {
    Recorded(UndoKind::Typing, [&] {
        if (CommitAndStepOver(*buffer, HWindow) != 0) {
            PlaceCaret(*buffer, HWindow);
        }
    });
}

void THangulEditor::WMSetFocus(TMessage& msg) {
    (void)msg;
    if (buffer) {
        // The system has one caret for the windows of a thread, so it is made on gaining the focus
        // and given up in WMKillFocus.
        CreateEditCaret(*buffer, HWindow);
        PlaceCaret(*buffer, HWindow);
    }
}

void THangulEditor::WMKillFocus(TMessage& msg) {
    (void)msg;
    if (buffer) {
        DestroyEditCaret(*buffer, HWindow);
    }
}

void THangulEditor::WMKeyDown(TMessage& msg) {
    const WPARAM vk = msg.WParam;
    // A key that types nothing ends a Ctrl+Q as well.
    if (quoteNext_ && ((vk >= VK_PRIOR && vk <= VK_DELETE) || (vk >= VK_F1 && vk <= VK_F12))) {
        quoteNext_ = false;
        if (TEditorFrame* frame = FrameOf(Parent)) {
            frame->FrameQuoteNextKey(false);
        }
    }
    if (vk == VK_F8) {
        SendMessage(HWindow, WM_COMMAND,
                    static_cast<WPARAM>(buffer->layout2 != 0 ? CM_3BEOLSIK : CM_2BEOLSIK), 0);
    } else if (vk == VK_HANJA || (vk == VK_F9 && GetKeyState(VK_CONTROL) < 0)) {
        HanjaCommand(); // F9 alone is the special-character keyboard's
    } else if ((vk == VK_F5 || vk == VK_F6 || vk == VK_F7) && GetKeyState(VK_SHIFT) >= 0) {
        // Shift+F5 to Shift+F7 are the block commands of the accelerators.
        if (vk == VK_F7) {
            ReplaceCommand();
        } else {
            FindCommand(vk == VK_F6);
        }
    } else {
        Recorded(vk == VK_DELETE ? UndoKind::Erasing : UndoKind::Other,
                 [&] { KeyCommand(*buffer, HWindow, vk); });
        // Lines marked with Shift and the arrows are the desktop's selection too.
        if ((vk == VK_UP || vk == VK_DOWN) && GetKeyState(VK_SHIFT) < 0) {
            OfferBlockAsSelection();
        }
    }
    UpdateStatus(vk);
}

void THangulEditor::WMSysKeyDown(TMessage& msg) {
    // Alt+Backspace undoes and Alt+Shift+Backspace redoes. Other Alt keys must reach DefWndProc,
    // or menu keys and Alt+F4 would stop working.
    if (msg.WParam != VK_BACK) {
        DefWndProc(msg);
        return;
    }
    if (GetKeyState(VK_SHIFT) < 0) {
        RedoChange();
    } else {
        UndoChange();
    }
    UpdateStatus(msg.WParam);
}

// The character gate: every character but Enter, Backspace and Tab first
// fills the line up to the caret and must pass the room check, before each
// of its repetitions.
void THangulEditor::WMChar(TMessage& msg) {
    TEditBuffer& b = *buffer;
    const uint16 ch = msg.WParam;
    const int repeat = msg.LPLo();
    TEditorFrame* frame = FrameOf(Parent);
    const bool classic = frame == nullptr || frame->FrameClassicKeys();
    const bool quoted = quoteNext_;
    if (quoted) {
        // The key after Ctrl+Q is typed as it is; its command comes back.
        quoteNext_ = false;
        frame->FrameQuoteNextKey(false);
    } else if (!classic && b.specialMode == 0 && GetKeyState(VK_CONTROL) < 0 && ch == CtrlQ) {
        quoteNext_ = true;
        frame->FrameQuoteNextKey(true);
        return;
    }
    if (!quoted && ch == EndOfText && GetKeyState(VK_CONTROL) < 0) {
        // Ctrl+Z and Ctrl+Shift+Z: undo and redo.
        for (int i = 0; i < std::max(repeat, 1); ++i) {
            if (GetKeyState(VK_SHIFT) < 0) {
                RedoChange();
            } else {
                UndoChange();
            }
        }
        UpdateStatus(ch);
        return;
    }
    if (ch == EndOfText || ch == LineFeed) {
        MessageBeep(0);
        UpdateStatus(ch);
        return;
    }
    // With the desktop's keys, Ctrl and a letter is a command or nothing:
    // its control byte goes into the text only after Ctrl+Q.
    // On the special-character keyboard Ctrl and a consonant key types a
    // circled jamo, as ever.
    if (!classic && !quoted && b.specialMode == 0 && ch < 0x20 && GetKeyState(VK_CONTROL) < 0 &&
        ch != EnterChar && ch != BackspaceChar && ch != TabChar && ch != EscapeChar) {
        return;
    }
    const bool gated = ch != EnterChar && ch != BackspaceChar && ch != TabChar;
    history.Begin(b);
    const UndoKind kind = UndoKindOfChar(b, ch);
    if (gated) {
        PadToCaret(b);
        if (CheckRoom(b, HWindow) == 0) {
            history.Commit(b, kind);
            return;
        }
    }
    for (int i = 0; i < repeat; ++i) {
        if (i > 0 && gated && CheckRoom(b, HWindow) == 0) {
            break;
        }
        CharEntry(b, HWindow, ch);
    }
    history.Commit(b, kind);
    UpdateStatus(ch);
}

// Click positioning: the cell under the pointer, when it holds text or lies
// within the 140 text columns of an existing line.
void THangulEditor::ClickAt(LPARAM where) {
    TEditBuffer& b = *buffer;
    const int column = static_cast<int16>(LOWORD(where)) / CellWidth;
    const int row = static_cast<int16>(HIWORD(where)) / RowHeight;
    if (row <= b.lineCount - b.topLine - 1 && column <= LineColumnLimit - b.leftCol) {
        Recorded(UndoKind::Typing, [&] { CommitSyllable(b, HWindow); });
        b.caretRow = static_cast<int16>(row);
        b.caretCol = static_cast<int16>(column);
        SyncLineToCaret(b, HWindow);
        SyncColumnToCaret(b, HWindow);
        PlaceCaret(b, HWindow);
    }
}

int THangulEditor::LineAt(LPARAM where) const {
    const TEditBuffer& b = *buffer;
    const int y = static_cast<int16>(HIWORD(where));
    const int row = y < 0 ? -1 - (-1 - y) / RowHeight : y / RowHeight;
    return std::clamp(b.topLine + row, 0, std::max(b.lineCount - 1, 0));
}

void THangulEditor::MarkLines(int from, int to) {
    TEditBuffer& b = *buffer;
    b.blockOn = 1;
    b.blockFirst = static_cast<int16>(std::min(from, to));
    b.blockLast = static_cast<int16>(std::max(from, to));
    InvalidateRect(HWindow, nullptr, TRUE);
    UpdateWindow(HWindow);
}

void THangulEditor::OfferBlockAsSelection() {
    const TEditBuffer& b = *buffer;
    if (b.blockOn == 0) {
        return;
    }
    std::vector<BYTE> text(ClipboardBlockSize);
    const int size = WriteBlockText(b, b.blockFirst, b.blockLast, text.data());
    SetPrimarySelection(std::string(text.begin(), text.begin() + std::max(size, 0)));
}

// A press positions the cursor; with Shift it marks the lines from the
// block's other end (or the cursor's line) to the one clicked. A drag marks
// whole lines, the engine's blocks being lines; the marked lines are also
// the desktop's selection, which a middle click pastes.
void THangulEditor::WMLButtonDown(TMessage& msg) {
    TEditBuffer& b = *buffer;
    const int line = LineAt(msg.LParam);
    if ((msg.WParam & MK_SHIFT) != 0) {
        const int anchor = b.blockOn == 0         ? b.curLine
                           : line >= b.blockFirst ? b.blockFirst
                                                  : b.blockLast;
        MarkLines(anchor, line);
        OfferBlockAsSelection();
    }
    ClickAt(msg.LParam);
    dragAnchor_ = line;
    dragMarked_ = false;
    UpdateStatus(msg.WParam);
}

void THangulEditor::WMMouseMove(TMessage& msg) {
    if (dragAnchor_ < 0 || (msg.WParam & MK_LBUTTON) == 0) {
        return;
    }
    const int line = LineAt(msg.LParam);
    if (!dragMarked_ && line == dragAnchor_) {
        return; // a click that wobbles marks nothing
    }
    const TEditBuffer& b = *buffer;
    if (!dragMarked_ || b.blockFirst != std::min(dragAnchor_, line) ||
        b.blockLast != std::max(dragAnchor_, line)) {
        MarkLines(dragAnchor_, line);
    }
    dragMarked_ = true;
}

void THangulEditor::WMLButtonUp(TMessage& msg) {
    (void)msg;
    // The desktop sends the moves of a drag to the window it began in.
    if (dragMarked_) {
        OfferBlockAsSelection();
        UpdateStatus(0);
    }
    dragAnchor_ = -1;
    dragMarked_ = false;
}

// A middle click pastes the desktop's selection at the line clicked, as the
// clipboard's lines are pasted.
void THangulEditor::WMMButtonDown(TMessage& msg) {
    ClickAt(msg.LParam);
    const std::string text = GetPrimarySelection();
    if (!text.empty()) {
        Recorded(UndoKind::Other, [&] {
            InsertClipboardText(*buffer, HWindow, reinterpret_cast<const BYTE*>(text.data()),
                                static_cast<DWORD>(text.size()));
        });
        InvalidateRect(HWindow, nullptr, TRUE);
        UpdateWindow(HWindow);
    }
    UpdateStatus(msg.WParam);
}

void THangulEditor::WMVScroll(TMessage& msg) {
    // The commit comes before the scroll because the two sync calls afterwards may make another
    // line the current one.
    Recorded(UndoKind::Typing, [&] { CommitSyllable(*buffer, HWindow); });
    VScroll(*buffer, HWindow, msg.WParam, static_cast<int16>(msg.LPLo()));
    SyncLineToCaret(*buffer, HWindow);
    SyncColumnToCaret(*buffer, HWindow);
}

void THangulEditor::WMHScroll(TMessage& msg) {
    // Carrying the caret out of the window commits a syllable.
    Recorded(UndoKind::Typing, [&] { HScroll(*buffer, HWindow, msg.WParam, msg.LParam); });
}

void THangulEditor::CMCut(TMessage& msg) {
    (void)msg;
    Recorded(UndoKind::Other, [&] { CutBlock(*buffer, HWindow); });
}

void THangulEditor::CMCopy(TMessage& msg) {
    (void)msg;
    // Copying leaves the text as it is, so unlike cut and paste it is not recorded.
    CopyBlockToClipboard(*buffer, HWindow);
}

void THangulEditor::CMPaste(TMessage& msg) {
    (void)msg;
    Recorded(UndoKind::Other, [&] { PasteFromClipboard(*buffer, HWindow); });
}

void THangulEditor::CMBlockDelete(TMessage& msg) {
    (void)msg;
    Recorded(UndoKind::Other, [&] { BlockDelete(*buffer, HWindow); });
}

void THangulEditor::CMBlockCopy(TMessage& msg) {
    (void)msg;
    Recorded(UndoKind::Other, [&] { BlockCopy(*buffer, HWindow); });
}

void THangulEditor::CMBlockMove(TMessage& msg) {
    (void)msg;
    Recorded(UndoKind::Other, [&] { BlockMove(*buffer, HWindow); });
}

void THangulEditor::CMUndo(TMessage& msg) {
    (void)msg;
    UndoChange();
    UpdateStatus(0);
}

void THangulEditor::CMRedo(TMessage& msg) {
    (void)msg;
    RedoChange();
    UpdateStatus(0);
}

void THangulEditor::CMFind(TMessage& msg) {
    (void)msg;
    FindCommand(false);
    UpdateStatus(0);
}

void THangulEditor::CMFindNext(TMessage& msg) {
    (void)msg;
    FindCommand(true);
    UpdateStatus(0);
}

void THangulEditor::CMReplace(TMessage& msg) {
    (void)msg;
    ReplaceCommand();
    UpdateStatus(0);
}

void THangulEditor::CMSelectAll(TMessage& msg) {
    (void)msg;
    TEditBuffer& b = *buffer;
    Recorded(UndoKind::Typing, [&] { FinishComposition(b, HWindow); });
    b.blockOn = 1;
    b.blockFirst = 0;
    b.blockLast = static_cast<int16>(std::max(b.lineCount - 1, 0));
    InvalidateRect(HWindow, nullptr, TRUE);
    UpdateWindow(HWindow);
    UpdateStatus(0);
}

void THangulEditor::CMDocStart(TMessage& msg) {
    (void)msg;
    JumpToLine(0, false);
}

void THangulEditor::CMDocEnd(TMessage& msg) {
    (void)msg;
    JumpToLine(std::max(buffer->lineCount - 1, 0), true);
}

void THangulEditor::JumpToLine(int line, bool toEnd) {
    TEditBuffer& b = *buffer;
    Recorded(UndoKind::Typing, [&] { FinishComposition(b, HWindow); });
    const int rows = std::max<int>(b.winRows, 0);
    if (line < b.topLine || line > b.topLine + rows) {
        b.topLine = static_cast<int16>(std::max(0, line - rows));
    }
    b.caretRow = static_cast<int16>(line - b.topLine);
    MakeCursorLine(b, line);
    const int col = toEnd ? b.curLen : 0;
    const int cols = std::max<int>(b.winCols, 1);
    if (col < b.leftCol || col >= b.leftCol + cols) {
        b.leftCol =
            static_cast<int16>(std::clamp(col - cols / 2, 0, std::max<int>(b.hScrollMax, 0)));
    }
    b.curCol = static_cast<int16>(col);
    b.caretCol = static_cast<int16>(col - b.leftCol);
    ShowJumpedView(b, HWindow);
    UpdateStatus(0);
}

void THangulEditor::CMLineDelete(TMessage& msg) {
    (void)msg;
    Recorded(UndoKind::Other, [&] { DeleteCurrentLine(*buffer, HWindow, buffer->curLine); });
}

void THangulEditor::CMSaveFile(TMessage& msg) {
    (void)msg;
    Save();
    // The tool bar drops the unsaved mark now, not at the next key.
    UpdateStatus(0);
}

void THangulEditor::CMSaveFileAs(TMessage& msg) {
    (void)msg;
    SaveAs();
    UpdateStatus(0);
}

void THangulEditor::WMMDIActivate(TMessage& msg) {
    DefWndProc(msg);
    if (msg.WParam == FALSE || !buffer) {
        return;
    }
    // Where a window uncovered by another repaints and so reports its state,
    // the host keeps every picture: the window repaints itself (with the
    // fonts of now, not those it was last drawn with) and reports at once.
    InvalidateRect(HWindow, nullptr, TRUE);
    UpdateStatus(0);
}

void THangulEditor::CMDestCode(TMessage& msg) {
    (void)msg;
    // Sets the code for later saves and writes nothing; a cancelled question keeps the old
    // saveCode.
    AskSaveCode();
}

// frameLayout2 is the flag stored as the default for new windows, and announced is the layout's
// number for the frame: 1 goes with 2, and 0 with 3. lParam is passed on unchanged from the
// command.
void THangulEditor::SwitchLayout(TMessage& msg, int16 frameLayout2, WPARAM announced) {
    TEditorFrame* frame = FrameOf(Parent);
    (frame != nullptr ? frame->FrameDefaultLayout2() : LooseDefaultLayout2()) = frameLayout2;
    ToggleLayout(*buffer);
    if (Parent != nullptr && Parent->HWindow != 0) {
        SendMessage(Parent->HWindow, WM_LAYOUTCHANGED, announced, msg.LParam);
    }
}

void THangulEditor::CM2Beolsik(TMessage& msg) {
    SwitchLayout(msg, 1, 2);
}

void THangulEditor::CM3Beolsik(TMessage& msg) {
    SwitchLayout(msg, 0, 3);
}

void THangulEditor::CMSpecialChars(TMessage& msg) {
    (void)msg;
    // Any nonzero mode becomes 0 and 0 becomes 1.
    buffer->specialMode = static_cast<int16>(buffer->specialMode == 0);
    MessageBeep(0);
    UpdateStatus(CM_SPECIALCHARS);
}

void THangulEditor::CMStatusBox(TMessage& msg) {
    (void)msg;
    // The dialog is a local object, so it has to run modally and be finished before this method
    // returns.
    THelpDlg dialog(this, StatusBoxResource);
    if (TApplication* application = GetApplicationObject()) {
        application->ExecDialog(&dialog);
    } else {
        dialog.Execute();
    }
}
