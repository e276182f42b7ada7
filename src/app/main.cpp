// dalmoe: the multi-document Hangul editor. The command line holds only what
// the desktop needs (the zoom of the glyphs, the version, help); everything
// else is chosen in the program's menus.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "codedialog/CodeDialogLayout.h"
#include "editor/EditorResources.h"
#include "host/qt/QtProgram.h"
#include "platform/Window.h"
#include "shell/ProgramResources.h"
#include "shell/TMDIFileApp.h"

namespace {

constexpr const char* Usage =
    "usage: dalmoe [--zoom N] [--version] [--help]\n"
    "  --zoom N   draw every pixel of the glyphs N x N screen pixels (1 to 8);\n"
    "             by default 2 on dense screens, else 1\n"
    "The fonts, the help text and the desktop file are found beside the program\n"
    "(../share/dalmoe) and in the directory it is started in.\n";

// The zoom asked for; 0 for the screen's default, -1 for a bad value.
int ParseZoom(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 8) {
        return -1;
    }
    return static_cast<int>(value);
}

} // namespace

int main(int argc, char** argv) {
    int zoom = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version") {
            std::printf("dalmoe %s\n", DALMOE_VERSION);
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (arg == "--zoom" && i + 1 < argc) {
            zoom = ParseZoom(argv[++i]);
        } else if (arg.substr(0, 7) == "--zoom=") {
            zoom = ParseZoom(argv[i] + 7);
        } else if (arg.substr(0, 1) == "-") {
            // Qt's own options (-platform, -display, ...) pass through.
            continue;
        }
        if (zoom < 0) {
            std::fputs(Usage, stderr);
            return 2;
        }
    }
    return qthost::RunProgram(argc, argv, zoom, [] {
        RegisterProgramResources();
        RegisterEditorResources();
        RegisterCodeDialogResource();
        TMDIFileApp app(ApplicationName, 0, 0, "", SW_SHOWNORMAL);
        app.Run();
        return app.Status;
    });
}
