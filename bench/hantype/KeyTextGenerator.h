#pragma once
// Keys as someone types Korean with the 2-beolsik layout in the wrong input
// mode: words of one to four syllables (an initial, a vowel, now and then a
// final), spaces, punctuation and now and then a run of lone consonants
// ("zzz"), in lines of about 60 keys. The same seed gives the same keys.
#include <cstddef>
#include <random>
#include <string>

inline std::string GenerateKeyText(std::size_t bytes, unsigned seed = 14) {
    static constexpr std::string_view Initials = "rRseEfaqQtTdwWczxvg";
    static constexpr std::string_view Vowels = "khiOjpuPhynbml";
    static constexpr std::string_view Finals = "rsefaqtdwczxvg";
    static constexpr std::string_view Punctuation = ".,!?";
    std::mt19937 random(seed);
    auto pick = [&](std::string_view from) { return from[random() % from.size()]; };
    std::string text;
    text.reserve(bytes + 80);
    std::size_t lineStart = 0;
    while (text.size() < bytes) {
        if (random() % 20 == 0) {
            text.append(2 + random() % 3, 'z'); // laughter
        } else {
            const unsigned syllables = 1 + random() % 4;
            for (unsigned s = 0; s < syllables; ++s) {
                text += pick(Initials);
                text += pick(Vowels);
                if (random() % 3 == 0) {
                    text += pick(Finals);
                }
            }
        }
        if (random() % 8 == 0) {
            text += pick(Punctuation);
        }
        if (text.size() - lineStart > 60) {
            text += '\n';
            lineStart = text.size();
        } else {
            text += ' ';
        }
    }
    text += '\n';
    return text;
}
