/*
 * Implements buffered byte streams over file descriptors, with DOS text translation applied
 * between the buffer and the caller. The open functions build a stream and hand it to a registry
 * in the platform state, which owns it; callers hold a plain pointer until DosClose flushes it and
 * removes it from there. Reading goes from Getc to Fill, and text mode counts the line ends it
 * meets on the way. Writing goes from Putc through PutRaw to Flush. Errors stick: once one is set,
 * reads and writes fail and closing reports it.
 */
#include "platform/TextStream.h"

#include "platform/FileFaults.h"
#include "platform/Files.h"
#include "platform/detail/PlatformState.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

// A stream works in one direction only. When reading, pos_ to len_ is the unread part of buffer_;
// when writing, the first len_ bytes wait to be written.
class TextStream {
public:
    TextStream(int fd, bool reading, bool text) : fd_(fd), reading_(reading), text_(text) {}
    // Closes the descriptor only if Close has not done so, and does not flush: bytes still
    // buffered are lost without Close.
    ~TextStream() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

    int Getc() {
        if (!reading_ || eof_ || error_) {
            return DOS_EOF;
        }
        for (;;) {
            // An empty buffer is refilled inside the loop, so a dropped CR at the end of one block
            // still meets its LF at the start of the next.
            if (pos_ == len_ && !Fill()) {
                return DOS_EOF;
            }
            const BYTE b = buffer_[pos_++];
            if (text_) {
                if (b == '\r') {
                    // DOS text mode drops every CR; what it stood before is noted.
                    if (pendingCr_) {
                        ++ends_.crAlone;
                    }
                    pendingCr_ = true;
                    continue;
                }
                if (b == 0x1A) {
                    // A CR just before the Ctrl-Z ended no line, so it is counted as standing
                    // alone before reading stops.
                    EndPendingCr();
                    eof_ = true; // Ctrl-Z ends the text
                    endMark_ = true;
                    ends_.endMark = true;
                    return DOS_EOF;
                }
                NoteLineEnd(b);
            }
            return b;
        }
    }

    const TextLineEnds& LineEnds() const { return ends_; }

    int Putc(int c) {
        if (reading_ || error_) {
            return DOS_EOF;
        }
        const BYTE b = static_cast<BYTE>(c);
        // The CR goes through PutRaw, not Putc, and a failure there keeps the LF from being
        // written.
        if (text_ && b == '\n' && !PutRaw('\r')) {
            return DOS_EOF;
        }
        // The byte comes back unsigned, so writing 0xFF returns 255 and is not mistaken for
        // DOS_EOF.
        return PutRaw(b) ? b : DOS_EOF;
    }

    int Flush() {
        if (reading_) {
            return 0;
        }
        std::size_t done = 0;
        while (done < len_ && !error_) {
            if (InjectedFileFault(FileOp::Write) != 0) {
                error_ = true;
                break;
            }
            // A write may take only part of the data; `done` keeps the place and the loop sends
            // the rest.
            const ssize_t n = ::write(fd_, buffer_ + done, len_ - done);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                error_ = true;
            } else {
                done += static_cast<std::size_t>(n);
            }
        }
        // The buffer is emptied even after a failure, so unwritten bytes are dropped and not tried
        // again; error_ keeps the loss known.
        len_ = 0;
        return error_ ? DOS_EOF : 0;
    }

    int Close() {
        int r = Flush();
        const bool refused = InjectedFileFault(FileOp::Close) != 0;
        // The real close stands first in the condition, so the descriptor is closed even when a
        // fault is injected. A failing close counts only for a write stream, where it can mean
        // lost data.
        if ((fd_ >= 0 && ::close(fd_) != 0 && !reading_) || refused) {
            r = DOS_EOF;
        }
        // Keeps the destructor from closing the same number again, which by then could belong to
        // another file.
        fd_ = -1;
        return error_ ? DOS_EOF : r;
    }

    bool Error() const { return error_; }
    bool Eof() const { return eof_; }

    long BytesAfterEndMark() const {
        if (!endMark_ || fd_ < 0) {
            return 0;
        }
        const off_t here = ::lseek(fd_, 0, SEEK_CUR);
        const off_t end = ::lseek(fd_, 0, SEEK_END);
        if (here < 0 || end < here) {
            // Where the descriptor cannot seek, only the unread bytes in the buffer can be
            // counted.
            return static_cast<long>(len_ - pos_);
        }
        ::lseek(fd_, here, SEEK_SET);
        // Example: in a 5000-byte file with the Ctrl-Z at offset 99 and 4096 bytes buffered, 3996
        // are left in the buffer and 904 beyond it, 4900 in all.
        return static_cast<long>(len_ - pos_) + static_cast<long>(end - here);
    }

