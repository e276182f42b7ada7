// The undo history: the lines each command touched, before and after it.
#include "engine/Undo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "codes/ControlChars.h"
#include "engine/Block.h"
#include "engine/Caret.h"
#include "engine/Composition.h"
#include "engine/ViewJump.h"
#include "platform/Platform.h"

namespace {

constexpr std::size_t SmallString = sizeof(std::string) - 1; // kept inside the string record

// The record itself plus, for a string too long to fit inside it, its separate storage with one
// byte for the terminator.
std::size_t StringBytes(const std::string& s) {
    return sizeof(std::string) + (s.capacity() > SmallString ? s.capacity() + 1 : 0);
}

std::string_view LineView(const TEditBuffer& buffer, int n) {
    const BYTE* text = LineText(buffer, n);
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(LineLength(text))};
}

// Compares only the line and the column in it, so scrolling between two keystrokes does not break
// a run of typing.
bool SamePlace(const UndoPlace& a, const UndoPlace& b) {
    return a.curLine == b.curLine && a.curCol == b.curCol;
}

UndoPlace PlaceOf(const TEditBuffer& b) {
    return {b.curLine, b.curCol,     b.caretCol,  b.caretRow, b.topLine,
            b.leftCol, b.blockFirst, b.blockLast, b.blockOn};
}

// Only typing and erasing can grow an earlier step; a step of kind Other stands alone.
bool Joins(UndoKind kind) {
    return kind != UndoKind::Other;
}

// Lines first .. end - 1 of the document, appended to out.
void AppendLines(const TEditBuffer& buffer, int first, int end, std::vector<std::string>& out) {
    for (int n = first; n < end; ++n) {
        out.emplace_back(LineView(buffer, n));
    }
}

// Whether lines first .. first + lines.size() - 1 of the document are lines.
bool SameLines(const TEditBuffer& buffer, int first, const std::vector<std::string>& lines) {
    // Reads as many document lines as the list holds, so the caller must first make sure that they
    // exist; Apply and CheckDocument compare the counts before calling.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (LineView(buffer, first + static_cast<int>(i)) != lines[i]) {
            return false;
        }
    }
    return true;
}

// Replaces count strings of lines from first with those of with.
void Splice(std::vector<std::string>& lines, std::size_t first, std::size_t count,
            const std::vector<std::string>& with) {
    const auto at = lines.begin() + static_cast<std::ptrdiff_t>(first);
    // Strings present on both sides are overwritten in place, and only the difference is erased or
    // inserted. Replacing 1 line by 2 copies one string and inserts one; replacing 2 by 1 copies
    // one and erases one.
    const std::size_t common = std::min(count, with.size());
    std::copy_n(with.begin(), common, at);
    if (count > with.size()) {
        lines.erase(at + static_cast<std::ptrdiff_t>(common),
                    at + static_cast<std::ptrdiff_t>(count));
    } else {
        lines.insert(at + static_cast<std::ptrdiff_t>(common),
                     with.begin() + static_cast<std::ptrdiff_t>(common), with.end());
    }
}

} // namespace

std::size_t UndoStep::Bytes() const {
    // Counts the whole capacity of both vectors, so the loops below add only what each string
    // holds outside its record; otherwise the records would be counted twice.
    std::size_t n = sizeof(UndoStep) + (before.capacity() + after.capacity()) * sizeof(std::string);
    for (const std::string& s : before) {
        n += StringBytes(s) - sizeof(std::string);
    }
    for (const std::string& s : after) {
        n += StringBytes(s) - sizeof(std::string);
    }
    return n;
}

UndoKind UndoKindOfChar(const TEditBuffer& buffer, uint16 ch) {
    if (ch == Enter) {
        return UndoKind::Other;
    }
    if (ch == Backspace) {
        // During composition Backspace counts as typing, so a change it leads to can still join
        // the typing run around it.
        return InComposition(buffer) != 0 ? UndoKind::Typing : UndoKind::Erasing;
    }
    return UndoKind::Typing;
}

TUndoHistory::~TUndoHistory() {
    // The sink is cleared only while it is still this history, as another one may have taken the
    // document over in the meantime.
    if (buffer_ != nullptr && buffer_->changeSink == this) {
        buffer_->changeSink = nullptr;
    }
}

