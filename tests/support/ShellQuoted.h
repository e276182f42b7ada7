#pragma once
// A word for a shell command line: in single quotes, each quote in it
// written as '\'' so the shell reads it back unchanged.
#include <string>
#include <string_view>

std::string ShellQuoted(std::string_view word);
