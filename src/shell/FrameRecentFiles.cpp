// Opening the files the user names, and the list of the last ones under the
// first popup.
#include <filesystem>
#include <system_error>

#include "editor/THangulEditor.h"
#include "platform/Gdi.h"
#include "platform/Menu.h"
#include "shell/OpenDetected.h"
#include "shell/ShellCommands.h"
#include "shell/THanFrame.h"

namespace {

// Long enough for most names, short enough for the popup's width.
constexpr std::size_t RecentLabelBytes = 40;

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string() : absolute.lexically_normal().string();
}

bool IsRecentItem(UINT id) {
    return id >= CM_RECENTFILE1 && id < CM_RECENTFILE1 + RecentFilesLimit;
}

} // namespace

THangulEditor* THanFrame::OpenDocument(const std::string& path) {
    THangulEditor* editor = OpenWindow(path.c_str());
    // A failed load leaves the window untitled, and the list as it was.
    if (editor == nullptr || editor->untitled != 0) {
        return editor;
    }
    // The code goes with the name, so the list reopens the file as it was read.
    recentFiles.Add(AbsolutePath(path), editor->loadCode);
    recentFiles.Save();
    ShowRecentFiles();
    return editor;
}

THangulEditor* THanFrame::OpenNewNamed(const std::string& path) {
    THangulEditor* editor = OpenWindow("");
    if (editor == nullptr) {
        return nullptr;
    }
    // An empty document that F4 writes under the name, as desktop editors do.
    editor->SetFileName(path.c_str());
    editor->untitled = 0;
    return editor;
}

void THanFrame::OpenDocuments(std::span<const std::string> paths) {
    for (const std::string& path : paths) {
        // The whole path, as File Open gives it, in the caption and the list.
        const std::string absolute = AbsolutePath(path);
        const std::string& name = absolute.empty() ? path : absolute;
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, error))) {
            OpenNewNamed(name);
            continue;
        }
        OpenFromDesktop(*this, name);
    }
}

void THanFrame::CMRecentFile(TMessage& msg) {
    const std::size_t n = msg.WParam - CM_RECENTFILE1;
    if (n >= recentFiles.Paths().size()) {
        return;
    }
    // A copy: opening reorders the list.
    const std::string path = recentFiles.Paths()[n];
    const int code = recentFiles.CodeOf(path);
    THangulEditor* editor = nullptr;
    if (code == 0) {
        // An entry of an older list: the code is found as for the command line.
        editor = OpenFromDesktop(*this, path);
    } else {
        // Read in the code it was read in before, and written back in it.
        const int16 readCode = codeConverter->readCode;
        codeConverter->readCode = static_cast<int16>(code);
        editor = OpenDocument(path);
        codeConverter->readCode = readCode;
        if (editor != nullptr && editor->untitled == 0) {
            editor->saveCode = static_cast<int16>(code);
        }
    }
    // The load has said why; a file that cannot be read is offered no more.
    if (editor != nullptr && editor->untitled != 0) {
        recentFiles.Remove(path);
        recentFiles.Save();
        ShowRecentFiles();
    }
}

void THanFrame::RemoveRecentItems() {
    const HMENU popup = GetSubMenu(menuHandle, 0);
    for (int i = GetMenuItemCount(popup) - 1; i >= 0; --i) {
        if (!IsRecentItem(GetMenuItemID(popup, i))) {
            continue;
        }
        DeleteMenu(popup, static_cast<UINT>(i), MF_BYPOSITION);
        // The separator put before the first entry goes with it.
        if (i >= 2 && GetMenuItemID(popup, i - 1) == 0 &&
            GetMenuItemID(popup, i - 2) == CM_SAVEALL) {
            DeleteMenu(popup, static_cast<UINT>(i - 1), MF_BYPOSITION);
        }
    }
    for (const HBITMAP bitmap : recentBitmaps_) {
        DeleteObject(bitmap);
    }
    recentBitmaps_.clear();
}

void THanFrame::ShowRecentFiles() {
    if (menuHandle == 0 || !bitmapMenu) {
        return;
    }
    RemoveRecentItems();
    const HMENU popup = GetSubMenu(menuHandle, 0);
    const std::vector<std::string>& paths = recentFiles.Paths();
    if (paths.empty()) {
        return;
    }
    int at = -1;
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        if (GetMenuItemID(popup, i) == CM_SAVEALL) {
            at = i + 1;
        }
    }
    if (at < 0) {
        return;
    }
    InsertMenu(popup, static_cast<UINT>(at), MF_BYPOSITION | MF_SEPARATOR, 0,
               static_cast<const char*>(nullptr));
    for (std::size_t n = 0; n < paths.size(); ++n) {
        const std::vector<BYTE> label =
            RecentFileLabel(static_cast<int>(n + 1), paths[n], RecentLabelBytes);
        const HBITMAP bitmap = bitmapMenu->RenderLabel(label);
        recentBitmaps_.push_back(bitmap);
        InsertMenu(popup, static_cast<UINT>(at + 1 + static_cast<int>(n)),
                   MF_BYPOSITION | MF_BITMAP, CM_RECENTFILE1 + static_cast<UINT>(n), bitmap);
    }
}
