/*
 * Drives libpng to write a one-bit greyscale picture into a stdio file that stays the caller's.
 * Open checks the size and writes the header, WriteRow takes one row and counts it off, and Finish
 * writes the end only when no row is owed. The writing calls run inside Guarded, which turns
 * libpng's jump on an error into false. Failed then builds the message and frees the libpng state,
 * so after a failure the writer needs a new Open.
 */
#include "MonoPng.h"

#include <cerrno>
#include <csetjmp>
#include <cstring>

namespace {

// libpng reports errors by longjmp; every call into it goes through here so
// no C++ object with a destructor lives between setjmp and the call.
template <typename F>
bool Guarded(png_structp png, F&& call) {
    // setjmp gives 0 when it is first reached and nonzero when KeepError jumps back to it, so a
    // libpng error comes out as false.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    call();
    return true;
}

// Keeps libpng's message for the report instead of printing it.
extern "C" void KeepError(png_structp png, png_const_charp message) {
    auto* kept = static_cast<std::string*>(png_get_error_ptr(png));
    if (kept != nullptr) {
        *kept = message != nullptr ? message : "";
    }
    // libpng requires that an error handler does not return, so the message has to be stored
    // before this jump.
    png_longjmp(png, 1);
}

extern "C" void QuietWarning(png_structp, png_const_charp) {}

} // namespace

MonoPngWriter::~MonoPngWriter() {
    Abandon();
}

void MonoPngWriter::Abandon() {
    if (png_ != nullptr) {
        // Frees the info struct along with the write struct, but leaves the FILE open.
        png_destroy_write_struct(&png_, &info_);
        png_ = nullptr;
        info_ = nullptr;
    }
}

// The message of a failed call: the system's reason for a failed write,
// else libpng's own.
bool MonoPngWriter::Failed(std::string& error) {
    // Read before anything else, since building the message may change errno.
    const int reason = errno;
    if (pngError_ == "Write Error" && reason != 0) { // the stdio writer failed
        error = name_ + ": " + std::strerror(reason);
    } else {
        error = name_ + ": " + (pngError_.empty() ? std::string("cannot write") : pngError_);
    }
    Abandon();
    return false;
}

bool MonoPngWriter::Open(std::FILE* file, const std::string& name, int width, int height,
                         std::string& error) {
    Abandon();
    name_ = name;
    if (width < 1 || height < 1 || width > MaxPngSide || height > MaxPngSide) {
        error = name + ": a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels cannot be written";
        return false;
    }
    pngError_.clear();
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError_, KeepError, QuietWarning);
    info_ = png_ != nullptr ? png_create_info_struct(png_) : nullptr;
    if (png_ == nullptr || info_ == nullptr) {
        error = name + ": out of memory";
        Abandon();
        return false;
    }
    png_structp png = png_;
    png_infop info = info_;
    // Cleared so that a nonzero errno in Failed comes from this call and not from something
    // earlier.
    errno = 0;
    const bool ok = Guarded(png, [&] {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
    });
    if (!ok) {
        return Failed(error);
    }
    // Rounds up to whole bytes: 640 pixels take 80 bytes, 641 take 81.
    rowBytes_ = (width + 7) / 8;
    rowsLeft_ = height;
    return true;
}

bool MonoPngWriter::WriteRow(std::span<const BYTE> row, std::string& error) {
    // A longer row is accepted and its extra bytes are ignored; a shorter one would make libpng
    // read past its end.
    if (png_ == nullptr || rowsLeft_ <= 0 || row.size() < static_cast<std::size_t>(rowBytes_)) {
        error = name_ + ": internal error: bad picture row";
        Abandon();
        return false;
    }
    png_structp png = png_;
    const BYTE* data = row.data();
    errno = 0;
    if (!Guarded(png, [&] { png_write_row(png, data); })) {
        return Failed(error);
    }
    --rowsLeft_;
    return true;
}

bool MonoPngWriter::Finish(std::string& error) {
    if (png_ == nullptr || rowsLeft_ != 0) {
        error = name_ + ": internal error: picture incomplete";
        Abandon();
        return false;
    }
    png_structp png = png_;
    png_infop info = info_;
    errno = 0;
    if (!Guarded(png, [&] { png_write_end(png, info); })) {
        return Failed(error);
    }
    Abandon();
    return true;
}
