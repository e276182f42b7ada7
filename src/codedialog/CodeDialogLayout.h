#pragma once
// The face of the code selection dialog: its template "HanCodeDlg" in dialog
// units, and the ten selectors with their colours and drawn labels.
#include <array>

#include "codes/HangulCode.h"
#include "codes/HangulCodeNames.h"
#include "codes/JohabLiteral.h"
#include "platform/Types.h"

inline constexpr const char* CodeDialogResource = "HanCodeDlg";
inline constexpr const char* CodeDialogCaption = "Hangul Code Selection";
inline constexpr int CurrentColorControl = 104;
inline constexpr int SelectorGroupBox = 117;

// Where the question is drawn, in pixels of the dialog's client area.
inline constexpr int QuestionX = 40;
inline constexpr int QuestionY = 20;
// A label stands this many dialog units right of its selector, on its line.
inline constexpr int LabelOffsetUnits = 15;

struct CodeSelectorRow {
    int16 control;
    COLORREF color;
    CodeName label;
    int16 labelX; // pixels, with 2 x 2 pixel dialog units
    int16 labelY;
    int16 labelBytes;
    int16 unitX; // the selector's place in dialog units (10 x 10 each)
    int16 unitY;
};

// clang-format off
inline constexpr std::array<CodeSelectorRow, 10> CodeSelectors = {{
    // control colour     label                                       label at  bytes  selector at
    {108, 0x000000, HangulCodeNames[0].dialogItem,                     70,  88, 11,  20,  44},
    {109, 0x0000FF, HangulCodeNames[1].dialogItem,                     70, 128, 11,  20,  64},
    {110, 0x00FF00, HangulCodeNames[2].dialogItem,                     70, 168, 11,  20,  84},
    {111, 0xFF0000, HangulCodeNames[3].dialogItem,                     70, 208,  9,  20, 104},
    {112, 0xFFFF00, HangulCodeNames[4].dialogItem,                    210,  88, 10,  90,  44},
    {113, 0xFF00FF, HangulCodeNames[5].dialogItem,                    210, 128,  9,  90,  64},
    {114, 0x00FFFF, HangulCodeNames[6].dialogItem,                    210, 168, 12,  90,  84},
    {115, 0xFFFFFF, JohabIn<CodeNameCapacity>("변 환  없음"),          210, 208, 11,  90, 104},
    // UTF-8 and CP949, on a row of their own below
    {118, 0x808080, FurtherCodeNames[0].dialogItem,                    70, 248,  5,  20, 124},
    {119, 0x008080, FurtherCodeNames[1].dialogItem,                   210, 248, 11,  90, 124},
}};
// clang-format on

// The labels' byte counts are what the strings hold, and with 2 x 2 pixel
// dialog units each label stands LabelOffsetUnits right of its selector.
static_assert([] {
    for (const CodeSelectorRow& row : CodeSelectors) {
        if (static_cast<int>(row.label.size()) != row.labelBytes ||
            row.labelX != 2 * (row.unitX + LabelOffsetUnits) || row.labelY != 2 * row.unitY) {
            return false;
        }
    }
    return true;
}());

// Registers the template "HanCodeDlg" (again, when it is missing).
void RegisterCodeDialogResource();
