#pragma once
// hantype's work on one input line: runs of ASCII typed as keys in Hangul
// mode, every other character copied, all of it in the output code.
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

    // One input line without its LF; a CR before the LF stays a CR LF.
    void Line(std::string_view line);

    int unconverted() const { return encoder_.unconverted() + uncopied_; }

private:
    // A run of ASCII: typed.
    void Keys(std::string_view keys);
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
};
