/*
 * Builds the save-code question by splitting a fixed Johab format at its "%s" and putting the
 * converted, possibly shortened file name between the halves.
 */
#include "editor/SaveCodePrompt.h"

#include <string_view>

#include "codes/HangulCodeNames.h"
#include "codes/JohabUnicode.h"
#include "editor/EditorPaths.h"

std::vector<BYTE> SaveCodePrompt(std::string_view fileName, std::size_t maxBytes) {
    const std::string_view format = SaveCodeQuestion.view();
    const std::size_t mark = format.find("%s");
    const std::string_view before = format.substr(0, mark);
    const std::string_view after = format.substr(mark + 2);
    std::vector<BYTE> name =
        Utf8ToJohab(LastPathComponent(fileName), SymbolPreference::SpecialChars, nullptr, '?');
    // The comparison comes before the subtraction because the sizes are unsigned: a small maxBytes
    // gives room 0 instead of a huge number.
    const std::size_t room =
        maxBytes > before.size() + after.size() ? maxBytes - before.size() - after.size() : 0;
    if (name.size() > room) {
        // Cut before a two-byte character that would not fit whole.
        std::size_t keep = 0;
        // With room 5 and three two-byte characters, keep goes to 2, then 4, and stops because 6
        // exceeds 5.
        while (keep < name.size()) {
            const std::size_t width = name[keep] >= 0x80 ? 2 : 1;
            if (keep + width > room) {
                break;
            }
            keep += width;
        }
        name.resize(keep);
    }
    std::vector<BYTE> prompt(before.begin(), before.end());
    prompt.insert(prompt.end(), name.begin(), name.end());
    prompt.insert(prompt.end(), after.begin(), after.end());
    // The terminator comes on top of maxBytes, so the caller's buffer needs one byte more.
    prompt.push_back(0);
    return prompt;
}
