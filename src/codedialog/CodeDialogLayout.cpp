/*
 * Builds the dialog template in dialog units from constants and the CodeSelectors table, and
 * registers it under the name CodeDialogResource.
 */
#include "codedialog/CodeDialogLayout.h"

#include "platform/Dialog.h"
#include "platform/Resources.h"
#include "platform/Window.h"

namespace {

constexpr DWORD BS_GROUPBOX = 0x0007;

} // namespace

void RegisterCodeDialogResource() {
    // Each THanCodeDialog constructor calls this, so a template already registered is kept.
    if (FindDialogResource(CodeDialogResource) != nullptr) {
        return;
    }
    DialogTemplate t;
    t.caption = CodeDialogCaption;
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.x = 35;
    t.y = 41;
    t.cx = 216;
    t.cy = 146;
    t.controls.push_back({CurrentColorControl, "ColorControl", "", 184, 44, 24, 16, 0});
    t.controls.push_back({IDOK, "BUTTON", "&OK", 181, 83, 30, 12, BS_DEFPUSHBUTTON});
    t.controls.push_back({IDCANCEL, "BUTTON", "&Cancel", 181, 101, 30, 12, BS_PUSHBUTTON});
    // The box spans 14 to 174 by 32 to 122 units, enclosing the selectors, whose last square ends
    // at 100, 114.
    t.controls.push_back({SelectorGroupBox, "BUTTON", "", 14, 32, 160, 90, BS_GROUPBOX});
    for (const CodeSelectorRow& row : CodeSelectors) {
        t.controls.push_back({row.control, "ColorControl", "", row.unitX, row.unitY, 10, 10, 0});
    }
    RegisterDialogResource(CodeDialogResource, std::move(t));
}
