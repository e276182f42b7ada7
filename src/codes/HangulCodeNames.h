#pragma once
// The names under which the user sees each HangulCode. Each place has its own
// wording (codes 4 to 7 are spelt differently in each); the literals are exact,
// spaces included.
#include <array>

#include "codes/HangulCode.h"
#include "codes/JohabLiteral.h"
#include "codes/TextCode.h"

inline constexpr std::size_t CodeNameCapacity = 16;
using CodeName = JohabText<CodeNameCapacity>;

struct HangulCodeNameRow {
    int16 code;
    int16 menuCommand;
    CodeName menuItem;
    CodeName statusBox;
    int16 dialogControl;
    CodeName dialogItem;
};

// clang-format off
inline constexpr std::array<HangulCodeNameRow, HangulCodeCount> HangulCodeNames = {{
    //  code           command  code menu item                         status box                              control  code dialog
    {CodeSangyong,  401, JohabIn<CodeNameCapacity>("상용 조합형"), JohabIn<CodeNameCapacity>("상용 조합형"),  108, JohabIn<CodeNameCapacity>("상용 조합형")},
    {CodeSamsung,   402, JohabIn<CodeNameCapacity>("삼성 조합형"), JohabIn<CodeNameCapacity>("삼성 조합형"),  109, JohabIn<CodeNameCapacity>("삼성 조합형")},
    {CodeGeumseong, 403, JohabIn<CodeNameCapacity>("금성 조합형"), JohabIn<CodeNameCapacity>("금성 조합형"),  110, JohabIn<CodeNameCapacity>("금성 조합형")},
    {CodeDokkaebi,  404, JohabIn<CodeNameCapacity>("도깨비 II형"), JohabIn<CodeNameCapacity>("도깨비 II형"),  111, JohabIn<CodeNameCapacity>("도깨비 II")},
    {CodeKSJ,       405, JohabIn<CodeNameCapacity>("KS   조합형"), JohabIn<CodeNameCapacity>("KSJ 조합형"),   112, JohabIn<CodeNameCapacity>("KSJ 조합형")},
    {CodeKSWansung, 406, JohabIn<CodeNameCapacity>("KS   완성형"), JohabIn<CodeNameCapacity>("KS 완성형"),    113, JohabIn<CodeNameCapacity>("KS 완성형")},
    {Code7Bit,      407, JohabIn<CodeNameCapacity>("7Bit 완성형"), JohabIn<CodeNameCapacity>("7Bits 완성형"), 114, JohabIn<CodeNameCapacity>("청계천 7Bits")},
}};
// clang-format on

// UTF-8 and CP949, the codes of today's files, under the same columns.
// clang-format off
inline constexpr std::array<HangulCodeNameRow, 2> FurtherCodeNames = {{
    //  code       command  code menu item                         status box                                control  code dialog
    {CodeUtf8,  408, JohabIn<CodeNameCapacity>("UTF-8  코드"), JohabIn<CodeNameCapacity>("UTF-8 유니코드"), 118, JohabIn<CodeNameCapacity>("UTF-8")},
    {CodeCP949, 409, JohabIn<CodeNameCapacity>("확장 완성형"), JohabIn<CodeNameCapacity>("확장 완성형"),    119, JohabIn<CodeNameCapacity>("확장 완성형")},
}};
// clang-format on

// The dialog's eighth choice: no conversion, returned as code 1.
inline constexpr int16 NoConversionControl = 115;
inline constexpr auto NoConversionItem = Johab("변 환  없음");
static_assert(NoConversionItem.size() == 11);

// The code menu popup: its title, then after a separator the two dialog commands.
inline constexpr auto CodeMenuTitle = Johab(" 한글코드 ");
static_assert(CodeMenuTitle.size() == 10);
inline constexpr int16 SourceCodeMenuCommand = 501; // choose the read code in the dialog
inline constexpr int16 SaveCodeMenuCommand = 502;   // choose the save code in the dialog
inline constexpr auto SourceCodeMenuItem = Johab("소스화일 코드");
inline constexpr auto SaveCodeMenuItem = Johab("저장화일 코드");
static_assert(SourceCodeMenuItem.size() == 13 && SaveCodeMenuItem.size() == 13);

// The code dialog's questions; %s is the file name.
inline constexpr auto ReadCodeQuestion = Johab("읽어 들일 File의  한글코드는?");
inline constexpr auto SaveCodeQuestion = Johab("저장할 화일 %s 의 한글코드는?");

// Every menu item is 11 bytes wide, so the popup's labels line up.
static_assert([] {
    for (const auto& row : HangulCodeNames) {
        if (row.menuItem.size() != 11) {
            return false;
        }
    }
    for (const auto& row : FurtherCodeNames) {
        if (row.menuItem.size() != 11 || row.menuCommand != ReadCodeCommand(row.code) ||
            row.dialogControl != CodeDialogControl(row.code)) {
            return false;
        }
    }
    return true;
}());

// The row of a code, nullptr for a value that names no code.
constexpr const HangulCodeNameRow* FindCodeNames(int code) noexcept {
    return IsHangulCode(code) ? &HangulCodeNames[code - 1] : nullptr;
}

// The same for every code a file can be read and saved in, UTF-8 and CP949
// included.
constexpr const HangulCodeNameRow* FindFileCodeNames(int code) noexcept {
    if (const HangulCodeNameRow* row = FindCodeNames(code)) {
        return row;
    }
    for (const auto& row : FurtherCodeNames) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}
