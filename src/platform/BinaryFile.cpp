/*
 * Wraps a C stream with an error flag that sticks: after one failure, reads and writes fail
 * without touching the file until Open clears it. Each operation first consults InjectedFileFault,
 * so failures can be simulated.
 */
#include "platform/BinaryFile.h"

#include "platform/FileFaults.h"
#include "platform/Files.h"

BinaryFile::~BinaryFile() {
    Close();
}

bool BinaryFile::Open(const char* path, Mode mode) {
    // Closing comes before the reset, so an error from the previous file does not carry over.
    Close();
    bad_ = false;
    if (path == nullptr || *path == '\0') {
        bad_ = true;
        return false;
    }
    const std::string p = mode == In ? ResolveBareName(path) : std::string(path);
    // Tested before fopen, so an injected failure in Out mode leaves an existing file unemptied.
    if (InjectedFileFault(FileOp::Open) != 0) {
        bad_ = true;
        return false;
    }
    file_ = std::fopen(p.c_str(), mode == In ? "rb" : "wb");
    if (file_ == nullptr) {
        bad_ = true;
        return false;
    }
    return true;
}

bool BinaryFile::Close() {
    // Closing again repeats the earlier verdict; the destructor discards it, so callers who need
    // it must call Close themselves.
    if (file_ == nullptr) {
        return !bad_;
    }
    if (std::fflush(file_) != 0) {
        bad_ = true;
    }
    if (InjectedFileFault(FileOp::Close) != 0) {
        bad_ = true; // the file is closed all the same
    }
    if (std::fclose(file_) != 0) {
        bad_ = true;
    }
    file_ = nullptr;
    return !bad_;
}

bool BinaryFile::Read(void* buffer, std::size_t size) {
    if (file_ == nullptr || bad_) {
        bad_ = true;
        return false;
    }
    if (size > 0 &&
        (InjectedFileFault(FileOp::Read) != 0 || std::fread(buffer, 1, size, file_) != size)) {
        bad_ = true;
        return false;
    }
    return true;
}

bool BinaryFile::Write(const void* buffer, std::size_t size) {
    if (file_ == nullptr || bad_) {
        bad_ = true;
        return false;
    }
    if (size > 0 &&
        (InjectedFileFault(FileOp::Write) != 0 || std::fwrite(buffer, 1, size, file_) != size)) {
        bad_ = true;
        return false;
    }
    return true;
}

bool BinaryFile::ReadWord(WORD& value) {
    BYTE b[2] = {};
    if (!Read(b, 2)) {
        return false;
    }
    // Low byte first: 0x34, 0x12 gives 0x1234. A failed read leaves value unchanged.
    value = static_cast<WORD>(b[0] | (b[1] << 8));
    return true;
}

bool BinaryFile::WriteWord(WORD value) {
    const BYTE b[2] = {static_cast<BYTE>(value & 0xFF), static_cast<BYTE>(value >> 8)};
    return Write(b, 2);
}

bool BinaryFile::AtEnd() {
    if (file_ == nullptr) {
        return true;
    }
    // Peeks one byte and puts it back, so the next Read still gets it.
    const int c = std::fgetc(file_);
    if (c == EOF) {
        return true;
    }
    std::ungetc(c, file_);
    return false;
}
