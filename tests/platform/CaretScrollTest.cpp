// The caret's nested hide/show and the scroll bars' range and position.
#include "platform/Platform.h"

#include <gtest/gtest.h>

namespace {

class Plain : public TWindow {
public:
    // The style has to be in Attr before Create makes the window, so the constructor adds it to
    // what TWindow already set.
    explicit Plain(DWORD style = 0) : TWindow(nullptr, "plain") { Attr.Style |= style; }
};

TEST(CaretTest, HideAndShowNestAndANewCaretStartsHidden) {
    Plain w;
    ASSERT_TRUE(w.Create());
    // Each row of the one-bit picture takes two bytes, as rows are padded to 16 bits. 0xC0 sets
    // the two leftmost pixels, and 16 rows make 32 bytes.
    static constexpr BYTE bar[32] = {0xC0, 0, 0xC0, 0, 0xC0, 0, 0xC0, 0, 0xC0, 0, 0xC0, 0,
                                     0xC0, 0, 0xC0, 0, 0xC0, 0, 0xC0, 0, 0xC0, 0, 0xC0, 0,
                                     0xC0, 0, 0xC0, 0, 0xC0, 0, 0xC0, 0};
    const HBITMAP picture = CreateBitmap(2, 16, 1, 1, bar);
    ASSERT_TRUE(CreateCaret(w.HWindow, picture, 2, 16));
    EXPECT_FALSE(GetCaretState().visible);
    ShowCaret(w.HWindow);
    EXPECT_TRUE(GetCaretState().visible);
    HideCaret(w.HWindow);
    // A hide that names no window still counts against the current caret, so two hides are pending
    // and the single show that follows leaves it hidden.
    HideCaret(0);
    ShowCaret(w.HWindow);
    EXPECT_FALSE(GetCaretState().visible) << "two hides need two shows";
    ShowCaret(w.HWindow);
    EXPECT_TRUE(GetCaretState().visible);
    // The caret is already visible here, so this show must change nothing; if it were counted, the
    // next single hide would not hide it.
    ShowCaret(w.HWindow); // one show too many does not bank a hide
    HideCaret(w.HWindow);
    EXPECT_FALSE(GetCaretState().visible);
    // Visible again, so that the refused hide by the other window further down can be told from
    // one that worked.
    ShowCaret(w.HWindow);

    SetCaretPos(16, 40);
    const CaretState s = GetCaretState();
    EXPECT_EQ(s.owner, w.HWindow);
    EXPECT_EQ(s.x, 16);
    EXPECT_EQ(s.y, 40);
    EXPECT_EQ(s.width, 2);
    EXPECT_EQ(s.height, 16);
    // The shape holds one entry per pixel, 2 x 16 = 32, and not packed bits; entry 31 is the last
    // pixel of the bottom row.
    ASSERT_EQ(s.shape.size(), 32u);
    EXPECT_EQ(s.shape[0], 1);
    EXPECT_EQ(s.shape[31], 1);

    // Another window cannot work this caret.
    Plain other;
    ASSERT_TRUE(other.Create());
    EXPECT_FALSE(HideCaret(other.HWindow));
    EXPECT_TRUE(GetCaretState().visible);

    // Destroying the caret leaves its bitmap alone.
    EXPECT_TRUE(DestroyCaret());
    EXPECT_EQ(GetCaretState().owner, 0u);
    // The bitmap still belongs to the caller after the caret is gone, so it can be read here and
    // must be deleted by the test.
    EXPECT_EQ(GetMonoBitmapBit(picture, 0, 0), 1);
    DeleteObject(picture);
}

TEST(CaretTest, GoesWithItsWindow) {
    {
        Plain w;
        ASSERT_TRUE(w.Create());
        // Without a bitmap the caret takes its size from the arguments: 3 x 5 gives 15 shape
        // entries. The window is destroyed at the closing brace, and the caret must go with it.
        CreateCaret(w.HWindow, 0, 3, 5);
        EXPECT_EQ(GetCaretState().shape.size(), 15u);
    }
    EXPECT_EQ(GetCaretState().owner, 0u);
}

TEST(ScrollBarTest, RangeAndPosition) {
    Plain w(WS_VSCROLL | WS_HSCROLL);
    ASSERT_TRUE(w.Create());
    SetScrollRange(w.HWindow, SB_VERT, 0, 40, FALSE);
    // SetScrollPos returns the position before the call: 0 here, then 12 when 99 is asked for and
    // 40 is stored.
    EXPECT_EQ(SetScrollPos(w.HWindow, SB_VERT, 12, TRUE), 0);
    EXPECT_EQ(GetScrollPos(w.HWindow, SB_VERT), 12);
    EXPECT_EQ(SetScrollPos(w.HWindow, SB_VERT, 99, TRUE), 12);
    EXPECT_EQ(GetScrollPos(w.HWindow, SB_VERT), 40) << "kept within the range";
    SetScrollRange(w.HWindow, SB_VERT, 0, 10, FALSE);
    EXPECT_EQ(GetScrollPos(w.HWindow, SB_VERT), 10) << "a smaller range pulls the position in";
    int lo = -1;
    int hi = -1;
    GetScrollRange(w.HWindow, SB_VERT, &lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 10);
    EXPECT_TRUE(GetScrollBarState(w.HWindow, SB_VERT).shown);
    // The bars are separate; an empty range hides a bar.
    EXPECT_EQ(GetScrollPos(w.HWindow, SB_HORZ), 0);
    SetScrollRange(w.HWindow, SB_HORZ, 0, 0, TRUE);
    EXPECT_FALSE(GetScrollBarState(w.HWindow, SB_HORZ).shown);
    // Bad bars and windows are ignored.
    EXPECT_EQ(SetScrollPos(w.HWindow, 7, 3, TRUE), 0);
    EXPECT_EQ(GetScrollPos(0, SB_VERT), 0);
}

// DeliverScroll turns one user action into two messages, the code itself and then SB_ENDSCROLL,
// and the window records them in order of arrival.
TEST(ScrollBarTest, AUserActionArrivesAsCodeThenEndScroll) {
    class Scrolled : public TWindow {
    public:
        Scrolled() : TWindow(nullptr, "s") {
            MapMessage(WM_VSCROLL, &Scrolled::V);
            MapMessage(WM_HSCROLL, &Scrolled::H);
        }
        void V(TMessage& m) { seen.push_back({'v', m.WParam, m.LParam}); }
        void H(TMessage& m) { seen.push_back({'h', m.WParam, m.LParam}); }
        struct Event {
            char bar;
            WPARAM code;
            LPARAM lp;
            // Lets the recorded vector be compared whole, so a missing, extra or reordered message
            // fails the test.
            bool operator==(const Event&) const = default;
        };
        std::vector<Event> seen;
    } w;
    ASSERT_TRUE(w.Create());
    DeliverScroll(w.HWindow, SB_VERT, SB_THUMBPOSITION, 17);
    // The same 17 is passed for both bars, but only the thumb code carries it in LParam; a line
    // step arrives with 0.
    DeliverScroll(w.HWindow, SB_HORZ, SB_LINERIGHT, 17);
    using E = Scrolled::Event;
    const std::vector<E> expected = {{'v', SB_THUMBPOSITION, 17},
                                     {'v', SB_ENDSCROLL, 0},
                                     {'h', SB_LINERIGHT, 0},
                                     {'h', SB_ENDSCROLL, 0}};
    EXPECT_EQ(w.seen, expected);
}

} // namespace
