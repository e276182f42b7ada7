#include "MonoPng.h"

#include <cerrno>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// libpng reports errors by longjmp; every call into it goes through here so
// no C++ object with a destructor lives between setjmp and the call.
template <typename F>
bool Guarded(png_structp png, F&& call) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    call();
    return true;
}

void QuietWarning(png_structp, png_const_charp) {}

} // namespace

MonoPngWriter::~MonoPngWriter() {
    Abandon();
}

void MonoPngWriter::Abandon() {
    if (png_ != nullptr) {
        png_destroy_write_struct(&png_, &info_);
        png_ = nullptr;
        info_ = nullptr;
    }
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        temporary_.clear();
    }
}

bool MonoPngWriter::Open(const std::string& path, int width, int height, std::string& error) {
    Abandon();
    if (width < 1 || height < 1) {
        error = "empty picture";
        return false;
    }
    path_ = path;
    // Beside the target, so the final rename stays on one file system.
    std::string pattern = path + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    temporary_ = name.data();
    // mkstemp makes the file private; give it the permissions a new file gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        close(fd);
        Abandon();
        return false;
    }
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, QuietWarning);
    info_ = png_ != nullptr ? png_create_info_struct(png_) : nullptr;
    if (png_ == nullptr || info_ == nullptr) {
        error = "out of memory";
        Abandon();
        return false;
    }
    png_structp png = png_;
    png_infop info = info_;
    std::FILE* file = file_;
    const bool ok = Guarded(png, [&] {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
    });
    if (!ok) {
        error = "cannot write " + path;
        Abandon();
        return false;
    }
    rowBytes_ = (width + 7) / 8;
    rowsLeft_ = height;
    return true;
}

bool MonoPngWriter::WriteRow(std::span<const BYTE> row, std::string& error) {
    if (png_ == nullptr || rowsLeft_ <= 0 || row.size() < static_cast<std::size_t>(rowBytes_)) {
        error = "internal error: bad picture row";
        Abandon();
        return false;
    }
    png_structp png = png_;
    const BYTE* data = row.data();
    if (!Guarded(png, [&] { png_write_row(png, data); })) {
        error = "cannot write " + path_ + ": " + std::strerror(errno);
        Abandon();
        return false;
    }
    --rowsLeft_;
    return true;
}

bool MonoPngWriter::Finish(std::string& error) {
    if (png_ == nullptr || rowsLeft_ != 0) {
        error = "internal error: picture incomplete";
        Abandon();
        return false;
    }
    png_structp png = png_;
    png_infop info = info_;
    if (!Guarded(png, [&] { png_write_end(png, info); })) {
        error = "cannot write " + path_ + ": " + std::strerror(errno);
        Abandon();
        return false;
    }
    png_destroy_write_struct(&png_, &info_);
    png_ = nullptr;
    info_ = nullptr;
    const bool flushed = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed || !closed) {
        error = "cannot write " + path_ + ": " + std::strerror(errno);
        Abandon();
        return false;
    }
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        error = "cannot write " + path_ + ": " + std::strerror(errno);
        Abandon();
        return false;
    }
    temporary_.clear();
    return true;
}
