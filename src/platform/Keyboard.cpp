/*
 * Keeps the down and toggle state of 256 virtual keys, and matches key messages against
 * accelerator tables. Delivery code writes the state first; GetKeyState and TranslateAccelerator
 * then read it, so a lookup sees the modifiers of the event being handled. Tables live in the same
 * shared state under handles from the common pool.
 */
#include "platform/Keyboard.h"

#include "platform/Window.h"
#include "platform/detail/Handles.h"
#include "platform/detail/PlatformState.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace {

platform_detail::KeyboardState& K() {
    return platform_detail::State().keyboard;
}

bool Down(int vk) {
    return vk >= 0 && vk < 256 && K().down[static_cast<std::size_t>(vk)];
}

} // namespace

int16 GetKeyState(int vk) {
    if (vk < 0 || vk >= 256) {
        return 0;
    }
    const auto i = static_cast<std::size_t>(vk);
    // Down is the sign bit and toggled is bit 0: a key that is both gives 0x8001, which is
    // negative as int16.
    const int value = (K().down[i] ? 0x8000 : 0) | (K().toggled[i] ? 1 : 0);
    return static_cast<int16>(static_cast<std::uint16_t>(value));
}

void SetKeyState(int vk, bool down) {
    if (vk < 0 || vk >= 256) {
        return;
    }
    const auto i = static_cast<std::size_t>(vk);
    // Flips only when the key goes from up to down, so auto-repeat does not keep switching it.
    if (down && !K().down[i]) {
        K().toggled[i] = !K().toggled[i];
    }
    K().down[i] = down;
}

void SetModifierState(UINT modifiers) {
    SetKeyState(VK_SHIFT, (modifiers & KEY_SHIFT) != 0);
    SetKeyState(VK_CONTROL, (modifiers & KEY_CONTROL) != 0);
    SetKeyState(VK_MENU, (modifiers & KEY_ALT) != 0);
}

UINT GetModifierState() {
    return (Down(VK_SHIFT) ? KEY_SHIFT : 0) | (Down(VK_CONTROL) ? KEY_CONTROL : 0) |
           (Down(VK_MENU) ? KEY_ALT : 0);
}

void ResetKeyState() {
    K().down.fill(false);
    K().toggled.fill(false);
}

HACCEL CreateAcceleratorTable(std::span<const ACCEL> entries) {
    const HACCEL h = platform_detail::AllocateHandle();
    if (h == 0) {
        return 0;
    }
    K().tables[h] = std::vector<ACCEL>(entries.begin(), entries.end());
    return h;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    // The handle is released only if a table was really erased, so a second call cannot free a
    // number that now belongs to another object.
    if (K().tables.erase(table) == 0) {
        return FALSE;
    }
    platform_detail::ReleaseHandle(table);
    return TRUE;
}

int TranslateAccelerator(HWND hwnd, HACCEL table, const MSG* msg) {
    auto it = K().tables.find(table);
    if (it == K().tables.end() || msg == nullptr || !IsWindow(hwnd)) {
        return 0;
    }
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    const bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!keyDown && !character) {
        return 0;
    }
    const UINT mods = GetModifierState();
    for (const ACCEL& a : it->second) {
        const bool virt = (a.fVirt & FVIRTKEY) != 0;
        // Virtual-key entries pair only with key-down messages and character entries only with
        // character messages.
        if (virt != keyDown || a.key != msg->wParam) {
            continue;
        }
        if (virt) {
            const UINT want = ((a.fVirt & FSHIFT) ? KEY_SHIFT : 0) |
                              ((a.fVirt & FCONTROL) ? KEY_CONTROL : 0) |
                              ((a.fVirt & FALT) ? KEY_ALT : 0);
            // An exact match: an entry for Ctrl+S does not fire on Ctrl+Shift+S. Character entries
            // skip this test.
            if (want != mods) {
                continue;
            }
        }
        // High word 1: the command comes from an accelerator.
        SendMessage(hwnd, WM_COMMAND, a.cmd, MAKELONG(0, 1));
        return 1;
    }
    return 0;
}

std::span<const ACCEL> GetAcceleratorEntries(HACCEL table) {
    auto it = K().tables.find(table);
    if (it == K().tables.end()) {
        return {};
    }
    // A view into the stored table, valid only until that table is destroyed.
    return it->second;
}
