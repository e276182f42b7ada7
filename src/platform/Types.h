#pragma once
// The integer and handle types of the program's platform. Records keep the
// 16-bit fields they were designed with; handles are opaque numbers, 0 = none.
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using BOOL = int;
using UINT = unsigned int;
using LONG = std::int32_t;
using WPARAM = std::uint16_t;
using LPARAM = std::int32_t;
using LRESULT = std::int32_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;

using HANDLE = std::uint32_t;
using HGLOBAL = HANDLE;
using HWND = HANDLE;
using HDC = HANDLE;
using HBITMAP = HANDLE;
using HGDIOBJ = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HMENU = HANDLE;
using HCURSOR = HANDLE;
using HICON = HANDLE;
using HINSTANCE = HANDLE;
using HFILE = int; // _lopen: -1 on failure

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
