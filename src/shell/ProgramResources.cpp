/*
 * Parses the pictures compiled in as XPM text and registers them by name as bitmaps, an icon and a
 * cursor, together with the about box, the start-up menu and the accelerator table. The names are
 * the only link to the users of these resources: THanFrame, for one, loads "HanIcon" by name, so a
 * name has to change on both sides at once. A picture that does not parse is left out without a
 * message, and the rest are still registered.
 */
#include "shell/ProgramResources.h"

#include <span>
#include <string>

#include "platform/Menu.h"
#include "platform/ModalService.h"
#include "platform/Resources.h"
#include "platform/Window.h"
#include "shell/Accelerators.h"
#include "shell/ShellCommands.h"
#include "shell/XpmPicture.h"

namespace xpm {
// The pictures, drawn for this program and kept as XPM text.
#include "resources/DSTCODEBMP.xpm"
#include "resources/ENG.xpm"
#include "resources/ENG2.xpm"
#include "resources/EYEABOUT.xpm"
#include "resources/FILESAVE.xpm"
#include "resources/FILESAVEAS.xpm"
#include "resources/HAN.xpm"
#include "resources/HAN2.xpm"
#include "resources/HAN2BEOL.xpm"
#include "resources/HAN3BEOL.xpm"
#include "resources/HanIcon.xpm"
#include "resources/NEWFILE.xpm"
#include "resources/OPENFILE.xpm"
#include "resources/PenCursor.xpm"
#include "resources/SRCCODEBMP.xpm"
} // namespace xpm

namespace {

// Holds views only: the picture lines stay in the xpm arrays, which last as long as the program.
struct NamedPicture {
    const char* name;
    std::span<const char* const> lines;
};

// Only bitmaps belong here; HanIcon and PenCursor are registered apart, as an icon and a cursor.
const NamedPicture ToolBarPictures[] = {
    {"NEWFILE", xpm::NEWFILE},
    {"OPENFILE", xpm::OPENFILE},
    {"FILESAVE", xpm::FILESAVE},
    {"FILESAVEAS", xpm::FILESAVEAS},
    {"SRCCODEBMP", xpm::SRCCODEBMP},
    {"DSTCODEBMP", xpm::DSTCODEBMP},
    {"HAN", xpm::HAN},
    {"HAN2", xpm::HAN2},
    {"ENG", xpm::ENG},
    {"ENG2", xpm::ENG2},
    {"HAN2BEOL", xpm::HAN2BEOL},
    {"HAN3BEOL", xpm::HAN3BEOL},
    {"EYEABOUT", xpm::EYEABOUT},
};

DialogTemplate AboutBoxTemplate() {
    DialogTemplate t;
    t.caption = "MDI Hangul Editor";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.x = 19;
    t.y = 30;
    t.cx = 188;
    t.cy = 134;
    // With SS_ICON the control's text is not shown but names the icon resource to draw.
    t.controls.push_back({-1, "STATIC", "HanIcon", 10, 15, 16, 16, SS_ICON});
    t.controls.push_back({IDOK, "BUTTON", "OK", 77, 111, 32, 14, BS_DEFPUSHBUTTON});
    // An invisible cancel button, so Escape and the system menu end the box.
    t.controls.push_back({IDCANCEL, "BUTTON", "", 0, 0, 0, 0, BS_PUSHBUTTON});
    return t;
}

} // namespace

void RegisterProgramResources() {
    for (const NamedPicture& p : ToolBarPictures) {
        if (const auto picture = ParseXpm(p.lines)) {
            RegisterBitmapResource(p.name, picture->width, picture->height, picture->pixels);
        }
    }
    if (const auto icon = ParseXpm(xpm::HanIcon)) {
        RegisterIconResource("HanIcon", icon->width, icon->height, icon->pixels);
    }
    if (const auto pen = ParseXpm(xpm::PenCursor)) {
        CursorResource cursor;
        cursor.width = pen->width;
        cursor.height = pen->height;
        cursor.hotX = 3;
        cursor.hotY = 3;
        for (std::size_t i = 0; i < pen->pixels.size(); ++i) {
            // mask is 1 where the pen is drawn and 0 where the screen shows through; black tells a
            // black pixel from one of another colour. A drawn black pixel gives 1 and 1, a drawn
            // white one 1 and 0. Both lists grow together, one entry a pixel, in the order of
            // pixels.
            cursor.mask.push_back(pen->transparent[i] != 0 ? 0 : 1);
            cursor.black.push_back(pen->pixels[i] == kBlackPixel ? 1 : 0);
        }
        RegisterCursorResource("PenCursor", std::move(cursor));
    }
    RegisterDialogResource("AboutBox", AboutBoxTemplate());
    // Serves only until the frame's set-up puts the bitmap menu bar in its place.
    RegisterMenuResource(
        "HanMenu",
        {MenuTemplateItem{MF_POPUP, 0, "&File", {{MF_STRING, CM_NEWWINDOW, "&New", {}}}}});
    RegisterAcceleratorResource(AcceleratorTableName, FileAccelerators);
}
