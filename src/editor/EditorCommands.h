#pragma once
// The command numbers the editor window answers and the messages it sends
// its frame.
#include "platform/Types.h"

inline constexpr UINT CM_CUT = 24320;
inline constexpr UINT CM_COPY = 24321;
inline constexpr UINT CM_PASTE = 24322;
inline constexpr UINT CM_BLOCKDELETE = 206;
inline constexpr UINT CM_BLOCKCOPY = 207;
inline constexpr UINT CM_BLOCKMOVE = 208;
inline constexpr UINT CM_LINEDELETE = 209;
// Undo, redo, find and replace: the menu's way to what the keys do.
inline constexpr UINT CM_UNDO = 210;
inline constexpr UINT CM_REDO = 211;
inline constexpr UINT CM_FIND = 212;
inline constexpr UINT CM_FINDNEXT = 213;
inline constexpr UINT CM_REPLACE = 214;
// The desktop's keys: Ctrl+A marks every line, Ctrl+Home and Ctrl+End go to
// the first and the last line.
inline constexpr UINT CM_SELECTALL = 215;
inline constexpr UINT CM_DOCSTART = 216;
inline constexpr UINT CM_DOCEND = 217;
inline constexpr UINT CM_SAVEFILE = 24333;
inline constexpr UINT CM_SAVEFILEAS = 24334;
inline constexpr UINT CM_DESTCODE = 502;
inline constexpr UINT CM_2BEOLSIK = 601;
inline constexpr UINT CM_3BEOLSIK = 602;
inline constexpr UINT CM_SPECIALCHARS = 603;
inline constexpr UINT CM_STATUSBOX = 700;

// Sent to the frame after a keyboard layout switch: wParam 2 or 3, lParam
// that of the command that asked for it.
inline constexpr UINT WM_LAYOUTCHANGED = 605;
// Sent to the frame after every key, character, click, repaint and
// special-keyboard switch: refresh the tool bar from the active window.
inline constexpr UINT WM_UPDATESTATUS = 706;
