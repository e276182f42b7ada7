#pragma once
// The frame's tables: the font commands with their files, and the rule by
// which File Open remembers the extension it offers next.
#include <array>
#include <string>
#include <string_view>

#include "platform/Types.h"
#include "shell/ShellCommands.h"

enum class FontKind { Latin, Hangul };

struct FontCommand {
    UINT command;
    const char* file;
    FontKind kind;
};

// clang-format off
inline constexpr std::array<FontCommand, 9> FontCommands{{
    {CM_FONT_ENGLISH,  "ENGLISH.FNT",  FontKind::Latin},
    {CM_FONT_ENGGODIC, "ENGGODIC.FNT", FontKind::Latin},
    {CM_FONT_ENG1,     "ENG_1.FNT",    FontKind::Latin},
    {CM_FONT_ENG2,     "ENG_2.FNT",    FontKind::Latin},
    {CM_FONT_HANGUL,   "HANGUL.FNT",   FontKind::Hangul},
    {CM_FONT_HANHWP,   "HANHWP.FNT",   FontKind::Hangul},
    {CM_FONT_HANGODIC, "HANGODIC.FNT", FontKind::Hangul},
    {CM_FONT_HANSAM,   "HANSAM.FNT",   FontKind::Hangul},
    {CM_FONT_HAN1,     "HAN_1.FNT",    FontKind::Hangul},
}};
// clang-format on

inline constexpr const char* StartLatinFont = "ENGLISH.FNT";
inline constexpr const char* StartHangulFont = "HANGUL.FNT";
inline constexpr const char* HelpFileName = "Dalm.HLP";

// The extension File Open offers: a dot and at most three letters.
inline constexpr std::size_t OpenExtensionSize = 5; // with the terminating zero
inline constexpr const char* FirstOpenExtension = ".*";

// The extension of what the file dialog's buffer holds when it closes: from
// the first dot of its file-name part (after the last '/') to the end, empty
// when that part has no dot. One that would not fit in the extension's four
// characters offers every file again.
std::string NextOpenExtension(std::string_view buffer);

// Where a font command finds its file: in the start directory, else in the
// installed data directory, else (to be reported missing) the start directory.
std::string FontFilePath(std::string_view startDir, const char* file);
