#pragma once
// The syllables the automaton leaves incomplete, as a reader sees them. A
// syllable in composition may lack its vowel (ㅋ, or ㅋ with the final ㅋ
// after "zz") or its initial (ㅏ, or ㅏ with a final); the editor draws such
// a code in one cell, but text elsewhere writes each jamo on its own.
#include <string>
#include <string_view>

// Appends johab to out with every syllable that lacks its initial or its
// vowel written as the jamo a reader sees in it (JohabToReadableUnicode), one
// after the other, each in the lone form of KS X 1001 row 0xA4 (a consonant
// as a lone initial, a cluster as a lone final, a vowel as a lone vowel), so
// every output code carries them as its compatibility jamo. A lone jamo in
// that form, complete syllables and everything else stay as they are.
void AppendReadableJohab(std::string_view johab, std::string& out);
