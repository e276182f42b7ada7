// Types arbitrary bytes as hantype types its input: line by line, runs of
// ASCII as keys of either layout, every other character copied, into any
// output code. Each line is typed on an empty line, so the last line must
// come out the same when it is typed alone; and there is one output line for
// every input line.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "LineTyper.h"
#include "codes/TextCode.h"

namespace {

using fuzz_support::Require;

// Types each line of text (split at LF; a last line without it counts).
// A typer for each setting and use lives on across inputs, as hantype's one
// typer lives on across its lines and files: its code table is large to build.
std::string TypeLines(std::string_view text, int16 layout2, int code, bool exact, int use) {
    struct Typer {
        std::string out;
        std::unique_ptr<LineTyper> typer;
    };
    // Never destroyed: at exit the platform's memory, which holds the
    // typers' line blocks, may be gone before a static of this file.
    static auto* typers = new std::array<Typer, 2 * 2 * LastTextCode * 2>();
    Typer& t = (*typers)[static_cast<std::size_t>(
        ((layout2 * 2 + exact) * LastTextCode + code - 1) * 2 + use)];
    if (!t.typer) {
        t.typer = std::make_unique<LineTyper>(layout2, code, exact, t.out);
    }
    t.out.clear();
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        // In two pieces cut at a character boundary, as hantype's reads cut
        // a long line.
        const std::string_view line = text.substr(0, lf);
        std::size_t cut = line.size() / 2;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        t.typer->Piece(line.substr(0, cut));
        t.typer->Piece(line.substr(cut));
        t.typer->EndLine();
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    }
    return t.out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // The first byte: the layout, --exact and the output code (1-9).
    const auto layout2 = static_cast<int16>(data[0] & 1);
    const bool exact = (data[0] & 2) != 0;
    const int code = data[0] / 4 % LastTextCode + 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string out = TypeLines(text, layout2, code, exact, 0);
    const auto lines =
        std::count(text.begin(), text.end(), '\n') + (text.empty() || text.back() == '\n' ? 0 : 1);
    Require(std::count(out.begin(), out.end(), '\n') == lines);

    // The last line, typed alone, ends the output.
    std::string_view last = text;
    if (!last.empty() && last.back() == '\n') {
        last.remove_suffix(1);
    }
    last.remove_prefix(std::min(last.size(), last.rfind('\n') + 1));
    if (lines > 1) {
        const std::string alone = TypeLines(last, layout2, code, exact, 1);
        Require(out.ends_with(alone));
    }
    return 0;
}
