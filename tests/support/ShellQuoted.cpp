/*
 * Wraps a word in single quotes: it's becomes 'it'\''s', nothing becomes ''.
 */
#include "ShellQuoted.h"

std::string ShellQuoted(std::string_view word) {
    std::string quoted = "'";
    for (const char c : word) {
        quoted += c == '\'' ? std::string_view("'\\''") : std::string_view(&c, 1);
    }
    return quoted + "'";
}