// Ties the history and the document to each other. A document left behind loses its sink, and a
// history that held this document is told to let go, which empties it, so two histories never
// record the same buffer.
void TUndoHistory::Attach(const TEditBuffer& buffer) {
    if (buffer_ != nullptr && buffer_ != &buffer && buffer_->changeSink == this) {
        buffer_->changeSink = nullptr;
    }
    if (buffer.changeSink != nullptr && buffer.changeSink != this) {
        buffer.changeSink->BufferGone(buffer); // one history a document
    }
    buffer.changeSink = this;
    buffer_ = &buffer;
}

void TUndoHistory::BufferGone(const TEditBuffer& buffer) {
    if (&buffer == buffer_) {
        // Forgetting the pointer first keeps the destructor and a later Attach from reaching into
        // a buffer that is gone.
        buffer_ = nullptr;
        Drop();
    }
}

// Returns to an empty history that is out of sync but keeps buffer_. While inSync_ is false
// reports and Commit are ignored, until Begin, Start or MarkSaved resynchronizes. A saved_ of -1
// means that no position matches the saved document.
void TUndoHistory::Drop() {
    steps_.clear();
    mirror_.clear();
    touched_ = Touched{};
    position_ = 0;
    saved_ = -1;
    bytes_ = 0;
    inSync_ = false;
    pending_ = false;
    runOpen_ = false;
}

void TUndoHistory::Resync(const TEditBuffer& buffer) {
    Drop();
    Attach(buffer);
    try {
        if (checkWholeDocument) {
            AppendLines(buffer, 0, buffer.lineCount, mirror_);
        }
        inSync_ = true;
        // Position 0 is the document as it is now, so it counts as the saved state only if nothing
        // has been modified.
        saved_ = buffer.modified == 0 ? 0 : -1;
    } catch (const std::bad_alloc&) {
        Drop();
    }
}

// Unlike Resync, takes the present document as the saved one whatever its modified flag says.
void TUndoHistory::Start(const TEditBuffer& buffer) {
    Resync(buffer);
    saved_ = inSync_ ? 0 : -1;
}

void TUndoHistory::MarkSaved(const TEditBuffer& buffer) {
    if (!inSync_ || buffer_ != &buffer) {
        Start(buffer);
        return;
    }
    // Open changes must become a step before position_ is taken, or the saved mark would lie one
    // step too early.
    Commit(buffer, UndoKind::Other); // a change made outside a command
    saved_ = static_cast<std::ptrdiff_t>(position_);
    // Closing the run makes the next typed character a new step, so the saved state keeps a
    // position of its own that undo can return to.
    runOpen_ = false;
}

void TUndoHistory::LinesChanging(const TEditBuffer& buffer, int first, int removed, int inserted) {
    Touched& t = touched_;
    // Reports are also ignored while Apply runs, so undo and redo do not record themselves as new
    // changes.
    if (&buffer != buffer_ || applying_ || !inSync_ || t.lost) {
        return;
    }
    try {
        first = std::clamp(first, 0, static_cast<int>(buffer.lineCount));
        const int end = std::clamp(first + removed, first, static_cast<int>(buffer.lineCount));
        if (!t.any) {
            t.any = true;
            t.first = first;
            t.currentEnd = first;
        }
        if (first < t.first) {
            // The lines up to the touched ones are still as they were.
            std::vector<std::string> lead;
            AppendLines(buffer, first, t.first, lead);
            t.before.insert(t.before.begin(), std::make_move_iterator(lead.begin()),
                            std::make_move_iterator(lead.end()));
            t.first = first;
        }
        if (end > t.currentEnd) {
            // Lines between the old end and this change are copied too, which keeps the range
            // without gaps. They are still original, and Finish trims equal lines only at the two
            // ends.
            AppendLines(buffer, t.currentEnd, end, t.before);
            t.currentEnd = end;
        }
        // Later lines shift by the lines gained or lost; end - first is used because removed may
        // have been cut at the document's end.
        t.currentEnd += inserted - (end - first);
    } catch (const std::bad_alloc&) {
        t.lost = true; // the command's Commit drops the history
    }
}