private:
    bool Fill() {
        pos_ = 0;
        len_ = 0;
        for (;;) {
            if (InjectedFileFault(FileOp::Read) != 0) {
                error_ = true;
                return false;
            }
            const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                error_ = true;
                return false;
            }
            if (n == 0) {
                eof_ = true;
                // A CR as the very last byte has no successor to settle it, so it is counted here.
                if (text_ && reading_) {
                    EndPendingCr();
                }
                return false;
            }
            len_ = static_cast<std::size_t>(n);
            return true;
        }
    }

    void EndPendingCr() {
        if (pendingCr_) {
            ++ends_.crAlone;
            pendingCr_ = false;
        }
    }

    // Settles a waiting CR by the byte after it. For "a CR CR LF b LF" the first CR counts as
    // alone, the second makes one CR LF and marks the first line end, and the last LF counts as
    // lfAlone.
    void NoteLineEnd(BYTE b) {
        if (b == '\n') {
            if (ends_.crLf + ends_.lfAlone == 0) {
                ends_.firstEndsWithCr = pendingCr_;
            }
            ++(pendingCr_ ? ends_.crLf : ends_.lfAlone);
            pendingCr_ = false;
        } else {
            EndPendingCr();
        }
        ends_.endsWithLf = b == '\n';
    }

    bool PutRaw(BYTE b) {
        if (len_ == sizeof buffer_ && Flush() != 0) {
            return false;
        }
        buffer_[len_++] = b;
        return true;
    }

    int fd_;
    bool reading_;
    bool text_;
    bool eof_ = false;
    bool endMark_ = false;
    bool error_ = false;
    // Text-mode reading: a CR was dropped and the next byte tells what it ended.
    bool pendingCr_ = false;
    TextLineEnds ends_;
    BYTE buffer_[4096] = {};
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};

// Deleting needs the complete class, which is defined only in this source file.
void platform_detail::TextStreamDeleter::operator()(TextStream* stream) const {
    std::default_delete<TextStream>()(stream);
}

namespace {

auto& Streams() {
    return platform_detail::State().textStreams.open;
}

} // namespace

TextStream* DosOpen(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr || *path == '\0') {
        return nullptr;
    }
    const std::string m(mode);
    const bool binary = m.find('b') != std::string::npos;
    int flags = 0;
    bool reading = false;
    // Only the first letter picks the direction, while a 'b' anywhere selects binary. An empty
    // mode falls into the default case and fails.
    switch (m.empty() ? '\0' : m[0]) {
    case 'r':
        flags = O_RDONLY;
        reading = true;
        break;
    case 'w':
        flags = O_WRONLY | O_CREAT | O_TRUNC;
        break;
    case 'a':
        flags = O_WRONLY | O_CREAT | O_APPEND;
        break;
    default:
        return nullptr;
    }
    const std::string p = reading ? ResolveBareName(path) : std::string(path);
    if (InjectedFileFault(FileOp::Open) != 0) {
        return nullptr;
    }
    const int fd = ::open(p.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        return nullptr;
    }
    auto stream = std::make_unique<TextStream>(fd, reading, !binary);
    TextStream* raw = stream.get();
    // The registry takes ownership; `raw` stays valid until DosClose erases the entry.
    Streams().emplace(raw, platform_detail::OwnedTextStream(stream.release()));
    return raw;
}

