#include "engine/Automaton.h"

#include "engine/Jamo.h"

namespace {

// The states of the automaton, as imeState holds them.
constexpr int16 StateEmpty = 0;   // nothing in composition
constexpr int16 StateInitial = 1; // an initial only
constexpr int16 StateVowel = 2;   // a vowel, with or without an initial
constexpr int16 StateFinal = 3;   // a final, with or without the others

// A final that a key can really type: inside the final range and not the
// field value between ㅁ and ㅂ that names no jamo, so it never spills into
// the vowel field.
constexpr bool IsTypedFinal(JamoCode code) noexcept {
    return code >= F_GIYEOK && code <= F_HIEUT && !(code > F_MIEUM && code < F_BIEUP);
}

// Sets the next state and the syllable in composition; the key was absorbed.
int Keep(TEditBuffer& buffer, int16 state, uint16 syllable) {
    buffer.imeState = state;
    buffer.imeCur = syllable;
    return 0;
}

// Commits what is in composition and begins the next syllable with it.
int CommitAndBegin(TEditBuffer& buffer, int16 state, uint16 syllable) {
    buffer.imeDone = buffer.imeCur;
    buffer.imeState = state;
    buffer.imeCur = syllable;
    return 1;
}

uint16 LoneInitial(JamoCode k) {
    return ComposeSyllable(k, V_FILL, F_FILL);
}
uint16 LoneVowel(JamoCode v) {
    return ComposeSyllable(I_FILL, v, F_FILL);
}
uint16 LoneFinal(JamoCode f) {
    return ComposeSyllable(I_FILL, V_FILL, f);
}

// 2-beolsik, state 3 and a vowel: the consonant typed last leaves the syllable
// and begins the next one with the vowel. That needs the history to hold the
// syllable before that key and the key to be an initial; a composition begun
// under the 3-beolsik layout may hold neither (a lone final, or a final typed
// as a final), and is then committed whole.
int MoveLastConsonant(TEditBuffer& buffer, JamoCode vowel) {
    const int n = buffer.imeCount;
    if (n >= 2 && n <= ImeHistorySize && IsInitialJamo(buffer.imeKeyHist[n - 1])) {
        buffer.imeDone = buffer.imeSylHist[n - 2];
        buffer.imeCur = ComposeSyllable(buffer.imeKeyHist[n - 1], vowel, F_FILL);
        buffer.imeState = StateVowel;
        return 1;
    }
    return CommitAndBegin(buffer, StateVowel, LoneVowel(vowel));
}

} // namespace

int Step2Beolsik(TEditBuffer& buffer, uint16 key) {
    const uint16 cur = buffer.imeCur;
    const bool consonant = IsInitialJamo(key);
    const bool vowel = IsVowelJamo(key);
    if (!consonant && !vowel) {
        return 0; // the layout's tables hold no finals: a foreign code
    }
    switch (buffer.imeState) {
    case StateEmpty:
        return consonant ? Keep(buffer, StateInitial, LoneInitial(key))
                         : Keep(buffer, StateVowel, LoneVowel(key));
    case StateInitial:
        if (vowel) {
            return Keep(buffer, StateVowel, ReplaceJamo(cur, key, PartVowel));
        }
        if (const JamoCode r = CombineJamo(cur, key, PartInitial); r != 0) {
            return Keep(buffer, StateInitial, ReplaceJamo(cur, r, PartInitial));
        }
        if (FinalOfInitial(key) == F_NONE) { // ㄸ ㅃ ㅉ cannot end a syllable
            return CommitAndBegin(buffer, StateInitial, LoneInitial(key));
        }
        return Keep(buffer, StateFinal, ReplaceJamo(cur, FinalOfInitial(key), PartFinal));
    case StateVowel:
        if (consonant) {
            if (FinalOfInitial(key) == F_NONE) {
                return CommitAndBegin(buffer, StateInitial, LoneInitial(key));
            }
            return Keep(buffer, StateFinal, ReplaceJamo(cur, FinalOfInitial(key), PartFinal));
        }
        if (const JamoCode r = CombineJamo(cur, key, PartVowel); r != 0) {
            return Keep(buffer, StateVowel, ReplaceJamo(cur, r, PartVowel));
        }
        return CommitAndBegin(buffer, StateVowel, LoneVowel(key));
    case StateFinal:
        if (vowel) {
            return MoveLastConsonant(buffer, key);
        }
        if (const JamoCode r = CombineJamo(cur, FinalOfInitial(key), PartFinal); r != 0) {
            return Keep(buffer, StateFinal, ReplaceJamo(cur, r, PartFinal));
        }
        return CommitAndBegin(buffer, StateInitial, LoneInitial(key));
    default:
        return 0;
    }
}

int Step3Beolsik(TEditBuffer& buffer, uint16 key) {
    const uint16 cur = buffer.imeCur;
    const bool consonant = IsInitialJamo(key);
    const bool vowel = IsVowelJamo(key);
    if (!consonant && !vowel && !IsTypedFinal(key)) {
        return 0; // no jamo at all: nothing to compose
    }
    switch (buffer.imeState) {
    case StateEmpty:
        if (consonant) {
            return Keep(buffer, StateInitial, LoneInitial(key));
        }
        return vowel ? Keep(buffer, StateVowel, LoneVowel(key))
                     : Keep(buffer, StateFinal, LoneFinal(key));
    case StateInitial:
        if (consonant) {
            if (const JamoCode r = CombineJamo(cur, key, PartInitial); r != 0) {
                return Keep(buffer, StateInitial, ReplaceJamo(cur, r, PartInitial));
            }
            return CommitAndBegin(buffer, StateInitial, LoneInitial(key));
        }
        return vowel ? Keep(buffer, StateVowel, ReplaceJamo(cur, key, PartVowel))
                     : Keep(buffer, StateFinal, ReplaceJamo(cur, key, PartFinal));
    case StateVowel:
        if (consonant) {
            return CommitAndBegin(buffer, StateInitial, LoneInitial(key));
        }
        if (vowel) {
            if (const JamoCode r = CombineJamo(cur, key, PartVowel); r != 0) {
                return Keep(buffer, StateVowel, ReplaceJamo(cur, r, PartVowel));
            }
            return CommitAndBegin(buffer, StateVowel, LoneVowel(key));
        }
        return Keep(buffer, StateFinal, ReplaceJamo(cur, key, PartFinal));
    case StateFinal:
        if (consonant) {
            return CommitAndBegin(buffer, StateInitial, LoneInitial(key));
        }
        if (vowel) {
            return CommitAndBegin(buffer, StateVowel, LoneVowel(key));
        }
        if (const JamoCode r = CombineJamo(cur, key, PartFinal); r != 0) {
            return Keep(buffer, StateFinal, ReplaceJamo(cur, r, PartFinal));
        }
        return CommitAndBegin(buffer, StateFinal, LoneFinal(key));
    default:
        return 0;
    }
}

void AppendImeHistory(TEditBuffer& buffer, uint16 key) {
    const int n = buffer.imeCount < 0 ? 0 : buffer.imeCount;
    if (n >= ImeHistorySize) {
        return; // a syllable takes at most six keys; never write past the arrays
    }
    buffer.imeStateHist[n] = buffer.imeState;
    buffer.imeKeyHist[n] = key;
    buffer.imeSylHist[n] = buffer.imeCur;
    buffer.imeCount = static_cast<int16>(n + 1);
}

void RestartImeHistory(TEditBuffer& buffer, uint16 key) {
    buffer.imeCount = 0;
    AppendImeHistory(buffer, key);
}
