// The clipboard store, its owner and the host's desktop hook.
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

// Drives the clipboard through two windows, a and b, and a host that counts change callbacks and
// can supply desktop text. Block builds the memory handed to SetClipboardData, and Read copies
// text back out, for which the clipboard must be open. The fixture installs the recording host
// before it builds the windows and puts the previous host back afterwards.
HGLOBAL Block(const char* text) {
    // strlen leaves out the terminating zero that strcpy writes, hence the extra byte.
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, std::strlen(text) + 1);
    std::strcpy(static_cast<char*>(GlobalLock(h)), text);
    GlobalUnlock(h);
    return h;
}

std::string Read() {
    const HANDLE h = GetClipboardData(CF_TEXT);
    const auto* p = static_cast<const char*>(GlobalLock(h));
    std::string s = p == nullptr ? "<none>" : p;
    GlobalUnlock(h);
    return s;
}

class RecordingHost : public HeadlessHost {
public:
    void ClipboardChanged() override { ++changes; }
    std::optional<std::string> FetchDesktopClipboardText() override {
        // The exchange empties the field, so a text is handed over once and later fetches get
        // nullopt until a test sets it again.
        return std::exchange(desktop, std::nullopt);
    }
    int changes = 0;
    std::optional<std::string> desktop;
};

struct ClipboardTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(a.Create());
        ASSERT_TRUE(b.Create());
    }
    RecordingHost host;
    // Members initialise in declaration order, so the host is in place before a and b are
    // constructed.
    Host* previous = SetHost(&host);
    TWindow a{nullptr, "a"};
    TWindow b{nullptr, "b"};
    void TearDown() override { SetHost(previous); }
};

TEST_F(ClipboardTest, TheWindowThatEmptiedItOwnsTheData) {
    ASSERT_TRUE(OpenClipboard(a.HWindow));
    EXPECT_FALSE(OpenClipboard(b.HWindow)) << "one opener at a time";
    ASSERT_TRUE(EmptyClipboard());
    const HGLOBAL block = Block("line 1\r\nline 2\r\n");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    CloseClipboard();
    EXPECT_EQ(GetClipboardOwner(), a.HWindow);
    // Opening, emptying, setting and closing together make one change callback, not one per step.
    EXPECT_EQ(host.changes, 1);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));

    // Reading does not change the owner; the data stays the clipboard's.
    ASSERT_TRUE(OpenClipboard(b.HWindow));
    EXPECT_EQ(Read(), "line 1\r\nline 2\r\n");
    CloseClipboard();
    EXPECT_EQ(GetClipboardOwner(), a.HWindow);
    EXPECT_EQ(host.changes, 1);

    // The next owner's EmptyClipboard frees the old block.
    const std::size_t blocks = GlobalBlocksInUse();
    ASSERT_TRUE(OpenClipboard(b.HWindow));
    EmptyClipboard();
    EXPECT_EQ(GlobalBlocksInUse(), blocks - 1);
    EXPECT_EQ(GlobalSize(block), 0u);
    CloseClipboard();
    EXPECT_EQ(GetClipboardOwner(), b.HWindow);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(ClipboardTest, CallsNeedAnOpenClipboard) {
    const HGLOBAL block = Block("x");
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), 0u) << "the block stays the caller's";
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
    EXPECT_FALSE(CloseClipboard());
    // GlobalFree returns 0 on success, so the refused block was still a live one.
    EXPECT_EQ(GlobalFree(block), 0u);
}

TEST_F(ClipboardTest, NewerDesktopTextReplacesOurs) {
    ASSERT_TRUE(OpenClipboard(a.HWindow));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Block("ours"));
    CloseClipboard();
    host.desktop = "from the desktop";
    ASSERT_TRUE(OpenClipboard(a.HWindow));
    EXPECT_EQ(Read(), "from the desktop");
    // The host gives the text once, so two equal reads mean that the clipboard keeps its own copy.
    EXPECT_EQ(Read(), "from the desktop") << "until the desktop changes again";
    CloseClipboard();
    // Text from the desktop belongs to no window, so a loses its ownership.
    EXPECT_EQ(GetClipboardOwner(), 0u);
    EXPECT_EQ(GetClipboardText(), std::optional<std::string>("from the desktop"));
}

} // namespace
