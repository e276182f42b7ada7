// Saving a document: Save, the write with its save-code question and backup,
// Save As, and the question before closing.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "codedialog/CodeColors.h"
#include "codedialog/CodeDialogLayout.h"
#include "codedialog/THanCodeDialog.h"
#include "editor/EditorPaths.h"
#include "editor/SaveCodePrompt.h"
#include "editor/THangulEditor.h"
#include "editor/UnconvertibleChars.h"
#include "platform/Application.h"
#include "platform/FileKind.h"
#include "platform/FileStamp.h"
#include "platform/Files.h"
#include "platform/ModalService.h"
#include "platform/SafeReplace.h"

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

namespace fs = std::filesystem;

// Whether the load left out text other than the characters it replaced
// (those have their own question).
bool LostMoreThanReplaced(TextLoadReport report) {
    report.unconvertedChars = 0;
    return report.LostText();
}

std::string Plural(long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The backups that hold the whole of a file a load could not hold, with the
// window that keeps each: while it is open, no window's save replaces one
// (another window on the same file, or on a file of the same backup name).
std::map<std::string, const THangulEditor*>& KeptBackups() {
    static std::map<std::string, const THangulEditor*> kept;
    return kept;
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
    if (!AcceptUnconvertible() || !AcceptReplacedOnLoad() || !AcceptLostOnLoad() ||
        !AcceptTarget()) {
        return FALSE;
    }
    bool readOnly = false;
    if (!AcceptChangedOnDisk() || !AcceptReadOnly(readOnly)) {
        return FALSE;
    }
    SafeReplaceOptions options;
    options.program = "dalmoe";
    options.followLink = true; // a document's link stays; the file it leads to is saved
    const std::string backup = MakeBackup();
    options.backupPath = backup;
    options.replaceReadOnly = readOnly;
    SafeReplace out;
    const int result = SaveText(*textFile, HWindow, buffer->lines, buffer->lineCount,
                                fileName.c_str(), CodeSangyong, saveCode, out, options);
    if (result == 0) {
        ReportFailedWrite(out);
        return FALSE;
    }
    if (out.BackedUp() && fileName == lossIn_) {
        // The backup holds the whole file the load could not: no later save
        // of this document may replace it.
        keptBackupOf_ = fileName;
        KeptBackups()[backup] = this;
    }
    untitled = 0;
    buffer->modified = 0;
    history.MarkSaved(*buffer);
    stamp_ = StampOf(fileName);
    stampName_ = fileName;
    if (fileName == replacedIn) {
        // The file now holds what the document holds.
        replacedOnLoad = 0;
        replacedIn.clear();
    }
    if (fileName == lossIn_) {
        lossIn_.clear();
    }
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
    const int misread = CountMisreadLines(buffer->lines, buffer->lineCount, saveCode);
    if (count == 0 && misread == 0) {
        return true;
    }
    const std::string code =
        std::string(CodeLatinName(saveCode)) + " (code " + std::to_string(saveCode) + ")";
    std::string text;
    if (count > 0) {
        text = "\"" + fileName + "\" holds " + std::to_string(count) +
               (count == 1 ? " character that has" : " characters that have") + " no form in " +
               code + ".\n" + (count == 1 ? "It would be saved as " : "Each would be saved as ") +
               (saveCode == CodeUtf8 ? "U+FFFD (a replacement character)." : "two spaces.") + "\n";
    }
    if (misread > 0) {
        // The bytes are written, but that code reads them as other text.
        text += "\"" + fileName + "\" holds " + Plural(misread, "line", "lines") +
                " that would read back from " + code +
                " as other text: Latin letters there pair into Hangul (\"aB\" reads as a "
                "syllable, and so does a letter before one).\n";
    }
    text += "Save anyway?";
    return MessageBox(HWindow, text.c_str(), "Save Code", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool THangulEditor::AcceptReplacedOnLoad() {
    if (replacedOnLoad == 0 || fileName != replacedIn) {
        return true;
    }
    const int n = replacedOnLoad;
    const std::string text =
        "\"" + fileName + "\" had " + std::to_string(n) + (n == 1 ? " character" : " characters") +
        " with no Johab form when it was loaded; the document holds \"?\"" + " or spaces in " +
        (n == 1 ? "its" : "their") + " place.\nSaving over the file loses " +
        (n == 1 ? "it" : "them") + ". Save anyway?";
    return MessageBox(HWindow, text.c_str(), "Save Over Original", MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

bool THangulEditor::AcceptLostOnLoad() {
    const bool lost = LostMoreThanReplaced(loadLoss_);
    if (fileName != lossIn_ || (!lost && !loadLoss_.ChangesForm())) {
        return true;
    }
    std::string text;
    if (lost) {
        TextLoadReport left = loadLoss_;
        left.unconvertedChars = 0; // asked about on its own
        const FileStamp now = StampOf(fileName);
        text = "\"" + fileName + "\" was not loaded whole:" + DescribeLoadLoss(left, loadCode) +
               "\nThe file holds " + Plural(now.size, "byte", "bytes") + "; the document holds " +
               Plural(buffer->lineCount, "line", "lines") +
               ". Saving over the file loses the text left out";
    }
    if (loadLoss_.ChangesForm()) {
        // No text is lost, yet the file would not come back as it was.
        text +=
            std::string(lost ? ".\n" : "") + "\"" + fileName +
            "\" cannot be saved byte for byte as it was loaded:" + DescribeFormChange(loadLoss_) +
            "\nSaving over the file writes those lines as the document holds them";
    }
    if (!MakeBackup().empty()) {
        text += " (the whole file is kept in \"" + MakeBackup() + "\")";
    }
    text += ". Save anyway?";
    return MessageBox(HWindow, text.c_str(), "Save Over Original", MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

bool THangulEditor::AcceptTarget() {
    const std::string kind = KindAtPath(fileName);
    if (kind.empty() || kind == FileKindName(S_IFREG)) {
        return true;
    }
    const std::string text = "\"" + fileName + "\" is " + kind +
                             ", not a regular file: the document cannot be saved there.";
    MessageBox(HWindow, text.c_str(), "File Not Saved", MB_OK | MB_ICONHAND);
    return false;
}

bool THangulEditor::AcceptChangedOnDisk() {
    if (stampName_ != fileName || !stamp_.exists) {
        return true;
    }
    const FileStamp now = StampOf(fileName);
    // A file deleted since is simply written again.
    if (!now.exists || now == stamp_) {
        return true;
    }
    const std::string text = "\"" + fileName +
                             "\" was changed on the disk, by another program, since it was "
                             "loaded or saved here.\nSaving replaces that version with the "
                             "document. Save anyway?";
    return MessageBox(HWindow, text.c_str(), "File Changed on Disk", MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

bool THangulEditor::AcceptReadOnly(bool& readOnly) {
    readOnly = false;
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return true;
    }
    if ((st.st_mode & 0222) != 0 && ::access(fileName.c_str(), W_OK) == 0) {
        return true;
    }
    const std::string text = "\"" + fileName + "\" is read-only.\nSave over it anyway?";
    readOnly =
        MessageBox(HWindow, text.c_str(), "Read-Only File", MB_YESNO | MB_ICONQUESTION) == IDYES;
    return readOnly;
}

std::string THangulEditor::MakeBackup() {
    // Only a regular file, or a link to one, has a backup: a device or a
    // pipe has no old text to keep.
    const PathKind kind = KindOfPath(fileName);
    if (kind != PathKind::RegularFile && kind != PathKind::LinkToFile) {
        return {};
    }
    if (keptBackupOf_ == fileName) {
        return {}; // the first backup of this visit holds more than the document
    }
    const std::string backup = BackupName(fileName);
    if (const auto kept = KeptBackups().find(backup);
        kept != KeptBackups().end() && kept->second != this) {
        return {}; // another window's whole copy of its file
    }
    std::error_code notThere;
    if (backup == fileName || fs::equivalent(fileName, backup, notThere)) {
        // The file is its own backup name (or a link to it).
        return {};
    }
    return backup;
}

void THangulEditor::ForgetKeptBackups() {
    std::erase_if(KeptBackups(), [this](const auto& kept) { return kept.second == this; });
}

void THangulEditor::ReportFailedWrite(const SafeReplace& out) {
    std::string outcome;
    switch (out.FailedStep()) {
    case SaveStep::None:
    case SaveStep::Target:
    case SaveStep::ReadOnly:
    case SaveStep::NotRegular:
    case SaveStep::Create:
        return; // nothing was written: the open's message said it all
    case SaveStep::SyncFolder:
        outcome = "The new text is in the file, but the disk did not confirm it: it may not "
                  "survive a power cut.";
        break;
    default:
        if (!out.KeptCopy().empty()) {
            outcome = "Its previous version is kept in \"" + out.KeptCopy() + "\".";
        } else if (out.Method() == ReplaceMethod::InPlace) {
            outcome = "Its previous version was put back.";
        } else if (out.Existed()) {
            outcome = "The file on the disk was left as it was.";
        } else {
            outcome = "Nothing was written under its name.";
        }
        break;
    }
    if (out.FailedStep() != SaveStep::SyncFolder && out.KeptCopy().empty()) {
        // The old text is as it was: a later save need not ask about it.
        stamp_ = StampOf(fileName);
        stampName_ = fileName;
    }
    const std::string text = "\"" + fileName + "\" could not be written whole.\n" + outcome +
                             "\n(" + out.Message() + ")";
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
