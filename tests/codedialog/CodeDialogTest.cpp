// The code selection dialog run through the scripted modal service: clicks
// and double-clicks on its squares, OK and Cancel, and its drawn face.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codedialog/CodeColors.h"
#include "codedialog/CodeDialogLayout.h"
#include "codedialog/THanCodeDialog.h"
#include "codes/HangulCodeNames.h"
#include "platform/Platform.h"

namespace {

// A top-level window to own the dialog.
class Owner : public TWindow {
public:
    // The null parent makes this a top-level window; Run checks that the dialog names it as its
    // parent.
    Owner() : TWindow(nullptr, "Owner") {
        Attr.Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 200;
        Attr.H = 100;
    }
};

// Every glyph solid ink, so a drawn label shows as black cells.
void FillSolidFont(TFontSet& fonts) {
    fonts.latinGlyphs.fill(0xFF);
    fonts.hangulGlyphs.fill(0xFF);
    fonts.specialGlyphs.fill(0xFF);
    for (int r = 0; r < 16; ++r) {
        // A glyph takes 16 bytes, so the space, character 32, fills bytes 512 to 527. Were it
        // solid too, gaps in a text would count as ink.
        fonts.latinGlyphs[static_cast<std::size_t>(16 * ' ' + r)] = 0; // space stays blank
    }
}

// One mouse action inside the dialog; control is the dialog item number, such as 108 for the first
// square.
struct Step {
    enum Kind { Click, DoubleClick } kind;
    int control;
};

// Gives each test a font set and an owner window that outlive the dialogs run on them. Run does a
// whole dialog from construction to result, so a test can call it repeatedly with fresh state.
class CodeDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        FillSolidFont(fonts);
        ASSERT_TRUE(owner.Create());
    }
    // Takes the focus away before the owner is destroyed with the fixture, so it is not left on a
    // window that is going.
    void TearDown() override { SetFocus(0); }

    static void Press(TDialog& d, const Step& s) {
        const HWND control = GetDlgItem(d.HWindow, s.control);
        // A failed ASSERT leaves Press but not the caller, so the remaining steps of the case
        // still run.
        ASSERT_NE(control, 0u) << s.control;
        // The point 3, 3 lies inside even the smallest controls pressed here, the squares of 20 by
        // 20 pixels.
        DeliverMouse(control, WM_LBUTTONDOWN, 3, 3, MK_LBUTTON);
        DeliverMouse(control, WM_LBUTTONUP, 3, 3, 0);
        // A double-click is the full sequence down, up, double-click, up, so the control has
        // already had an ordinary click when the double-click arrives.
        if (s.kind == Step::DoubleClick) {
            DeliverMouse(control, WM_LBUTTONDBLCLK, 3, 3, MK_LBUTTON);
            DeliverMouse(control, WM_LBUTTONUP, 3, 3, 0);
        }
    }

    // Runs the dialog on color; steps are worked inside it, then answer
    // (IDOK or IDCANCEL) is pressed unless the dialog ended by itself.
    // shown gets the colour of control 104 after the steps.
    int Run(COLORREF& color, const std::vector<Step>& steps, int answer,
            COLORREF* shown = nullptr) {
        ScriptedModalService modal;
        ScopedModalService scope(modal);
        // The action is queued now but runs inside Execute below, while the dialog's window
        // exists. Its captures by reference hold because Execute returns before Run does.
        modal.QueueDialogAction([&](TDialog& d) {
            for (const Step& s : steps) {
                // A double-click can end the dialog by itself, and later steps must not be sent to
                // a dialog that has ended.
                if (d.IsModalEnded()) {
                    break;
                }
                Press(d, s);
            }
            if (shown != nullptr) {
                *shown = static_cast<THanCodeDialog&>(d).currentControl->color;
            }
            return answer;
        });
        THanCodeDialog dialog(&owner, fonts, "HanCodeDlg", ReadCodeQuestion.c_str(), color);
        const int result = dialog.Execute();
        EXPECT_EQ(modal.dialogs.size(), 1u);
        // EXPECT does not stop the function, so this guard keeps a failed count from indexing an
        // empty vector.
        if (!modal.dialogs.empty()) {
            EXPECT_EQ(modal.dialogs[0].resourceName, "HanCodeDlg");
            EXPECT_EQ(modal.dialogs[0].className, "HanCodeColorDialog");
            EXPECT_EQ(modal.dialogs[0].parent, owner.HWindow);
        }
        return result;
    }

    TFontSet fonts;
    Owner owner;
};

