#pragma once
// One open document in its own MDI child window: the window turns messages
// and commands into edit-engine operations and carries the document's file
// identity (name, read code, save code) with its save, save-as and close
// dialogs. After every key, character, click and repaint it tells the frame
// (WM_UPDATESTATUS), so the tool bar follows the active document.
#include <memory>
#include <string>

#include "codes/TCodeConverter.h"
#include "codes/TTextFile.h"
#include "engine/EditBuffer.h"
#include "engine/Find.h"
#include "engine/Undo.h"
#include "glyphs/FontSet.h"
#include "platform/FileStamp.h"
#include "platform/SafeReplace.h"
#include "platform/Window.h"

class THangulEditor : public TWindow {
public:
    // parent: the frame; title: its running label ("#3"); fileName: the
    // file to open, nullptr or "" for a new document; codeSource: the frame's
    // converter, whose readCode becomes loadCode.
    THangulEditor(TWindow* parent, const char* title, const char* fileName,
                  TCodeConverter& codeSource, HINSTANCE module = 0);
    ~THangulEditor() override;

    BOOL CanClose() override;
    void GetWindowClass(WNDCLASS& wc) override;
    const char* GetClassName() override;
    void SetupWindow() override;
    void Paint(HDC dc, PAINTSTRUCT& ps) override;

    // The caption operation: keeps name (a heap copy, "" for nullptr) as
    // fileName and captions the window "title - name" or "title - (Untitled)".
    void SetFileName(const char* name);
    // Save: nothing to do without changes, Save As when untitled, else SaveFile.
    BOOL Save();
    // Writes the document to fileName in saveCode, after the save-code
    // question (when the codes differ) and the questions a save over the
    // file may need; the old file becomes the backup in the same step. The
    // file is replaced whole or not at all (SafeReplace.h), and the save
    // succeeds only once the new text is on the disk.
    BOOL SaveFile();
    BOOL SaveAs();
    // Asks the save code in the code selection dialog; TRUE on OK.
    BOOL AskSaveCode();
    // The name the next write keeps the old file under: the backup name of
    // an existing regular file (or link to one), "" when there is none to
    // make (no such file, a device, a file that is its own backup name, or
    // a backup that holds more than its document, kept by this window or
    // another while it is open).
    std::string MakeBackup();

    // Responses.
    void WMDestroy(TMessage& msg);
    void WMSize(TMessage& msg);
    void WMSetFocus(TMessage& msg);
    void WMKillFocus(TMessage& msg);
    void WMKeyDown(TMessage& msg);
    // Alt+Backspace undoes, Shift+Alt+Backspace redoes; other Alt keys are
    // the menu's.
    void WMSysKeyDown(TMessage& msg);
    void WMChar(TMessage& msg);
    void WMLButtonDown(TMessage& msg);
    void WMLButtonUp(TMessage& msg);
    void WMMouseMove(TMessage& msg);
    void WMMButtonDown(TMessage& msg);
    void WMVScroll(TMessage& msg);
    void WMHScroll(TMessage& msg);
    // Becoming the active document: repaint and tell the frame.
    void WMMDIActivate(TMessage& msg);
    void CMCut(TMessage& msg);
    void CMCopy(TMessage& msg);
    void CMPaste(TMessage& msg);
    void CMBlockDelete(TMessage& msg);
    void CMBlockCopy(TMessage& msg);
    void CMBlockMove(TMessage& msg);
    void CMLineDelete(TMessage& msg);
    void CMUndo(TMessage& msg);
    void CMRedo(TMessage& msg);
    void CMFind(TMessage& msg);
    void CMFindNext(TMessage& msg);
    void CMReplace(TMessage& msg);
    // Ctrl+A: every line marked as the block.
    void CMSelectAll(TMessage& msg);
    // Ctrl+Home and Ctrl+End: the cursor to the start of the first line or
    // the end of the last, the view following.
    void CMDocStart(TMessage& msg);
    void CMDocEnd(TMessage& msg);
    void CMSaveFile(TMessage& msg);
    void CMSaveFileAs(TMessage& msg);
    void CMDestCode(TMessage& msg);
    void CM2Beolsik(TMessage& msg);
    void CM3Beolsik(TMessage& msg);
    void CMSpecialChars(TMessage& msg);
    void CMStatusBox(TMessage& msg);

