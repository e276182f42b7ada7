#pragma once
// A button's text as it is shown: "&" marks the next letter as the button's
// mnemonic and is not drawn, "&&" stands for one "&".
#include <string>
#include <string_view>

struct ButtonLabel {
    std::string text;    // what is drawn
    int underlined = -1; // index in text of the mnemonic letter, -1 for none
};

ButtonLabel ParseButtonLabel(std::string_view title);
