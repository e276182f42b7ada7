#pragma once
// Command and message numbers of the frame, its menus and its tool bar,
// besides the editor window's own (EditorCommands.h).
#include "editor/EditorCommands.h"
#include "platform/Types.h"
#include "platform/Window.h"

inline constexpr UINT CM_SAVESTATE = 200;
inline constexpr UINT CM_RESTORESTATE = 201;
inline constexpr UINT CM_SAVEALL = 203;
inline constexpr UINT CM_CLOSEWINDOW = 204; // Ctrl+W: closes the active document
inline constexpr UINT CM_ABOUT = 205;
inline constexpr UINT CM_FONT_ENGLISH = 301;
inline constexpr UINT CM_FONT_ENGGODIC = 302;
inline constexpr UINT CM_FONT_ENG1 = 303;
inline constexpr UINT CM_FONT_ENG2 = 304;
inline constexpr UINT CM_FONT_HANGUL = 311;
inline constexpr UINT CM_FONT_HANHWP = 312;
inline constexpr UINT CM_FONT_HANGODIC = 313;
inline constexpr UINT CM_FONT_HANSAM = 314;
inline constexpr UINT CM_FONT_HAN1 = 315;
inline constexpr UINT CM_READCODE1 = 401;
inline constexpr UINT CM_READCODE7 = 407;
inline constexpr UINT CM_READCODEUTF8 = 408;
inline constexpr UINT CM_READCODECP949 = 409;
inline constexpr UINT CM_SRCCODE = 501;
// "고전 글쇠": the description's keys alone, control bytes typed with Ctrl.
inline constexpr UINT CM_CLASSICKEYS = 604;
inline constexpr UINT CM_TOOLBAR = 707;
inline constexpr UINT CM_LAYOUTBUTTON = 801;
inline constexpr UINT CM_HANGULMODE = 802;
inline constexpr UINT CM_ENGLISHMODE = 803;
inline constexpr UINT CM_NEWWINDOW = 24331;
inline constexpr UINT CM_OPENFILE = 24332;
inline constexpr UINT CM_ARRANGE = CM_ARRANGEICONS;
inline constexpr UINT CM_TILE = CM_TILECHILDREN;
inline constexpr UINT CM_CASCADE = CM_CASCADECHILDREN;
inline constexpr UINT CM_CLOSEALL = CM_CLOSECHILDREN;
inline constexpr UINT CM_QUIT = CM_EXIT;
// The entries of the recent-files list in the first popup, newest first.
inline constexpr UINT CM_RECENTFILE1 = 24351;

inline constexpr UINT WM_LAYOUTFRAME = 705;
inline constexpr UINT WM_RESETMODEBUTTONS = 900;