void TUndoHistory::Begin(const TEditBuffer& buffer) {
    if (!inSync_ || buffer_ != &buffer) {
        Resync(buffer);
    } else if (touched_.any || touched_.lost) {
        // A change made outside a command becomes a step of its own.
        if (!pending_) {
            placeBefore_ = PlaceOf(buffer);
        }
        try {
            Finish(buffer, UndoKind::Other);
        } catch (const std::bad_alloc&) {
            Resync(buffer);
        }
    }
    // A place still pending, as during composition, is kept, so undo returns to where the cursor
    // stood before the syllable was begun.
    if (!pending_) {
        placeBefore_ = PlaceOf(buffer);
        pending_ = true;
    }
}

// Closes the command opened by Begin and turns the gathered changes into a step. Without a Begin
// the present cursor place serves as the place before.
void TUndoHistory::Commit(const TEditBuffer& buffer, UndoKind kind) {
    if (!inSync_ || buffer_ != &buffer) {
        return; // the next Begin starts afresh from the document as it is
    }
    if (!pending_) {
        placeBefore_ = PlaceOf(buffer);
    }
    try {
        if (failRecordsForTest > 0) {
            --failRecordsForTest;
            throw std::bad_alloc();
        }
        Finish(buffer, kind);
    } catch (const std::bad_alloc&) {
        // The change stays in the document; only the way back is lost.
        Drop();
    }
}

void TUndoHistory::Finish(const TEditBuffer& buffer, UndoKind kind) {
    Touched t = std::move(touched_);
    // Moving out does not reset plain members, so the range is cleared explicitly, and before the
    // throw below, so that neither path carries it into the next command.
    touched_ = Touched{};
    if (t.lost) {
        throw std::bad_alloc();
    }
    std::vector<std::string> after;
    if (t.any) {
        after.reserve(static_cast<std::size_t>(std::max(t.currentEnd - t.first, 0)));
        AppendLines(buffer, t.first, t.currentEnd, after);
    }
    // Lines a primitive wrote back as they were are no part of the change.
    std::vector<std::string>& before = t.before;
    std::size_t tail = 0;
    // The equal tail is cut first and the head is then compared within what is left, so no line is
    // counted twice. Before a, b, c and after a, x, c leave just b and x, with the step starting
    // one line further down.
    while (tail < before.size() && tail < after.size() &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    before.resize(before.size() - tail);
    after.resize(after.size() - tail);
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) {
        ++head;
    }
    if (before.size() == head && after.size() == head) {
        // While a syllable is in composition the place stays pending for the command that finally
        // puts it into the line.
        if (InComposition(buffer) == 0) {
            pending_ = false;
        }
        // A command that changed nothing (the keydown before a typed
        // character, a status message) leaves a run open unless it moved
        // the cursor.
        runOpen_ = runOpen_ && (Joins(kind) || SamePlace(placeBefore_, PlaceOf(buffer)));
        CheckDocument(buffer, "a command that changed nothing");
        return;
    }
    before.erase(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(head));
    after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(head));
    Record(buffer, kind, static_cast<std::size_t>(t.first) + head, std::move(before),
           std::move(after));
    CheckDocument(buffer, "a command");
}

void TUndoHistory::Record(const TEditBuffer& buffer, UndoKind kind, std::size_t first,
                          std::vector<std::string> before, std::vector<std::string> after) {
    const UndoPlace now = PlaceOf(buffer);
    const std::size_t removed = before.size();
    if (!mirror_.empty()) {
        Splice(mirror_, first, removed, after);
    }

    // A change extends the last step only if nothing has been undone and that step does not end at
    // the saved state; growing it there would put unsaved text under the saved position.
    if (runOpen_ && Joins(kind) && position_ == steps_.size() && position_ > 0 &&
        saved_ != static_cast<std::ptrdiff_t>(position_)) {
        UndoStep& last = steps_.back();
        // Both changes must be one line for one line, the new one must start from the text the
        // last one left, and the cursor must not have moved in between. Typing "a", "b", "c" this
        // way stays one step whose before is the line without any of them.
        if (last.kind == kind && static_cast<std::size_t>(last.first) == first && removed == 1 &&
            after.size() == 1 && last.after.size() == 1 && last.before.size() == 1 &&
            last.after[0] == before[0] && SamePlace(placeBefore_, last.placeAfter)) {
            // The old size is taken off before the strings change, as Bytes measures the step as
            // it is at the call.
            bytes_ -= last.Bytes();
            last.after = std::move(after);
            last.placeAfter = now;
            bytes_ += last.Bytes();
            pending_ = false;
            return;
        }
    }

    UndoStep step;
    step.kind = kind;
    step.first = static_cast<int16>(first);
    step.before = std::move(before);
    step.after = std::move(after);
    step.placeBefore = placeBefore_;
    step.placeAfter = now;
    const std::size_t stepBytes = step.Bytes();

    // A new change after undo: the undone steps cannot come back.
    while (steps_.size() > position_) {
        bytes_ -= steps_.back().Bytes();
        steps_.pop_back();
    }
    // The saved state lay among the steps just discarded: saved at 5, undone to 3 and then
    // changed, position 5 would now be another document.
    if (saved_ > static_cast<std::ptrdiff_t>(position_)) {
        saved_ = -1;
    }
    steps_.push_back(std::move(step));
    bytes_ += stepBytes;
    ++position_;
    runOpen_ = Joins(kind);
    pending_ = false;
    Trim();
}

