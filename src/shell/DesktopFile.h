#pragma once
// The desktop state file: a window counter, one 96-byte record per document
// window, and an end record; 16-bit words, least significant byte first, no
// signature. These are the byte-level reader and writer and the rules that
// keep a file name inside its 80-byte field; the frame saves and restores
// its windows through them.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

struct TEditBuffer;

inline constexpr std::size_t DesktopNameSize = 80;
inline constexpr std::size_t DesktopRecordSize = 96;
inline constexpr std::size_t DesktopEndRecordSize = 82;
inline constexpr const char* DesktopFileName = "MHANFILE.DSK";
// The most windows one restore opens. Each holds a document of up to 4998
// lines and its own drawing surface (a few MB); a desktop file can name
// 65 534 of them, and anyone can hand the user such a file.
inline constexpr std::size_t MaxRestoredWindows = 100;

inline constexpr const char* DesktopErrorCaption = "Disk error";
inline constexpr const char* DesktopWriteError = "Unable to write desktop file.";
inline constexpr const char* DesktopOpenError = "Unable to open desktop file.";
inline constexpr const char* DesktopReadError = "Error reading desktop file.";
inline constexpr const char* DesktopMemoryError = "Not enough memory to open file.";

struct DesktopRecord {
    std::array<char, DesktopNameSize> fileName{}; // zero-terminated unless all 80 bytes are used
    int16 readCode = 1;
    int16 layout2 = 1;
    int16 lineCount = 1;
    int16 caretCol = 0;
    int16 caretRow = 0;
    int16 curCol = 0;
    int16 curLine = 0;
    int16 topLine = 0;

    bool operator==(const DesktopRecord&) const = default;
};

// What a file holds. hasCounter is false when the file is shorter than the
// counter; complete is false when it ended inside the counter or a record
// (the part of a record that was there is dropped, nothing unread is used).
struct DesktopContents {
    bool hasCounter = false;
    WORD windowCounter = 0;
    std::vector<DesktopRecord> records;
    bool complete = true;
};

// The bytes of a file with this counter and these records, end record included.
std::vector<BYTE> EncodeDesktop(WORD windowCounter, std::span<const DesktopRecord> records);

// Reads the counter, then records i = 1, 2, ... while i < the counter, up to
// the end record (first name byte and read code both 0). A read code outside
// 1..7 is taken as 1, a layout other than 0 as 1.
DesktopContents DecodeDesktop(std::span<const BYTE> bytes);

// The name a record holds: its bytes up to the first zero, at most 80.
std::string RecordFileName(const DesktopRecord& record);

// A file name as the record stores it: itself when it fits the field with its
// terminating zero, else relative to startDir when that fits, else nothing.
std::optional<std::array<char, DesktopNameSize>> StoredFileName(std::string_view fileName,
                                                                std::string_view startDir);
// The file a stored name stands for: a relative name is taken relative to
// startDir when such a file exists there, else as it stands.
std::string RestoredFileName(std::string_view stored, std::string_view startDir);

// A record from a document window's file name, read code and document;
// nothing when the name cannot be stored.
std::optional<DesktopRecord> MakeDesktopRecord(std::string_view fileName, int16 loadCode,
                                               const TEditBuffer& buffer,
                                               std::string_view startDir);

// The message naming the windows left out of a saved desktop file.
std::string LeftOutMessage(std::span<const std::string> titles);

// The stored view and cursor applied to a document just loaded into window:
// lines added or removed at the start of the file since the save shift the
// view; the cursor is then re-derived from the caret and the layout selected.
void ApplyDesktopRecord(TEditBuffer& buffer, HWND window, const DesktopRecord& record);

// Whole-file access: false when the file cannot be written whole; the file
// under the name is then as it was.
bool WriteDesktopFile(const char* path, std::span<const BYTE> bytes);
struct DesktopFileRead {
    bool opened = false;
    bool readError = false;
    std::vector<BYTE> bytes;
};
DesktopFileRead ReadDesktopFile(const char* path);
