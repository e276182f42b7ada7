// dalmoe: the multi-document Hangul editor. The command line holds what the
// desktop needs (the zoom of the glyphs, the version, help) and the files to
// open; everything else is chosen in the program's menus.
#include <cstdio>
#include <span>

#include "codedialog/CodeDialogLayout.h"
#include "editor/EditorResources.h"
#include "host/qt/FileDrop.h"
#include "host/qt/QtProgram.h"
#include "platform/Window.h"
#include "shell/CommandLine.h"
#include "shell/ProgramResources.h"
#include "shell/THanFrame.h"
#include "shell/TMDIFileApp.h"

namespace {

constexpr const char* Usage =
    "usage: dalmoe [--zoom N] [--version] [--help] [--] [FILE...]\n"
    "  --zoom N   draw every pixel of the glyphs N x N screen pixels (1 to 8);\n"
    "             by default 2 on dense screens, else 1\n"
    "  FILE...    open each file in a window of its own, in the code detected in it\n"
    "             (plain ASCII in the first code); a name that is no file yet opens\n"
    "             an empty document saved under it; without files the help text\n"
    "             opens\n"
    "The fonts, the help text and the desktop file are found beside the program\n"
    "(../share/dalmoe) and in the directory it is started in.\n";

} // namespace

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(std::span<const char* const>(
        argv + (argc > 0 ? 1 : 0), static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)));
    if (line.version) {
        std::printf("dalmoe %s\n", DALMOE_VERSION);
        return 0;
    }
    if (line.help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (line.bad) {
        std::fputs(Usage, stderr);
        return 2;
    }
    return qthost::RunProgram(argc, argv, line.zoom, [&line] {
        RegisterProgramResources();
        RegisterEditorResources();
        RegisterCodeDialogResource();
        TMDIFileApp app(ApplicationName, 0, 0, "", SW_SHOWNORMAL);
        app.startFiles = line.files;
        // Files dropped from a file manager open as if chosen in File Open.
        qthost::SetFileDropHandler([&app](const std::vector<std::string>& files) {
            if (auto* frame = dynamic_cast<THanFrame*>(app.MainWindow); frame != nullptr) {
                frame->OpenDocuments(files);
            }
        });
        app.Run();
        qthost::SetFileDropHandler({});
        return app.Status;
    });
}
