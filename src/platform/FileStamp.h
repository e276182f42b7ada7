#pragma once
// What a file was when a program last read or wrote it: device, inode, size
// and modification time. A later stamp that differs means another program
// changed, replaced or deleted the file in between.
#include <cstdint>
#include <string>

struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a path names, a link followed; exists is false when
// nothing is there.
FileStamp StampOf(const std::string& path);
