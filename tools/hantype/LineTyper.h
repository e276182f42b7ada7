#pragma once
// hantype's work on its input lines: runs of ASCII typed as keys in Hangul
// mode, every other character copied, all of it in the output code. A line
// comes in pieces of any size, so that none has to be held whole.
#include <string>
#include <string_view>

#include "OutputCode.h"
#include "Typist.h"
#include "platform/Types.h"

class LineTyper {
public:
    // layout2: 1 the 2-beolsik layout, 0 the 3-beolsik layout; code: an
    // OutputCode; exact: lone jamo as the editor holds them. Lines go to out.
    LineTyper(int16 layout2, int code, bool exact, std::string& out)
        : typist_(layout2), encoder_(code), code_(code), exact_(exact), out_(out) {}

    // Part of an input line without its LF, ending on a character boundary;
    // more of the line may follow.
    void Piece(std::string_view piece);

    // The line ends; a CR before its LF stays a CR LF (the typist types no CR).
    void EndLine();

    // Whether a line has begun and not ended.
    bool LineOpen() const { return lineOpen_; }

    int unconverted() const { return encoder_.unconverted() + uncopied_; }

private:
    // Johab the typist wrote, in the output code.
    void Encode();
    // A run of ASCII, or part of one: typed.
    void Keys(std::string_view keys);
    // The run of ASCII ends: its last syllable committed.
    void EndKeys();
    // One character outside ASCII: copied, in the output code.
    void Copy(std::string_view character);

    Typist typist_;
    OutputEncoder encoder_;
    int code_;
    bool exact_;
    std::string& out_;
    std::string johab_;
    std::string readable_;
    int uncopied_ = 0; // characters of the input without a form in the output code
    bool inKeys_ = false;
    bool lineOpen_ = false;
    bool endsWithCr_ = false;
};
