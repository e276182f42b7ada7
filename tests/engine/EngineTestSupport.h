#pragma once
// Small helpers shared by the engine's tests.
#include <cstddef>
#include <string>

#include "codes/JohabLiteral.h"

// The Johab bytes of a Korean literal as a string, to build and compare lines.
template <std::size_t N>
std::string Bytes(const JohabText<N>& text) {
    return std::string(text.view());
}
