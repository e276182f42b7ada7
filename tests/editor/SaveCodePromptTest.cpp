// The save-code question: the last component of a desktop (UTF-8) file name
// in Johab, cut so the question fits its buffer.
#include <gtest/gtest.h>

#include <string>

#include "EditorTestSupport.h"
#include "codedialog/THanCodeDialog.h"
#include "editor/SaveCodePrompt.h"

namespace {

std::string Prompt(std::string_view name, std::size_t max = CodeQuestionSize - 1) {
    const std::vector<BYTE> p = SaveCodePrompt(name, max);
    EXPECT_FALSE(p.empty());
    EXPECT_EQ(p.back(), 0);
    return std::string(reinterpret_cast<const char*>(p.data()));
}

TEST(SaveCodePromptTest, NameInJohab) {
    struct Case {
        const char* name;
        std::string shown;
    };
    const Case cases[] = {
        {"/home/a/letter.txt", "letter.txt"},
        {"/home/a/my.dir/notes", "notes"},
        {"README", "README"},
        {"", ""},
        {"/home/a/편지.txt", J("편지") + ".txt"},
        {"/home/a/café.txt", "caf?.txt"},
        {"/home/a/\U0001F600.txt", "?.txt"},
        {"/home/a/a\\b:c", "a\\b:c"},
        // Bytes that are no UTF-8 (a name from another system) never reach
        // the strip as half of a two-byte character.
        {"/home/a/\xFF\xFE"
         "b",
         "??b"},
        {"/home/a/\xB0", "?"},
        {"/home/a/a\xC3", "a?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Prompt(c.name), J("저장할 화일 ") + c.shown + J(" 의 한글코드는?")) << c.name;
    }
}

TEST(SaveCodePromptTest, LongNamesAreCutAtAWholeCharacter) {
    const std::string frame = J("저장할 화일 ") + J(" 의 한글코드는?");
    const std::string latin = "/x/" + std::string(300, 'n');
    const std::string cut = Prompt(latin);
    EXPECT_EQ(cut.size(), 127u);
    EXPECT_EQ(cut, J("저장할 화일 ") + std::string(127 - frame.size(), 'n') + J(" 의 한글코드는?"));
    // Two-byte characters: an odd room leaves one byte unused rather than half a character.
    std::string korean = "/x/";
    for (int i = 0; i < 100; ++i) {
        korean += "가";
    }
    const std::string k = Prompt(korean);
    EXPECT_LE(k.size(), 127u);
    EXPECT_EQ((k.size() - frame.size()) % 2, 0u);
    EXPECT_EQ(k.substr(k.size() - J(" 의 한글코드는?").size()), J(" 의 한글코드는?"));
}

} // namespace
