/*
 * Checks the type bits of a stat mode one kind at a time and hands back a fixed phrase, for a mode
 * the caller has or the one stat finds at a path.
 */
#include "platform/FileKind.h"

#include <sys/stat.h>

const char* FileKindName(mode_t mode) {
    if (S_ISREG(mode)) {
        return "a regular file";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO (named pipe)";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    // Only an lstat mode gets here: KindAtPath uses stat, which follows links.
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    return "not a regular file";
}

std::string KindAtPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return {};
    }
    return FileKindName(st.st_mode);
}
