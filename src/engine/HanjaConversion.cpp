// The Hanja key's target, candidates and replacement.
#include "engine/HanjaConversion.h"

#include <algorithm>
#include <string_view>

#include "codes/Johab.h"
#include "engine/Caret.h"
#include "engine/Composition.h"
#include "engine/Find.h"
#include "engine/Replace.h"
#include "platform/Platform.h"

namespace {

enum class Kind { Other, Syllable, Hanja };

// A consonant or vowel alone is Other, so it ends a run just as a Latin letter does.
Kind KindOf(WORD code) {
    if (IsValidJohab(code) && InitialField(code) != InitialFill && VowelField(code) != VowelFill) {
        return Kind::Syllable;
    }
    return IsKSHanja(code) ? Kind::Hanja : Kind::Other;
}

// The characters of a line: where each starts, and its kind.
struct Char {
    // A byte offset, not a character count.
    int col;
    Kind kind;
};

// Walks the line from its start, since a byte alone does not tell whether it begins a character.
// One Latin letter, a syllable and another letter give columns 0, 1 and 3. A high byte with
// nothing after it counts as a one-byte Other.
std::vector<Char> CharsOf(std::string_view line) {
    std::vector<Char> chars;
    for (std::size_t i = 0; i < line.size();) {
        const auto b = static_cast<BYTE>(line[i]);
        if (b >= 0x80 && i + 1 < line.size()) {
            chars.push_back(
                {static_cast<int>(i), KindOf(JohabValue(b, static_cast<BYTE>(line[i + 1])))});
            i += 2;
        } else {
            chars.push_back({static_cast<int>(i), Kind::Other});
            ++i;
        }
    }
    return chars;
}

// Builds the target from characters first to last, both included. They must be of one kind and not
// Other: the first decides the direction, and the + 2 relies on the last being two bytes wide.
// Characters at columns 3 and 5 give the four bytes from column 3.
HanjaTarget Run(int line, std::string_view bytes, const std::vector<Char>& chars, std::size_t first,
                std::size_t last, bool anchoredAtEnd) {
    HanjaTarget t;
    t.line = static_cast<int16>(line);
    t.col = static_cast<int16>(chars[first].col);
    t.text =
        std::string(bytes.substr(static_cast<std::size_t>(chars[first].col),
                                 static_cast<std::size_t>(chars[last].col + 2 - chars[first].col)));
    t.toHanja = chars[first].kind == Kind::Syllable;
    t.anchoredAtEnd = anchoredAtEnd;
    return t;
}

// The run of one kind that ends just before character index end (exclusive).
HanjaTarget RunEndingAt(int line, std::string_view bytes, const std::vector<Char>& chars,
                        std::size_t end) {
    if (end == 0 || chars[end - 1].kind == Kind::Other) {
        return {};
    }
    const Kind kind = chars[end - 1].kind;
    std::size_t first = end - 1;
    while (first > 0 && chars[first - 1].kind == kind) {
        --first;
    }
    return Run(line, bytes, chars, first, end - 1, true);
}

// FindHanjaTarget asks for this only after RunEndingAt found nothing at the same place, so no run
// is cut in its middle there. A start at the line's end gives an empty target.
HanjaTarget RunStartingAt(int line, std::string_view bytes, const std::vector<Char>& chars,
                          std::size_t start) {
    if (start >= chars.size() || chars[start].kind == Kind::Other) {
        return {};
    }
    const Kind kind = chars[start].kind;
    std::size_t last = start;
    while (last + 1 < chars.size() && chars[last + 1].kind == kind) {
        ++last;
    }
    return Run(line, bytes, chars, start, last, false);
}

// Index of the character starting at col, chars.size() at the line's end,
// -1 when col falls inside a character or beyond the end.
std::ptrdiff_t IndexAt(const std::vector<Char>& chars, std::string_view line, int col) {
    // The line's end has no entry in chars, so it is answered before the search; on an empty line
    // column 0 gives index 0.
    if (col == static_cast<int>(line.size())) {
        return static_cast<std::ptrdiff_t>(chars.size());
    }
    const auto it =
        std::find_if(chars.begin(), chars.end(), [&](const Char& c) { return c.col == col; });
    return it == chars.end() ? -1 : it - chars.begin();
}

HanjaTarget FirstWordOf(const TEditBuffer& buffer, int line) {
    // Also turns away a block mark of -1.
    if (line < 0 || line >= buffer.lineCount) {
        return {};
    }
    const std::string_view bytes = LineBytes(buffer, line);
    const std::vector<Char> chars = CharsOf(bytes);
    const auto it = std::find_if(chars.begin(), chars.end(),
                                 [](const Char& c) { return c.kind != Kind::Other; });
    return it == chars.end()
               ? HanjaTarget{}
               : RunStartingAt(line, bytes, chars, static_cast<std::size_t>(it - chars.begin()));
}

// The characters of s (Johab, whole characters), as byte offsets.
std::vector<int> Starts(std::string_view s) {
    std::vector<int> starts;
    // Steps over two bytes without looking for the second, so s must not end in half a character.
    for (std::size_t i = 0; i < s.size(); i += static_cast<BYTE>(s[i]) >= 0x80 ? 2 : 1) {
        starts.push_back(static_cast<int>(i));
    }
    return starts;
}

void Add(std::vector<HanjaChoice>& choices, const HanjaDictionary& dictionary, bool toHanja,
         int offset, std::string_view original) {
    const std::vector<HanjaWord> words =
        toHanja ? dictionary.Lookup(original) : dictionary.ReadingsOf(original);
    for (const HanjaWord& w : words) {
        const std::string_view replacement = toHanja ? w.hanja : w.reading;
        // The same replacement for the same bytes is offered once, with the meaning that came
        // first.
        const bool known = std::any_of(choices.begin(), choices.end(), [&](const HanjaChoice& c) {
            return c.offset == offset && c.original == original && c.replacement == replacement;
        });
        if (!known) {
            choices.push_back(
                {offset, std::string(original), std::string(replacement), std::string(w.meaning)});
        }
    }
}

} // namespace

