// Reads arbitrary desktop files, and restores them as Restore State does.
//
// The reader must stay inside the bytes, give only records it read whole,
// below the counter, with a code the editor knows, a layout flag and a name
// of at most 80 bytes; and writing what it read must give a file that reads
// back the same.
//
// Then the whole program, started once without a display in a folder of its
// own, restores the file through its Restore State command: every record's
// file is loaded into a window and given the stored view and cursor, which
// must land on the loaded text whatever the record says; Save State must then
// write a file that reads back whole, a record for each window whose name
// still fits. The bytes after the end record are the text of every file a
// record names (a name's '/' becomes '_', so no record leaves the folder).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>

#include <unistd.h>

#include "FuzzSupport.h"
#include "codedialog/CodeDialogLayout.h"
#include "codes/LineStore.h"
#include "codes/TextCode.h"
#include "editor/EditorResources.h"
#include "editor/THangulEditor.h"
#include "platform/Host.h"
#include "platform/Messages.h"
#include "platform/ModalService.h"
#include "platform/Window.h"
#include "shell/DesktopFile.h"
#include "shell/ProgramResources.h"
#include "shell/ShellCommands.h"
#include "shell/THanFrame.h"
#include "shell/TMDIFileApp.h"

namespace {

using fuzz_support::Require;

void Decode(std::span<const BYTE> bytes, DesktopContents& c) {
    c = DecodeDesktop(bytes);
    Require(c.hasCounter == (bytes.size() >= 2));
    Require(c.records.size() * DesktopRecordSize + (c.hasCounter ? 2 : 0) <= bytes.size());
    if (c.hasCounter) {
        Require(c.records.empty() || c.records.size() < c.windowCounter);
    }
    for (const DesktopRecord& r : c.records) {
        Require(IsTextCode(r.readCode));
        Require(r.layout2 == 0 || r.layout2 == 1);
        Require(RecordFileName(r).size() <= DesktopNameSize);
    }
    const std::vector<BYTE> again = EncodeDesktop(c.windowCounter, c.records);
    Require(again.size() == 2 + DesktopRecordSize * c.records.size() + DesktopEndRecordSize);
    const DesktopContents back = DecodeDesktop(again);
    Require(back.complete && back.windowCounter == c.windowCounter);
    // A counter that stopped the first reading stops the second one too.
    Require(back.records.size() == c.records.size());
    for (std::size_t i = 0; i < back.records.size(); ++i) {
        Require(back.records[i] == c.records[i]);
    }
}

// A host without a display whose windows are small: every window the frame
// opens draws into a surface of its client's size.
class SmallHost : public Host {
public:
    SIZE DefaultClientSize(HWND) override { return SIZE{160, 96}; }
};

// The program as it runs, in a temporary start folder with a configuration
// folder of its own; message boxes are answered by the scripted service.
struct Program {
    Program() {
        SetHost(&host);
        std::filesystem::create_directories(start());
        ::setenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str(), 1);
        scope = std::make_unique<ScopedModalService>(modal);
        RegisterProgramResources();
        RegisterEditorResources();
        RegisterCodeDialogResource();
        ClearQuitRequest();
        app = std::make_unique<TMDIFileApp>(ApplicationName, 0, 0, "", SW_SHOWNORMAL);
        app->InitInstance();
        frame = dynamic_cast<THanFrame*>(app->MainWindow);
        Require(frame != nullptr);
        // The start folder, without changing the working one libFuzzer writes in.
        frame->startDir = start().string();
        frame->desktopPath = (start() / DesktopFileName).string();
    }

    std::filesystem::path start() const { return folder.path() / "start"; }

    ~Program() {
        app.reset();
        PumpMessages();
        SetHost(nullptr);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Command(UINT command) {
        SendMessage(frame->HWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
        PumpMessages();
        modal.Clear();
    }

    fuzz_support::TemporaryFolder folder{"dalmoe-desktop-fuzz"}; // first made, last removed
    SmallHost host;
    ScriptedModalService modal;
    std::unique_ptr<ScopedModalService> scope;
    std::unique_ptr<TMDIFileApp> app;
    THanFrame* frame = nullptr;
};

std::string FolderName(const DesktopRecord& r) {
    std::string name = RecordFileName(r);
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

void Restore(std::span<const BYTE> bytes, const DesktopContents& c) {
    static Program program;
    // The records as they are, but every name inside the start folder.
    std::vector<DesktopRecord> records = c.records;
    for (DesktopRecord& r : records) {
        const std::string name = FolderName(r);
        r.fileName.fill(0);
        std::copy(name.begin(), name.end(), r.fileName.begin());
    }
    const std::size_t used =
        std::min(bytes.size(), 2 + c.records.size() * DesktopRecordSize + DesktopEndRecordSize);
    const std::span<const BYTE> text = bytes.subspan(used);
    for (const DesktopRecord& r : records) {
        const std::string name = RecordFileName(r);
        if (!name.empty() && name != "." && name != ".." && name != DesktopFileName) {
            std::ofstream(program.start() / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(text.data()),
                       static_cast<std::streamsize>(text.size()));
        }
    }
    std::vector<BYTE> file = EncodeDesktop(c.windowCounter, records);
    if (!c.complete) {
        file.resize(std::min(file.size(), bytes.size())); // it ends where the input did
    }
    std::ofstream(program.frame->desktopPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));

    program.Command(CM_RESTORESTATE);
    const std::vector<THangulEditor*> documents = program.frame->Documents();
    Require(documents.size() <= records.size());
    for (const THangulEditor* editor : documents) {
        Require(editor->buffer != nullptr);
        const TEditBuffer& b = *editor->buffer;
        Require(b.lineCount >= 1);
        Require(b.curLine >= 0 && b.curLine < b.lineCount);
        Require(b.topLine >= 0 && b.topLine < b.lineCount);
        Require(b.caretCol >= 0 && b.caretCol <= LineColumnLimit);
        Require(b.curCol >= 0 && b.curCol <= LineColumnLimit);
        Require(b.caretRow >= 0);
        Require(b.layout2 == 0 || b.layout2 == 1);
    }
    // Save State's own part (it first saves every document, which a restore
    // has left unchanged).
    program.frame->SaveDesktop();
    PumpMessages();
    program.modal.Clear();
    std::ifstream saved(program.frame->desktopPath, std::ios::binary);
    const std::vector<BYTE> again((std::istreambuf_iterator<char>(saved)),
                                  std::istreambuf_iterator<char>());
    const DesktopContents back = DecodeDesktop(again);
    // A window whose name no longer fits the field (80 bytes, kept without a
    // zero) is left out, with a message.
    std::vector<DesktopRecord> expected;
    for (const THangulEditor* editor : documents) {
        if (auto r = MakeDesktopRecord(editor->fileName, editor->loadCode, *editor->buffer,
                                       program.frame->startDir)) {
            expected.push_back(*r);
        }
    }
    Require(back.complete && back.records == expected);
    // Every input starts with no window: the restored ones are closed
    // (unchanged, so nothing asks to save them) before the files go.
    for (THangulEditor* editor : program.frame->Documents()) {
        editor->buffer->modified = 0;
    }
    program.Command(CM_CLOSEALL);
    Require(program.frame->Documents().empty());
    for (const DesktopRecord& r : records) {
        std::error_code ignored;
        std::filesystem::remove(program.start() / RecordFileName(r), ignored);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const BYTE> bytes(data, size);
    DesktopContents c;
    Decode(bytes, c);
    Restore(bytes, c);
    return 0;
}
