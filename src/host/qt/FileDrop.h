#pragma once
// Files dropped from a file manager: the frame window takes drags that carry
// local files and hands their paths to the program once the drop is over.
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace qthost {

using FileDropHandler = std::function<void(const std::vector<std::string>& paths)>;

// The program's receiver of dropped files; an empty one refuses every drag.
void SetFileDropHandler(FileDropHandler handler);

// Lets widget, and the children inside it that take no drops themselves,
// receive dropped files.
void AcceptFileDrops(QWidget& widget);

} // namespace qthost
