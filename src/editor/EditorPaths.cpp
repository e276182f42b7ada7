#include "editor/EditorPaths.h"

std::string_view LastPathComponent(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string BackupName(std::string_view path) {
    const std::string_view last = LastPathComponent(path);
    const std::size_t start = path.size() - last.size();
    const std::size_t dot = last.rfind('.');
    const std::size_t keep = dot == std::string_view::npos || dot == 0 ? path.size() : start + dot;
    return std::string(path.substr(0, keep)) + ".BAK";
}
