#pragma once
// File names as the desktop has them: '/' separates folders, and the last
// component is what follows the last '/'.
#include <string>
#include <string_view>

// The part after the last '/', the whole name when there is none.
std::string_view LastPathComponent(std::string_view path);

// The name with the extension of its last component replaced by ".BAK", or
// ".BAK" appended when that component has none. A dot in a folder name is no
// extension, nor is the leading dot of a hidden file.
std::string BackupName(std::string_view path);

// What a name stands for on disk, taken as it stands (no lookup elsewhere)
// and without following a link at the name itself.
enum class PathKind {
    Missing,
    RegularFile, // a file of its own
    LinkToFile,  // a symbolic link whose target is a regular file
    Other,       // a folder, device, pipe, socket or a link to one of them
};
PathKind KindOfPath(const std::string& path);
