#pragma once
// The document status box: the document's number, line count, cursor
// position, read and save codes and input modes, eleven lines drawn with the
// strip renderer, formatted afresh at each paint.
#include <array>
#include <memory>

#include "platform/Dialog.h"

class THangulEditor;

inline constexpr int StatusLineCount = 11;
inline constexpr int StatusLineSize = 40;

class THelpDlg : public TDialog {
public:
    THelpDlg(THangulEditor* parent, const char* resourceName, HINSTANCE module = 0);
    ~THelpDlg() override = default;

    const char* GetClassName() override;
    void Paint(HDC dc, PAINTSTRUCT& ps) override;

    // Fills the eleven lines from the parent window and its document.
    void FormatLines();

    using Line = std::array<BYTE, StatusLineSize>;
    std::array<std::unique_ptr<Line>, StatusLineCount> lines;

private:
    THangulEditor& editor_;
};
