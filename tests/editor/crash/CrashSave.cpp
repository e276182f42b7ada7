// crash-save editor FILE NEWTEXT: opens FILE in an editor window, makes its
// document the lines of the file NEWTEXT and saves it with F4.
// crash-save desktop FILE NEWTEXT: writes the bytes of NEWTEXT as the
// desktop state file FILE, as Save State does.
// Prints "saved" once the save reported success (exit 0); exit 1 otherwise.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "editor/EditorCommands.h"
#include "editor/THangulEditor.h"
#include "engine/EditBuffer.h"
#include "platform/Platform.h"
#include "shell/DesktopFile.h"

namespace {

std::string ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Frame : public TMDIFrame {
public:
    Frame() : TMDIFrame("crash-save", "") {}
};

int SaveInEditor(const char* file, const std::string& text) {
    Frame frame;
    if (!frame.Create()) {
        return 1;
    }
    TCodeConverter converter;
    auto* editor = MakeWindow<THangulEditor>(&frame, "#1", file, converter);
    if (!editor->Create()) {
        return 1;
    }
    TEditBuffer& b = *editor->buffer;
    FreeLinesFrom(b.lines, 0);
    int16 count = 0;
    std::size_t at = 0;
    while (at < text.size() && count < MaxLoadedLines) {
        const std::size_t end = text.find('\n', at);
        const std::string line =
            text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        b.lines[static_cast<std::size_t>(count)] = GlobalAlloc(GMEM_MOVEABLE, LineBlockSize);
        auto* block = static_cast<BYTE*>(GlobalLock(b.lines[static_cast<std::size_t>(count)]));
        const std::size_t n = std::min<std::size_t>(line.size(), LineColumnLimit);
        std::copy(line.begin(), line.begin() + static_cast<long>(n), block);
        block[n] = 0;
        GlobalUnlock(b.lines[static_cast<std::size_t>(count)]);
        ++count;
        at = end == std::string::npos ? text.size() : end + 1;
    }
    b.lineCount = count;
    MakeLineCurrent(b, 0);
    b.modified = 1;
    SendMessage(editor->HWindow, WM_COMMAND, CM_SAVEFILE, 0);
    const bool saved = b.modified == 0;
    b.modified = 0;
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: crash-save editor|desktop FILE NEWTEXT\n");
        return 2;
    }
    const std::string_view mode = argv[1];
    const std::string text = ReadAll(argv[3]);
    int result = 1;
    if (mode == "editor") {
        result = SaveInEditor(argv[2], text);
    } else if (mode == "desktop") {
        const std::vector<BYTE> bytes(text.begin(), text.end());
        result = WriteDesktopFile(argv[2], bytes) ? 0 : 1;
    } else {
        return 2;
    }
    if (result == 0) {
        std::printf("saved\n");
        std::fflush(stdout);
    }
    return result;
}