void TUndoHistory::CheckDocument(const TEditBuffer& buffer, const char* after) {
    if (!checkWholeDocument) {
        return;
    }
    // mirror_ is the text the document should have according to the recorded changes, so a
    // difference means that some change was made without a report.
    if (mirror_.size() == static_cast<std::size_t>(buffer.lineCount) &&
        SameLines(buffer, 0, mirror_)) {
        return;
    }
    const std::string what = std::string("a change no primitive reported, found after ") + after;
    if (unreportedChange == nullptr) {
        std::fprintf(stderr, "%s\n", what.c_str());
        std::abort();
    }
    unreportedChange(what.c_str());
    // Taking the present text as the new mirror keeps one unreported change from being reported
    // again after every later command.
    mirror_.clear();
    AppendLines(buffer, 0, buffer.lineCount, mirror_);
}

void TUndoHistory::Trim() {
    // Drops the oldest steps first but never the last one left, nor any that only redo can reach.
    // Positions shift down with each: a saved mark of 3 becomes 2, while a mark of 0 becomes -1,
    // as that state can no longer be reached.
    while (bytes_ > limit_ && steps_.size() > 1 && position_ > 1) {
        bytes_ -= steps_.front().Bytes();
        steps_.pop_front();
        --position_;
        saved_ = saved_ > 0 ? saved_ - 1 : -1;
    }
}

void TUndoHistory::Settle(TEditBuffer& buffer, HWND window) {
    // A syllable in composition is finished and joins its run; a change made
    // outside a command becomes a step of its own.
    const bool composing = InComposition(buffer) != 0;
    // Begin comes before the syllable is finished, so that changes from outside a command are
    // recorded apart from it.
    Begin(buffer);
    if (composing) {
        FinishComposition(buffer, window);
    }
    Commit(buffer, composing ? UndoKind::Typing : UndoKind::Other);
}

int TUndoHistory::Undo(TEditBuffer& buffer, HWND window) {
    // Settling first means that text not yet recorded becomes the step undone here, and for Redo
    // it discards the undone steps like any new change.
    Settle(buffer, window);
    if (!inSync_ || position_ == 0) {
        return 0;
    }
    if (Apply(buffer, window, steps_[position_ - 1], true) == 0) {
        return 0;
    }
    // The position moves only after Apply succeeded. When memory runs out the step can be tried
    // again; when the text did not match, Apply has emptied the history.
    --position_;
    Arrive(buffer);
    return 1;
}

int TUndoHistory::Redo(TEditBuffer& buffer, HWND window) {
    Settle(buffer, window);
    if (!inSync_ || position_ >= steps_.size()) {
        return 0;
    }
    if (Apply(buffer, window, steps_[position_], false) == 0) {
        return 0;
    }
    ++position_;
    Arrive(buffer);
    return 1;
}

// Call it after position_ has moved: the document counts as unmodified exactly when it is back at
// the saved position. The run is closed, so typing after an undo or redo starts a new step.
void TUndoHistory::Arrive(TEditBuffer& buffer) {
    buffer.modified = saved_ == static_cast<std::ptrdiff_t>(position_) ? 0 : 1;
    runOpen_ = false;
    pending_ = false;
}

