#pragma once
// Handle numbers shared by windows, GDI objects, contexts, menus, cursors and
// accelerator tables. They stay below 0x10000 so that a program can carry
// one in a 16-bit message parameter or in either half of a 32-bit one.
#include "platform/Types.h"

namespace platform_detail {

// 0 when all 65535 numbers are in use.
HANDLE AllocateHandle();
void ReleaseHandle(HANDLE handle);

} // namespace platform_detail
