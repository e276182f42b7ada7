#pragma once
// The accelerator table "MFileAcc": thirteen virtual-key entries, in order,
// and the desktop keys that join them.
#include <array>

#include "platform/Keyboard.h"
#include "shell/ShellCommands.h"

inline constexpr const char* AcceleratorTableName = "MFileAcc";

namespace accel_detail {
// FVIRTKEY is added to every entry so that vk is read as a virtual key, not a character. Modifiers
// of 0 mean the plain key. The modifiers also tell entries with the same key apart: Control with
// VK_DELETE cuts, Shift with VK_DELETE deletes a line. Command ids must fit in 16 bits, as the
// cast drops the rest.
constexpr ACCEL Key(BYTE modifiers, int vk, UINT command) {
    return ACCEL{static_cast<BYTE>(FVIRTKEY | modifiers), static_cast<WORD>(vk),
                 static_cast<WORD>(command)};
}
} // namespace accel_detail

// clang-format off
inline constexpr std::array<ACCEL, 13> FileAccelerators{{
    accel_detail::Key(FCONTROL, VK_DELETE, CM_CUT),
    accel_detail::Key(FCONTROL, VK_INSERT, CM_COPY),
    accel_detail::Key(FSHIFT,   VK_INSERT, CM_PASTE),
    accel_detail::Key(FSHIFT,   VK_F5,     CM_BLOCKDELETE),
    accel_detail::Key(FSHIFT,   VK_F7,     CM_BLOCKCOPY),
    accel_detail::Key(FSHIFT,   VK_F6,     CM_BLOCKMOVE),
    accel_detail::Key(FSHIFT,   VK_DELETE, CM_LINEDELETE),
    accel_detail::Key(0,        VK_F1,     CM_STATUSBOX),
    accel_detail::Key(0,        VK_F2,     CM_NEWWINDOW),
    accel_detail::Key(0,        VK_F3,     CM_OPENFILE),
    accel_detail::Key(0,        VK_F4,     CM_SAVEFILE),
    accel_detail::Key(0,        VK_F9,     CM_SPECIALCHARS),
    accel_detail::Key(FCONTROL, VK_F12,    CM_QUIT),
}};

// The keys of today's desktop editors, on top of those above unless the
// classic keys are chosen. Ctrl+Q then a key types its control byte.
inline constexpr std::array<ACCEL, 13> DesktopAccelerators{{
    accel_detail::Key(FCONTROL,          'S',     CM_SAVEFILE),
    accel_detail::Key(FCONTROL | FSHIFT, 'S',     CM_SAVEFILEAS),
    accel_detail::Key(FCONTROL,          'O',     CM_OPENFILE),
    accel_detail::Key(FCONTROL,          'N',     CM_NEWWINDOW),
    accel_detail::Key(FCONTROL,          'W',     CM_CLOSEWINDOW),
    accel_detail::Key(FCONTROL,          'C',     CM_COPY),
    accel_detail::Key(FCONTROL,          'X',     CM_CUT),
    accel_detail::Key(FCONTROL,          'V',     CM_PASTE),
    accel_detail::Key(FCONTROL,          'A',     CM_SELECTALL),
    accel_detail::Key(FCONTROL,          'F',     CM_FIND),
    accel_detail::Key(FCONTROL,          'H',     CM_REPLACE),
    accel_detail::Key(FCONTROL,          VK_HOME, CM_DOCSTART),
    accel_detail::Key(FCONTROL,          VK_END,  CM_DOCEND),
}};
// clang-format on
