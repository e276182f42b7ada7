#pragma once
// Keys typed in Hangul mode, turned into the Johab text the editor composes
// from them. The editor's automaton runs on its own, with no window and no
// drawing; the few keys whose effect depends on the line and the caret
// (Backspace and Tab) send their run through the editor's character entry.
#include <memory>
#include <string>
#include <string_view>

#include "engine/EditBuffer.h"
#include "glyphs/FontSet.h"
#include "platform/Types.h"

class EditorTypist;

class Typist {
public:
    // layout2: 1 the 2-beolsik layout, 0 the 3-beolsik layout.
    explicit Typist(int16 layout2);
    ~Typist();
    Typist(const Typist&) = delete;
    Typist& operator=(const Typist&) = delete;

    // Types each ASCII character of keys as one key press, Shift held for
    // upper-case letters and the shifted symbols of a US keyboard, starting on
    // an empty line in Hangul mode, and returns the Johab bytes the document
    // holds then (a syllable still in composition committed). CR and LF are
    // not typed; keys may be any length.
    std::string Type(std::string_view keys);
    // The same, appended to out.
    void TypeInto(std::string_view keys, std::string& out);

    // A long line in pieces: Continue types keys on the line begun by the
    // pieces before (the syllable in composition stays), EndLine commits it
    // and the next keys start an empty line. TypeInto is the two at once.
    // A line whose first Backspace or Tab comes in a later piece than its
    // start is typed through the editor from that piece on, the syllable
    // before it committed: that Backspace does not reach into earlier pieces.
    void Continue(std::string_view keys, std::string& out);
    void EndLine(std::string& out);

private:
    // One key, its Johab bytes written at out; returns their end.
    char* Key(unsigned char c, char* out);
    // The syllable in composition written at out; returns its end.
    char* Commit(char* out);

    int16 layout2_;
    TFontSet fonts_; // never drawn with
    TEditBuffer buffer_;
    std::unique_ptr<EditorTypist> editor_; // made on the first Backspace or Tab
    bool editing_ = false;                 // the line goes through editor_
};

// True for the characters typed with Shift on a US keyboard.
bool TypedWithShift(char c);
