// Reading hanja.txt into Johab and its two sorted indexes.
#include "codes/HanjaDictionary.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "codes/Johab.h"
#include "codes/JohabLiteral.h"
#include "codes/JohabUnicode.h"
#include "codes/KSHanjaVariants.h"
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
// A Hanja that KS has only as repeats (郎, 隸) takes its first repeat's code.
WORD KSJohabOf(char32_t c) {
    static const std::vector<WORD> table = [] {
        std::vector<WORD> t(0x10000, 0);
        for (const KSSymbol& s : KSSymbolTable) {
            if (t[s.unicode] == 0) {
                t[s.unicode] = s.johab;
            }
        }
        for (const KSHanjaVariant& v : KSHanjaVariants) {
            if (t[v.unified] == 0) {
                t[v.unified] = v.variant;
            }
        }
        return t;
    }();
    return c < table.size() ? table[c] : 0;
}

// The code of the Hanja a KS repeat stands for (the one the dictionary
// uses); any other code itself.
WORD BaseOf(WORD code) {
    static const std::vector<WORD> table = [] {
        std::vector<WORD> t(0x10000, 0);
        for (const KSHanjaVariant& v : KSHanjaVariants) {
            t[v.variant] = KSJohabOf(v.unified);
        }
        return t;
    }();
    return table[code] != 0 ? table[code] : code;
}

WORD CodeAt(std::string_view text, std::size_t at) {
    return JohabValue(static_cast<BYTE>(text[at]), static_cast<BYTE>(text[at + 1]));
}

std::size_t CharCount(std::string_view johab) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < johab.size(); i += static_cast<BYTE>(johab[i]) >= 0x80 ? 2 : 1) {
        ++n;
    }
    return n;
}

// The text with each repeat as the Hanja it stands for.
std::string Unified(std::string_view johab) {
    std::string out(johab);
    for (std::size_t i = 0; i + 1 < out.size(); i += static_cast<BYTE>(out[i]) >= 0x80 ? 2 : 1) {
        if (static_cast<BYTE>(out[i]) >= 0x80) {
            const WORD base = BaseOf(CodeAt(out, i));
            out[i] = static_cast<char>(HighByte(base));
            out[i + 1] = static_cast<char>(LowByte(base));
        }
    }
    return out;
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
    unified_.clear();
    unified_.shrink_to_fit();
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
        if (f == Field::Ok &&
            CharCount(std::string_view(text_).substr(e.reading, e.hanja - e.reading)) !=
                CharCount(std::string_view(text_).substr(e.hanja, e.meaning - e.hanja))) {
            // A few entries put more in the word than its reading says
            // (낙원:樂園洞): replacing the reading with it would be wrong.
            f = Field::Unconvertible;
        }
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
    FileUnderReadings();
    return HanjaLoad::Loaded;
}

