// The two automata step by step, with the exact Johab codes each transition
// leaves in imeCur and commits through imeDone.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "codes/Johab.h"
#include "engine/Automaton.h"
#include "engine/EditBuffer.h"
#include "engine/Jamo.h"
#include "engine/Layout.h"
#include "glyphs/FontSet.h"

namespace {

// A buffer with only its automaton in use; keys go through the step and the
// history as character entry handles them, and commits are collected.
class Automaton : public ::testing::Test {
protected:
    // Members are built in declaration order, and the buffer's initializer dereferences this
    // pointer, so the fonts have to come first. They are also destroyed last, after the buffer.
    std::unique_ptr<TFontSet> fonts = std::make_unique<TFontSet>();
    std::unique_ptr<TEditBuffer> buffer = std::make_unique<TEditBuffer>(*fonts);
    // Kept outside the buffer, so replacing the buffer in the middle of a test does not empty it.
    // A check that nothing was committed therefore covers all buffers used so far, unless the test
    // clears the list.
    std::vector<uint16> committed;

    // SelectLayout gets no layout of its own, only the buffer, so layout2 must be set before the
    // call. A new buffer needs Use again, because the choice is stored in the buffer.
    void Use(int layout2) {
        buffer->layout2 = static_cast<int16>(layout2);
        SelectLayout(*buffer);
    }

    // Runs one key through the step of the selected layout and then does the caller's half of the
    // work. On 0 the key joined the current syllable and is appended to the history; any other
    // result means a syllable was finished and the history starts afresh.
    int Key(uint16 key) {
        const int result = buffer->imeStep(*buffer, key);
        if (result == 0) {
            AppendImeHistory(*buffer, key);
        } else {
            // The finished syllable has to be read from imeDone, as imeCur already holds the new
            // one by now: ㄱ, ㅏ, ㅏ in 2-beolsik leaves 0x8861 here and 0x8461 in imeCur.
            committed.push_back(buffer->imeDone);
            // The key that forced the commit becomes the only history entry, even when the new
            // syllable already holds two jamo because a vowel took over the last consonant.
            RestartImeHistory(*buffer, key);
        }
        return result;
    }

    void Keys(std::initializer_list<uint16> keys) {
        for (const uint16 k : keys) {
            Key(k);
        }
    }