// answer is what the script presses at the end and result is what Execute must return. They differ
// where a double-click accepts first: answer IDCANCEL, result IDOK.
struct ResultCase {
    const char* name;
    COLORREF start;
    std::vector<Step> steps;
    int answer;
    int result;
    COLORREF color; // the caller's colour afterwards
    int16 code;     // what the caller reads it as
};

// Colours are COLORREF values with red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
// In "last click wins", 110 and then 111 leave blue, which reads back as code 4. White from
// control 115 reads back as code 1, the same as black.
TEST_F(CodeDialogTest, EachControlGivesItsColourAndResult) {
    const std::vector<ResultCase> cases = {
        {"KS square then OK", 0x000000, {{Step::Click, 113}}, IDOK, IDOK, 0xFF00FF, 6},
        {"double-click 7Bits", 0x000000, {{Step::DoubleClick, 114}}, IDCANCEL, IDOK, 0x00FFFF, 7},
        {"no conversion then OK", 0x0000FF, {{Step::Click, 115}}, IDOK, IDOK, 0xFFFFFF, 1},
        {"Cancel after clicks",
         0x00FF00,
         {{Step::Click, 108}, {Step::Click, 112}, {Step::Click, 109}},
         IDCANCEL,
         IDCANCEL,
         0x00FF00,
         3},
        {"click 104 itself", 0x00FF00, {{Step::Click, 104}}, IDOK, IDOK, 0x00FF00, 3},
        {"double-click 104 accepts",
         0xFF0000,
         {{Step::DoubleClick, 104}},
         IDCANCEL,
         IDOK,
         0xFF0000,
         4},
        {"last click wins",
         0x000000,
         {{Step::Click, 110}, {Step::Click, 111}},
         IDOK,
         IDOK,
         0xFF0000,
         4},
        {"OK without clicks", 0xFFFF00, {}, IDOK, IDOK, 0xFFFF00, 5},
        {"Samsung square", 0x000000, {{Step::Click, 109}}, IDOK, IDOK, 0x0000FF, 2},
        {"Sangyong square", 0xFF00FF, {{Step::Click, 108}}, IDOK, IDOK, 0x000000, 1},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog writes its result through a reference, so it gets a copy and the table keeps
        // its start value.
        COLORREF color = c.start;
        EXPECT_EQ(Run(color, c.steps, c.answer), c.result);
        EXPECT_EQ(color, c.color);
        EXPECT_EQ(ColorToCode(color), c.code);
    }
}

TEST_F(CodeDialogTest, ControlOneHundredFourShowsEveryPress) {
    for (const CodeSelectorRow& row : CodeSelectors) {
        SCOPED_TRACE(row.control);
        // The start colour is none of the selectors' colours, so a value written back in spite of
        // Cancel would show in the last check.
        COLORREF color = 0x123456;
        COLORREF shown = 0;
        EXPECT_EQ(Run(color, {{Step::Click, row.control}}, IDCANCEL, &shown), IDCANCEL);
        EXPECT_EQ(shown, row.color);
        EXPECT_EQ(color, 0x123456u) << "Cancel writes nothing back";
    }
}

TEST_F(CodeDialogTest, StartsWithTheCallersColour) {
    // Opened for the read code while it is 3: control 104 starts green.
    COLORREF color = CodeToColor(3);
    // Starts at black so that green can come from the dialog alone; no steps are run, so it is the
    // colour 104 opened with.
    COLORREF shown = 0;
    Run(color, {}, IDCANCEL, &shown);
    EXPECT_EQ(shown, 0x00FF00u);
}

