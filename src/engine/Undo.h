#pragma once
// Undo and redo of every change to a document. The editing primitives report
// each change just before they make it (LineChangeSink); the history keeps,
// for the command running, the lines it touched as they were before, and
// when the command ends it keeps them with the same lines after, and the
// cursor and view on both sides, as one step. It never holds a copy of the
// whole document. The window brackets each command with Begin and Commit.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/EditBuffer.h"
#include "platform/Types.h"

// What a command was, for joining steps: a run of typed characters on one
// line undoes as one step, and so does a run of erasing keys.
enum class UndoKind { Typing, Erasing, Other };

// The cursor and the view of the document around a change.
struct UndoPlace {
    int16 curLine = 0;
    int16 curCol = 0;
    int16 caretCol = 0;
    int16 caretRow = 0;
    int16 topLine = 0;
    int16 leftCol = 0;
    int16 blockFirst = 0;
    int16 blockLast = 0;
    int16 blockOn = 0;
};

// One change: lines first .. first + before.size() - 1 of the document before
// it became lines first .. first + after.size() - 1 after it.
struct UndoStep {
    UndoKind kind = UndoKind::Other;
    int16 first = 0;
    std::vector<std::string> before;
    std::vector<std::string> after;
    UndoPlace placeBefore;
    UndoPlace placeAfter;

    // Heap and record bytes the step holds.
    [[nodiscard]] std::size_t Bytes() const;
};

class TUndoHistory final : public LineChangeSink {
public:
    TUndoHistory() = default;
    ~TUndoHistory();
    TUndoHistory(const TUndoHistory&) = delete;
    TUndoHistory& operator=(const TUndoHistory&) = delete;

    // The oldest steps are dropped beyond this many bytes of steps.
    static constexpr std::size_t DefaultByteLimit = std::size_t{64} << 20;

    // Takes the document as it now is as the start of the history, and as its
    // saved state (after loading a file or starting a new document).
    void Start(const TEditBuffer& buffer);
    // Before a command: notes the cursor and the view. A history that has not
    // started (or lost its steps to a memory shortage) starts here.
    void Begin(const TEditBuffer& buffer);
    // After the command: records what it changed as a step, if anything. A
    // shortage of memory here drops the history, never the change itself.
    void Commit(const TEditBuffer& buffer, UndoKind kind);

    // Puts the document back as it was before the last step (Undo) or after
    // the next undone step (Redo), with its cursor and view, and repaints.
    // A syllable in composition is finished first and undone with its run.
    // 0 when there is nothing to undo or redo, or no memory for the lines
    // (reported; the document stays as it was).
    int Undo(TEditBuffer& buffer, HWND window);
    int Redo(TEditBuffer& buffer, HWND window);

    // The document was saved: its present state is the one whose modified
    // flag is 0 when undo or redo comes back to it.
    void MarkSaved(const TEditBuffer& buffer);

    [[nodiscard]] bool CanUndo() const { return position_ > 0; }
    [[nodiscard]] bool CanRedo() const { return position_ < steps_.size(); }
    [[nodiscard]] std::size_t StepCount() const { return steps_.size(); }
    [[nodiscard]] std::size_t UndoableSteps() const { return position_; }
    [[nodiscard]] std::size_t Bytes() const { return bytes_; }
    void SetByteLimit(std::size_t limit) { limit_ = limit; }

    // Makes the next n recordings meet a memory shortage (tests).
    int failRecordsForTest = 0;

    // The safety net of the tests: every history also keeps a copy of its
    // document and compares all of it after each command, undo and redo; a
    // difference is a change no primitive reported, and goes to
    // unreportedChange (or ends the program when none is set).
    static inline bool checkWholeDocument = false;
    static inline void (*unreportedChange)(const char* what) = nullptr;
    static bool CheckEveryCommand(void (*report)(const char* what)) {
        checkWholeDocument = true;
        unreportedChange = report;
        return true;
    }

    // LineChangeSink.
    void LinesChanging(const TEditBuffer& buffer, int first, int removed, int inserted) override;
    void BufferGone(const TEditBuffer& buffer) override;

private:
    // The lines the running command has touched: lines first .. currentEnd - 1
    // of the document now were lines first .. first + before.size() - 1
    // before it; every line outside them is as it was.
    struct Touched {
        bool any = false;
        bool lost = false; // memory ran short while noting them
        int first = 0;
        int currentEnd = 0;
        std::vector<std::string> before;
    };

    void Attach(const TEditBuffer& buffer);
    void Resync(const TEditBuffer& buffer);
    void Finish(const TEditBuffer& buffer, UndoKind kind);
    void Record(const TEditBuffer& buffer, UndoKind kind, std::size_t first,
                std::vector<std::string> before, std::vector<std::string> after);
    void Trim();
    int Apply(TEditBuffer& buffer, HWND window, const UndoStep& step, bool undo);
    void Settle(TEditBuffer& buffer, HWND window);
    void Arrive(TEditBuffer& buffer);
    void Drop();
    void CheckDocument(const TEditBuffer& buffer, const char* after);

    const TEditBuffer* buffer_ = nullptr; // the document whose changes are heard
    Touched touched_;
    std::vector<std::string> mirror_; // only while checkWholeDocument
    std::deque<UndoStep> steps_;
    std::size_t position_ = 0;  // steps applied; the rest are redo steps
    std::ptrdiff_t saved_ = -1; // the position of the saved state, -1 none
    std::size_t bytes_ = 0;
    std::size_t limit_ = DefaultByteLimit;
    bool inSync_ = false;   // the steps lead to the document as it is
    bool pending_ = false;  // placeBefore_ holds the start of a command
    bool runOpen_ = false;  // the last step may grow by the next typed key
    bool applying_ = false; // undo or redo is changing the document
    UndoPlace placeBefore_;
};

// One command recorded as one step for as long as the object lives: an
// editor command (a conversion that replaces a word, say) opens one, calls
// the engine's operations and lets it go.
class TUndoCommand {
public:
    TUndoCommand(TUndoHistory& history, const TEditBuffer& buffer, UndoKind kind)
        : history_(history), buffer_(buffer), kind_(kind) {
        history_.Begin(buffer_);
    }
    ~TUndoCommand() { history_.Commit(buffer_, kind_); }
    TUndoCommand(const TUndoCommand&) = delete;
    TUndoCommand& operator=(const TUndoCommand&) = delete;

private:
    TUndoHistory& history_;
    const TEditBuffer& buffer_;
    UndoKind kind_;
};

// How the character gate's character ch counts for joining steps.
[[nodiscard]] UndoKind UndoKindOfChar(const TEditBuffer& buffer, uint16 ch);
