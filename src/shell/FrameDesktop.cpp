// Save State and Restore State: the open windows and their views in the
// desktop file.
#include <algorithm>
#include <string>
#include <vector>

#include "editor/THangulEditor.h"
#include "platform/Application.h"
#include "platform/Gdi.h"
#include "platform/ModalService.h"
#include "platform/ScrollBar.h"
#include "shell/DesktopFile.h"
#include "shell/HeldMessages.h"
#include "shell/THanFrame.h"

void THanFrame::DiskMessage(const char* text) {
    MessageBox(HWindow, text, DesktopErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

void THanFrame::SaveDesktop() {
    std::vector<DesktopRecord> records;
    std::vector<std::string> leftOut;
    for (THangulEditor* editor : Documents()) {
        // MakeDesktopRecord needs the document itself, so a window without one gets no record and
        // is not listed as left out.
        if (!editor->buffer) {
            continue;
        }
        if (auto r =
                MakeDesktopRecord(editor->fileName, editor->loadCode, *editor->buffer, startDir)) {
            records.push_back(*r);
        } else {
            leftOut.push_back(editor->Title);
        }
    }
    const std::vector<BYTE> bytes = EncodeDesktop(nextWindowNo, records);
    if (!WriteDesktopFile(desktopPath.c_str(), bytes)) {
        // A failed write is reported alone; the list of windows left out matters only when there
        // is a file.
        DiskMessage(DesktopWriteError);
        return;
    }
    if (!leftOut.empty()) {
        DiskMessage(LeftOutMessage(leftOut).c_str());
    }
}

namespace {

// The one message of a restore: its own (the file could not be read whole,
// memory ran low), how many records were left out, and what the windows
// had to say about their files. Empty when there is nothing to tell.
std::string RestoreSummary(const char* own, std::size_t leftOut,
                           const std::vector<MessageBoxCall>& held) {
    std::vector<std::string> parts;
    if (own != nullptr) {
        parts.emplace_back(own);
    }
    if (leftOut > 0) {
        parts.push_back(std::to_string(leftOut) + (leftOut == 1 ? " window" : " windows") +
                        " of the desktop file " + (leftOut == 1 ? "was" : "were") +
                        " not opened: one restore opens at most " +
                        std::to_string(MaxRestoredWindows) + " windows.");
    }
    constexpr std::size_t Listed = 5;
    for (std::size_t k = 0; k < held.size() && k < Listed; ++k) {
        std::string text = held[k].text;
        std::replace(text.begin(), text.end(), '\n', ' ');
        parts.push_back(held[k].caption + ": " + text);
    }
    if (held.size() > Listed) {
        parts.push_back("... and " + std::to_string(held.size() - Listed) +
                        " more messages about the files.");
    }
    std::string summary;
    for (const std::string& part : parts) {
        summary += (summary.empty() ? "" : "\n") + part;
    }
    return summary;
}

} // namespace

void THanFrame::RestoreDesktop() {
    const DesktopFileRead file = ReadDesktopFile(desktopPath.c_str());
    if (!file.opened) {
        DiskMessage(DesktopOpenError);
        return;
    }
    if (!CloseChildren()) {
        return;
    }
    const DesktopContents contents = DecodeDesktop(file.bytes);
    if (contents.hasCounter) {
        nextWindowNo = contents.windowCounter;
    }
    // The windows take their stored codes; the frame's own read code, shown
    // by the code menu, is the same afterwards as before.
    const int16 readCode = codeConverter->readCode;
    // What the windows report about their files waits for the one message.
    HeldMessages windowMessages;
    unsigned i = 1;
    for (const DesktopRecord& record : contents.records) {
        if (i > MaxRestoredWindows) {
            break;
        }
        codeConverter->readCode = record.readCode;
        const std::string title = "#" + std::to_string(i++);
        const std::string name = RestoredFileName(RecordFileName(record), startDir);
        auto* editor = MakeWindow<THangulEditor>(this, title.c_str(), name.c_str(), *codeConverter);
        if (!editor->Create() || !editor->buffer) {
            break;
        }
        ApplyDesktopRecord(*editor->buffer, editor->HWindow, record);
        SetScrollPos(editor->HWindow, SB_VERT, editor->buffer->topLine, FALSE);
        // The window drew itself while it was made, from line 1: it is drawn
        // again from the view it now has.
        InvalidateRect(editor->HWindow, nullptr, TRUE);
        SetFocus(editor->HWindow);
        SendMessage(HWindow, WM_UPDATESTATUS, 0, 0);
    }
    windowMessages.Release();
    codeConverter->readCode = readCode;
    const std::size_t leftOut = contents.records.size() > MaxRestoredWindows
                                    ? contents.records.size() - MaxRestoredWindows
                                    : 0;
    const char* message = nullptr;
    if (file.readError || !contents.complete) {
        message = DesktopReadError;
    }
    if (const TApplication* app = GetApplicationObject(); app != nullptr && app->LowMemory()) {
        CloseChildren();
        message = DesktopMemoryError;
    }
    const std::vector<MessageBoxCall>& held = windowMessages.held;
    if (message == nullptr && leftOut == 0 && held.size() == 1) {
        // One window's message alone is shown as that window gave it.
        const MessageBoxCall& only = held.front();
        MessageBox(only.owner, only.text.c_str(),
                   only.captionGiven ? only.caption.c_str() : nullptr, only.style);
    } else if (message != nullptr && leftOut == 0 && held.empty()) {
        DiskMessage(message);
    } else if (const std::string summary = RestoreSummary(message, leftOut, held);
               !summary.empty()) {
        DiskMessage(summary.c_str());
    }
}
