#pragma once
// What stands at a path, in words a message can use.
#include <string>
#include <sys/types.h>

// "a folder", "a FIFO (named pipe)", "a character device", "a block device",
// "a socket", "a symbolic link", "a regular file" for a stat mode.
const char* FileKindName(mode_t mode);

// The kind of what the path names, a link followed: FileKindName of it, or
// "" when nothing can be found there.
std::string KindAtPath(const std::string& path);
