// Reads arbitrary bytes as the recent-files store, and does with the list what
// the frame does: labels for the first popup, drawn as its bitmaps; a file
// opened goes to the front; the list saved and read back.
//
// The list holds at most eight distinct plausible paths; a label is "n " and
// at most the bytes it is given, never a two-byte character cut in half;
// what is saved reads back the same.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "FuzzSupport.h"
#include "glyphs/FontSet.h"
#include "platform/Gdi.h"
#include "shell/BitmapMenu.h"
#include "shell/RecentFiles.h"

namespace {

using fuzz_support::Require;

void CheckList(const TRecentFiles& recent) {
    const std::vector<std::string>& paths = recent.Paths();
    Require(paths.size() <= RecentFilesLimit);
    for (std::size_t n = 0; n < paths.size(); ++n) {
        Require(IsPlausiblePath(paths[n]));
        Require(std::find(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(n),
                          paths[n]) == paths.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

// The label fits, keeps its number and ends on a character boundary, and a
// shorter one is the start of a longer one.
void CheckLabel(int n, const std::string& path, std::size_t maxBytes, TBitmapMenu& menu) {
    const std::vector<BYTE> label = RecentFileLabel(n, path, maxBytes);
    const std::string number = std::to_string(n) + " ";
    Require(label.size() <= std::max(maxBytes, number.size()));
    Require(std::equal(number.begin(), number.end(), label.begin()));
    for (std::size_t i = number.size(); i < label.size(); ++i) {
        if (label[i] >= 0x80) {
            Require(i + 1 < label.size());
            ++i;
        } else {
            Require(label[i] >= 0x20 && label[i] != 0x7F);
        }
    }
    const std::vector<BYTE> whole = RecentFileLabel(n, path, RecentPathLimit * 2);
    Require(std::equal(label.begin(), label.end(), whole.begin()));
    if (const HBITMAP bitmap = menu.RenderLabel(label)) {
        DeleteObject(bitmap);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    static TFontSet fontSet; // blank glyphs: only the walk over the label matters
    static TBitmapMenu menu(fontSet);
    // The first byte: how many bytes a label may have.
    const std::size_t maxBytes = data[0];
    static const fuzz_support::TemporaryFolder folder("dalmoe-recent-fuzz");
    const std::string store = (folder.path() / "dalmoe" / "recent").string();
    std::filesystem::create_directories(std::filesystem::path(store).parent_path());
    std::ofstream(store, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    TRecentFiles recent(store);
    recent.Load();
    CheckList(recent);
    for (std::size_t n = 0; n < recent.Paths().size(); ++n) {
        CheckLabel(static_cast<int>(n + 1), recent.Paths()[n], maxBytes, menu);
    }

    // The last entry opened again: it leads, the others follow in order.
    const std::vector<std::string> before = recent.Paths();
    if (!before.empty()) {
        recent.Add(before.back());
        CheckList(recent);
        Require(recent.Paths().size() == before.size() && recent.Paths().front() == before.back());
        Require(std::equal(before.begin(), before.end() - 1, recent.Paths().begin() + 1));
    }
    Require(recent.Save());
    TRecentFiles again(store);
    again.Load();
    Require(again.Paths() == recent.Paths());
    return 0;
}
