#pragma once
// A binary file stream whose state reports hard errors (the desktop file's
// stream). Values are written as their bytes stand, 16-bit words little endian.
#include "platform/Types.h"

#include <cstddef>
#include <cstdio>
#include <string>

class BinaryFile {
public:
    enum Mode { In, Out };

    BinaryFile() = default;
    BinaryFile(const char* path, Mode mode) { Open(path, mode); }
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // Out creates or empties the file. Bare names opened In are looked up.
    bool Open(const char* path, Mode mode);
    // Flushes; false when anything failed (the error state is kept).
    bool Close();
    bool IsOpen() const { return file_ != nullptr; }

    // Reads exactly size bytes or sets the error state (a short read is an error).
    bool Read(void* buffer, std::size_t size);
    bool Write(const void* buffer, std::size_t size);
    bool ReadWord(WORD& value);
    bool WriteWord(WORD value);

    // No hard error so far (open failure, short read, failed write).
    bool Good() const { return !bad_ && file_ != nullptr; }
    bool Bad() const { return bad_; }
    bool AtEnd();

private:
    std::FILE* file_ = nullptr;
    bool bad_ = false;
};
