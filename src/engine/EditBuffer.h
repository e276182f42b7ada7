#pragma once
// One open document: its line table, cursor, view, modes, marked block and
// the state of the Hangul input automaton. A plain record; the engine's
// operations are free functions on it.
#include <array>

#include "codes/LineStore.h"
#include "platform/Types.h"

struct TFontSet;
struct TEditBuffer;

// One step of a keyboard layout's automaton: 1 when a syllable was committed.
using ImeStepFn = int (*)(TEditBuffer& buffer, uint16 key);
// A layout's key table: entry c - 0x21 for the characters 0x21..0x7E.
using KeyTable = std::array<uint16, 94>;

inline constexpr uint16 FillSyllable = 0x8441;
inline constexpr int ImeHistorySize = 8;

struct TEditBuffer {
    explicit TEditBuffer(TFontSet& fonts);
    ~TEditBuffer();
    TEditBuffer(const TEditBuffer&) = delete;
    TEditBuffer& operator=(const TEditBuffer&) = delete;

    TFontSet& fontSet;
    int16 lineCount = 0;
    int16 curLine = 0;
    int16 curCol = 0;
    int16 curLen = 0;
    LineTable lines{};
    BYTE* curText = nullptr;
    HBITMAP caretBitmap = 0;
    int16 setupDone = 0;
    int16 insertMode = 1;
    int16 modified = 0;
    int16 blockFirst = 0;
    int16 blockLast = 0;
    int16 blockOn = 0;
    int16 hangulMode = 1;
    int16 layout2 = 1;
    int16 specialMode = 0;
    int16 caretCol = 0;
    int16 caretRow = 0;
    int16 topLine = 0;
    int16 leftCol = 0;
    int16 indent = 0;
    int16 winCols = 0;
    int16 winRows = 0;
    int16 vScrollMax = 0;
    int16 hScrollMax = 0;
    int16 clientWidth = 0;
    int16 clientHeight = 0;
    int16 imeState = 0;
    uint16 imeDone = FillSyllable;
    uint16 imeCur = FillSyllable;
    std::array<uint16, ImeHistorySize> imeSylHist{};
    std::array<int16, ImeHistorySize> imeStateHist{};
    std::array<uint16, ImeHistorySize> imeKeyHist{};
    int16 imeCount = 0;
    ImeStepFn imeStep = nullptr;
    const KeyTable* keyTable = nullptr;
    const KeyTable* keyTableShift = nullptr;
};
