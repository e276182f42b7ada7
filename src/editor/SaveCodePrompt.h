#pragma once
// The save-code question of an editor window, drawn with the strip renderer.
#include <string_view>
#include <vector>

#include "platform/Types.h"

// "저장할 화일 %s 의 한글코드는?" in Johab with the last component of the
// UTF-8 file name in place of %s (a character without a Johab form shown as
// "?"), the name cut at a whole character so the question stays within
// maxBytes; zero-terminated.
std::vector<BYTE> SaveCodePrompt(std::string_view fileName, std::size_t maxBytes);
