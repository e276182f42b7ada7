#pragma once
// I/O fault injection, the file layer's counterpart of the allocation-failure
// hook in Memory.h: a test makes chosen file operations fail with a chosen
// error, so every path that handles a failed read, write, close, rename or
// delete is run for real.
//
// Every operation of Files.h, TextStream.h, BinaryFile.h and SafeReplace.h asks the hook
// first, counting its calls per kind:
//   Open    DosOpen, _lopen, _lcreat, OpenFile (not OF_DELETE), BinaryFile::Open,
//           each file SafeReplace creates or opens
//   Read    each read of the disk: a TextStream buffer fill (4096 bytes), each
//           read(2) of _lread, each BinaryFile::Read, each chunk SafeReplace
//           copies or compares
//   Write   each write of the disk: a TextStream buffer flush (when full,
//           on DosFlush and on DosClose), each write(2) of _lwrite, each
//           BinaryFile::Write, each write(2) and ftruncate of SafeReplace
//   Close   DosClose, _lclose, BinaryFile::Close, SafeReplace's close of the new file
//   Rename  DosRename, each rename of SafeReplace
//   Delete  DosRemove, OpenFile with OF_DELETE
//   Sync    each fsync of SafeReplace (of a file or of a folder)
//   Link    each hard link SafeReplace makes for a backup
// A refused operation sets errno to the error and reports failure as a real
// one would: nothing of a refused read or write is transferred (the stream
// keeps its error state: a TextStream's later writes fail too, and DosClose
// returns DOS_EOF), a refused close still releases the file, a refused
// rename or delete leaves the files as they were, a refused open opens nothing.
//
//   ScopedFileFault fault(FileOp::Write, 0, ENOSPC); // the next write fails
//   ScopedFileFault fault([](FileOp op, int n) {     // any rule
//       return op == FileOp::Rename ? EACCES : 0; });
#include <functional>

enum class FileOp { Open, Read, Write, Close, Rename, Delete, Sync, Link };

// Called before each operation with its kind and its index among the calls
// of that kind since the hook was set (0 for the first); returns 0 to let it
// run, or the errno value it fails with (EIO, ENOSPC, EACCES...).
using FileFaultHook = std::function<int(FileOp op, int callIndex)>;
void SetFileFaultHook(FileFaultHook hook);
// The nth call of op from now (0 = the next one) fails with error.
void FailNthFileOp(FileOp op, int n, int error);
// Every call of op from now on fails with error until cleared.
void FailAllFileOps(FileOp op, int error);
void ClearFileFaults();
// Calls of op since the hook was last set or cleared (to find the nth one).
int FileOpCalls(FileOp op);

// For the file layer: counts a call of op; 0 to go ahead, else the error it
// must fail with (errno is then set to it).
int InjectedFileFault(FileOp op);

// Installs a fault for one scope.
class ScopedFileFault {
public:
    explicit ScopedFileFault(FileFaultHook hook) { SetFileFaultHook(std::move(hook)); }
    ScopedFileFault(FileOp op, int n, int error) { FailNthFileOp(op, n, error); }
    ~ScopedFileFault() { ClearFileFaults(); }
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};
