#pragma once
// The main frame: an MDI frame that owns the one font set, the bitmap menu
// bar, the code converter record and the tool bar, opens, numbers and closes
// the editor windows, keeps the current fonts and read code with their check
// marks, and saves and restores the set of open windows.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "codes/TCodeConverter.h"
#include "editor/EditorFrame.h"
#include "glyphs/FontSet.h"
#include "platform/MdiFrame.h"
#include "shell/BitmapMenu.h"
#include "shell/FrameTables.h"
#include "shell/RecentFiles.h"
#include "shell/Settings.h"
#include "shell/ToolBar.h"

class THangulEditor;

inline constexpr const char* FrameTitle = "Dalmoe Editor";
inline constexpr const char* FrameMenuName = "HanMenu";

// The frame's title for the active document: "*name — Dalmoe Editor" (the
// "*" while it has unsaved changes; an untitled one by its "#n"), the
// program's name alone without one.
std::string FrameTitleFor(const THangulEditor* editor);

class THanFrame : public TMDIFrame, public TEditorFrame, public ToolBarFrame {
public:
    THanFrame(const char* title, const char* menuName);
    // The windows go first, while the fonts and the converter they use are
    // still there; then the font set, the bitmap menu, the converter.
    ~THanFrame() override;

    const char* GetClassName() override;
    void GetWindowClass(WNDCLASS& wc) override;
    void SetupWindow() override;

    // TEditorFrame.
    TFontSet& FrameFontSet() override { return *fontSet; }
    int16& FrameDefaultLayout2() override { return defaultLayout2; }
    bool FrameClassicKeys() const override { return classicKeys; }
    void FrameQuoteNextKey(bool quote) override;
    // ToolBarFrame.
    HWND ActiveDocumentWindow() const override;
    TEditBuffer* ActiveDocumentBuffer() const override;

    // A new, numbered, focused editor window on fileName ("" for a new document).
    THangulEditor* OpenWindow(const char* fileName);
    // OpenWindow on a file the user chose (File Open, the command line, a
    // drop, the recent list); a file that loads goes to the front of the
    // recent list. A file that fails leaves its message and an untitled window.
    THangulEditor* OpenDocument(const std::string& path);
    // The command line's and a drop's files, by their whole paths; a name
    // that is no file yet opens an empty document of that name.
    void OpenDocuments(std::span<const std::string> paths);
    // An empty document that is saved as path.
    THangulEditor* OpenNewNamed(const std::string& path);
    // Code n (1..9) for the windows opened from now on, with its check mark.
    void SelectReadCode(int code);
    THangulEditor* ActiveEditor() const;
    // The editor windows, in creation order.
    std::vector<THangulEditor*> Documents() const;

    void SaveDesktop();
    void RestoreDesktop();

    std::string startDir;    // never cut: paths here are longer than 80 bytes
    std::string desktopPath; // startDir + "/" + "MHANFILE.DSK"
    int16 engFontCmd = CM_FONT_ENGLISH;
    int16 hanFontCmd = CM_FONT_HANGUL;
    int16 readCodeCmd = CM_READCODE1;
    int16 prevEngFontCmd = 0;
    int16 prevHanFontCmd = 0;
    int16 prevReadCodeCmd = 0;
    WORD nextWindowNo = 1;
    THangulEditor* lastWindow = nullptr;
    std::unique_ptr<TFontSet> fontSet;
    std::unique_ptr<TBitmapMenu> bitmapMenu;
    HMENU menuHandle = 0;
    std::unique_ptr<TCodeConverter> codeConverter;
    COLORREF readCodeChoice = 0;
    TToolBar* toolBar = nullptr; // a child window, owned as one
    int16 defaultLayout2 = 1;
    // The extension File Open offers next.
    std::string openExtension = FirstOpenExtension;
    // Whether the start-up fonts loaded; without them set-up stops and the program ends.
    bool fontsLoaded = false;
    // Opened at start-up instead of the help text.
    std::vector<std::string> startFiles;
    TRecentFiles recentFiles{RecentStorePath()};
    // The choices kept across runs; classicKeys is one of them.
    TSettings settings{SettingsStorePath()};
    bool classicKeys = false;

private:
    void WMInitMenu(TMessage& msg);
    void WMSize(TMessage& msg);
    void WMLayoutChanged(TMessage& msg);
    void WMLayoutFrame(TMessage& msg);
    void WMUpdateStatus(TMessage& msg);
    void WMSetFocus(TMessage& msg);
    void CMSaveState(TMessage& msg);
    void CMRestoreState(TMessage& msg);
    void CMSaveAll(TMessage& msg);
    void CMAbout(TMessage& msg);
    void CMFont(TMessage& msg);
    void CMReadCode(TMessage& msg);
    void CMSrcCode(TMessage& msg);
    void CMToolBar(TMessage& msg);
    void CMNewWindow(TMessage& msg);
    void CMOpenFile(TMessage& msg);
    void CMCloseAll(TMessage& msg);
    void CMRecentFile(TMessage& msg);
    void CMClassicKeys(TMessage& msg);
    void CMCloseWindow(TMessage& msg);

    // The recent list's items in the first popup, after "Save All".
    void ShowRecentFiles();
    void RemoveRecentItems();
    std::vector<HBITMAP> recentBitmaps_;

    void DiskMessage(const char* text);
    // Whether the tool bar is to be shown (it is, once the frame is).
    bool ToolBarShown() const;
    // The frame's title names the active document, as task bars show it;
    // the keys follow its special-character keyboard.
    void ShowActiveTitle();
    std::string shownTitle_;
};