    // Undo and redo of the document's changes (Ctrl+Z, Ctrl+Shift+Z and the
    // Alt+Backspace keys); a beep when there is nothing to take back.
    void UndoChange();
    void RedoChange();
    // F5 asks what to find and finds it; F6 finds the next one (asking first
    // when nothing was asked yet); F7 asks what to replace by what, then
    // replaces all of them or the one at the cursor and finds the next.
    void FindCommand(bool next);
    void ReplaceCommand();
    // The Hanja key and Ctrl+F9: the candidates for the word at the cursor
    // in a list; the one chosen replaces it as one undo step.
    void HanjaCommand();

    TFontSet* fontSet = nullptr; // the frame's, from setup on; not owned
    std::unique_ptr<TEditBuffer> buffer;
    std::unique_ptr<TTextFile> textFile;
    TCodeConverter& codeSource;
    int16 loadCode;
    int16 saveCode = 1;
    COLORREF codeChoice = 0; // the colour of loadCode at construction
    std::string fileName;
    int16 untitled = 1;
    // Characters of the file as loaded that had no Johab form and were
    // replaced ("?"); writing over that file asks first.
    int replacedOnLoad = 0;
    std::string replacedIn;
    // Shown after the name in the caption (the code a detection chose), "" for none.
    std::string codeNote;
    TUndoHistory history;
    std::string findText;
    std::string replaceText;
    FindOptions findOptions;

private:
    // Runs command as one recorded change of the document.
    template <class Command>
    void Recorded(UndoKind kind, Command command) {
        history.Begin(*buffer);
        command();
        history.Commit(*buffer, kind);
    }
    // Writes a syllable still in composition into the line, so that what is
    // saved, or asked about at closing, is what the user sees.
    void CommitComposition();
    // The find question; false when it was cancelled or left empty.
    bool AskText(std::string_view label, std::string& text);
    void ReportFound(const FindPlace& place);
    void JumpToLine(int line, bool toEnd);
    // The cursor to the cell at the client point where (x low, y high word).
    void ClickAt(LPARAM where);
    // The document's line at the height of where, held within the document.
    int LineAt(LPARAM where) const;
    // Lines from..to (either way round) become the block; repaints.
    void MarkLines(int from, int to);
    // The marked lines become the desktop's selection (X's PRIMARY).
    void OfferBlockAsSelection();
    void UpdateStatus(WPARAM what);
    void SwitchLayout(TMessage& msg, int16 frameLayout2, WPARAM announced);
    // Whether the document may be written in saveCode: asks when some of its
    // characters have no form there.
    bool AcceptUnconvertible();
    // Whether fileName may be overwritten although the load replaced some
    // of its characters: asks when it did.
    bool AcceptReplacedOnLoad();
    // Whether fileName may be overwritten although its load left text out
    // (lines cut or split, lines beyond the limit, text after Ctrl-Z), or
    // the document holds some of it in another form (tabs as spaces, mixed
    // line ends, lone CRs, decomposed Hangul): asks, saying how much.
    bool AcceptLostOnLoad();
    // Whether fileName can be saved into: refuses, saying what is there,
    // when it is no regular file.
    bool AcceptTarget();
    // Whether fileName may be overwritten although another program changed
    // it since it was loaded or saved here: asks when it did.
    bool AcceptChangedOnDisk();
    // Whether a read-only fileName may be replaced: asks; readOnly tells
    // whether it is and the user agreed.
    bool AcceptReadOnly(bool& readOnly);
    // Tells, after a failed write, what became of the previous version.
    void ReportFailedWrite(const SafeReplace& out);
    // The backups this window keeps may be replaced again: it is going.
    void ForgetKeptBackups();

    // What the load left out of the file lossIn_, or holds in another form
    // ("" when nothing).
    TextLoadReport loadLoss_;
    std::string lossIn_;
    // The file whose backup of this visit holds text the document lacks:
    // no save replaces that backup while the window is open.
    std::string keptBackupOf_;
    // What stampName_ was when it was last loaded or saved here.
    FileStamp stamp_;
    std::string stampName_;
    // Ctrl+Q came: the next character is typed as it is.
    bool quoteNext_ = false;
    // A press of the left button: its line (-1 without one), and whether
    // the drag has marked lines since.
    int dragAnchor_ = -1;
    bool dragMarked_ = false;
};
