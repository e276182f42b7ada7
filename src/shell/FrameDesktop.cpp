// Save State and Restore State: the open windows and their views in the
// desktop file.
#include <string>
#include <vector>

#include "editor/THangulEditor.h"
#include "platform/Application.h"
#include "platform/Gdi.h"
#include "platform/ModalService.h"
#include "platform/ScrollBar.h"
#include "shell/DesktopFile.h"
#include "shell/THanFrame.h"

void THanFrame::DiskMessage(const char* text) {
    MessageBox(HWindow, text, DesktopErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

void THanFrame::SaveDesktop() {
    std::vector<DesktopRecord> records;
    std::vector<std::string> leftOut;
    for (THangulEditor* editor : Documents()) {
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
        DiskMessage(DesktopWriteError);
        return;
    }
    if (!leftOut.empty()) {
        DiskMessage(LeftOutMessage(leftOut).c_str());
    }
}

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
    unsigned i = 1;
    for (const DesktopRecord& record : contents.records) {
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
    codeConverter->readCode = readCode;
    const char* message = nullptr;
    if (file.readError || !contents.complete) {
        message = DesktopReadError;
    }
    if (const TApplication* app = GetApplicationObject(); app != nullptr && app->LowMemory()) {
        CloseChildren();
        message = DesktopMemoryError;
    }
    if (message != nullptr) {
        DiskMessage(message);
    }
}
