// Reading hanja.txt into Johab and its two sorted indexes.
#include "codes/HanjaDictionary.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "codes/JohabLiteral.h"
#include "codes/JohabUnicode.h"
#include "codes/KSSymbolTable.h"

namespace {

// A file whose unreadable lines pass this share is taken as damaged.
constexpr std::size_t DamagedShare = 100; // one line in a hundred

constexpr BYTE HanjaFirst = 0xE0;
constexpr BYTE HanjaLast = 0xF9;

void AppendCode(std::string& out, WORD code) {
    out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
}

// What a field's conversion came to.
enum class Field { Ok, Unconvertible, Malformed };

// The Johab code of each KS symbol and Hanja of the Basic Multilingual
// Plane by Unicode value, 0 where there is none: a dictionary holds some
// 600 000 Hanja to convert.
WORD KSJohabOf(char32_t c) {
    static const std::vector<WORD> table = [] {
        std::vector<WORD> t(0x10000, 0);
        for (const KSSymbol& s : KSSymbolTable) {
            if (t[s.unicode] == 0) {
                t[s.unicode] = s.johab;
            }
        }
        return t;
    }();
    return c < table.size() ? table[c] : 0;
}

// A reading: Hangul syllables and jamo only.
Field ConvertReading(std::string_view utf8, std::string& out) {
    const auto* p = reinterpret_cast<const BYTE*>(utf8.data());
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t length = 0;
        const char32_t c = DecodeUtf8(p + i, utf8.size() - i, length);
        if (c == ReplacementChar) {
            return Field::Malformed;
        }
        const WORD code = JohabOfHangul(c);
        if (code == 0) {
            return Field::Unconvertible;
        }
        AppendCode(out, code);
        i += length;
    }
    return utf8.empty() ? Field::Malformed : Field::Ok;
}

// A candidate: KS Hanja, with Hangul, KS symbols or ASCII beside them; at
// least one Hanja.
Field ConvertCandidate(std::string_view utf8, std::string& out) {
    const auto* p = reinterpret_cast<const BYTE*>(utf8.data());
    std::size_t i = 0;
    bool hanja = false;
    while (i < utf8.size()) {
        std::size_t length = 0;
        const char32_t c = DecodeUtf8(p + i, utf8.size() - i, length);
        i += length;
        if (c == ReplacementChar) {
            return Field::Malformed;
        }
        if (c >= 0x20 && c < 0x7F) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        WORD code = JohabOfHangul(c);
        if (code == 0) {
            code = KSJohabOf(c);
            if (code == 0) {
                return Field::Unconvertible;
            }
            hanja = hanja || IsKSHanja(code);
        }
        AppendCode(out, code);
    }
    return utf8.empty() ? Field::Malformed : hanja ? Field::Ok : Field::Unconvertible;
}

// A meaning: anything, a character without a Johab form shown as "?".
bool ConvertMeaning(std::string_view utf8, std::string& out) {
    int unconverted = 0;
    const std::vector<BYTE> johab =
        Utf8ToJohab(utf8, SymbolPreference::KSSymbols, &unconverted, '?');
    out.append(johab.begin(), johab.end());
    // A broken sequence counts as unconverted as well; only a field with
    // nothing right in it is taken as unreadable.
    return !johab.empty() || utf8.empty();
}

std::string MissingMessage(std::string_view name) {
    std::string m = "The Hanja dictionary ";
    m += name;
    m += " cannot be read.\nInstall the libhangul-data package to convert Hangul to Hanja.";
    return m;
}

std::string DamagedMessage(std::string_view name, std::size_t bad, std::size_t lines) {
    std::ostringstream m;
    m << "The Hanja dictionary " << name << " is damaged (" << bad << " of " << lines
      << " lines unreadable).\nReinstall the libhangul-data package to convert Hangul to Hanja.";
    return m.str();
}

} // namespace

bool IsKSHanja(WORD code) {
    const BYTE first = static_cast<BYTE>(code >> 8);
    return first >= HanjaFirst && first <= HanjaLast && FindKSSymbolByJohab(code) != nullptr;
}

void HanjaDictionary::Clear() {
    text_.clear();
    text_.shrink_to_fit();
    byReading_.clear();
    byReading_.shrink_to_fit();
    byHanja_.clear();
    byHanja_.shrink_to_fit();
}

HanjaLoad HanjaDictionary::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string content;
    if (in) {
        const std::streamoff size = in.tellg();
        in.seekg(0);
        if (size > 0) {
            content.resize(static_cast<std::size_t>(size));
            in.read(content.data(), size);
        }
    }
    if (!in) {
        Clear();
        problem_ = MissingMessage(path);
        return HanjaLoad::Missing;
    }
    return Parse(content, path);
}

