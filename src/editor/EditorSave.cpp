// Saving a document: Save, the write with its save-code question and backup,
// Save As, and the question before closing.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codedialog/CodeColors.h"
#include "codedialog/CodeDialogLayout.h"
#include "codedialog/THanCodeDialog.h"
#include "editor/EditorPaths.h"
#include "editor/SaveCodePrompt.h"
#include "editor/THangulEditor.h"
#include "editor/UnconvertibleChars.h"
#include "platform/Application.h"
#include "platform/BinaryFile.h"
#include "platform/Files.h"
#include "platform/ModalService.h"

namespace {

// Room for a chosen path, terminator included.
constexpr int PathBufferSize = 4096;

int RunModal(TDialog& dialog) {
    if (TApplication* application = GetApplicationObject()) {
        return application->ExecDialog(&dialog);
    }
    return dialog.Execute();
}

// Whether anything is there under that name, the name taken as it stands.
bool Exists(const std::string& path) {
    return KindOfPath(path) != PathKind::Missing;
}

// Whether the name holds a file's text: a regular file or a link to one.
bool HoldsFile(const std::string& path) {
    const PathKind kind = KindOfPath(path);
    return kind == PathKind::RegularFile || kind == PathKind::LinkToFile;
}

// A file kept in memory while it is overwritten without a backup.
constexpr std::size_t KeepLimit = 16u << 20;
using FileBytes = std::vector<char>;

// The bytes of a file, when it can be read whole and is small enough to keep.
std::optional<FileBytes> ReadWhole(const std::string& path) {
    const HFILE file = _lopen(path.c_str(), READ);
    if (file < 0) {
        return std::nullopt;
    }
    FileBytes bytes;
    std::array<char, 1u << 16> chunk{};
    for (;;) {
        const UINT n = _lread(file, chunk.data(), static_cast<UINT>(chunk.size()));
        if (n == static_cast<UINT>(-1) || bytes.size() + n > KeepLimit) {
            _lclose(file);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
    }
    _lclose(file);
    return bytes;
}

namespace fs = std::filesystem;

// The permission bits of a regular file, when it is one.
std::optional<fs::perms> PermissionsOf(const std::string& path) {
    if (KindOfPath(path) != PathKind::RegularFile) {
        return std::nullopt;
    }
    std::error_code error;
    const fs::perms mode = fs::status(path, error).permissions();
    return error ? std::nullopt : std::optional<fs::perms>(mode);
}

// Makes the file empty with these permissions (the owner may write it), so
// the text written into it next is never more open than the old file was.
void CreateEmpty(const std::string& path, fs::perms mode) {
    BinaryFile out(path.c_str(), BinaryFile::Out);
    if (out.Close()) {
        std::error_code ignored;
        fs::permissions(path, mode | fs::perms::owner_write, ignored);
    }
}

bool PutBack(const std::string& path, const FileBytes& bytes) {
    BinaryFile out(path.c_str(), BinaryFile::Out);
    const bool written = bytes.empty() || out.Write(bytes.data(), bytes.size());
    return out.Close() && written;
}

} // namespace

BOOL THangulEditor::Save() {
    CommitComposition();
    if (buffer->modified == 0) {
        return TRUE;
    }
    if (untitled != 0) {
        return SaveAs();
    }
    return SaveFile();
}

BOOL THangulEditor::SaveFile() {
    if (loadCode != saveCode && !AskSaveCode()) {
        return FALSE;
    }
    if (!AcceptUnconvertible()) {
        return FALSE;
    }
    // After a failed write the file is cut short and its backup is the one
    // whole version: that backup stays, and the file is written over.
    const bool keepBackup =
        !wholeBackup_.empty() && wholeBackup_ == BackupName(fileName) && HoldsFile(wholeBackup_);
    const std::optional<fs::perms> mode = PermissionsOf(fileName);
    const std::string backup = keepBackup ? wholeBackup_ : MakeBackup();
    // A file moved aside leaves its name free: the new file takes the old
    // one's permissions before it holds any text.
    const bool renamed = !keepBackup && !backup.empty() && mode && !Exists(fileName);
    if (renamed) {
        CreateEmpty(fileName, *mode);
    }
    // Without a backup (its name taken by a folder, a folder that cannot be
    // written) the file is overwritten in place: its bytes are kept until
    // the write has succeeded.
    std::optional<FileBytes> kept;
    if (backup.empty() && HoldsFile(fileName)) {
        kept = ReadWhole(fileName);
    }
    const int result = SaveText(*textFile, HWindow, buffer->lines, buffer->lineCount,
                                fileName.c_str(), CodeSangyong, saveCode);
    if (result == 0) {
        if (!backup.empty()) {
            wholeBackup_ = backup;
            ReportFailedWrite("Its previous version is kept in \"" + backup + "\".");
        } else if (kept && ReadWhole(fileName) != kept) {
            ReportFailedWrite(PutBack(fileName, *kept)
                                  ? "Its previous version was put back."
                                  : "Its previous version could not be put back.");
        }
        return FALSE;
    }
    if (renamed) {
        std::error_code ignored;
        fs::permissions(fileName, *mode, ignored);
    }
    wholeBackup_.clear();
    untitled = 0;
    buffer->modified = 0;
    history.MarkSaved(*buffer);
    return TRUE;
}

BOOL THangulEditor::AskSaveCode() {
    const std::vector<BYTE> prompt = SaveCodePrompt(fileName, CodeQuestionSize - 1);
    THanCodeDialog dialog(this, *fontSet, CodeDialogResource,
                          reinterpret_cast<const char*>(prompt.data()), codeChoice);
    if (RunModal(dialog) != IDOK) {
        return FALSE;
    }
    saveCode = ColorToCode(codeChoice);
    return TRUE;
}

bool THangulEditor::AcceptUnconvertible() {
    const int count = CountUnconvertible(buffer->lines, buffer->lineCount, saveCode);
    if (count == 0) {
        return true;
    }
    const std::string text =
        "\"" + fileName + "\" holds " + std::to_string(count) +
        (count == 1 ? " character that has" : " characters that have") + " no form in " +
        CodeLatinName(saveCode) + " (code " + std::to_string(saveCode) + ").\n" +
        (count == 1 ? "It would be saved as two spaces." : "Each would be saved as two spaces.") +
        "\nSave anyway?";
    return MessageBox(HWindow, text.c_str(), "Save Code", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::string THangulEditor::MakeBackup() {
    // Only a regular file is moved aside: a device or a pipe stays where it
    // is. A link stays too, so the save goes on reaching its target; the
    // backup is then a copy of the target's text.
    const PathKind kind = KindOfPath(fileName);
    if (kind != PathKind::RegularFile && kind != PathKind::LinkToFile) {
        return {};
    }
    const std::string backup = BackupName(fileName);
    std::error_code notThere;
    if (backup == fileName || fs::equivalent(fileName, backup, notThere)) {
        // The file is its own backup name (or a link to it): deleting "the
        // old backup" would delete the file itself.
        return {};
    }
    std::optional<FileBytes> copy;
    if (kind == PathKind::LinkToFile && !(copy = ReadWhole(fileName))) {
        return {};
    }
    OFSTRUCT ofs;
    OpenFile(backup.c_str(), &ofs, OF_DELETE);
    if (copy) {
        return PutBack(backup, *copy) ? backup : std::string();
    }
    return DosRename(fileName.c_str(), backup.c_str()) == 0 ? backup : std::string();
}

void THangulEditor::ReportFailedWrite(const std::string& outcome) {
    const std::string text = "\"" + fileName + "\" could not be written whole.\n" + outcome;
    MessageBox(HWindow, text.c_str(), "File Not Saved", MB_OK | MB_ICONEXCLAMATION);
}

BOOL THangulEditor::SaveAs() {
    CommitComposition();
    const std::string remembered = fileName;
    const std::string proposed = fileName.empty() ? "UnTitled." + Title : fileName;
    std::array<char, PathBufferSize> path{};
    proposed.copy(path.data(), path.size() - 1);
    if (RunFileDialog(HWindow, SD_FILESAVE, path.data(), static_cast<int>(path.size())) != IDOK) {
        return FALSE;
    }
    const std::string chosen = path.data();
    if (Exists(chosen)) {
        const std::string text = "OverWrite  Current \"" + chosen + "\"?";
        // Only Yes overwrites: a question closed any other way is a No.
        if (MessageBox(HWindow, text.c_str(), "Already File Exists!", MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
            SetFileName(remembered.c_str());
            return FALSE;
        }
    }
    SetFileName(chosen.c_str());
    if (SaveFile()) {
        return TRUE;
    }
    SetFileName(remembered.c_str());
    return FALSE;
}

BOOL THangulEditor::CanClose() {
    if (!buffer) {
        return TRUE;
    }
    CommitComposition();
    if (buffer->modified == 0) {
        return TRUE;
    }
    const std::string text = fileName.empty() ? std::string("Untitled file has changed.  Save?")
                                              : "File \"" + fileName + "\" has changed.  Save?";
    switch (MessageBox(HWindow, text.c_str(), "File Changed", MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return Save();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}
