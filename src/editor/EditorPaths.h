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