// Tries the places in order: the syllable in composition with the run before it, the first word of
// a marked block the cursor is outside of, the run ending at the cursor, the run starting there,
// and last the block's first word even when the cursor is inside the block.
HanjaTarget FindHanjaTarget(const TEditBuffer& buffer) {
    const int line = buffer.curLine;
    const std::string_view bytes = LineBytes(buffer, line);
    const std::vector<Char> chars = CharsOf(bytes);
    const int col = buffer.curCol;
    const bool inBlock =
        buffer.blockOn != 0 && buffer.blockFirst <= line && line <= buffer.blockLast;
    if (InComposition(buffer) != 0) {
        // The syllable stands at the cursor, written there when committed.
        const std::ptrdiff_t at =
            col <= static_cast<int>(bytes.size()) ? IndexAt(chars, bytes, col) : -1;
        HanjaTarget t =
            at >= 0 ? RunEndingAt(line, bytes, chars, static_cast<std::size_t>(at)) : HanjaTarget{};
        // Hanja before the cursor cannot form one word with the syllable being typed, so that run
        // is dropped.
        if (t.Found() && !t.toHanja) {
            t = {};
        }
        // The syllable is not in the line's bytes yet, so it is added to the text by hand. A run
        // found before it ends exactly at the cursor, so line and col already fit; without one the
        // target starts at the cursor. A lone consonant adds nothing and leaves the run before it
        // as the target.
        if (KindOf(buffer.imeCur) == Kind::Syllable) {
            if (!t.Found()) {
                t.line = static_cast<int16>(line);
                t.col = static_cast<int16>(col);
            }
            t.text.push_back(static_cast<char>(HighByte(buffer.imeCur)));
            t.text.push_back(static_cast<char>(LowByte(buffer.imeCur)));
        }
        t.composing = t.Found();
        return t;
    }
    if (buffer.blockOn != 0 && !inBlock) {
        if (HanjaTarget t = FirstWordOf(buffer, buffer.blockFirst); t.Found()) {
            return t;
        }
    }
    if (col <= static_cast<int>(bytes.size())) {
        if (const std::ptrdiff_t at = IndexAt(chars, bytes, col); at >= 0) {
            if (HanjaTarget t = RunEndingAt(line, bytes, chars, static_cast<std::size_t>(at));
                t.Found()) {
                return t;
            }
            if (HanjaTarget t = RunStartingAt(line, bytes, chars, static_cast<std::size_t>(at));
                t.Found()) {
                return t;
            }
        }
    }
    return buffer.blockOn != 0 ? FirstWordOf(buffer, buffer.blockFirst) : HanjaTarget{};
}

