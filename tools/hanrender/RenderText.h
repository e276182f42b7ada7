#pragma once
// hanrender from its arguments to its exit status: 0 done, 1 a font, the text
// file or the picture failed (message on standard error), 2 a usage error.
#include <string>
#include <vector>

int RunHanrender(const std::vector<std::string>& args);
