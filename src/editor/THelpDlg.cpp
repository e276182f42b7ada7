/*
 * Turns the current state of an editor window and its edit buffer into Johab text lines and draws
 * them in a dialog. Paint calls FormatLines first, which prints into the line blocks made by the
 * constructor, and then draws them with the editor's own font set. The editor is held by
 * reference, so it must outlive the box.
 */
#include "editor/THelpDlg.h"

#include <cstdio>
#include <cstring>

#include "codes/HangulCodeNames.h"
#include "codes/JohabLiteral.h"
#include "editor/EditorResources.h"
#include "editor/THangulEditor.h"
#include "glyphs/DrawStrip.h"

namespace {

constexpr int LineX = 20;
constexpr int FirstLineY = 25;
constexpr int LineStep = 20;

// clang-format off
constexpr auto DocumentLine  = Johab("서류 번호        : %s");
constexpr auto CountLine     = Johab("총 줄 수         : %4d Lines");
constexpr auto RowLine       = Johab("현재위치     세로: %4d 번째 줄");
constexpr auto ColumnLine    = Johab("             가로: %4d 번째 칸");
constexpr auto CodesLine     = Johab("한글 코드");
constexpr auto ReadCodeLine  = Johab("     현재의  File: %s");
constexpr auto SaveCodeLine  = Johab("     저장 할 File: %s");
constexpr auto ModesLine     = Johab("한:영 모드");
constexpr auto HangulLine    = Johab("    (Shift+Space): %s");
constexpr auto LayoutLine    = Johab("한글 자판    (F8): %s");
constexpr auto InsertLine    = Johab("삽입:수정   (Ins): %s");
constexpr auto HangulName    = Johab("한글");
constexpr auto EnglishName   = Johab("영문");
constexpr auto Layout2Name   = Johab("2벌식");
constexpr auto Layout3Name   = Johab("3벌식");
constexpr auto InsertName    = Johab("삽입");
constexpr auto OverwriteName = Johab("수정");
// clang-format on

// The status box's name of a code; a single blank for 0 or any other value.
const char* CodeNameOf(int code) {
    const HangulCodeNameRow* row = FindCodeNames(code);
    return row != nullptr ? row->statusBox.c_str() : " ";
}

// Cuts the text to the block: with 40 bytes at most 39 are kept, then the ending zero. The
// arguments must match the format's conversions, as the compiler does not check a format passed in
// as a variable.
template <class... Args>
void Format(std::unique_ptr<THelpDlg::Line>& line, const char* format, Args... args) {
    if (line) {
        std::snprintf(reinterpret_cast<char*>(line->data()), line->size(), format, args...);
    }
}

} // namespace

THelpDlg::THelpDlg(THangulEditor* parent, const char* resourceName, HINSTANCE module)
    : TDialog(parent, resourceName), editor_(*parent) {
    (void)module;
    RegisterEditorResources();
    // make_unique zero-fills each block, so a line reads as empty text until it is first
    // formatted.
    for (auto& line : lines) {
        line = std::make_unique<Line>();
    }
}

const char* THelpDlg::GetClassName() {
    return "THelpDlg";
}

void THelpDlg::FormatLines() {
    const TEditBuffer& b = *editor_.buffer;
    Format(lines[0], DocumentLine.c_str(), editor_.Title.c_str());
    Format(lines[1], CountLine.c_str(), static_cast<int>(b.lineCount));
    // The cursor line counts from 0 and is shown from 1: curLine 0 prints as row 1.
    Format(lines[2], RowLine.c_str(), b.curLine + 1);
    Format(lines[3], ColumnLine.c_str(), static_cast<int>(b.curCol));
    Format(lines[4], "%s", CodesLine.c_str());
    Format(lines[5], ReadCodeLine.c_str(), CodeNameOf(editor_.loadCode));
    Format(lines[6], SaveCodeLine.c_str(), CodeNameOf(editor_.saveCode));
    Format(lines[7], "%s", ModesLine.c_str());
    Format(lines[8], HangulLine.c_str(), (b.hangulMode != 0 ? HangulName : EnglishName).c_str());
    Format(lines[9], LayoutLine.c_str(), (b.layout2 != 0 ? Layout2Name : Layout3Name).c_str());
    Format(lines[10], InsertLine.c_str(), (b.insertMode != 0 ? InsertName : OverwriteName).c_str());
}

void THelpDlg::Paint(HDC dc, PAINTSTRUCT& ps) {
    (void)ps;
    FormatLines();
    // The editor has its font set only from its setup on, so the box must not be painted before
    // that.
    TFontSet& fonts = *editor_.fontSet;
    for (int i = 0; i < StatusLineCount; ++i) {
        const auto& line = lines[static_cast<std::size_t>(i)];
        // A missing block leaves its row blank; the rows below keep their places because y depends
        // on i alone.
        if (!line) {
            continue;
        }
        const BYTE* text = line->data();
        // The length is bounded by the block size, so the scan stays inside the block even without
        // an ending zero.
        const int length =
            static_cast<int>(strnlen(reinterpret_cast<const char*>(text), StatusLineSize));
        DrawStrip(fonts, dc, LineX, FirstLineY + LineStep * i, text, length);
    }
}
