#pragma once
// The Hangul-Hanja dictionary: libhangul's hanja.txt, lines of
// "reading:hanja:meaning" in UTF-8, read at run time from its installed path
// and held as Johab. Only the candidates that Johab can hold are kept: every
// Hanja of a word must be one of KS X 1001's (its standard Johab code in rows
// 0xE0-0xF9); Hangul and KS symbols may stand beside them. A Hanja that KS
// holds under several readings takes, in each word, the code filed under
// that word's reading (樂 of 쾌락 the one under 락), as KS files wrote it.
//
// The candidates of one reading keep the file's order (its most used word
// first, as a rule), except that a word the file explains (a meaning given)
// comes before the bare ones: 韓國 "대한민국" before 寒國 and 寒菊.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

// Where Debian's libhangul-data installs the dictionary.
inline constexpr const char* HanjaDictionaryPath = "/usr/share/libhangul/hanja/hanja.txt";

// One candidate, as Johab bytes that stay valid while its dictionary lives.
struct HanjaWord {
    std::string_view reading;
    std::string_view hanja;
    std::string_view meaning; // "" when the file gives none
};

enum class HanjaLoad { Loaded, Missing, Damaged };

class HanjaDictionary {
public:
    // Reads the file; on any failure the dictionary is left empty and
    // Problem() says what went wrong.
    HanjaLoad Load(const std::string& path);
    // The same from the file's text (name: what Problem() calls it).
    HanjaLoad Parse(std::string_view utf8, std::string_view name);

    [[nodiscard]] bool Loaded() const { return !byReading_.empty(); }
    // A message for the user when Load failed, "" after a good load.
    [[nodiscard]] const std::string& Problem() const { return problem_; }
    [[nodiscard]] std::size_t Size() const { return byReading_.size(); }

    // The candidates whose reading is exactly `reading` (Johab), best first.
    [[nodiscard]] std::vector<HanjaWord> Lookup(std::string_view reading) const;
    // The entries whose Hanja text is `hanja` (Johab), a Hanja KS holds
    // under several readings in any of its codes: its readings, those of
    // exactly these codes first.
    [[nodiscard]] std::vector<HanjaWord> ReadingsOf(std::string_view hanja) const;

private:
    struct Entry {
        std::uint32_t reading;
        std::uint32_t hanja;
        std::uint32_t meaning;
        std::uint16_t readingLength;
        std::uint16_t hanjaLength;
        std::uint16_t meaningLength;
    };
    [[nodiscard]] std::string_view Reading(const Entry& e) const;
    [[nodiscard]] std::string_view Hanja(const Entry& e) const;
    [[nodiscard]] HanjaWord Word(const Entry& e) const;
    [[nodiscard]] std::string_view UnifiedHanja(const Entry& e) const;
    // A Hanja KS holds under several readings becomes, in each word, the
    // code KS files under that word's reading (樂 of 음악 the one under 악).
    void FileUnderReadings();
    void Clear();

    std::string text_;                           // every entry's Johab bytes
    std::vector<Entry> byReading_;               // by reading, then rank
    mutable std::string unified_;                // text_ with each repeat as its Hanja
    mutable std::vector<std::uint32_t> byHanja_; // indices of byReading_ by unified Hanja
    std::string problem_;
};

// Whether a two-byte Johab code is one of KS X 1001's Hanja.
[[nodiscard]] bool IsKSHanja(WORD code);

// The dictionary of the installed file, loaded on first use; while it could
// not be loaded, each call tries again (the package may have been installed
// meanwhile).
HanjaDictionary& SharedHanjaDictionary();
// Points the shared dictionary at another file, loaded on the next use.
void SetSharedHanjaDictionaryPath(std::string path);
