/*
 * Strips "&" markers from a title and records where the first marked character lands.
 */
#include "platform/ButtonLabel.h"

ButtonLabel ParseButtonLabel(std::string_view title) {
    ButtonLabel label;
    for (std::size_t i = 0; i < title.size(); ++i) {
        if (title[i] != '&') {
            label.text += title[i];
            continue;
        }
        if (i + 1 == title.size()) {
            break; // a trailing "&" marks nothing
        }
        ++i;
        // The index counts stripped text: "Save &As" gives "Save As" and 5; "&&" yields a plain
        // "&".
        if (title[i] != '&' && label.underlined < 0) {
            label.underlined = static_cast<int>(label.text.size());
        }
        label.text += title[i];
    }
    return label;
}
