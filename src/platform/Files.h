#pragma once
// Raw file access, existence test, deletion, rename, the current directory
// and bare-name lookup.
//
// A bare name (no '/' in it) opened for reading is looked for in the current
// directory first, then in the installed data directory (by default
// <directory of the executable>/../share/dalmoe). Writing, creating and
// deleting use the name as it stands. Paths use '/'.
#include "platform/FileFaults.h"
#include "platform/Types.h"

#include <string>

inline constexpr int READ = 0;
inline constexpr int WRITE = 1;
inline constexpr int READ_WRITE = 2;
inline constexpr HFILE HFILE_ERROR = -1;

inline constexpr UINT OF_READ = 0x0000;
inline constexpr UINT OF_WRITE = 0x0001;
inline constexpr UINT OF_READWRITE = 0x0002;
inline constexpr UINT OF_SHARE_COMPAT = 0x0000;
inline constexpr UINT OF_SHARE_EXCLUSIVE = 0x0010;
inline constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;
inline constexpr UINT OF_SHARE_DENY_READ = 0x0030;
inline constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
inline constexpr UINT OF_PARSE = 0x0100;
inline constexpr UINT OF_DELETE = 0x0200;
inline constexpr UINT OF_VERIFY = 0x0400;
inline constexpr UINT OF_CANCEL = 0x0800;
inline constexpr UINT OF_CREATE = 0x1000;
inline constexpr UINT OF_PROMPT = 0x2000;
inline constexpr UINT OF_EXIST = 0x4000;
inline constexpr UINT OF_REOPEN = 0x8000;

struct OFSTRUCT {
    BYTE cBytes = 0;
    BYTE fFixedDisk = 0;
    WORD nErrCode = 0;
    BYTE reserved[4] = {};
    char szPathName[128] = {}; // the path found (cut to fit, always terminated)
};

// mode READ, WRITE or READ_WRITE; -1 on failure.
HFILE _lopen(const char* path, int mode);
HFILE _lcreat(const char* path, int attribute);
// Opens a document for reading: only a regular file, and without waiting (a
// FIFO without a writer would block the open for ever). When something else
// is there: -1 and *kind names it ("a FIFO (named pipe)", "a folder"...);
// after any other failure *kind is "". Bare names are looked up.
HFILE OpenRegularFile(const char* path, std::string* kind);
// Bytes read, (UINT)-1 on error.
UINT _lread(HFILE file, void* buffer, UINT count);
UINT _lwrite(HFILE file, const void* buffer, UINT count);
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file); // 0 on success, -1 on error

// OF_EXIST: whether the file exists (it is opened and closed again; the
// result is non-negative when it does); OF_DELETE: deletes it (non-negative
// on success); OF_READ / OF_WRITE / OF_READWRITE / OF_CREATE: opens it and
// returns the handle. -1 on failure with nErrCode set.
HFILE OpenFile(const char* path, OFSTRUCT* ofs, UINT style);

// Renames a file, like the runtime library's rename: 0 on success, -1 on failure.
int DosRename(const char* oldPath, const char* newPath);
// Deletes a file like the runtime library's remove/unlink: 0 on success, -1 on failure.
int DosRemove(const char* path);
// Whether a regular file of that path exists (bare names looked up).
bool FileExists(const char* path);
// The current directory into buffer (size bytes with the terminating zero);
// nullptr and buffer untouched when it does not fit.
char* DosGetCwd(char* buffer, int size);

// Bare-name lookup: the path a read of name would open (the name itself when
// it has a directory part or is found nowhere).
std::string ResolveBareName(const char* name);
void SetDataDirectory(const std::string& directory);
std::string GetDataDirectory();