HanjaLoad HanjaDictionary::Parse(std::string_view utf8, std::string_view name) {
    Clear();
    problem_.clear();
    struct Parsed {
        Entry entry;
        bool explained;
    };
    std::vector<Parsed> parsed;
    std::size_t lines = 0;
    std::size_t bad = 0;
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) {
            end = utf8.size();
        }
        std::string_view line = utf8.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        ++lines;
        const std::size_t c1 = line.find(':');
        const std::size_t c2 = c1 == std::string_view::npos ? c1 : line.find(':', c1 + 1);
        if (c2 == std::string_view::npos) {
            ++bad;
            continue;
        }
        const std::size_t mark = text_.size();
        Entry e{};
        e.reading = static_cast<std::uint32_t>(text_.size());
        Field f = ConvertReading(line.substr(0, c1), text_);
        e.hanja = static_cast<std::uint32_t>(text_.size());
        if (f == Field::Ok) {
            f = ConvertCandidate(line.substr(c1 + 1, c2 - c1 - 1), text_);
        }
        e.meaning = static_cast<std::uint32_t>(text_.size());
        if (f == Field::Ok && !ConvertMeaning(line.substr(c2 + 1), text_)) {
            f = Field::Malformed;
        }
        const std::size_t meaningLength = text_.size() - e.meaning;
        if (f != Field::Ok || meaningLength > std::numeric_limits<std::uint16_t>::max() ||
            text_.size() > std::numeric_limits<std::uint32_t>::max()) {
            text_.resize(mark);
            bad += f == Field::Malformed ? 1 : 0;
            continue;
        }
        e.readingLength = static_cast<std::uint16_t>(e.hanja - e.reading);
        e.hanjaLength = static_cast<std::uint16_t>(e.meaning - e.hanja);
        e.meaningLength = static_cast<std::uint16_t>(meaningLength);
        parsed.push_back({e, meaningLength > 0});
    }
    if (parsed.empty() || bad * DamagedShare > lines) {
        Clear();
        problem_ = DamagedMessage(name, bad, lines);
        return HanjaLoad::Damaged;
    }
    // The file comes sorted by reading, and Johab keeps Unicode's order of
    // syllables: sorting is needed only when it does not.
    const auto byReading = [&](const Parsed& a, const Parsed& b) {
        return Reading(a.entry) < Reading(b.entry);
    };
    if (!std::is_sorted(parsed.begin(), parsed.end(), byReading)) {
        std::stable_sort(parsed.begin(), parsed.end(), byReading);
    }
    for (auto group = parsed.begin(); group != parsed.end();) {
        const std::string_view reading = Reading(group->entry);
        const auto end = std::find_if(group, parsed.end(),
                                      [&](const Parsed& p) { return Reading(p.entry) != reading; });
        std::stable_partition(group, end, [](const Parsed& p) { return p.explained; });
        group = end;
    }
    // One entry for each word of a reading: the file may give a word twice,
    // and two Unicode forms of a Hanja may have become one code.
    byReading_.reserve(parsed.size());
    std::size_t group = 0;
    for (const Parsed& p : parsed) {
        if (!byReading_.empty() && Reading(byReading_.back()) != Reading(p.entry)) {
            group = byReading_.size();
        }
        const auto same = [&](const Entry& e) { return Hanja(e) == Hanja(p.entry); };
        if (std::none_of(byReading_.begin() + static_cast<std::ptrdiff_t>(group), byReading_.end(),
                         same)) {
            byReading_.push_back(p.entry);
        }
    }
    return HanjaLoad::Loaded;
}

std::string_view HanjaDictionary::Reading(const Entry& e) const {
    return std::string_view(text_).substr(e.reading, e.readingLength);
}

std::string_view HanjaDictionary::Hanja(const Entry& e) const {
    return std::string_view(text_).substr(e.hanja, e.hanjaLength);
}

HanjaWord HanjaDictionary::Word(const Entry& e) const {
    return {Reading(e), Hanja(e), std::string_view(text_).substr(e.meaning, e.meaningLength)};
}

std::vector<HanjaWord> HanjaDictionary::Lookup(std::string_view reading) const {
    const auto first =
        std::lower_bound(byReading_.begin(), byReading_.end(), reading,
                         [&](const Entry& e, std::string_view r) { return Reading(e) < r; });
    std::vector<HanjaWord> words;
    for (auto it = first; it != byReading_.end() && Reading(*it) == reading; ++it) {
        words.push_back(Word(*it));
    }
    return words;
}

std::vector<HanjaWord> HanjaDictionary::ReadingsOf(std::string_view hanja) const {
    // Built on the first question, as most uses never ask it.
    if (byHanja_.size() != byReading_.size()) {
        byHanja_.resize(byReading_.size());
        for (std::size_t i = 0; i < byHanja_.size(); ++i) {
            byHanja_[i] = static_cast<std::uint32_t>(i);
        }
        std::stable_sort(byHanja_.begin(), byHanja_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return Hanja(byReading_[a]) < Hanja(byReading_[b]);
        });
    }
    const auto first = std::lower_bound(
        byHanja_.begin(), byHanja_.end(), hanja,
        [&](std::uint32_t i, std::string_view h) { return Hanja(byReading_[i]) < h; });
    std::vector<HanjaWord> words;
    for (auto it = first; it != byHanja_.end() && Hanja(byReading_[*it]) == hanja; ++it) {
        words.push_back(Word(byReading_[*it]));
    }
    return words;
}

namespace {

struct Shared {
    HanjaDictionary dictionary;
    std::string path = HanjaDictionaryPath;
};

Shared& TheShared() {
    static Shared shared;
    return shared;
}

} // namespace

HanjaDictionary& SharedHanjaDictionary() {
    Shared& s = TheShared();
    if (!s.dictionary.Loaded()) {
        s.dictionary.Load(s.path);
    }
    return s.dictionary;
}

void SetSharedHanjaDictionaryPath(std::string path) {
    Shared& s = TheShared();
    s.path = std::move(path);
    s.dictionary = HanjaDictionary{};
}