// The limit is 127 bytes, but a two-byte character is not split. Of 130 bytes of 0xB0, 63 pairs
// make 126 and one more would make 128, so 126 are kept. With one Latin letter in front the pairs
// end exactly at 127.
TEST_F(CodeDialogTest, QuestionKeepsAtMost127BytesOfWholeCharacters) {
    struct Case {
        std::string question;
        std::size_t kept;
    };
    const std::string han = ReadCodeQuestion.c_str(); // Korean and Latin mixed
    const Case cases[] = {
        {std::string(200, 'q'), 127},
        {"a" + std::string(130, '\xB0'), 127}, // a, then two-byte characters: 1 + 2 * 63
        {std::string(130, '\xB0'), 126},       // 64 whole characters only
        {han, han.size()},
        {"", 0},
    };
    for (const Case& c : cases) {
        COLORREF color = 0;
        // The dialog is built but not executed: the constructor alone must cut the question.
        THanCodeDialog dialog(&owner, fonts, "HanCodeDlg", c.question.c_str(), color);
        // Reads prompt up to its zero byte, so a question cut at 127 bytes still needs a
        // terminator after it.
        const std::string kept(reinterpret_cast<const char*>(dialog.prompt.data()));
        EXPECT_EQ(kept.size(), c.kept);
        EXPECT_EQ(kept, c.question.substr(0, c.kept));
    }
}

