// WM_KEYDOWN: the key table and its closing step.
#include "engine/KeyCommand.h"

#include <array>

#include "engine/Navigation.h"
#include "platform/Platform.h"

namespace {

using KeyOperation = void (*)(TEditBuffer&, HWND);

// What a key does in one column of the table: an optional first operation,
// then the main one. An empty action means the column is not looked at: the
// key does the same whether or not that modifier is held.
struct KeyAction {
    KeyOperation first = nullptr;
    KeyOperation then = nullptr;

    constexpr bool Tested() const { return then != nullptr; }
};

struct KeyBinding {
    WPARAM vk;
    KeyAction alone;
    KeyAction shift;
    KeyAction ctrl;
};

constexpr KeyAction Do(KeyOperation operation) {
    return {nullptr, operation};
}
constexpr KeyAction Do(KeyOperation first, KeyOperation then) {
    return {first, then};
}
constexpr KeyAction Same{};

// Ctrl is looked at only for Page Up and Page Down, Shift only for Left, Up
// and Down.
// clang-format off
constexpr std::array KeyBindings{
    //         key         alone                shift                      ctrl
    KeyBinding{VK_PRIOR,  Do(PageUp),          Same,                      Do(DocumentTop)},
    KeyBinding{VK_NEXT,   Do(PageDown),        Same,                      Do(DocumentEnd)},
    KeyBinding{VK_END,    Do(LineEnd),         Same,                      Same},
    KeyBinding{VK_HOME,   Do(LineHome),        Same,                      Same},
    KeyBinding{VK_LEFT,   Do(MoveLeft),        Do(UnmarkBlock, MoveLeft), Same},
    KeyBinding{VK_UP,     Do(MoveUp),          Do(MarkUp, MoveUp),        Same},
    KeyBinding{VK_RIGHT,  Do(MoveRight),       Same,                      Same},
    KeyBinding{VK_DOWN,   Do(MoveDown),        Do(MarkDown, MoveDown),    Same},
    KeyBinding{VK_INSERT, Do(ToggleInsert),    Same,                      Same},
    KeyBinding{VK_DELETE, Do(DeleteAtCursor),  Same,                      Same},
};
// clang-format on

bool Held(int vk) {
    return GetKeyState(vk) < 0;
}

const KeyAction* ActionFor(WPARAM vk) {
    for (const KeyBinding& binding : KeyBindings) {
        if (binding.vk != vk) {
            continue;
        }
        if (binding.ctrl.Tested() && Held(VK_CONTROL)) {
            return &binding.ctrl;
        }
        if (binding.shift.Tested() && Held(VK_SHIFT)) {
            return &binding.shift;
        }
        return &binding.alone;
    }
    return nullptr;
}

} // namespace

void KeyCommand(TEditBuffer& buffer, HWND window, WPARAM vk) {
    if (const KeyAction* action = ActionFor(vk)) {
        if (action->first != nullptr) {
            action->first(buffer, window);
        }
        action->then(buffer, window);
    }
    CloseKeyStep(buffer, window);
}
