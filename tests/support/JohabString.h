#pragma once
// A Johab literal's bytes as a std::string, to compare with what a
// conversion or a file produced.
#include <string>

std::string S(const auto& johab) {
    return std::string(johab.view());
}
