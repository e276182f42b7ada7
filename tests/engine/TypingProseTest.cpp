// Ordinary Korean prose typed key by key in both layouts, through the editor
// window's character handling, must leave the document holding the same text.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TestWindow.h"
#include "TypingKeys.h"
#include "codes/JohabLiteral.h"
#include "engine/EditBuffer.h"
#include "platform/Keyboard.h"

namespace {

constexpr std::size_t LineCapacity = 160;

struct ProseLine {
    std::string_view utf8;
    JohabText<LineCapacity> johab;
};

template <std::size_t N>
consteval ProseLine Line(const char (&utf8)[N]) {
    return {std::string_view(utf8, N - 1), JohabIn<LineCapacity>(utf8)};
}

// Four paragraphs, one document line each sentence. Between them they use
// every double initial, every compound vowel and every compound final.
constexpr ProseLine Prose[] = {
    Line("오늘 아침에는 비가 조금 내렸지만, 점심때가 되자 하늘이 맑게 개었다."),
    Line("우리는 창문을 활짝 열고 따뜻한 보리차를 마시며 밀린 이야기를 나눴다"),
    Line("할머니께서는 닭죽을 끓여 주셨는데, 그 맛이 예전과 똑같아서 모두 웃었다."),
    Line("읽다 만 책은 책상 위에 얹어 두고, 넓은 마당에 나가 잠깐 햇볕을 쬐었다."),
    Line(""),
    Line("사람은 누구나 실수를 한다. 중요한 것은 그 실수에서 무엇을 배우느냐이다."),
    Line("괜찮다고 말해 주는 친구가 곁에 있다면, 어려운 일도 훨씬 쉽게 느껴진다."),
    Line("싫은 일을 억지로 참는 것보다 솔직하게 말하는 편이 낫다고 나는 믿는다."),
    Line("값없이 얻은 것은 없고, 몫을 나누는 일은 언제나 마음을 넉넉하게 한다."),
    Line("외곬으로 살아온 젊은 화가는 삶이 쉽지 않았지만 많은 그림을 남겼다."),
    Line(""),
    Line("서울에서 부산까지 기차로 두 시간 반쯤 걸린다. 창밖으로 논과 밭이 펼쳐졌다."),
    Line("옆자리의 아저씨는 신문을 읽으시다가 이내 꾸벅꾸벅 졸기 시작하셨다."),
    Line("역에 내리니 바닷바람이 시원했고, 갈매기 떼가 머리 위를 빙빙 돌았다."),
    Line("우리는 2024년 여름에 다시 오자고 약속하고 뜨거운 국밥을 한 그릇씩 비웠다."),
    Line(""),
    Line("강아지가 그릇을 핥으며 꼬리를 흔들자 아이들이 왜 그러냐며 깔깔댔다."),
    Line("시를 읊는 선생님의 목소리는 낮고 부드러웠으며, 교실은 고요했다."),
    Line("웨딩드레스를 입은 누나는 귀엽게 웃었고, 얘기를 듣던 삼촌은 의자에 기댔다."),
    Line("몇 해가 지나도 그날의 빛깔과 냄새는 잊히지 않을 것이다. 정말 그럴까?"),
    Line("\"쉿!\" 하고 외친 뒤 (잠시) 밟던 흙을 털고, 뭐든지 깎아 보겠다고 했다."),
    Line("짜장면 한 그릇이 3500원이던 때: 쌀쌀한 날씨, 뿌연 하늘, 예쁜 꽃."),
};

std::string JohabBytes(const ProseLine& line) {
    return {reinterpret_cast<const char*>(line.johab.data()), line.johab.size()};
}

class TypingProse : public ::testing::TestWithParam<int> {};

TEST_P(TypingProse, DocumentHoldsTheTextTyped) {
    const bool twoBeolsik = GetParam() == 1;
    // Wide enough that no line makes the view scroll sideways.
    auto window = TestWindow::Open(1216, 600, static_cast<int16>(GetParam()));
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < std::size(Prose); ++i) {
        if (i > 0) {
            window->Char('\r');
        }
        window->Type(typing_keys::KeysFor(Prose[i].utf8, twoBeolsik));
        expected.push_back(JohabBytes(Prose[i]));
    }
    // The last syllable is still in composition; a space commits it.
    window->Char(' ');
    expected.back() += ' ';

    const std::vector<std::string> lines = window->Lines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << "line " << i << ": " << Prose[i].utf8;
    }
    EXPECT_EQ(window->Buffer().modified, 1);
}

// The same text typed into the middle of a line (insert mode) lands whole in
// front of what followed the cursor.
TEST_P(TypingProse, TypedInsideALineKeepsTheRest) {
    const bool twoBeolsik = GetParam() == 1;
    auto window = TestWindow::Open(1216, 600, static_cast<int16>(GetParam()));
    window->SetLines({"[]"});
    window->Key(VK_RIGHT);
    constexpr ProseLine text = Line("닭갈비와 볶음밥, 괜찮지?");
    window->Type(typing_keys::KeysFor(text.utf8, twoBeolsik));
    EXPECT_EQ(window->Line(0), "[" + JohabBytes(text) + "]");
}

INSTANTIATE_TEST_SUITE_P(Layouts, TypingProse, ::testing::Values(1, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? "TwoBeolsik" : "ThreeBeolsik";
                         });

} // namespace
