#pragma once
// hanrender from its arguments to its exit status: 0 done, 1 a font, the text
// file or the picture failed (message on standard error), 2 a usage error.
#include <string>
#include <vector>

int RunHanrender(const std::vector<std::string>& args);

// A 16-pixel strip and 4 pixels of background under it, as in the editor.
inline constexpr int RowHeight = 20;
