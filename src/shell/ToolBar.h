#pragma once
// The strip of picture buttons along the top of the frame, with the status
// panel of the active document among them.
#include "platform/Window.h"
#include "shell/Icon.h"

struct TEditBuffer;

inline constexpr int ToolBarHeight = 30;

// What the tool bar needs of its frame: the active document window and its
// document (0 and nullptr when no document is open).
class ToolBarFrame {
public:
    virtual HWND ActiveDocumentWindow() const = 0;
    virtual TEditBuffer* ActiveDocumentBuffer() const = 0;

protected:
    ~ToolBarFrame() = default;
};

class TToolBar : public TWindow {
public:
    // A visible child of parent, not a document window.
    TToolBar(TWindow* parent, ToolBarFrame& frame);

    const char* GetClassName() override;
    void GetWindowClass(WNDCLASS& wc) override;
    void SetupWindow() override;
    void Paint(HDC dc, PAINTSTRUCT& ps) override;
    // Commands of the buttons.
    void DefChildProc(TMessage& msg) override;

    // The frame's WM_UPDATESTATUS: indicators and status panel follow the
    // active document.
    void FollowActiveDocument();
    // The frame's WM_LAYOUTCHANGED.
    void FollowLayoutChange(WPARAM wParam, LPARAM lParam);

    ToolBarFrame& frame;
    TIcon* hangulButton = nullptr;
    TIcon* englishButton = nullptr;
    TIcon* statusButton = nullptr;
    TIcon* layoutButton = nullptr;
    // The Hangul mode the mode buttons last showed.
    int16 lastHangulMode = 1;

private:
    void WMResetModeButtons(TMessage& msg);
    void WMSize(TMessage& msg);
};
