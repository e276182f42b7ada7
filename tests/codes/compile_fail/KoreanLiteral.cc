// Compiled by the tests with one of the macros below: a literal holding a
// character that has no Johab form must not compile; the good one must.
#include "codes/JohabLiteral.h"

#if defined(OLD_JAMO)
constexpr auto kText = Johab("ㆍ"); // U+318D, an archaic vowel
#elif defined(CJK)
constexpr auto kText = Johab("漢");
#elif defined(WRONG_LENGTH)
constexpr auto kText = JohabOfLength<3>("가나");
#elif defined(BAD_UTF8)
constexpr auto kText = Johab("\xEA\xB0");
#else
constexpr auto kText = JohabOfLength<4>("가나");
#endif

int main() {
    return static_cast<int>(kText.size());
}