void HanjaDictionary::FileUnderReadings() {
    // Each Hanja alone with each of its readings, in the file's order.
    std::vector<std::pair<WORD, WORD>> singles;
    for (const Entry& e : byReading_) {
        if (e.readingLength == 2 && e.hanjaLength == 2) {
            singles.emplace_back(CodeAt(text_, e.hanja), CodeAt(text_, e.reading));
        }
    }
    std::stable_sort(singles.begin(), singles.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto readingsOf = [&](WORD hanja) {
        return std::equal_range(singles.begin(), singles.end(), std::pair<WORD, WORD>{hanja, 0},
                                [](const auto& a, const auto& b) { return a.first < b.first; });
    };
    // KS files its Hanja in the order of their readings, so a repeat's
    // reading lies between those of the nearest Hanja on either side that
    // have one reading only (many have two: 落 is read 락 and, at the start
    // of a word, 낙, and KS files it under both).
    const auto anchor = [&](std::size_t k) -> WORD {
        const KSSymbol& n = KSSymbolTable[k];
        if (!IsKSHanja(n.johab) || BaseOf(n.johab) != n.johab) {
            return 0;
        }
        const auto [first, last] = readingsOf(n.johab);
        return last - first == 1 ? first->second : 0;
    };
    // The one reading of the Hanja at code that fits there, 0 when none or
    // more than one does (sure only where the dictionary knows the Hanja
    // around it); `taken` is not counted.
    const auto filedReading = [&](WORD code, WORD base, WORD taken) -> WORD {
        const auto at = static_cast<std::size_t>(FindKSSymbolByJohab(code) - KSSymbolTable.data());
        WORD low = 0;
        for (std::size_t k = at; k-- > 0 && low == 0 && IsKSHanja(KSSymbolTable[k].johab);) {
            low = anchor(k);
        }
        WORD high = 0;
        for (std::size_t k = at + 1;
             k < KSSymbolTable.size() && high == 0 && IsKSHanja(KSSymbolTable[k].johab); ++k) {
            high = anchor(k);
        }
        high = high == 0 ? 0xFFFF : high;
        const auto [first, last] = readingsOf(base);
        WORD found = 0;
        for (auto s = first; s != last; ++s) {
            if (s->second >= low && s->second <= high && s->second != taken) {
                if (found != 0 && found != s->second) {
                    return 0;
                }
                found = s->second;
            }
        }
        return found;
    };
    std::vector<std::pair<std::pair<WORD, WORD>, WORD>> filed; // (Hanja, reading) -> repeat
    for (const KSHanjaVariant& v : KSHanjaVariants) {
        const WORD base = BaseOf(v.variant);
        const WORD own = base != v.variant ? filedReading(base, base, 0) : 0;
        if (const WORD reading = filedReading(v.variant, base, own); reading != 0) {
            filed.push_back({{base, reading}, v.variant});
        }
    }
    std::sort(filed.begin(), filed.end());
    // Two repeats that seem filed under one reading: neither is sure.
    std::vector<std::pair<std::pair<WORD, WORD>, WORD>> sure;
    for (std::size_t i = 0; i < filed.size(); ++i) {
        const bool alone = (i == 0 || filed[i - 1].first != filed[i].first) &&
                           (i + 1 == filed.size() || filed[i + 1].first != filed[i].first);
        if (alone) {
            sure.push_back(filed[i]);
        }
    }
    filed.swap(sure);
    // Each Hanja of a word read as a repeat is filed becomes that repeat.
    for (const Entry& e : byReading_) {
        if (e.readingLength != e.hanjaLength) {
            continue;
        }
        for (std::uint32_t k = 0; k + 1 < e.hanjaLength; k += 2) {
            const std::pair<WORD, WORD> key{CodeAt(text_, e.hanja + k),
                                            CodeAt(text_, e.reading + k)};
            const auto it = std::lower_bound(filed.begin(), filed.end(), std::pair{key, WORD{0}});
            if (it != filed.end() && it->first == key) {
                text_[e.hanja + k] = static_cast<char>(HighByte(it->second));
                text_[e.hanja + k + 1] = static_cast<char>(LowByte(it->second));
            }
        }
    }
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
    // Built on the first question, as most uses never ask it: a repeat is
    // found as the Hanja it stands for, so a file that used either code for
    // a word gets its reading.
    if (byHanja_.size() != byReading_.size()) {
        unified_ = text_;
        for (const Entry& e : byReading_) {
            const std::string u = Unified(Hanja(e));
            unified_.replace(e.hanja, u.size(), u);
        }
        byHanja_.resize(byReading_.size());
        for (std::size_t i = 0; i < byHanja_.size(); ++i) {
            byHanja_[i] = static_cast<std::uint32_t>(i);
        }
        std::stable_sort(byHanja_.begin(), byHanja_.end(), [&](std::uint32_t a, std::uint32_t b) {
            return UnifiedHanja(byReading_[a]) < UnifiedHanja(byReading_[b]);
        });
    }
    const std::string key = Unified(hanja);
    const auto first = std::lower_bound(
        byHanja_.begin(), byHanja_.end(), key,
        [&](std::uint32_t i, std::string_view h) { return UnifiedHanja(byReading_[i]) < h; });
    std::vector<HanjaWord> words;
    for (auto it = first; it != byHanja_.end() && UnifiedHanja(byReading_[*it]) == key; ++it) {
        words.push_back(Word(byReading_[*it]));
    }
    // The readings of the very codes asked about first.
    std::stable_partition(words.begin(), words.end(),
                          [&](const HanjaWord& w) { return w.hanja == hanja; });
    return words;
}

std::string_view HanjaDictionary::UnifiedHanja(const Entry& e) const {
    return std::string_view(unified_).substr(e.hanja, e.hanjaLength);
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