    uint16 Cur() const { return buffer->imeCur; }
    // 0 is an empty syllable, 1 an initial alone, 2 a vowel without a final, 3 any syllable with a
    // final, even one that lacks an initial or a vowel.
    int16 State() const { return buffer->imeState; }
};

// One transition: the keys that lead to the state, the key under test, and
// what the step must do with it.
struct Transition {
    const char* name;
    int layout2;
    // Typed through Key, so these build up the history as well as the syllable. A vowel in state 3
    // depends on that history.
    std::vector<uint16> before;
    uint16 key;
    int result;
    uint16 done; // imeDone after a commit (result 1)
    // Syllable in composition after the key. With result 1 it is the new syllable, not the
    // committed one.
    uint16 cur;
    int16 state;
};

// The parameter interface is mixed in here and not in Automaton, so the plain TEST_F cases below
// can share the fixture without needing a parameter.
class AutomatonTransition : public Automaton, public ::testing::WithParamInterface<Transition> {};

TEST_P(AutomatonTransition, LeavesTheExactCodes) {
    const Transition& t = GetParam();
    Use(t.layout2);
    for (const uint16 k : t.before) {
        Key(k);
    }
    EXPECT_EQ(Key(t.key), t.result);
    // Rows with result 0 carry a 0 in the done column as filler; imeDone means nothing for them
    // and is not compared.
    if (t.result == 1) {
        EXPECT_EQ(buffer->imeDone, t.done);
    }
    EXPECT_EQ(Cur(), t.cur);
    EXPECT_EQ(State(), t.state);
}

// clang-format off
const Transition TwoBeolsikRows[] = {
    {"State0Initial",            1, {},                                   I_GIYEOK,      0, 0,      0x8841, 1},
    {"State0Vowel",              1, {},                                   V_A,           0, 0,      0x8461, 2},
    {"State1DoubleInitial",      1, {I_GIYEOK},                           I_GIYEOK,      0, 0,      0x8C41, 1},
    {"State1SsangdigeutCommits", 1, {I_DIGEUT},                           I_SSANGDIGEUT, 1, 0x9441, 0x9841, 1},
    {"State1SsangbieupCommits",  1, {I_GIYEOK},                           I_SSANGBIEUP,  1, 0x8841, 0xA841, 1},
    {"State1SsangjieutCommits",  1, {I_NIEUN},                            I_SSANGJIEUT,  1, 0x9041, 0xBC41, 1},
    {"State1ConsonantAsFinal",   1, {I_GIYEOK},                           I_NIEUN,       0, 0,      0x8845, 3},
    {"State1Vowel",              1, {I_GIYEOK},                           V_A,           0, 0,      0x8861, 2},
    {"State2SsangdigeutCommits", 1, {I_GIYEOK, V_A},                      I_SSANGDIGEUT, 1, 0x8861, 0x9841, 1},
    {"State2ConsonantAsFinal",   1, {I_GIYEOK, V_A},                      I_GIYEOK,      0, 0,      0x8862, 3},
    {"State2DoubleConsonant",    1, {I_GIYEOK, V_A},                      I_SSANGSIOT,   0, 0,      0x8876, 3},
    {"State2CompoundVowel",      1, {V_O},                                V_A,           0, 0,      0x85C1, 2},
    {"State2VowelCommits",       1, {V_O, V_A},                           V_I,           1, 0x85C1, 0x87A1, 2},
    {"State2SecondVowelCommits", 1, {I_GIYEOK, V_A},                      V_A,           1, 0x8861, 0x8461, 2},
    {"State3CompoundFinal",      1, {I_DIGEUT, V_A, I_RIEUL},             I_GIYEOK,      0, 0,      0x946A, 3},
    {"State3ConsonantCommits",   1, {I_GIYEOK, V_A, I_GIYEOK},            I_NIEUN,       1, 0x8862, 0x9041, 1},
    {"State3NoFinalCommits",     1, {I_GIYEOK, V_A, I_GIYEOK},            I_SSANGDIGEUT, 1, 0x8862, 0x9841, 1},
    {"State3VowelTakesFinal",    1, {I_DIGEUT, V_A, I_RIEUL, I_GIYEOK},   V_A,           1, 0x9469, 0x8861, 2},
    {"State3VowelTakesLoneFinal",1, {I_GIYEOK, I_NIEUN},                  V_A,           1, 0x8841, 0x9061, 2},
    {"State0FinalIgnored",       1, {},                                   F_GIYEOK,      0, 0,      0x8441, 0},
    {"State2FinalIgnored",       1, {I_GIYEOK, V_A},                      F_NIEUN,       0, 0,      0x8861, 2},
};

// A code is a set top bit followed by five bits each for initial, vowel and final. 0x8865 is 1
// 00010 00011 00101: ㄱ is 2, ㅏ is 3, final ㄴ is 5. An absent part holds its filler, so the empty
// syllable is 0x8441. Finals have key codes of their own in this layout, so an initial after ㄱ
// either doubles it or commits: ㄱ, ㄴ commits 0x8841 here but gives 0x8845 in 2-beolsik.
const Transition ThreeBeolsikRows[] = {
    {"State0Initial",            0, {},                                   I_GIYEOK,      0, 0,      0x8841, 1},
    {"State0Vowel",              0, {},                                   V_A,           0, 0,      0x8461, 2},
    {"State0Final",              0, {},                                   F_GIYEOK,      0, 0,      0x8442, 3},
    {"State1DoubleInitial",      0, {I_GIYEOK},                           I_GIYEOK,      0, 0,      0x8C41, 1},
    {"State1InitialCommits",     0, {I_GIYEOK},                           I_NIEUN,       1, 0x8841, 0x9041, 1},
    {"State1Vowel",              0, {I_GIYEOK},                           V_A,           0, 0,      0x8861, 2},
    {"State1Final",              0, {I_GIYEOK},                           F_GIYEOK,      0, 0,      0x8842, 3},
    {"State2InitialCommits",     0, {I_GIYEOK, V_A},                      I_GIYEOK,      1, 0x8861, 0x8841, 1},
    {"State2CompoundVowel",      0, {I_GIYEOK, V_O},                      V_A,           0, 0,      0x89C1, 2},
    {"State2VowelCommits",       0, {I_GIYEOK, V_A},                      V_A,           1, 0x8861, 0x8461, 2},
    {"State2Final",              0, {I_GIYEOK, V_A},                      F_NIEUN,       0, 0,      0x8865, 3},
    {"State3InitialCommits",     0, {I_GIYEOK, V_A, F_NIEUN},             I_GIYEOK,      1, 0x8865, 0x8841, 1},
    {"State3VowelCommits",       0, {I_GIYEOK, V_A, F_NIEUN},             V_A,           1, 0x8865, 0x8461, 2},
    {"State3CompoundFinal",      0, {F_GIYEOK},                           F_SIOT,        0, 0,      0x8444, 3},
    {"State3FinalCommits",       0, {I_GIYEOK, V_A, F_NIEUN},             F_NIEUN,       1, 0x8865, 0x8445, 3},
    {"State3ThirdFinalCommits",  0, {F_RIEUL, F_GIYEOK},                  F_SIOT,        1, 0x844A, 0x8455, 3},
};
// clang-format on

std::string TransitionName(const ::testing::TestParamInfo<Transition>& info) {
    // Test names must be unique within one instantiation. Both tables have a State0Initial, which
    // the TwoBeolsik and ThreeBeolsik prefixes keep apart.
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(TwoBeolsik, AutomatonTransition, ::testing::ValuesIn(TwoBeolsikRows),
                         TransitionName);
INSTANTIATE_TEST_SUITE_P(ThreeBeolsik, AutomatonTransition, ::testing::ValuesIn(ThreeBeolsikRows),
                         TransitionName);

// Every row of the combination table, reached through the keys of each layout.
TEST_F(Automaton, EveryCombinationRowJoinsThroughBothSteps) {
    // Each row is typed as real keys, with just enough jamo in front to bring the automaton to the
    // part the row combines. The expected syllable is composed from the row's result, so a new
    // table row is tested without any change here.
    for (const JamoCombineRow& row : JamoCombineTable) {
        for (const int layout2 : {1, 0}) {
            SCOPED_TRACE(::testing::Message() << "row " << std::hex << row.current << "+"
                                              << row.typed << " layout2 " << layout2);
            // The previous row's syllable is still in composition, so each run starts from a new
            // buffer. Use has to come after this line, not before it.
            buffer = std::make_unique<TEditBuffer>(*fonts);
            Use(layout2);
            uint16 expected = 0;
            if (row.part == PartInitial) {
                Keys({row.current, row.typed});
                expected = ComposeSyllable(row.result, V_FILL, F_FILL);
            } else if (row.part == PartVowel) {
                // The ㅇ fills the initial first, so the two vowel keys are tested inside a
                // syllable and not on their own.
                Keys({I_IEUNG, row.current, row.typed});
                expected = ComposeSyllable(I_IEUNG, row.result, F_FILL);
            } else if (layout2 == 1) {
                // 2-beolsik types finals with initial keys.
                auto initialOf = [](JamoCode final) {
                    // FinalOfInitial has no inverse to call, so this searches the initial codes
                    // for the one that yields the wanted final. For F_RIEUL it finds I_RIEUL.
                    for (JamoCode k = I_GIYEOK; k <= I_HIEUT; ++k) {
                        if (FinalOfInitial(k) == final) {
                            return k;
                        }
                    }
                    return JamoCode{0};
                };
                Keys({I_IEUNG, V_A, initialOf(row.current), initialOf(row.typed)});
                expected = ComposeSyllable(I_IEUNG, V_A, row.result);
            } else {
                Keys({I_IEUNG, V_A, row.current, row.typed});
                expected = ComposeSyllable(I_IEUNG, V_A, row.result);
            }
            // Joining means that no key on the way finished a syllable. The list is not cleared
            // between rows, so one stray commit also fails the rows after it.
            EXPECT_TRUE(committed.empty());
            EXPECT_EQ(Cur(), expected);
            EXPECT_TRUE(IsValidJohab(Cur()));
        }
    }
}

TEST_F(Automaton, TwoBeolsikMovesTheLastConsonantToTheNextSyllable) {
    Use(1);
    // 닭 + ㅏ: 달 is committed and 가 composes; then 가 + ㄴ + ㅣ: 가 and 니.
    Keys({I_DIGEUT, V_A, I_RIEUL, I_GIYEOK});
    EXPECT_EQ(Cur(), 0x946A);
    // The vowel splits 닭 and leaves 가. ㄴ then joins as a final, making 간, but ㅣ takes it away
    // again, so 가 is what gets committed and 간 appears nowhere in the list.
    Keys({V_A, I_NIEUN, V_I});
    EXPECT_EQ(committed, (std::vector<uint16>{0x9469, 0x8861}));
    EXPECT_EQ(Cur(), 0x93A1); // 니
    EXPECT_EQ(State(), 2);
}

TEST_F(Automaton, TwoBeolsikConsonantAfterLoneInitialIsHeldAsFinal) {
    Use(1);
    Keys({I_GIYEOK, I_NIEUN});
    EXPECT_EQ(Cur(), 0x8845); // ㄱ with final ㄴ
    EXPECT_TRUE(committed.empty());
    // The ㄴ was only held as a final until the next key showed where it belongs. The vowel claims
    // it, so the committed syllable goes back to the lone ㄱ, 0x8841, without the ㄴ.
    Key(V_A);
    EXPECT_EQ(committed, (std::vector<uint16>{0x8841}));
    EXPECT_EQ(Cur(), 0x9061); // 나
}

TEST_F(Automaton, HistoryHoldsOneEntryPerKeyAndRestartsAtACommit) {
    Use(1);
    Keys({I_DIGEUT, V_A, I_RIEUL});
    ASSERT_EQ(buffer->imeCount, 3);
    EXPECT_EQ(buffer->imeKeyHist[0], I_DIGEUT);
    EXPECT_EQ(buffer->imeKeyHist[2], I_RIEUL);
    // The three histories run in parallel: entry 1 records the state and the syllable as they
    // stood after the second key, here 다 with a vowel and no final.
    EXPECT_EQ(buffer->imeStateHist[1], 2);
    EXPECT_EQ(buffer->imeSylHist[1], 0x9461); // 다
    EXPECT_EQ(buffer->imeSylHist[2], 0x9469); // 달
    Key(V_A);                                 // 다 committed, 라 composing from the one vowel key
    EXPECT_EQ(buffer->imeCount, 1);
    // The ㄹ in 라 came from the previous syllable's last key, and that key is not carried over into
    // the new history.
    EXPECT_EQ(buffer->imeKeyHist[0], V_A);
    EXPECT_EQ(buffer->imeSylHist[0], 0x9C61);
}

TEST_F(Automaton, LongestSyllablesStayWithinTheHistory) {
    // Double initial, compound vowel, compound final: six keys, never more.
    Use(0);
    Keys({I_GIYEOK, I_GIYEOK, V_O, V_A, F_RIEUL, F_GIYEOK});
    EXPECT_EQ(buffer->imeCount, 6);
    EXPECT_EQ(Cur(), ComposeSyllable(I_SSANGGIYEOK, V_WA, F_RIEUL_GIYEOK));
    // A new buffer drops the first syllable without committing it, so the empty list at the end
    // holds for both layouts.
    buffer = std::make_unique<TEditBuffer>(*fonts);
    Use(1);
    Keys({I_SIOT, I_SIOT, V_U, V_EO, I_RIEUL, I_GIYEOK});
    EXPECT_EQ(buffer->imeCount, 6);
    EXPECT_EQ(Cur(), ComposeSyllable(I_SSANGSIOT, V_WEO, F_RIEUL_GIYEOK));
    EXPECT_TRUE(committed.empty());
}

TEST_F(Automaton, LayoutSwitchKeepsTheSyllableAndContinuesWithTheOtherStep) {
    Use(1);
    Keys({I_GIYEOK, V_A});
    ToggleLayout(*buffer);
    EXPECT_EQ(buffer->layout2, 0);
    EXPECT_EQ(Cur(), 0x8861);
    // The 2-beolsik step ignores final keys, as its State2FinalIgnored row shows. Reaching 0x8865
    // therefore proves that the toggle changed the step and not just layout2.
    Key(F_NIEUN); // a final key exists only in 3-beolsik
    EXPECT_EQ(Cur(), 0x8865);
    EXPECT_TRUE(committed.empty());
}

// A 3-beolsik final typed as a final has no initial key to move on with when
// the 2-beolsik step later sees a vowel: the syllable is committed whole.
TEST_F(Automaton, VowelAfterAThreeBeolsikFinalCommitsTheWholeSyllable) {
    Use(0);
    // The syllable is in state 3 after a single key, so there is no earlier entry that could
    // supply a syllable without the final.
    Key(F_GIYEOK); // lone final ㄱ, one key of history
    ToggleLayout(*buffer);
    EXPECT_EQ(Key(V_A), 1);
    EXPECT_EQ(committed, (std::vector<uint16>{0x8442}));
    EXPECT_EQ(Cur(), 0x8461);
    EXPECT_EQ(State(), 2);

    // Only the list is cleared. The ㅏ is still in composition, so the next ㄱ commits it, and
    // 0x8461 comes ahead of 갈 in the result below.
    committed.clear();
    ToggleLayout(*buffer);
    Keys({I_GIYEOK, V_A, F_RIEUL}); // 갈, its last key a final
    ToggleLayout(*buffer);
    Key(V_A);
    EXPECT_EQ(committed, (std::vector<uint16>{0x8461, 0x8869}));
    EXPECT_EQ(Cur(), 0x8461);
}

TEST_F(Automaton, TwoBeolsikConsonantAfterThreeBeolsikFinalStillMovesOn) {
    Use(0);
    Keys({I_GIYEOK, V_A, F_RIEUL}); // 갈
    ToggleLayout(*buffer);
    // What counts is the last key, not how the syllable began. ㄱ was typed as an initial and can
    // move on, which takes 갉 back to 갈, 0x8869, although its ㄹ was typed as a final.
    Keys({I_GIYEOK, V_A}); // 갉, then ㄱ moves on: 갈 + 가
    EXPECT_EQ(committed, (std::vector<uint16>{0x8869}));
    EXPECT_EQ(Cur(), 0x8861);
}

TEST_F(Automaton, CodesThatAreNoJamoAreIgnored) {
    for (const int layout2 : {1, 0}) {
        buffer = std::make_unique<TEditBuffer>(*fonts);
        Use(layout2);
        Keys({I_GIYEOK, V_A});
        for (const uint16 foreign : {uint16{0x215}, uint16{0x233}, uint16{0x245}, uint16{0x251},
                                     uint16{0x7FFF}, uint16{0xAC00}}) {
            // The step is called directly because Key would append every code that returns 0 to
            // the history, ignored or not. All codes run against the same 가, so a change by one
            // would also show in the checks for the next.
            EXPECT_EQ(buffer->imeStep(*buffer, foreign), 0) << std::hex << foreign;
            EXPECT_EQ(Cur(), 0x8861);
            EXPECT_EQ(State(), 2);
        }
    }
}

TEST_F(Automaton, HistoryNeverGrowsPastEightEntries) {
    // No step runs in this test, so the state that goes into the history is set by hand.
    buffer->imeState = 1;
    for (int i = 0; i < 12; ++i) {
        AppendImeHistory(*buffer, static_cast<uint16>(I_GIYEOK + i));
    }
    EXPECT_EQ(buffer->imeCount, ImeHistorySize);
    // Keys beyond the limit are dropped; they neither overwrite the last entry nor shift older
    // ones out. The last slot still holds the key that filled it.
    EXPECT_EQ(buffer->imeKeyHist[ImeHistorySize - 1], I_GIYEOK + ImeHistorySize - 1);
    RestartImeHistory(*buffer, V_A);
    EXPECT_EQ(buffer->imeCount, 1);
    EXPECT_EQ(buffer->imeKeyHist[0], V_A);
}

// The named jamo codes in jamo order: each is its role's base plus the Johab
// field value the code layer gives that jamo.
TEST(Jamo, CodesAreTheBasePlusTheJohabField) {
    constexpr JamoCode initials[] = {
        I_GIYEOK, I_SSANGGIYEOK, I_NIEUN, I_DIGEUT,    I_SSANGDIGEUT, I_RIEUL, I_MIEUM,
        I_BIEUP,  I_SSANGBIEUP,  I_SIOT,  I_SSANGSIOT, I_IEUNG,       I_JIEUT, I_SSANGJIEUT,
        I_CHIEUT, I_KIEUK,       I_TIEUT, I_PIEUP,     I_HIEUT};
    constexpr JamoCode vowels[] = {V_A,   V_AE, V_YA, V_YAE, V_EO, V_E,  V_YEO,
                                   V_YE,  V_O,  V_WA, V_WAE, V_OE, V_YO, V_U,
                                   V_WEO, V_WE, V_WI, V_YU,  V_EU, V_YI, V_I};
    constexpr JamoCode finals[] = {
        F_GIYEOK,      F_SSANGGIYEOK, F_GIYEOK_SIOT,  F_NIEUN,       F_NIEUN_JIEUT, F_NIEUN_HIEUT,
        F_DIGEUT,      F_RIEUL,       F_RIEUL_GIYEOK, F_RIEUL_MIEUM, F_RIEUL_BIEUP, F_RIEUL_SIOT,
        F_RIEUL_TIEUT, F_RIEUL_PIEUP, F_RIEUL_HIEUT,  F_MIEUM,       F_BIEUP,       F_BIEUP_SIOT,
        F_SIOT,        F_SSANGSIOT,   F_IEUNG,        F_JIEUT,       F_CHIEUT,      F_KIEUK,
        F_TIEUT,       F_PIEUP,       F_HIEUT};
    // The loops below run up to these counts and index the arrays with them, so a missing or extra
    // name has to stop the build.
    static_assert(std::size(initials) == InitialCount && std::size(vowels) == VowelCount &&
                  std::size(finals) == FinalCount);
    // Entry 0 of each field table is the filler, which is why the real jamo are looked up at i +
    // 1.
    EXPECT_EQ(I_FILL, InitialBase + JohabInitialField[0]);
    EXPECT_EQ(V_FILL, VowelBase + JohabVowelField[0]);
    EXPECT_EQ(F_FILL, FinalBase + JohabFinalField[0]);
    for (int i = 0; i < InitialCount; ++i) {
        EXPECT_EQ(initials[i], InitialBase + JohabInitialField[i + 1]) << i;
        EXPECT_TRUE(IsInitialJamo(initials[i]));
    }
    for (int i = 0; i < VowelCount; ++i) {
        // The fields cannot be computed from the index, because the numbering has gaps: ㅣ is the
        // 21st vowel but its field is 29, as in 0x87A1.
        EXPECT_EQ(vowels[i], VowelBase + JohabVowelField[i + 1]) << i;
        EXPECT_TRUE(IsVowelJamo(vowels[i]));
    }
    for (int i = 0; i < FinalCount; ++i) {
        EXPECT_EQ(finals[i], FinalBase + JohabFinalField[i + 1]) << i;
        EXPECT_TRUE(IsFinalJamo(finals[i]));
    }
}

TEST(Jamo, InitialToFinalNamesTheSameConsonant) {
    // Final index of each initial index (jamo order), 0 where the consonant
    // cannot end a syllable (ㄸ ㅃ ㅉ).
    constexpr int finalOf[InitialCount] = {1,  2,  4,  7, 0,  8,  16, 17, 0, 19,
                                           20, 21, 22, 0, 23, 24, 25, 26, 27};
    for (int i = 0; i < InitialCount; ++i) {
        const JamoCode initial = InitialBase + JohabInitialField[i + 1];
        // F_NONE says that the consonant has no final form, which differs from F_FILL, the final
        // of a syllable without one. For ㄴ, i is 2, finalOf gives 4, and entry 4 of the final
        // table is the field of F_NIEUN.
        const JamoCode expected =
            finalOf[i] == 0 ? F_NONE : FinalBase + JohabFinalField[finalOf[i]];
        EXPECT_EQ(FinalOfInitial(initial), expected) << i;
    }
    // An empty initial maps to an empty final, while a code that is not an initial at all gives
    // F_NONE.
    EXPECT_EQ(FinalOfInitial(I_FILL), F_FILL);
    EXPECT_EQ(FinalOfInitial(V_A), F_NONE);
}

TEST(Jamo, SyllableAlgebra) {
    EXPECT_EQ(ComposeSyllable(I_GIYEOK, V_A, F_FILL), 0x8861);
    EXPECT_EQ(ComposeSyllable(I_FILL, V_FILL, F_FILL), FillSyllable);
    EXPECT_EQ(ComposeSyllable(I_FILL, V_FILL, F_GIYEOK_SIOT), 0x8444);
    EXPECT_EQ(ReplaceJamo(0x8861, I_DIGEUT, PartInitial), 0x9461);
    EXPECT_EQ(ReplaceJamo(0x8861, V_WA, PartVowel), 0x89C1);
    EXPECT_EQ(ReplaceJamo(0x8861, F_NIEUN, PartFinal), 0x8865);
    // Putting the filler back removes a part: 간 becomes 가 again.
    EXPECT_EQ(ReplaceJamo(0x8865, F_FILL, PartFinal), 0x8861);
    // The result is the joined jamo, not a syllable, and 0 means that the pair does not join. Only
    // the part named by the last argument is taken from the syllable.
    EXPECT_EQ(CombineJamo(0x8841, I_GIYEOK, PartInitial), I_SSANGGIYEOK);
    EXPECT_EQ(CombineJamo(0x8C41, I_GIYEOK, PartInitial), 0); // ㄲ+ㄱ: no row
    EXPECT_EQ(CombineJamo(0x8869, F_GIYEOK, PartFinal), F_RIEUL_GIYEOK);
    // F_NONE is what FinalOfInitial returns for ㄸ, ㅃ and ㅉ; it joins with nothing.
    EXPECT_EQ(CombineJamo(0x8869, F_NONE, PartFinal), 0);
    EXPECT_EQ(CombineJamo(0x8861, F_GIYEOK, PartFinal), 0); // no final yet
    EXPECT_EQ(CombineJamo(0x89A1, V_I, PartVowel), V_OE);   // 고+ㅣ
    EXPECT_EQ(CombineJamo(0x89A1, V_EO, PartVowel), 0);
}

} // namespace