// back differs from code where the way there and back loses something: code 0 gives white, which
// reads as 1, and the codes 10 and -1 outside the table give black, which also reads as 1.
TEST(CodeColorsTest, TableBothWays) {
    struct Case {
        int code;
        COLORREF color;
        int16 back;
    };
    const Case cases[] = {{0, 0xFFFFFF, 1}, {1, 0x000000, 1}, {2, 0x0000FF, 2},  {3, 0x00FF00, 3},
                          {4, 0xFF0000, 4}, {5, 0xFFFF00, 5}, {6, 0xFF00FF, 6},  {7, 0x00FFFF, 7},
                          {8, 0x808080, 8}, {9, 0x008080, 9}, {10, 0x000000, 1}, {-1, 0x000000, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(CodeToColor(c.code), c.color) << c.code;
        EXPECT_EQ(ColorToCode(c.color), c.back) << c.code;
    }
    EXPECT_EQ(ColorToCode(0x123456), 1) << "a colour not in the table";
    // The selectors carry the colours of codes 1 to 7, then white.
    for (int i = 0; i < 7; ++i) {
        // Codes 1 to 7 sit at index code - 1. White takes index 7, so codes 8 and 9 below sit at
        // the index equal to their code.
        EXPECT_EQ(CodeSelectors[static_cast<std::size_t>(i)].color, CodeToColor(i + 1));
        EXPECT_EQ(CodeSelectors[static_cast<std::size_t>(i)].control, CodeDialogControl(i + 1));
    }
    EXPECT_EQ(CodeSelectors[7].color, 0xFFFFFFu);
    // UTF-8 and CP949 after it, on controls of their own.
    for (int code : {8, 9}) {
        const CodeSelectorRow& row = CodeSelectors[static_cast<std::size_t>(code)];
        EXPECT_EQ(row.color, CodeToColor(code));
        EXPECT_EQ(row.control, CodeDialogControl(code));
    }
}

// Pixel checks of the face, taken while the dialog runs.
class CodeDialogFaceTest : public CodeDialogTest {
protected:
    // Runs check on a fully painted dialog and then cancels it. Each control has a surface of its
    // own, so the children are updated as well as the dialog before pixels are read.
    void Look(const std::function<void(TDialog&)>& check, COLORREF color = 0xFF00FF) {
        ScriptedModalService modal;
        ScopedModalService scope(modal);
        modal.QueueDialogAction([&](TDialog& d) {
            InvalidateRect(d.HWindow, nullptr, TRUE);
            UpdateWindow(d.HWindow);
            for (TWindow* child : d.ChildList) {
                UpdateWindow(child->HWindow);
            }
            check(d);
            return IDCANCEL;
        });
        THanCodeDialog dialog(&owner, fonts, "HanCodeDlg", ReadCodeQuestion.c_str(), color);
        EXPECT_EQ(dialog.Execute(), IDCANCEL);
    }

    // True as soon as one pixel of the area is black. The coordinates are those of the window's
    // own surface, and the right and lower edges are left out: x 40 with width 16 covers 40 to 55.
    static bool Inked(HWND w, int x, int y, int width, int height) {
        const Surface* s = GetWindowSurface(w);
        for (int j = y; j < y + height; ++j) {
            for (int i = x; i < x + width; ++i) {
                if (s->At(i, j) == kBlackPixel) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(CodeDialogFaceTest, TemplateInDialogUnitsOfTheSystemFont) {
    Look([](TDialog& d) {
        EXPECT_EQ(d.Title, "Hangul Code Selection");
        EXPECT_EQ(d.ClientWidth(), 432);
        EXPECT_EQ(d.ClientHeight(), 332);
        struct Place {
            int id;
            RECT r;
        };
        // Right and bottom are exclusive, so 108 is 20 by 20 pixels and 104 is 48 by 32. The pixel
        // checks on the squares depend on these sizes.
        const Place places[] = {
            {104, {368, 88, 416, 120}},  {1, {362, 166, 422, 190}}, {2, {362, 202, 422, 226}},
            {108, {40, 88, 60, 108}},    {111, {40, 208, 60, 228}}, {112, {180, 88, 200, 108}},
            {115, {180, 208, 200, 228}}, {118, {40, 248, 60, 268}}, {119, {180, 248, 200, 268}},
        };
        for (const Place& p : places) {
            RECT r{};
            GetWindowRect(GetDlgItem(d.HWindow, p.id), &r);
            EXPECT_EQ(r, p.r) << p.id;
        }
        char cls[32] = {};
        GetClassName(GetDlgItem(d.HWindow, 104), cls, sizeof cls);
        EXPECT_STREQ(cls, "ColorControl");
        // Without this class style a window gets a second button-down in place of
        // WM_LBUTTONDBLCLK, and a double-click could not accept the colour.
        EXPECT_NE(GetClassStyle(GetDlgItem(d.HWindow, 104)) & CS_DBLCLKS, 0u);
    });
}

TEST_F(CodeDialogFaceTest, QuestionAndLabelsStandBesideTheirSquares) {
    Look([](TDialog& d) {
        const HWND w = d.HWindow;
        // Text is 8 pixels wide for each byte, so a two-byte Korean character takes 16 and the
        // question ends at 40 + 8 * its byte count.
        const int questionCells = static_cast<int>(ReadCodeQuestion.size());
        EXPECT_TRUE(Inked(w, 40, 20, 16, 16)) << "the question";
        EXPECT_FALSE(Inked(w, 40 + 8 * questionCells, 20, 40, 16)) << "nothing after it";
        EXPECT_FALSE(Inked(w, 0, 20, 40, 16));
        for (const CodeSelectorRow& row : CodeSelectors) {
            SCOPED_TRACE(row.control);
            EXPECT_TRUE(Inked(w, row.labelX, row.labelY, 16, 16));
            // The label ends after its bytes: the next cells are blank.
            EXPECT_FALSE(Inked(w, row.labelX + 8 * row.labelBytes, row.labelY + 1, 8, 15));
            // Between the square and its label only the background.
            EXPECT_FALSE(Inked(w, row.labelX - 9, row.labelY + 1, 8, 15));
        }
    });
}

TEST_F(CodeDialogFaceTest, SquaresShowTheirColoursOutlinedInBlack) {
    Look(
        [](TDialog& d) {
            for (const CodeSelectorRow& row : CodeSelectors) {
                const Surface* s = GetWindowSurface(GetDlgItem(d.HWindow, row.control));
                // The point 5, 5 is inside the outline, while 0, 0 and 19, 19 are opposite corners
                // of the 20 pixel square. For the black selector the inside and the outline look
                // alike.
                EXPECT_EQ(s->At(5, 5), PixelFromColor(row.color)) << row.control;
                EXPECT_EQ(s->At(0, 0), kBlackPixel) << row.control;
                EXPECT_EQ(s->At(19, 19), kBlackPixel) << row.control;
            }
            const Surface* big = GetWindowSurface(GetDlgItem(d.HWindow, 104));
            // Control 104 must show the caller's colour, passed as the last argument of Look; it
            // differs from the default there, so a fixed colour would not pass.
            EXPECT_EQ(big->At(20, 10), PixelFromColor(0x00FFFF));
        },
        0x00FFFF);
}

} // namespace