// Puts one side of a step in place of the other. Everything that can fail is done before the line
// table changes, so a return of 0 leaves the document as it was. For an undone Enter, present has
// 2 lines and lines has 1: one block is reused and one is freed.
int TUndoHistory::Apply(TEditBuffer& buffer, HWND window, const UndoStep& step, bool undo) {
    const std::vector<std::string>& lines = undo ? step.before : step.after;
    const std::vector<std::string>& present = undo ? step.after : step.before;
    const std::size_t removed = present.size();
    const UndoPlace& place = undo ? step.placeBefore : step.placeAfter;
    const int first = step.first;
    const int oldCount = buffer.lineCount;
    const int added = static_cast<int>(lines.size());
    const int newCount = oldCount - static_cast<int>(removed) + added;
    // The range test must come before SameLines, which reads the lines without checking that they
    // exist. After Drop the step refers to an erased element and must not be used again.
    if (first + static_cast<int>(removed) > oldCount || newCount < 1 || newCount > MaxLines ||
        !SameLines(buffer, first, present)) {
        Drop(); // the document is not the one the step was made on
        return 0;
    }
    // Blocks for the lines the document gains, all had before anything moves.
    const int reused = std::min(static_cast<int>(removed), added);
    std::vector<HGLOBAL> fresh;
    try {
        fresh.reserve(static_cast<std::size_t>(added - reused));
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return 0;
    }
    for (int i = reused; i < added; ++i) {
        const HGLOBAL block = NewLineBlock();
        if (block == 0) {
            for (const HGLOBAL b : fresh) {
                GlobalFree(b);
            }
            ShowOutOfMemory();
            return 0;
        }
        fresh.push_back(block);
    }
    try {
        if (!mirror_.empty()) {
            Splice(mirror_, static_cast<std::size_t>(first), removed, lines);
        }
    } catch (const std::bad_alloc&) {
        for (const HGLOBAL b : fresh) {
            GlobalFree(b);
        }
        ShowOutOfMemory();
        return 0;
    }

    applying_ = true;
    LineTable& table = buffer.lines;
    const auto slot = [&](int n) { return table.begin() + n; };
    const int end = first + static_cast<int>(removed); // first line behind the change
    if (added < static_cast<int>(removed)) {
        for (int i = first + reused; i < end; ++i) {
            GlobalFree(table[static_cast<std::size_t>(i)]);
        }
        // The lines behind the change move towards the front, so a forward copy works on the
        // overlap; the emptied slots are zeroed so that no handle stands in the table twice.
        std::copy(slot(end), slot(oldCount), slot(first + added));
        std::fill(slot(newCount), slot(oldCount), HGLOBAL{0});
    } else if (added > static_cast<int>(removed)) {
        // Moving towards the back needs the copy to start at the end, or lines would be
        // overwritten before they are moved. The gap then takes the fresh blocks.
        std::copy_backward(slot(end), slot(oldCount), slot(newCount));
        std::copy(fresh.begin(), fresh.end(), slot(first + reused));
    }
    for (int i = 0; i < added; ++i) {
        BYTE* text = LineText(buffer, first + i);
        const std::string& line = lines[static_cast<std::size_t>(i)];
        // The cut leaves room for the terminator in the fixed-size block.
        const std::size_t n = std::min<std::size_t>(line.size(), LineBlockSize - 1);
        std::memcpy(text, line.data(), n);
        text[n] = 0;
    }
    buffer.lineCount = static_cast<int16>(newCount);
    buffer.vScrollMax = static_cast<int16>(buffer.vScrollMax + (newCount - oldCount));

    buffer.curLine = place.curLine;
    buffer.curCol = place.curCol;
    buffer.caretCol = place.caretCol;
    buffer.caretRow = place.caretRow;
    buffer.topLine = place.topLine;
    buffer.leftCol = place.leftCol;
    buffer.blockFirst = place.blockFirst;
    buffer.blockLast = place.blockLast;
    buffer.blockOn = place.blockOn;
    // A window made smaller since keeps the cursor in view.
    if (buffer.winRows >= 0 && buffer.caretRow > buffer.winRows) {
        buffer.caretRow = buffer.winRows;
        buffer.topLine = static_cast<int16>(buffer.curLine - buffer.caretRow);
    }
    // The cursor line's text was rewritten and its block may be another one, so its data is taken
    // afresh before the column is limited to curLen.
    MakeCursorLine(buffer, buffer.curLine);
    buffer.curCol = std::min(buffer.curCol, buffer.curLen);

    ShowJumpedView(buffer, window);
    // Cleared only after the view is shown, so that reports made on the way there are still
    // ignored.
    applying_ = false;
    CheckDocument(buffer, undo ? "undo" : "redo");
    return 1;
}
