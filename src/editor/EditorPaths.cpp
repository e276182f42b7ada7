/*
 * Splits path names as plain text to derive a backup name, and asks the file system what kind of
 * entry a name is.
 */
#include "editor/EditorPaths.h"

#include <filesystem>

std::string_view LastPathComponent(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// For "a/b.txt" start is 2 and dot 1, so three characters stay and the result is "a/b.BAK". In
// "v1.0/read" the last component has no dot, giving "v1.0/read.BAK".
std::string BackupName(std::string_view path) {
    const std::string_view last = LastPathComponent(path);
    const std::size_t start = path.size() - last.size();
    const std::size_t dot = last.rfind('.');
    const std::size_t keep = dot == std::string_view::npos || dot == 0 ? path.size() : start + dot;
    return std::string(path.substr(0, keep)) + ".BAK";
}

PathKind KindOfPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status own = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::exists(own)) {
        return PathKind::Missing;
    }
    if (std::filesystem::is_regular_file(own)) {
        return PathKind::RegularFile;
    }
    // Unlike symlink_status, status follows the link; error is tested after that call has set it.
    if (std::filesystem::is_symlink(own) &&
        std::filesystem::is_regular_file(std::filesystem::status(path, error)) && !error) {
        return PathKind::LinkToFile;
    }
    return PathKind::Other;
}