// Offers words from the longest down to two characters, all touching the anchor, then the single
// characters of the longest word that gave a choice.
std::vector<HanjaChoice> HanjaChoices(const HanjaDictionary& dictionary,
                                      const HanjaTarget& target) {
    std::vector<HanjaChoice> choices;
    if (!target.Found()) {
        return choices;
    }
    const std::vector<int> starts = Starts(target.text);
    const int n = static_cast<int>(starts.size());
    const auto offsetOf = [&](int k) {
        // Index n stands for the end of the text, so a word that reaches the last character gets
        // its full size.
        return k < n ? starts[static_cast<std::size_t>(k)] : static_cast<int>(target.text.size());
    };
    // Words of `length` characters at the anchor.
    const auto word = [&](int length) {
        // In a run of four characters (8 bytes), a word of two is at offset 4 when anchored at the
        // end and at offset 0 otherwise.
        const int first = target.anchoredAtEnd ? n - length : 0;
        return std::pair{offsetOf(first), offsetOf(first + length) - offsetOf(first)};
    };
    // Stays 1 when no word is found, which leaves just the character at the anchor for the loop
    // below.
    int longest = 1;
    for (int length = std::min(n, HanjaWordLimit); length >= 2; --length) {
        const auto [offset, size] = word(length);
        const std::size_t before = choices.size();
        Add(choices, dictionary, target.toHanja, offset,
            std::string_view(target.text)
                .substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(size)));
        // Lengths fall, so the first one that adds a choice is the longest; shorter words still
        // add theirs but do not change it.
        if (choices.size() > before && longest == 1) {
            longest = length;
        }
    }
    const auto [offset, size] = word(longest);
    // Characters of a target are two bytes each. A longest word of three at the end of a run of
    // four covers offsets 2, 4 and 6.
    for (int at = offset; at < offset + size; at += 2) {
        Add(choices, dictionary, target.toHanja, at,
            std::string_view(target.text).substr(static_cast<std::size_t>(at), 2));
    }
    return choices;
}

int ApplyHanjaChoice(TEditBuffer& buffer, HWND window, const HanjaTarget& target,
                     const HanjaChoice& choice) {
    if (target.composing) {
        // The composed syllable has to be in the line before its bytes can be compared and
        // replaced, so this comes before LineBytes.
        CommitAndStepOver(buffer, window);
    }
    const int col = target.col + choice.offset;
    const std::string_view line = LineBytes(buffer, target.line);
    // The target was taken earlier, so its bytes are compared again before anything is replaced.
    // On a refusal the line keeps its text, but a syllable committed above stays committed.
    if (!MatchesAt(line, col, choice.original, false) ||
        ReplaceAt(buffer, target.line, col, choice.original, choice.replacement) == 0) {
        PlaceCaret(buffer, window);
        return 0;
    }
    // A cursor at or behind the end of the replaced bytes moves with the text after them. With col
    // 2, a 4-byte original and a 6-byte replacement, column 6 becomes 8; caretCol shifts equally
    // because leftCol does not change. A cursor further left stays.
    if (target.line == buffer.curLine &&
        buffer.curCol >= col + static_cast<int>(choice.original.size())) {
        const int grown =
            static_cast<int>(choice.replacement.size()) - static_cast<int>(choice.original.size());
        buffer.curCol = static_cast<int16>(buffer.curCol + grown);
        buffer.caretCol = static_cast<int16>(buffer.caretCol + grown);
    }
    InvalidateRect(window, nullptr, TRUE);
    // Paints at once, so the caret is placed on the finished text.
    UpdateWindow(window);
    PlaceCaret(buffer, window);
    return 1;
}