TextStream* DosOpenDocument(const char* path, const char* mode, std::string* kind) {
    if (mode == nullptr || mode[0] != 'r') {
        if (kind != nullptr) {
            kind->clear();
        }
        return nullptr;
    }
    const int fd = OpenRegularFile(path, kind);
    if (fd < 0) {
        return nullptr;
    }
    auto stream = std::make_unique<TextStream>(fd, true, std::strchr(mode, 'b') == nullptr);
    TextStream* raw = stream.get();
    Streams().emplace(raw, platform_detail::OwnedTextStream(stream.release()));
    return raw;
}

TextStream* DosOpenOn(int fd, const char* mode) {
    if (fd < 0 || mode == nullptr || mode[0] != 'w') {
        return nullptr;
    }
    const bool binary = std::strchr(mode, 'b') != nullptr;
    // The duplicate shares the file offset with fd, so writing starts where fd stands, and nothing
    // is truncated.
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) {
        return nullptr;
    }
    auto stream = std::make_unique<TextStream>(own, false, !binary);
    TextStream* raw = stream.get();
    Streams().emplace(raw, platform_detail::OwnedTextStream(stream.release()));
    return raw;
}

int DosClose(TextStream* stream) {
    if (stream == nullptr) {
        return DOS_EOF;
    }
    // The pointer is looked up by value before it is used, so one that is not registered gives
    // DOS_EOF without being dereferenced.
    auto it = Streams().find(stream);
    if (it == Streams().end()) {
        return DOS_EOF;
    }
    const int r = stream->Close();
    Streams().erase(it);
    return r;
}

char* DosGets(char* buffer, int n, TextStream* stream) {
    if (buffer == nullptr || stream == nullptr || n <= 0) {
        return nullptr;
    }
    int i = 0;
    while (i < n - 1) {
        const int c = stream->Getc();
        if (c == DOS_EOF) {
            break;
        }
        buffer[i++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    // With n = 1 there is room only for the terminator: the result is an empty string and nothing
    // is read. With n = 5, "abcdefg" and an LF come back as "abcd" and then "efg" with its LF.
    if (i == 0 && n > 1) {
        return nullptr;
    }
    buffer[i] = '\0';
    return buffer;
}

BYTE* DosGets(BYTE* buffer, int n, TextStream* stream) {
    return reinterpret_cast<BYTE*>(DosGets(reinterpret_cast<char*>(buffer), n, stream));
}

int DosGetc(TextStream* stream) {
    return stream == nullptr ? DOS_EOF : stream->Getc();
}

// Success means that the bytes were accepted, perhaps only into the buffer; a later flush or close
// can still fail. After a failure, part of the text may already be written.
int DosPuts(const char* text, TextStream* stream) {
    if (text == nullptr || stream == nullptr) {
        return DOS_EOF;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        if (stream->Putc(static_cast<BYTE>(*p)) == DOS_EOF) {
            return DOS_EOF;
        }
    }
    return 0;
}

int DosPuts(const BYTE* text, TextStream* stream) {
    return DosPuts(reinterpret_cast<const char*>(text), stream);
}

int DosPutc(int c, TextStream* stream) {
    return stream == nullptr ? DOS_EOF : stream->Putc(c);
}

int DosFlush(TextStream* stream) {
    return stream == nullptr ? DOS_EOF : stream->Flush();
}

int DosError(const TextStream* stream) {
    return stream != nullptr && stream->Error() ? 1 : 0;
}

// Set only once a read has met the end or a Ctrl-Z, so it is still 0 right after the last byte was
// returned.
int DosEof(const TextStream* stream) {
    return stream != nullptr && stream->Eof() ? 1 : 0;
}

TextLineEnds DosLineEnds(const TextStream* stream) {
    return stream != nullptr ? stream->LineEnds() : TextLineEnds{};
}

long DosBytesAfterEndMark(TextStream* stream) {
    return stream != nullptr ? stream->BytesAfterEndMark() : 0;
}
