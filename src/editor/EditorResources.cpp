#include "editor/EditorResources.h"

#include <cstdlib>

#include "platform/Dialog.h"
#include "platform/Resources.h"
#include "platform/Window.h"

namespace {

constexpr int CursorSize = 32;
constexpr int CursorHot = 3;

// A pen lying from the lower right to its tip at the hot spot: a black shaft
// with a white edge, three pixels across its diagonal.
CursorResource MakePenCursor() {
    CursorResource c;
    c.width = CursorSize;
    c.height = CursorSize;
    c.hotX = CursorHot;
    c.hotY = CursorHot;
    c.mask.assign(CursorSize * CursorSize, 0);
    c.black.assign(CursorSize * CursorSize, 0);
    for (int y = 0; y < CursorSize; ++y) {
        for (int x = 0; x < CursorSize; ++x) {
            if (x < CursorHot || y < CursorHot || x > 26 || y > 26) {
                continue;
            }
            const int across = std::abs(x - y);
            // The tip narrows to one pixel at the hot spot.
            const int width = std::min(3, (x + y - 2 * CursorHot) / 4);
            const std::size_t i = static_cast<std::size_t>(y * CursorSize + x);
            if (across <= width + 1) {
                c.mask[i] = 1;
                c.black[i] = across <= width ? 1 : 0;
            }
        }
    }
    return c;
}

DialogTemplate MakeStatusBox() {
    DialogTemplate t;
    t.caption = StatusBoxCaption;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.x = 300;
    t.y = 19;
    t.cx = 146;
    t.cy = 155;
    t.controls.push_back({IDOK, "BUTTON", "OK", 54, 131, 32, 14, BS_DEFPUSHBUTTON});
    t.controls.push_back({IDCANCEL, "BUTTON", "", 0, 0, 0, 0, BS_PUSHBUTTON});
    return t;
}

} // namespace

void RegisterEditorResources() {
    if (LoadCursor(0, PenCursorResource) == 0) {
        RegisterCursorResource(PenCursorResource, MakePenCursor());
    }
    if (FindDialogResource(StatusBoxResource) == nullptr) {
        RegisterDialogResource(StatusBoxResource, MakeStatusBox());
    }
}
